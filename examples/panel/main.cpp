// The demo host: the settings panel of a signal generator, built from label and static-text
// rows in two containers. Click a parameter name to activate it; Tab moves on.
#include "panel.h"
#include "rows.h"

#include <tesselcontainer.h>

#include <QtCore/QCommandLineParser>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

namespace {

struct Options
{
    QString screenshot;
    QList<QPoint> clicks;
};

// The texts are in the instrument's code set: the values' symbols (0xB0 degree, 0xEA ohm,
// 0xDE square root, 0xE6 micro, 0xA4 infinity) show once translated; the labels show their
// bytes' Latin-1 reading, which for 0xB0 and 0xB5 is the same symbol.
void buildSettings(Panel& panel)
{
    const int width = Panel::RowWidth;

    panel.addRow(new HeadingRow("RF output", width));
    panel.addRow(new ParameterRow("Frequency", "1.000 000 000 GHz", width));
    panel.addRow(new ParameterRow("Level", "-10.00 dBm", width));
    panel.addRow(new ParameterRow("Phase offset", "90.0\xB0", width));
    panel.addRow(new ParameterRow("Source impedance", "50 \xEA", width));
    panel.addRow(new ParameterRow("Sweep dwell", "2 \xE6s", width));

    PanelSection* environment = panel.addSection();
    environment->addRow(new HeadingRow("Reference and environment", width));
    // "C" after the byte, or the compiler reads one hex escape \xB0C.
    environment->addRow(
        new ParameterRow("Ambient temperature", QByteArray("10 \xB0") + "C", width));
    environment->addRow(new ParameterRow("Cable resistance", "5 \xEA", width));
    environment->addRow(new ParameterRow("Noise density", "4 nV/\xDEHz", width));
    environment->addRow(new ParameterRow("Offset (\xB5V)", "12.5", width));
    environment->addRow(new ParameterRow("Hold time", "\xA4", width));
}

bool parsePoint(const QString& text, QPoint& out)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool okX = false;
    bool okY = false;
    out = QPoint(parts[0].trimmed().toInt(&okX), parts[1].trimmed().toInt(&okY));
    return okX && okY;
}

// False (after a message) when an option is malformed.
bool parseOptions(const QApplication& app, Options& options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The settings panel of a signal generator, built with tessel."));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
        QStringLiteral("Render the window to a PNG file and exit."), QStringLiteral("file"));
    const QCommandLineOption click(QStringLiteral("click"),
        QStringLiteral("Click the panel at x,y (panel coordinates) once it is shown; repeatable."),
        QStringLiteral("x,y"));
    parser.addOption(screenshot);
    parser.addOption(click);
    parser.process(app);

    options.screenshot = parser.value(screenshot);
    for (const QString& value : parser.values(click)) {
        QPoint pos;
        if (!parsePoint(value, pos)) {
            std::fprintf(
                stderr, "tessel-demo: --click expects x,y, not \"%s\"\n", qPrintable(value));
            return false;
        }
        options.clicks.append(pos);
    }
    return true;
}

// Presses and releases the left button at a panel point, as the window system would.
void click(Panel& panel, const QPoint& pos)
{
    const QPointF local(pos);
    const QPointF global(panel.mapToGlobal(pos));
    QMouseEvent press(
        QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &press);
    QMouseEvent release(
        QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &release);
}

// Calls f once, when the window has become active, so that focus moves as it would for a user;
// after two seconds at the latest, for window systems that activate no window by themselves.
void whenActive(QWidget& window, std::function<void()> f)
{
    auto pending = std::make_shared<std::function<void()>>(std::move(f));
    const auto runOnce = [pending] {
        if (const auto g = std::exchange(*pending, nullptr))
            g();
    };
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &window, [&window, runOnce] {
        if (window.isActiveWindow())
            runOnce();
    });
    QTimer::singleShot(2000, &window, runOnce);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tessel-demo"));
    Options options;
    if (!parseOptions(app, options))
        return 2;

    QWidget window;
    window.setWindowTitle(QStringLiteral("tessel demo: signal generator"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The panel takes the focus and scrolls itself to what navigation reaches.
    area->setFocusPolicy(Qt::NoFocus);
    auto* panel = new Panel;
    buildSettings(*panel);
    area->setWidget(panel);
    layout->addWidget(area, 1);

    auto* status = new QLabel(QStringLiteral("Click a parameter name, or press Tab."));
    status->setContentsMargins(16, 6, 16, 8);
    layout->addWidget(status);
    QObject::connect(panel, &Panel::statusChanged, status, &QLabel::setText);

    window.resize(
        panel->sizeHint().width(), panel->sizeHint().height() + status->sizeHint().height());
    window.show();

    whenActive(window, [&window, panel, &options] {
        for (const QPoint& pos : std::as_const(options.clicks))
            click(*panel, pos);
        if (options.screenshot.isEmpty())
            return;
        // One more turn of the event loop deletes the widgets that the clicks replaced.
        QTimer::singleShot(0, &window, [&window, &options] {
            const bool saved = window.grab().save(options.screenshot, "PNG");
            if (!saved)
                std::fprintf(
                    stderr, "tessel-demo: cannot write %s\n", qPrintable(options.screenshot));
            QApplication::exit(saved ? 0 : 1);
        });
    });
    return app.exec();
}
