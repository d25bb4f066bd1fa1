// SPDX-License-Identifier: BSD-3-Clause
#include "widgets/customtoolbutton.h"

#include "core/focusstate.h"
#include "core/remoteguard.h"
#include "widgets/customradiobutton.h"

#include <tessel.h>
#include <tse.h>

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionToolButton>

namespace {

// Captions that keep the style's own caption drawing.
bool isButtonWord(const QString& text)
{
    // The match is exact and case-sensitive; paintButton draws any other caption itself.
    return text == QLatin1String("...") || text == QLatin1String("Show")
        || text == QLatin1String("Exec");
}

} // namespace

customToolButton::customToolButton(QWidget* parent, tessel* owner, tse* element)
    : QToolButton(parent), m_owner(owner), m_element(element)
{
    setObjectName(QStringLiteral("customToolButton"));
    connect(this, &QAbstractButton::clicked, this, &customToolButton::slotButtonPressed);
}

customToolButton::customToolButton(
    Qt::ArrowType arrow, QWidget* parent, tessel* owner, tse* element)
    : customToolButton(parent, owner, element)
{
    setArrowType(arrow);
}

customToolButton::customToolButton() : QToolButton(nullptr)
{
    setObjectName(QStringLiteral("customToolButton"));
    // Without this setChecked would have no effect, and a checked button could not be painted.
    setCheckable(true);
}

customToolButton::~customToolButton() = default;

void customToolButton::setContext(tessel* owner, tse* element)
{
    m_owner = owner;
    m_element = element;
}

void customToolButton::setTextFlags(int flags)
{
    // A caption larger than the button runs over its edges instead of being cut.
    m_textFlags = flags | Qt::TextDontClip;
}

void customToolButton::paintButton(QPainter* painter)
{
    if (!painter)
        return;
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    opt.fontMetrics = painter->fontMetrics();
    // For a caption of its own, the style gets an empty text and draws the rest of the button; the
    // caption follows in the painter's font, placed by m_textFlags. It has to come last, or the
    // button's panel would cover it.
    const bool ownCaption = !isButtonWord(text());
    if (ownCaption)
        opt.text.clear();
    style()->drawComplexControl(QStyle::CC_ToolButton, &opt, painter, this);
    if (ownCaption)
        painter->drawText(rect(), m_textFlags, text());
}

tse* customToolButton::liveElement() const
{
    return FocusState::controlHolds(m_owner, m_element) ? m_element : nullptr;
}

void customToolButton::slotButtonPressed()
{
    if (m_busy)
        return;
    if (RemoteGuard::refuseToolAction(this)) {
        // The toolkit has already toggled a checkable button.
        if (isCheckable())
            setChecked(!isChecked());
        return;
    }
    tse* element = liveElement();
    if (!element)
        return;
    const QPointer<customToolButton> self(this);
    // Drops a click that arrives while the host is still handling this one. The flag is cleared
    // only if the button outlives the calls.
    m_busy = true;
    const int id = element->buttonID();
    // A group member is selected and then announced by activated. Outside a group,
    // selectGroupMember has done nothing, and the owner gets the click as the integer event 1
    // instead.
    if (selectGroupMember(this, m_owner, element)) {
        if (self)
            Q_EMIT activated(id);
    } else if (m_owner) {
        m_owner->ctlEvtInt(1);
    }
    if (self)
        m_busy = false;
}

void customToolButton::keyPressEvent(QKeyEvent* event)
{
    if (!RemoteGuard::ownKeyHandling(
            RemoteGuard::checkToolKey(event, this), [&] { QAbstractButton::keyPressEvent(event); }))
        return;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Unlike in the radio button, Escape still goes on to the toolkit's handler after the
        // group is left.
        FocusState::leaveGroupMember(m_owner);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A button that is not checkable is never checked, so Return always clicks it. On a
        // checked one Return leaves the group, and is passed on only when there was nothing to
        // leave.
        if (!isChecked())
            animateClick();
        else if (FocusState::leaveGroupMember(m_owner))
            // Consumed: passed on, it would reach the group filter of an enclosing panel, which
            // enters the group again at once, or the default button of a dialog.
            return;
        break;
    default:
        break;
    }
    QAbstractButton::keyPressEvent(event);
}

void customToolButton::paintEvent(QPaintEvent*)
{
    // The visible button is painted by the same routine as the hidden instance, so both place
    // their captions alike.
    QPainter painter(this);
    paintButton(&painter);
}
