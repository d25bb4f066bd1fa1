// SPDX-License-Identifier: BSD-3-Clause
#include "tesselflatway.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QFrame>

#include <limits>

FlatRow::FlatRow(const PanelLayout& layout, int row, const int* offset)
    : TesselRow(layout, row), m_offset(offset), m_top(layout.rowRect(row).top())
{
    const QRect r = layout.rowRect(row);
    m_area = ts_geometry {short(r.x()), 0, ushort(r.width()), ushort(r.height())};
}

const ts_geometry& FlatRow::tsGeometry()
{
    // Far out of view the row is parked at the edge of the 16-bit range, where nothing paints
    // or hits it.
    const int y = m_top - *m_offset;
    m_area.y = short(qBound(int(std::numeric_limits<short>::min()), y,
        int(std::numeric_limits<short>::max()) - int(m_area.height)));
    return m_area;
}

FlatPanel::FlatPanel(ScrolledArea* area) : tesselContainer(nullptr), m_area(area)
{
    setAutoFillBackground(true);
    // A panel of many fields of few kinds: one editor of each kind serves every activation.
    setWidgetReuse(true);
}

FlatPanel::~FlatPanel() = default;

void FlatPanel::tsUpdate(tessel* ts, int reason)
{
    const ts_geometry& g = ts->tsGeometry();
    const QRect area(g.x, g.y, g.width, g.height);
    if (reason == 0) {
        if (ts->isVisible() && (!m_paintEvent || m_paintEvent->region().intersects(area)))
            drawTessel(ts);
        return;
    }
    update(area);
}

void FlatPanel::groupSelected() { }

QWidget* FlatPanel::panelWidget()
{
    return this;
}

bool FlatPanel::tabWrapAround(bool)
{
    return true;
}

bool FlatPanel::tabToParent()
{
    return false;
}

bool FlatPanel::tabIntoContainers()
{
    return false;
}

void FlatPanel::activationChanged(tessel*, tse*, te_ActivationType) { }

void FlatPanel::ensureVisible(int, int y, int, int ymargin)
{
    m_area->ensureContentVisible(m_offset + y, ymargin);
    // The frame was placed before the scroll, maybe where its row was parked.
    tessel* row = tsGroupActive();
    tse* e = row ? row->activeTSE() : nullptr;
    if (QFrame* frame = e && e->parentTessel() == row ? row->activeFrame() : nullptr) {
        const ts_geometry& g = row->tsGeometry();
        const int m = row->borderWidth();
        frame->move(g.x + e->geometry().x() - m, g.y + e->geometry().y() - m);
    }
}

void FlatPanel::contentScrolled(int dy)
{
    m_offset = m_area->offset();
    // Moves the painted rows and the live frame alike; only the uncovered strip is painted.
    scroll(0, dy);
}

void FlatPanel::addRow(FlatRow* row)
{
    m_rows.push_back(row);
    addTSU(row, true);
}

void FlatPanel::paintEvent(QPaintEvent* event)
{
    m_paintEvent = event;
    tesselContainer::paintEvent(event);
    m_paintEvent = nullptr;
}

void FlatPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    activateTseAtPos(pos.x(), pos.y(), atMouse);
}

bool TesselFlatWay::build(int rows)
{
    m_layout = PanelLayout(rows);
    auto* panel = new FlatPanel(area());
    panel->resize(PanelLayout::ViewportWidth, PanelLayout::ViewportHeight);
    for (int r = 0; r < rows; ++r) {
        auto* row = new FlatRow(m_layout, r, panel->offset());
        panel->addRow(row);
        if (!row->isComplete()) {
            m_error = QStringLiteral("the library refused one of the element kinds 8, 0, 2, 13");
            break;
        }
    }
    attach(panel);
    return m_error.isEmpty();
}

void TesselFlatWay::setValue(int row, double value)
{
    canvasAs<FlatPanel>()->row(row)->setValue(value);
}
