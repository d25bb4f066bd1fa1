// SPDX-License-Identifier: BSD-3-Clause
// The signal generator's settings panel on tessel::forms: the panel comes from a JSON
// description, and the host code is what reacts to the values. The same description gives its
// SCPI commands, answered on --scpi-port N of 127.0.0.1 (5025 by default, 0 for none).
#include <messageservice.h>
#include <tessel/formpanel.h>
#include <tessel/formsbinding.h>
#include <tessel/remoteindicator.h>
#include <tessel/scpiinstrument.h>
#include <tessel/scpiserver.h>

#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* panel = new tesselforms::FormPanel;
    if (!panel->addDescriptionFile(QStringLiteral(":/signalgenerator.json")))
        qFatal("%s", qPrintable(panel->errorString()));
    window.setCentralWidget(panel);
    QObject::connect(panel, &tesselforms::FormPanel::valueEdited, [&](auto& key, auto& value) {
        window.statusBar()->showMessage(key + QStringLiteral(" = ") + value.toString());
    });
    QObject::connect(panel, &tesselforms::FormPanel::inputRefused,
        [&](auto&, auto& message) { window.statusBar()->showMessage(message); });
    // The sweep time follows the points and the dwell time.
    QObject::connect(panel, &tesselforms::FormPanel::valueChanged, [panel](auto& key, auto&) {
        if (key == QStringLiteral("sweep_points") || key == QStringLiteral("sweep_dwell")) {
            const double ms = panel->value(QStringLiteral("sweep_points")).toDouble()
                * panel->value(QStringLiteral("sweep_dwell")).toDouble();
            panel->setValue(QStringLiteral("sweep_time"), QString::number(ms / 1000, 'f', 3));
        }
    });

    tesselremote::ScpiInstrument instrument;
    instrument.setIdentity(QStringLiteral("tessel"), QStringLiteral("form signal generator"),
        QStringLiteral("0"), QStringLiteral("0.1"));
    instrument.setRemoteStateHandler([](tesselremote::RemoteState state) {
        MessageService::setInRemote(state != tesselremote::RemoteState::Local);
    });
    tesselremote::FormsBinding binding(panel, &instrument);
    QFile description(QStringLiteral(":/signalgenerator.json"));
    if (!description.open(QIODevice::ReadOnly) || !binding.bindDescription(description.readAll()))
        qFatal("%s", qPrintable(binding.problems().join(QLatin1Char('\n'))));
    binding.setSettingsFolder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/scpi-settings"));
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
