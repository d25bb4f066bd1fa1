// SPDX-License-Identifier: BSD-3-Clause
// The panel made of composite controls: one panel widget that is the root container and one
// control per row with a label, a number, a choice and a check box element.
#ifndef TESSEL_BENCH_TESSELWAY_H
#define TESSEL_BENCH_TESSELWAY_H

#include "scrolledway.h"

#include <tessel.h>
#include <tesselcontainer.h>

class QScrollArea;

class TesselRow : public tessel
{
    Q_OBJECT
public:
    TesselRow(const PanelLayout& layout, int row);
    ~TesselRow() override;

    // False when one of the element kinds was refused.
    bool isComplete() const;
    void setValue(double value);

    void tseActivated(tse* element, tesselContainer::te_ActivationType type) override;
    const ts_geometry& tsGeometry() override;
    ushort borderWidth() override;
    const QColor& inputModeColor(tse::te_inputmode mode) override;
    void ctlEvtEscapePressed(QLineEdit* edit) override;
    void formatValue(QString& text, double value) override;
    void drawFocus(QPainter* painter, int focusStyle) override;

public Q_SLOTS:
    void ctlEvtInt(int value) override;

private:
    Q_DISABLE_COPY(TesselRow)
    tse* addElement(tse::tsetype kind, int field);

    ts_geometry m_geometry;
    // The elements keep pointers to these texts.
    char m_label[16];
    char m_number[16];
};

class TesselPanel;

// A section of the panel: a panel widget of its own, and a nested container of up to
// PanelLayout::SectionRows rows, whose areas are in the section's 16-bit coordinates.
class TesselSection : public PanelCanvas, public tesselContainer
{
    Q_OBJECT
public:
    TesselSection(TesselPanel* root, int top);
    ~TesselSection() override;

    void tsUpdate(tessel* ts, int reason) override;
    void groupSelected() override;
    QWidget* panelWidget() override;
    bool tabWrapAround(bool forward) override;
    bool tabToParent() override;
    bool tabIntoContainers() override;
    void activationChanged(tessel* ts, tse* element, te_ActivationType type) override;
    void ensureVisible(int x, int y, int xmargin, int ymargin) override;

    // The row's control, by its index in the section.
    TesselRow* row(int index);
    // Where the section starts in content coordinates.
    int top() const { return m_top; }
    // Rows never move inside their section, so painting and hit-testing may index their areas.
    using tesselContainer::setGeometryCached;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Q_DISABLE_COPY(TesselSection)
    TesselPanel* m_root;
    const int m_top;
    // While a paint event runs: the container asks for every control in the bounding
    // rectangle of the event's region, the host paints only those in the region.
    const QPaintEvent* m_paintEvent = nullptr;
};

// The viewport and the root container: it holds the sections and shows those in view.
class TesselPanel : public ScrolledCanvas, public tesselContainer
{
    Q_OBJECT
public:
    TesselPanel(ScrolledArea* area, const PanelLayout& layout);
    ~TesselPanel() override;

    void tsUpdate(tessel* ts, int reason) override;
    void groupSelected() override;
    QWidget* panelWidget() override;
    bool tabWrapAround(bool forward) override;
    bool tabToParent() override;
    bool tabIntoContainers() override;
    void activationChanged(tessel* ts, tse* element, te_ActivationType type) override;
    void ensureVisible(int x, int y, int xmargin, int ymargin) override;
    void contentScrolled(int dy) override;

    void addSection(TesselSection* section);
    TesselSection* section(int index) const { return m_sections.at(index); }
    TesselRow* row(int index);
    ScrolledArea* area() const { return m_area; }
    // Places the sections in view and hides those that left it.
    void placeSections();
    QWidget* parking() const { return m_parking; }

private:
    Q_DISABLE_COPY(TesselPanel)
    ScrolledArea* m_area;
    QWidget* const m_parking;
    QList<TesselSection*> m_sections;
    int m_firstShown = 0;
    int m_lastShown = -1;
};

class TesselWay : public ScrolledWay
{
public:
    TesselWay() = default;

    bool build(int rows) override;
    void setValue(int row, double value) override;
    QWidget* valueWidget(int row) const override;
    // The first section: the panel widget under it is covered by the sections.
    QWidget* canvas() const override;

private:
    Q_DISABLE_COPY(TesselWay)
};

#endif
