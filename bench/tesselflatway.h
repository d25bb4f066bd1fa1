// SPDX-License-Identifier: BSD-3-Clause
// The panel as a host that follows the basics would make it: the window's viewport is the one
// container, every row is a composite control in it, and rows report their area relative to the
// scroll offset, parked at the edge of the 16-bit range while far out of view. No nesting, no
// area index: what the library does for such a host unasked.
#ifndef TESSEL_BENCH_TESSELFLATWAY_H
#define TESSEL_BENCH_TESSELFLATWAY_H

#include "scrolledway.h"
#include "tesselway.h"

#include <tesselcontainer.h>

#include <vector>

class FlatRow : public TesselRow
{
    Q_OBJECT
public:
    // offset: the panel's scroll offset, read on every tsGeometry().
    FlatRow(const PanelLayout& layout, int row, const int* offset);

    const ts_geometry& tsGeometry() override;

private:
    Q_DISABLE_COPY(FlatRow)
    const int* m_offset;
    const int m_top;
    ts_geometry m_area;
};

class FlatPanel : public ScrolledCanvas, public tesselContainer
{
    Q_OBJECT
public:
    explicit FlatPanel(ScrolledArea* area);
    ~FlatPanel() override;

    void tsUpdate(tessel* ts, int reason) override;
    void groupSelected() override;
    QWidget* panelWidget() override;
    bool tabWrapAround(bool forward) override;
    bool tabToParent() override;
    bool tabIntoContainers() override;
    void activationChanged(tessel* ts, tse* element, te_ActivationType type) override;
    void ensureVisible(int x, int y, int xmargin, int ymargin) override;
    void contentScrolled(int dy) override;

    void addRow(FlatRow* row);
    FlatRow* row(int index) const { return m_rows.at(std::size_t(index)); }
    const int* offset() const { return &m_offset; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Q_DISABLE_COPY(FlatPanel)
    ScrolledArea* m_area;
    std::vector<FlatRow*> m_rows;
    int m_offset = 0;
    // While a paint event runs: the container asks for every control in the bounding
    // rectangle of the event's region, the host paints only those in the region.
    const QPaintEvent* m_paintEvent = nullptr;
};

class TesselFlatWay : public ScrolledWay
{
public:
    TesselFlatWay() = default;

    bool build(int rows) override;
    void setValue(int row, double value) override;

private:
    Q_DISABLE_COPY(TesselFlatWay)
};

#endif
