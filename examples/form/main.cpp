// SPDX-License-Identifier: BSD-3-Clause
// The signal generator's settings panel on tessel::forms: the panel comes from a JSON
// description, and the host code is what reacts to the values. The same description gives its
// SCPI commands, answered on --scpi-port N of 127.0.0.1 (5025 by default, 0 for none).
// --print-edits writes every value the user enters ("edited key=value") and every refusal
// ("refused key: message") to the standard output, one line each.
#include <messageservice.h>
#include <tessel/formpanel.h>
#include <tessel/formsbinding.h>
#include <tessel/remoteindicator.h>
#include <tessel/scpiinstrument.h>
#include <tessel/scpiserver.h>

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QSignalBlocker>
#include <QtCore/QStandardPaths>
#include <QtCore/QTranslator>
#include <QtGui/QUndoStack>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>

#include <cstdio>

using tesselremote::RemoteState;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The panel's messages in the user's language, where the library has a translation.
    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("tesselforms"), QStringLiteral("_"),
            QStringLiteral(":/i18n")))
        app.installTranslator(&translator);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("tessel form"));
    auto* panel = new tesselforms::FormPanel;
    if (!panel->addDescriptionFile(QStringLiteral(":/signalgenerator.json")))
        qFatal("%s", qPrintable(panel->errorString()));
    window.setCentralWidget(panel);
    QObject::connect(panel, &tesselforms::FormPanel::valueEdited, [&](auto& key, auto& value) {
        window.statusBar()->showMessage(key + QStringLiteral(" = ") + value.toString());
    });
    QObject::connect(panel, &tesselforms::FormPanel::inputRefused,
        [&](auto&, auto& message) { window.statusBar()->showMessage(message); });
    // The panel's notice names the field and the reason of every refusal: the message service's
    // box would say it once more, without either.
    setMessageBoxHandler([](const char*) {});
    if (app.arguments().contains(QStringLiteral("--print-edits"))) {
        QObject::connect(panel, &tesselforms::FormPanel::valueEdited, [](auto& key, auto& value) {
            std::printf("edited %s=%s\n", qPrintable(key), qPrintable(value.toString()));
            std::fflush(stdout);
        });
        QObject::connect(
            panel, &tesselforms::FormPanel::inputRefused, [](auto& key, auto& message) {
                std::printf("refused %s: %s\n", qPrintable(key), qPrintable(message));
                std::fflush(stdout);
            });
    }
    // The sweep time follows the points and the dwell time.
    QObject::connect(panel, &tesselforms::FormPanel::valueChanged, [panel](auto& key, auto&) {
        if (key == QStringLiteral("sweep_points") || key == QStringLiteral("sweep_dwell")) {
            const double ms = panel->value(QStringLiteral("sweep_points")).toDouble()
                * panel->value(QStringLiteral("sweep_dwell")).toDouble();
            panel->setValue(QStringLiteral("sweep_time"), QString::number(ms / 1000, 'f', 3));
        }
        // Above 3 GHz the output stage delivers 5 dB less.
        if (key == QStringLiteral("frequency")) {
            const bool high = panel->value(QStringLiteral("frequency")).toDouble() > 3000;
            panel->setRange(QStringLiteral("level"), -130, high ? 15 : 20);
        }
    });
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Quit"), QKeySequence::Quit, &app, &QApplication::quit);
    // Undo, redo and the defaults from the Edit menu.
    QMenu* edit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* undo = panel->undoStack()->createUndoAction(edit);
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = panel->undoStack()->createRedoAction(edit);
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    edit->addAction(
        QStringLiteral("Reset to &defaults"), panel, &tesselforms::FormPanel::resetAllToDefaults);

    tesselremote::ScpiInstrument instrument;
    instrument.setIdentity(QStringLiteral("tessel"), QStringLiteral("form signal generator"),
        QStringLiteral("0"), QStringLiteral("0.1"));
    // While the instrument is remote, the panel refuses local input.
    instrument.setRemoteStateHandler(
        [](RemoteState state) { MessageService::setInRemote(state != RemoteState::Local); });
    tesselremote::FormsBinding binding(panel, &instrument);
    QFile description(QStringLiteral(":/signalgenerator.json"));
    if (!description.open(QIODevice::ReadOnly) || !binding.bindDescription(description.readAll()))
        qFatal("%s", qPrintable(binding.problems().join(QLatin1Char('\n'))));
    binding.setSettingsFolder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/scpi-settings"));

    // The Remote switch shows the instrument's state and sets Remote or Local; only the
    // controller ends a lockout.
    auto* remote = new QCheckBox(QStringLiteral("&Remote"));
    remote->setFocusPolicy(Qt::NoFocus);
    window.statusBar()->addPermanentWidget(remote);
    QObject::connect(remote, &QCheckBox::toggled, &instrument, [&](bool on) {
        if (instrument.remoteState() == RemoteState::RemoteWithLockout) {
            const QSignalBlocker quiet(remote);
            remote->setChecked(true);
            window.statusBar()->showMessage(
                QStringLiteral("Remote with lockout: only the controller returns to local"));
            return;
        }
        instrument.setRemoteState(on ? RemoteState::Remote : RemoteState::Local);
    });
    QObject::connect(&instrument, &tesselremote::ScpiInstrument::remoteStateChanged, remote,
        [&](RemoteState state) {
            const QSignalBlocker quiet(remote);
            remote->setChecked(state != RemoteState::Local);
            window.statusBar()->showMessage(state != RemoteState::Local
                    ? QStringLiteral("Remote: local input is refused")
                    : QStringLiteral("Local operation"));
        });
    auto* indicator = new tesselremote::RemoteIndicator(&instrument);
    indicator->setLocalShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    window.statusBar()->addPermanentWidget(indicator);

    tesselremote::ScpiServer server(&instrument);
    server.setRepaintThrottle(&window);
    const int portAt = app.arguments().indexOf(QStringLiteral("--scpi-port"));
    const quint16 port = portAt > 0 ? quint16(app.arguments().value(portAt + 1).toUInt())
                                    : tesselremote::ScpiServer::defaultPort;
    if (port != 0 && !server.listen(QHostAddress(QHostAddress::LocalHost), port))
        window.statusBar()->showMessage(server.errorString());

    window.show();
    const int shot = app.arguments().indexOf(QStringLiteral("--screenshot"));
    if (shot > 0 && shot + 1 < app.arguments().size())
        return window.grab().save(app.arguments().at(shot + 1)) ? 0 : 1;
    return app.exec();
}
