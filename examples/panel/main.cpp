// SPDX-License-Identifier: BSD-3-Clause
// The demo host: the settings panel of a signal generator, built with tessel. See the README's
// "Writing a host" for a tour of the source: parametermodel (the values the host owns), rows
// (one composite control class per kind of parameter), rowlayout (their geometry, from the
// font), look (colours from the palette), panel (the panel tree), signalgenerator (the
// instrument's parameters and layout), options, mainwindow, playscript and gallery.
#include "gallery.h"
#include "mainwindow.h"
#include "notifications.h"
#include "options.h"
#include "panel.h"
#include "parametermodel.h"
#include "playscript.h"
#include "remotecontrol.h"
#include "rowlayout.h"
#include "rows.h"
#include "signalgenerator.h"

#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Steps a person can follow when the session plays on screen.
constexpr int PlayPause = 700;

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
    if (window.isActiveWindow())
        QTimer::singleShot(0, &window, runOnce);
    QTimer::singleShot(2000, &window, runOnce);
}

int renderGallery(const QString& file)
{
    Gallery gallery;
    gallery.show();
    QObject::connect(&gallery, &Gallery::finished, qApp, [&file](bool saved) {
        if (!saved)
            std::fprintf(stderr, "tessel-demo: cannot write %s\n", qPrintable(file));
        QApplication::exit(saved ? 0 : 1);
    });
    whenActive(gallery, [&gallery, &file] { gallery.render(file); });
    return QApplication::exec();
}

// True when the command line asks for the help (--help-all lists the GUI's own options as well,
// which only an application with a display has).
bool asksForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--")
            return false;
        if (arg == "-h" || arg == "--help" || arg == "-?")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // The help is printed before the application connects to a display, so that it needs none.
    if (asksForHelp(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("tessel-demo"));
        Options options;
        return parseOptions(app, options) ? 0 : 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tessel-demo"));
    Options options;
    if (!parseOptions(app, options) || !applyAppearance(options))
        return 2;
    if (!options.gallery.isEmpty())
        return renderGallery(options.gallery);

    ParameterModel model;
    Notifications notes;
    RowContext context {model, notes};
    SignalGenerator::defineParameters(model, options.rows);
    RowLayout::measure(QApplication::font(), model);
    // *SAV and *RCL keep their slots with the user's application data.
    RemoteControl remote(model,
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
            + QStringLiteral("/scpi-settings"));
    // A port that is taken leaves the panel working without its remote interface.
    remote.listen(options.scpiPort);
    MainWindow window(context);
    window.attachRemote(&remote.instrument());
    remote.server().setRepaintThrottle(&window);
    window.resize(window.sizeHint());
    window.show();
    // Tab on the bare panel starts navigation at its first field.
    window.panel()->setFocus(Qt::OtherFocusReason);

    if (!options.quitScreenshot.isEmpty()) {
        // Before the queued quit: the window still shows what the session left.
        QObject::connect(window.quitAction(), &QAction::triggered, &window, [&window, &options] {
            if (!window.capture().save(options.quitScreenshot, "PNG"))
                std::fprintf(
                    stderr, "tessel-demo: cannot write %s\n", qPrintable(options.quitScreenshot));
        });
    }

    PlayScript script(window, options.screenshot.isEmpty() ? PlayPause : 0);
    const auto saveScreenshot = [&window, &options] {
        if (options.screenshot.isEmpty())
            return;
        const bool saved = window.capture().save(options.screenshot, "PNG");
        if (!saved)
            std::fprintf(stderr, "tessel-demo: cannot write %s\n", qPrintable(options.screenshot));
        QApplication::exit(saved ? 0 : 1);
    };
    // One more turn of the event loop deletes the widgets that the last step replaced.
    QObject::connect(&script, &PlayScript::finished, &window,
        [&window, saveScreenshot] { QTimer::singleShot(0, &window, saveScreenshot); });
    whenActive(window, [&script, &window, &options, saveScreenshot] {
        if (options.play)
            script.start(options.playSteps);
        else
            QTimer::singleShot(0, &window, saveScreenshot);
    });
    const int status = QApplication::exec();
    if (options.dumpModel) {
        const QByteArray dump = model.dump();
        std::fwrite(dump.constData(), 1, size_t(dump.size()), stdout);
    }
    return status;
}
