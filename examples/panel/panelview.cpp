// SPDX-License-Identifier: BSD-3-Clause
#include "panelview.h"

#include "panel.h"
#include "rows.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollBar>

// The two value connections form a loop that ends at the bar, because QScrollBar emits
// valueChanged only when its value really differs.
PanelView::PanelView(Panel* panel, QWidget* parent)
    : QWidget(parent), m_panel(panel), m_bar(new QScrollBar(Qt::Vertical))
{
    setObjectName(QStringLiteral("PanelView"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel, 1);
    layout->addWidget(m_bar);
    // The keyboard belongs to the panel and its live widgets.
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->setSingleStep(RowLayout::metrics().height);
    connect(m_bar, &QScrollBar::valueChanged, panel, &Panel::setScrollOffset);
    connect(panel, &Panel::scrollOffsetChanged, m_bar, &QScrollBar::setValue);
    connect(panel, &Panel::contentChanged, this, &PanelView::updateRange);
    // The connection above reports later changes only, so the range for the rows already in the
    // panel is read here.
    updateRange();
}

PanelView::~PanelView() = default;

QSize PanelView::sizeHint() const
{
    const QSize content = m_panel->contentSize();
    const bool scrolls = content.height() > MaximumHeight;
    return QSize(content.width() + (scrolls ? m_bar->sizeHint().width() : 0),
        qMin(content.height(), MaximumHeight));
}

void PanelView::wheelEvent(QWheelEvent* event)
{
    // The bar is a sibling of the panel, not its parent, so a wheel event rising from the panel
    // arrives here and has to be handed over.
    QApplication::sendEvent(m_bar, event);
}

void PanelView::updateRange()
{
    const int maximum = m_panel->maximumScrollOffset();
    // The range must come before the value, since setValue clamps to the range in force.
    m_bar->setRange(0, maximum);
    m_bar->setPageStep(qMax(1, m_panel->height()));
    m_bar->setValue(m_panel->scrollOffset());
    m_bar->setVisible(maximum > 0);
}
