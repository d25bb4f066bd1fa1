// SPDX-License-Identifier: BSD-3-Clause
// What the accessibility layer costs a panel while no assistive technology is active: building
// a panel of rows, and clicks that move the activation with the repaint they cause. Built against
// the library with and without the layer, the figures show the difference.
#include <tessel.h>
#include <tesselcontainer.h>
#include <tse.h>

#include <QtCore/QElapsedTimer>
#include <QtGui/QAccessible>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Repeats the same two timings in seven runs and prints their medians. A run makes its rows and
// adds them to a panel that is not shown yet, then shows the panel and clicks into number fields
// of changing rows. Row supplies three fields plus the geometry and colour the library asks for.
// Panel is widget and container in one and passes repaint requests and paint events on to the
// library's drawing code. The rows are owned by main, which hands the panel plain pointers.
constexpr int Rows = 1000;
constexpr int Clicks = 300;
constexpr int Runs = 7;

class Row : public tessel
{
public:
    // The fields share the width of 300: label from 0, number from 100, text from 220. The clicks
    // in main rely on x = 150 falling into the number field. y is narrowed to short: the last row
    // is at 20 * 999 = 19980, and more than 1639 rows would exceed 32767.
    explicit Row(int y) : m_geometry {0, short(y), 300, 20}
    {
        ushort n = 0;
        tseCreate(tse::tsLabel, n)->setGeometry(0, 0, 100, 20);
        tseSelect(0)->updateText("Parameter");
        tseCreate(tse::tsNumEditFloat, n)->setGeometry(100, 0, 120, 20);
        tseSelect(1)->updateText(" 10.5");
        tseCreate(tse::tsStaticText, n)->setGeometry(220, 0, 80, 20);
        tseSelect(2)->updateText("MHz");
    }
    void tseActivated(tse*, tesselContainer::te_ActivationType) override { }
    const ts_geometry& tsGeometry() override { return m_geometry; }
    ushort borderWidth() override { return 1; }
    const QColor& inputModeColor(tse::te_inputmode) override { return m_colour; }
    void ctlEvtEscapePressed(QLineEdit*) override { }
    void formatValue(QString&, double) override { }
    void drawFocus(QPainter*, int) override { }
    void ctlEvtInt(int) override { }

private:
    ts_geometry m_geometry;
    QColor m_colour {Qt::blue};
};

class Panel : public QWidget, public tesselContainer
{
public:
    Panel() : tesselContainer(nullptr) { resize(300, 20 * Rows); }
    void tsUpdate(tessel* t, int) override { drawTessel(t); }
    void groupSelected() override { }
    QWidget* panelWidget() override { return this; }
    bool tabWrapAround(bool) override { return true; }
    bool tabToParent() override { return false; }
    bool tabIntoContainers() override { return true; }
    void activationChanged(tessel*, tse*, te_ActivationType) override { }
    void ensureVisible(int, int, int, int) override { }

protected:
    // QWidget has a paintEvent too, so the call is qualified to reach the container's.
    void paintEvent(QPaintEvent* e) override { tesselContainer::paintEvent(e); }
};

// Sorts its own copy. Seven samples give index 3, the true middle; an even count would give the
// upper of the two middle values. The vector must not be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    std::vector<double> build;
    std::vector<double> clicks;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        auto panel = std::make_unique<Panel>();
        std::vector<std::unique_ptr<Row>> rows;
        rows.reserve(Rows);
        for (int i = 0; i < Rows; ++i) {
            rows.push_back(std::make_unique<Row>(20 * i));
            rows.back()->setEnabled(true);
            rows.back()->setVisible(true);
            panel->addTSU(rows.back().get(), false);
        }
        // Taken before the show, so it covers making the panel and its rows but not their first
        // paint.
        build.push_back(double(timer.nsecsElapsed()) / Rows);

        panel->show();
        app.processEvents();
        // Restarted once the events of the show are handled, which keeps them out of the click
        // figure.
        timer.restart();
        // Click 0 hits row 0 at y = 10, click 1 row 1 at y = 30, click 2 row 0 again, click 3 row
        // 3 at y = 70.
        for (int i = 0; i < Clicks; ++i) {
            // Alternate rows, so that every click moves the activation; the events processed
            // paint what the click scheduled.
            panel->activateTseAtPos(
                150, 20 * (i % 2 ? i % Rows : 0) + 10, tesselContainer::atMouse);
            app.processEvents();
        }
        clicks.push_back(double(timer.nsecsElapsed()) / Clicks);
        // The rows go while their panel still exists. Teardown and the events it leaves are
        // handled outside both timings, before the next run starts its timer.
        rows.clear();
        panel.reset();
        app.processEvents();
    }
    std::printf("accessibility %s: building %.0f ns per row, click + repaint %.1f us\n",
        QAccessible::isActive() ? "active" : "inactive", median(build), median(clicks) / 1000);
    return 0;
}
