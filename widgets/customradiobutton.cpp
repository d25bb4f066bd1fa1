// SPDX-License-Identifier: BSD-3-Clause
#include "widgets/customradiobutton.h"

#include "core/focusstate.h"
#include "core/remoteguard.h"

#include <tessel.h>
#include <tesselcontainer.h>
#include <tse.h>

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

// Turns a click or key on a radio button into the selection of its element's entry. The toolkit
// toggles the button first, then clicked runs slotButtonPressed, which passes the busy flag, the
// remote guard and the element check before it selects through the owner and emits activated.
// Return on an unchecked button starts a click and so takes the same path. An instance without
// parent only paints, with the context it was given.
customRadioButton::customRadioButton(
    const QString& text, QWidget* parent, tessel* owner, tse* element)
    : QRadioButton(text, parent), m_owner(owner), m_element(element)
{
    setObjectName(QStringLiteral("customRadioButton"));
    // Exclusivity comes from the owner's group update; an auto-exclusive button would refuse
    // to be unchecked by it.
    setAutoExclusive(false);
    connect(this, &QAbstractButton::clicked, this, &customRadioButton::slotButtonPressed);
}

customRadioButton::customRadioButton() : QRadioButton(nullptr)
{
    setObjectName(QStringLiteral("customRadioButton"));
    setAutoExclusive(false);
}

customRadioButton::~customRadioButton() = default;

void customRadioButton::setContext(tessel* owner, tse* element)
{
    m_owner = owner;
    m_element = element;
}

void customRadioButton::paintButton(QPainter* painter, const QPalette* palette)
{
    if (!painter)
        return;
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.fontMetrics = painter->fontMetrics();
    if (palette) {
        // Assigning a palette also replaces its current colour group. The group chosen for the
        // button's state is put back, so that a disabled button is still drawn in the disabled
        // colours of the palette given.
        const QPalette::ColorGroup group = opt.palette.currentColorGroup();
        opt.palette = *palette;
        opt.palette.setCurrentColorGroup(group);
    }
    style()->drawControl(QStyle::CE_RadioButton, &opt, painter, this);
}

tse* customRadioButton::liveElement() const
{
    return FocusState::controlHolds(m_owner, m_element) ? m_element : nullptr;
}

void customRadioButton::slotButtonPressed()
{
    if (m_busy)
        return;
    if (RemoteGuard::refuseAction(this)) {
        // The toolkit has already toggled the button.
        setChecked(!isChecked());
        return;
    }
    tse* element = liveElement();
    if (!element)
        return;
    const QPointer<customRadioButton> self(this);
    m_busy = true;
    // Read before the selection: the host may delete the element while it runs.
    const int id = element->buttonID();
    // The result is not needed: activated is emitted for a button outside a group too.
    selectGroupMember(this, m_owner, element);
    if (!self)
        return;
    Q_EMIT activated(id);
    if (self)
        m_busy = false;
}

void customRadioButton::keyPressEvent(QKeyEvent* event)
{
    if (!RemoteGuard::ownKeyHandling(
            RemoteGuard::checkKey(event, this), [&] { QAbstractButton::keyPressEvent(event); }))
        return;
    switch (event->key()) {
    case Qt::Key_Escape:
        FocusState::leaveGroupMember(m_owner);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isChecked()) {
            FocusState::leaveGroupMember(m_owner);
            return;
        }
        // The click follows from a timer, so slotButtonPressed checks guard and element again when
        // it arrives.
        animateClick();
        break;
    default:
        break;
    }
    QAbstractButton::keyPressEvent(event);
}

bool selectGroupMember(QAbstractButton* button, tessel* owner, tse* element)
{
    if (!element || !element->group())
        return false;
    // Repainting the group calls the host, which may delete the button's control with it.
    const QPointer<QAbstractButton> alive(button);
    if (owner)
        owner->updateEnumSelect(ushort(element->buttonID()));
    // A click on a checked button has just unchecked it, as it is not auto-exclusive; this
    // restores the check.
    if (alive)
        button->setChecked(true);
    return true;
}
