// SPDX-License-Identifier: BSD-3-Clause
#include "formnotice.h"

#include <QtGui/QAccessible>

#include <utility>

namespace tesselforms {

// Shows one refusal at a time: tell() stores the field, the cause and the span with the message,
// and the transition methods decide from these whether to clear() it.
Notice::Notice(QWidget* panel, std::function<void()> shownChanged)
    : QLabel(panel), m_shownChanged(std::move(shownChanged))
{
    setObjectName(QStringLiteral("tesselforms-notice"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
    setMargin(2);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    hide();
}

void Notice::tell(const Field* field, const QString& message, Cause cause, Span span)
{
    m_field = field;
    m_cause = cause;
    m_span = span;
    setText(message);
    setAccessibleName(message);
    setShown(true);
    // A live region: the screen reader reads the refusal without the focus moving there.
    if (QAccessible::isActive()) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void Notice::remoteEnded()
{
    if (m_cause == Cause::Remote)
        clear();
}

void Notice::valueSet(const Field* field)
{
    if (m_shown && field == m_field)
        clear();
}

void Notice::activationMoved(const Field* active)
{
    // A null activation does not count as staying on the field, even for a notice about the whole
    // panel.
    if (!m_shown || (active && active == m_field))
        return;
    // The move that leaves the field uses up the longer span; the next move clears the notice.
    if (m_span == Span::NextField) {
        m_span = Span::Field;
        return;
    }
    clear();
}

void Notice::clear()
{
    m_field = nullptr;
    setShown(false);
}

void Notice::setShown(bool on)
{
    // The callback runs when the visibility changes, not when one message replaces another.
    if (m_shown == on)
        return;
    m_shown = on;
    setVisible(on);
    if (m_shownChanged)
        m_shownChanged();
}

} // namespace tesselforms
