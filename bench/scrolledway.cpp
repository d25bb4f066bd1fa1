// SPDX-License-Identifier: BSD-3-Clause
#include "scrolledway.h"

#include <QtGui/QImage>
#include <QtWidgets/QScrollBar>

ScrolledArea::ScrolledArea()
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resize(PanelLayout::ViewportWidth, PanelLayout::ViewportHeight);
}

void ScrolledArea::setCanvas(ScrolledCanvas* canvas, int contentHeight)
{
    m_canvas = canvas;
    // The area now owns the canvas and deletes the viewport it had before.
    setViewport(canvas);
    verticalScrollBar()->setRange(0, qMax(0, contentHeight - PanelLayout::ViewportHeight));
    verticalScrollBar()->setPageStep(PanelLayout::ViewportHeight);
    verticalScrollBar()->setSingleStep(PanelLayout::RowHeight);
}

int ScrolledArea::offset() const
{
    return verticalScrollBar()->value();
}

// With the offset at 0 and a viewport 400 high, y = 410 and margin = 20 scroll to 30. The bar
// clamps the value to its range, so the margin may be cut at either end of the content.
void ScrolledArea::ensureContentVisible(int y, int margin)
{
    QScrollBar* bar = verticalScrollBar();
    if (y - margin < bar->value())
        bar->setValue(y - margin);
    else if (y + margin > bar->value() + PanelLayout::ViewportHeight)
        bar->setValue(y + margin - PanelLayout::ViewportHeight);
}

bool ScrolledArea::viewportEvent(QEvent*)
{
    // False lets the event go on to the canvas; true would swallow it here.
    return false;
}

void ScrolledArea::scrollContentsBy(int, int dy)
{
    if (m_canvas)
        m_canvas->contentScrolled(dy);
}

ScrolledWay::~ScrolledWay()
{
    delete m_area;
}

void ScrolledWay::destroy()
{
    // The canvas goes with the area, whose viewport it is, so both pointers are cleared and the
    // next area() call makes a new window.
    delete m_area;
    m_area = nullptr;
    m_canvas = nullptr;
}

QAbstractScrollArea* ScrolledWay::window() const
{
    return m_area;
}

QWidget* ScrolledWay::canvas() const
{
    return m_canvas;
}

QWidget* ScrolledWay::valueWidget(int) const
{
    return m_canvas;
}

int ScrolledWay::renderWhole(QImage& tile)
{
    const QPoint start = scrollPosition();
    int tiles = 0;
    // The tile's height is in device pixels, the scroll step in logical ones: 800 at a ratio of 2
    // advances by 400.
    for (int y = 0; y < m_layout.panelSize().height();
         y += tile.height() / tile.devicePixelRatio()) {
        scrollTo(QPoint(0, y));
        m_canvas->render(&tile);
        ++tiles;
    }
    scrollTo(start);
    return tiles;
}

ScrolledArea* ScrolledWay::area()
{
    if (!m_area)
        m_area = new ScrolledArea;
    return m_area;
}

void ScrolledWay::attach(ScrolledCanvas* canvas)
{
    m_canvas = canvas;
    // m_layout must already describe the new panel, since its height sets the scroll range.
    area()->setCanvas(canvas, m_layout.panelSize().height());
}
