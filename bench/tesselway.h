// The panel made of composite controls: one panel widget that is the root container and one
// control per row with a label, a number, a choice and a check box element.
#ifndef TESSEL_BENCH_TESSELWAY_H
#define TESSEL_BENCH_TESSELWAY_H

#include "benchway.h"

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

class TesselPanel : public PanelCanvas, public tesselContainer
{
    Q_OBJECT
public:
    explicit TesselPanel(QScrollArea* area);
    ~TesselPanel() override;

    void tsUpdate(tessel* ts, int reason) override;
    void groupSelected() override;
    QWidget* panelWidget() override;
    bool tabWrapAround(bool forward) override;
    bool tabToParent() override;
    bool tabIntoContainers() override;
    void activationChanged(tessel* ts, tse* element, te_ActivationType type) override;
    void ensureVisible(int x, int y, int xmargin, int ymargin) override;

    // The row's control: the panel holds the rows in their order.
    TesselRow* row(int index);
    // Rows never move once built, so painting and hit-testing may keep their areas.
    using tesselContainer::setGeometryCached;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Q_DISABLE_COPY(TesselPanel)
    QScrollArea* m_area;
    // While a paint event runs: the container asks for every control in the bounding
    // rectangle of the event's region, the host paints only those in the region.
    const QPaintEvent* m_paintEvent = nullptr;
};

class TesselWay : public PanelWay
{
public:
    TesselWay() = default;

    bool build(int rows) override;
    void setValue(int row, double value) override;

private:
    Q_DISABLE_COPY(TesselWay)
};

#endif
