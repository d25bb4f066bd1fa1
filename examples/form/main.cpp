// The signal generator's settings panel on tessel::forms: the panel comes from a JSON
// description, and the host code is what reacts to the values.
#include <tessel/formpanel.h>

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
    QObject::connect(panel, &tesselforms::FormPanel::buttonClicked, [&](auto&, int index) {
        if (index == 0)
            panel->setValue(QStringLiteral("frequency"), 1000.0);
    });
    window.show();
    const int shot = app.arguments().indexOf(QStringLiteral("--screenshot"));
    if (shot > 0 && shot + 1 < app.arguments().size())
        return window.grab().save(app.arguments().at(shot + 1)) ? 0 : 1;
    return app.exec();
}
