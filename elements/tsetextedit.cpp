// SPDX-License-Identifier: BSD-3-Clause
#include "elements/tsetextedit.h"

#include "core/focusstate.h"
#include "core/treeobserver.h"
#include "elements/elementsupport.h"

#include <customnumedit.h>
#include <tessel.h>
#include <tesselcontainer.h>

#include <QtGui/QPainter>
#include <QtWidgets/QFrame>

tseTextEdit::tseTextEdit(tessel* owner) : tse(owner)
{
    setType(tsTextEdit);
}

tseTextEdit::~tseTextEdit() = default;

void tseTextEdit::setInputMode(te_inputmode mode)
{
    // The mode goes to the base class even when no edit is live. For a live edit, modes other than
    // the two below leave the selection as it is.
    tse::setInputMode(mode);
    QLineEdit* edit = liveWidget(this, &tessel::activeEdit);
    if (!edit)
        return;
    if (mode == imSelectAll)
        edit->selectAll();
    else if (mode == imDigit)
        edit->deselect();
}

void tseTextEdit::updateText(const char* text)
{
    // draw and createWidget read the characters again later, so the caller's buffer must stay
    // valid until the next updateText; characters changed in place appear with the next repaint.
    m_text = text;
    TreeObserver::elementChanged(this, TreeObserver::Change::Value);
    tessel* owner = ownerIfActiveElseRedraw(this);
    if (!owner)
        return;
    if (QLineEdit* edit = owner->activeEdit()) {
        QString display;
        translateString(m_text, display);
        edit->setText(display);
    }
}

void tseTextEdit::setTextAlignment(int alignment)
{
    storeAlignment(alignment);
}

void tseTextEdit::setFocus(bool on)
{
    tse::setFocus(on);
    selectEditOnFocus(this, on);
}

void tseTextEdit::draw(QPainter* painter)
{
    QWidget* panel = panelOf(this);
    if (!painter || !panel)
        return;
    const bool enabled = parentTessel()->isEnabled();
    // The painter's origin is the element's corner, so only the size of the geometry is used.
    const QRect r(0, 0, geometry().width(), geometry().height());
    drawSunkenField(painter, panel, r, enabled);

    // An enabled field writes with the pen the painter came with; the pen set here is not put back
    // afterwards.
    if (!enabled)
        painter->setPen(panel->palette().color(QPalette::Disabled, QPalette::Text));
    // Translated on each paint, since the element holds only the raw pointer.
    QString display;
    translateString(m_text, display);
    // The text keeps four pixels clear of each edge: a field of 100 by 20 leaves 92 by 12 for it.
    // The stored alignment is a set of Qt flag bits, which drawText takes as an int and
    // createWidget casts to Qt::Alignment.
    painter->drawText(r.adjusted(4, 4, -4, -4), alignment(), display);
}

QWidget* tseTextEdit::createWidget()
{
    if (const ReusedWidget reused(this); reused) {
        auto* edit = reused.as<customLineEdit>();
        edit->retarget(parentTessel());
        edit->setAlignment(Qt::Alignment(alignment()));
        {
            // setText emits textChanged, which must not pass for typing when a kept edit only
            // moves to another element.
            const QSignalBlocker quiet(edit);
            // A null m_text, as before the first updateText, gives an empty text.
            edit->setText(QString::fromLatin1(m_text));
        }
        return reused.shown(postCreateWidget(edit));
    }
    QFrame* frame = createFrame();
    // Without a frame nothing has been made or registered yet, so returning here leaves nothing to
    // undo.
    if (!frame)
        return nullptr;
    ts_group_shared_attrs* a = groupAttrs();
    auto* edit = new customLineEdit(frame, parentTessel());
    edit->setAlignment(Qt::Alignment(alignment()));
    FocusState::setWidget(a, this, edit);
    edit->setText(QString::fromLatin1(m_text));
    return postCreateWidget(edit);
}
