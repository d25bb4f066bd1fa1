// SPDX-License-Identifier: BSD-3-Clause
// The smallest host: one panel, one row with a label and a static text, one activation.
// Built three times, once for each way a host may include the headers.
#include <tessel/messageservice.h>
#if defined(CONSUMER_FLAT_INCLUDES)
#include <tessel.h>
#include <tesselcontainer.h>
#elif defined(CONSUMER_UMBRELLA_INCLUDE)
#include <tessel/tesselall.h>
#else
#include <tessel/tessel.h>
#include <tessel/tesselcontainer.h>
#endif

#include <QtGui/QColor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <cstdio>

class Row : public tessel
{
    Q_OBJECT
public:
    Row() { m_geometry = ts_geometry {10, 10, 200, 24}; }

    // Counts the notices, so that main can tell exactly one from none or a repeat.
    void tseActivated(tse*, tesselContainer::te_ActivationType) override { ++activations; }
    const ts_geometry& tsGeometry() override { return m_geometry; }
    ushort borderWidth() override { return 1; }
    const QColor& inputModeColor(tse::te_inputmode) override { return m_colour; }
    void ctlEvtEscapePressed(QLineEdit*) override { }
    void formatValue(QString& text, double value) override { text = QString::number(value); }
    void drawFocus(QPainter*, int) override { }

    int activations = 0;

public Q_SLOTS:
    void ctlEvtInt(int) override { }

private:
    ts_geometry m_geometry;
    QColor m_colour {Qt::blue};
};

// A widget and a container in one object: Qt sees the QWidget side, the library calls back through
// the tesselContainer side, and panelWidget() leads from the second to the first.
class Panel : public QWidget, public tesselContainer
{
public:
    Panel() : tesselContainer(nullptr) { }

    // Reason 0 draws the row at once; other reasons are ignored.
    void tsUpdate(tessel* t, int reason) override
    {
        if (reason == 0)
            drawTessel(t);
    }
    void groupSelected() override { }
    QWidget* panelWidget() override { return this; }
    bool tabWrapAround(bool) override { return true; }
    bool tabToParent() override { return true; }
    bool tabIntoContainers() override { return true; }
    void activationChanged(tessel*, tse*, te_ActivationType) override { }
    void ensureVisible(int, int, int, int) override { }

protected:
    // Both bases have a paintEvent. Overriding Qt's and forwarding to the container's settles
    // which one runs; without it QWidget's own empty one would answer paint events.
    void paintEvent(QPaintEvent* e) override { tesselContainer::paintEvent(e); }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The panel is declared before the row, so at the end of main the row is destroyed first,
    // while the panel that holds it still exists.
    Panel panel;
    Row row;
    ushort number = 0;
    tse* label = row.tseCreate(tse::tsLabel, number);
    label->setGeometry(0, 0, 100, 24);
    label->updateText("Frequency");
    tse* unit = row.tseCreate(tse::tsStaticText, number);
    unit->setGeometry(100, 0, 100, 24);
    unit->updateText("5 \xEA");
    row.setEnabled(true);
    row.setVisible(true);
    panel.addTSU(&row, false);
    panel.resize(240, 60);
    panel.show();

    const bool activated = panel.activateTse(label, tesselContainer::atHost);
    // The cast yields null both for no active widget and for one that is not a QLabel, so live
    // must be tested before its text is read.
    auto* live = qobject_cast<QLabel*>(row.activeWidget());
    // The row must have heard of the activation once, and remote control must be off, since
    // nothing here has switched it on.
    const bool ok = activated && live && live->text() == QStringLiteral("Frequency")
        && row.activations == 1 && !MessageService::isInRemote();
    std::printf("consumer: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}

#include "main.moc"
