// SPDX-License-Identifier: BSD-3-Clause
#include <customnumedit.h>
#include <tessel.h>

#include "core/focusstate.h"
#include "core/remoteguard.h"
#include "widgets/inputguard.h"

#include <QtGui/QKeyEvent>

#include <limits>

customLineEdit::customLineEdit(QWidget* parent, tessel* owner)
    : customLineEdit(parent, owner, "customLineEdit")
{ }

customLineEdit::customLineEdit(QWidget* parent, tessel* owner, const char* objectName)
    : QLineEdit(parent), m_owner(owner)
{
    setObjectName(QString::fromLatin1(objectName));
    // The toolkit's default limit would cut long host texts, and Return would store the cut text.
    setMaxLength(std::numeric_limits<int>::max());
    InputGuard::guardEdit(this);
    // The toolkit's redo can leave a selection or a cursor outside the text: a deletion that
    // began inside a selection leaves a selection starting before the text, and a redo that
    // stops at an edit undone after it restores that edit's cursor, beyond the shorter text. The
    // next key that deletes or inserts would then remove the wrong characters, pad the text or
    // put the cursor before it, where the numeric field would read and write outside the text.
    // Every path to redo (keys, menu, host) changes the text.
    connect(this, &QLineEdit::textChanged, this, [this] {
        const int size = int(text().size());
        if (hasSelectedText() && (selectionStart() < 0 || selectionEnd() > size))
            deselect();
        if (cursorPosition() < 0 || cursorPosition() > size)
            setCursorPosition(qBound(0, cursorPosition(), size));
    });
}

customLineEdit::~customLineEdit() = default;

tessel* customLineEdit::owner() const
{
    return m_owner;
}

void customLineEdit::retarget(tessel* owner)
{
    m_owner = owner;
}

void customLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (!RemoteGuard::ownKeyHandling(
            RemoteGuard::checkKey(event, this), [&] { QLineEdit::keyPressEvent(event); }))
        return;

    // The hooks may delete the control (the widget then goes later, with its frame) or, against
    // the rules, the widget itself: the key then ends here.
    const QPointer<customLineEdit> self(this);
    if (m_owner) {
        switch (event->key()) {
        case Qt::Key_Escape: {
            const FocusState::HookScope hook("ctlEvtEscapePressed");
            m_owner->ctlEvtEscapePressed(this);
            break;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_owner->autoConnect()) {
                const FocusState::HookScope hook("ctlEvtReturnPressed");
                m_owner->ctlEvtReturnPressed();
            }
            break;
        default:
            break;
        }
    }
    if (!self) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
