// The same signal generator panel with QFormLayout and stock widgets, for comparing host code.
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <QtGui/QRegularExpressionValidator>

namespace {

QDoubleSpinBox* number(
    double value, double minimum, double maximum, int decimals, const QString& unit)
{
    auto* box = new QDoubleSpinBox;
    box->setRange(minimum, maximum);
    box->setDecimals(decimals);
    box->setValue(value);
    box->setSuffix(QLatin1Char(' ') + unit);
    return box;
}

// A row of exclusive buttons, radio or tool buttons.
template<typename Button>
QWidget* buttonRow(const QStringList& entries, int checked)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(row);
    for (int i = 0; i < entries.size(); ++i) {
        auto* button = new Button;
        button->setText(entries.at(i));
        button->setCheckable(true);
        button->setChecked(i == checked);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    return row;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto* columns = new QHBoxLayout(&window);
    auto* output = new QGroupBox(QStringLiteral("Output"));
    auto* outputForm = new QFormLayout(output);
    outputForm->addRow(
        QStringLiteral("Frequency"), number(1000, 0.001, 20000000, 3, QStringLiteral("Hz")));
    outputForm->addRow(QStringLiteral("Amplitude"), number(1, 0, 10, 3, QStringLiteral("V")));
    outputForm->addRow(QStringLiteral("Offset"), number(0, -5, 5, 3, QStringLiteral("V")));
    outputForm->addRow(QStringLiteral("Phase"), number(0, -360, 360, 1, QString(QChar(0x00b0))));
    auto* waveform = new QComboBox;
    waveform->addItems({QStringLiteral("Sine"), QStringLiteral("Square"),
        QStringLiteral("Triangle"), QStringLiteral("Ramp"), QStringLiteral("Noise")});
    outputForm->addRow(QStringLiteral("Waveform"), waveform);
    outputForm->addRow(QStringLiteral("Load"),
        buttonRow<QRadioButton>({QStringLiteral("50 Ohm"), QStringLiteral("High Z")}, 0));
    outputForm->addRow(QStringLiteral("Output"), new QCheckBox(QStringLiteral("enabled")));
    columns->addWidget(output);

    auto* right = new QVBoxLayout;
    auto* modulation = new QGroupBox(QStringLiteral("Modulation"));
    auto* modulationForm = new QFormLayout(modulation);
    modulationForm->addRow(QStringLiteral("Type"),
        buttonRow<QToolButton>({QStringLiteral("Off"), QStringLiteral("AM"), QStringLiteral("FM"),
                                   QStringLiteral("PM")},
            0));
    auto* depth = new QSpinBox;
    depth->setRange(0, 120);
    depth->setValue(50);
    depth->setSuffix(QStringLiteral(" %"));
    modulationForm->addRow(QStringLiteral("Depth"), depth);
    modulationForm->addRow(QStringLiteral("Source"),
        buttonRow<QRadioButton>({QStringLiteral("Internal"), QStringLiteral("External")}, 0));
    right->addWidget(modulation);

    auto* instrument = new QGroupBox(QStringLiteral("Instrument"));
    auto* instrumentForm = new QFormLayout(instrument);
    auto* name = new QLineEdit(QStringLiteral("Generator 1"));
    name->setMaxLength(16);
    name->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9 _-]*")), name));
    instrumentForm->addRow(QStringLiteral("Name"), name);
    auto* actions = new QWidget;
    auto* actionsLayout = new QHBoxLayout(actions);
    actionsLayout->setContentsMargins(0, 0, 0, 0);
    for (const QString& caption :
        {QStringLiteral("Reset"), QStringLiteral("Store"), QStringLiteral("Recall")})
        actionsLayout->addWidget(new QPushButton(caption));
    instrumentForm->addRow(QStringLiteral("Settings"), actions);
    instrumentForm->addRow(QStringLiteral("Status"), new QLabel(QStringLiteral("local")));
    right->addWidget(instrument);
    columns->addLayout(right);

    window.show();
    const int shot = app.arguments().indexOf(QStringLiteral("--screenshot"));
    if (shot > 0 && shot + 1 < app.arguments().size())
        return window.grab().save(app.arguments().at(shot + 1)) ? 0 : 1;
    return app.exec();
}
