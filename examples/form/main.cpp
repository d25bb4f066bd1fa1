// SPDX-License-Identifier: BSD-3-Clause
// The signal generator's settings panel on tessel::forms: the panel comes from a JSON
// description, and the host code is what reacts to the values.
#include <messageservice.h>
#include <tessel/formpanel.h>

#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtGui/QUndoStack>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The panel's messages in the user's language, where the library has a translation.
    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("tesselforms"), QStringLiteral("_"),
            QStringLiteral(":/i18n")))
        app.installTranslator(&translator);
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
    // The instrument's remote interface: while it is on, the panel refuses local input.
    auto* remote = new QCheckBox(QStringLiteral("&Remote"));
    remote->setFocusPolicy(Qt::NoFocus);
    window.statusBar()->addPermanentWidget(remote);
    QObject::connect(remote, &QCheckBox::toggled, [&](bool on) {
        MessageService::setInRemote(on);
        window.statusBar()->showMessage(on ? QStringLiteral("Remote: local input is refused")
                                           : QStringLiteral("Local operation"));
    });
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
    window.show();
    const int shot = app.arguments().indexOf(QStringLiteral("--screenshot"));
    if (shot > 0 && shot + 1 < app.arguments().size())
        return window.grab().save(app.arguments().at(shot + 1)) ? 0 : 1;
    return app.exec();
}
