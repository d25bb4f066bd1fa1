// SPDX-License-Identifier: BSD-3-Clause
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
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <QtGui/QRegularExpressionValidator>

namespace {

// Shows a signal generator's settings in one window built from stock Qt widgets, in two columns of
// titled boxes. Small factory functions return configured widgets without a parent; adding one to
// a form layout row makes it a child of that layout's box, so the window ends up owning them. The
// main function fills the boxes in order through one reused layout pointer. Only the sweep time is
// computed from other fields, on each change of the points or the dwell time.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QDoubleSpinBox* number(double value, double minimum, double maximum, int decimals, const char* unit)
{
    auto* box = new QDoubleSpinBox;
    // The range comes before the value: a new QDoubleSpinBox runs from 0 to 99.99, so a start
    // value of 1000 would be clamped to 99.99 and -10 to 0.
    box->setRange(minimum, maximum);
    box->setDecimals(decimals);
    box->setValue(value);
    box->setSuffix(QLatin1Char(' ') + text(unit));
    return box;
}

QSpinBox* integer(int value, int minimum, int maximum, const char* unit)
{
    auto* box = new QSpinBox;
    box->setRange(minimum, maximum);
    box->setValue(value);
    if (*unit)
        box->setSuffix(QLatin1Char(' ') + text(unit));
    return box;
}

QComboBox* choice(const QStringList& entries, int index)
{
    auto* box = new QComboBox;
    box->addItems(entries);
    // The entries must be in place first: an index set on an empty box is dropped, and adding
    // entries then selects the first one.
    box->setCurrentIndex(index);
    return box;
}

QCheckBox* check(const char* caption, bool on)
{
    auto* box = new QCheckBox(text(caption));
    box->setChecked(on);
    return box;
}

// A row of exclusive buttons, radio or tool buttons.
template<typename Button>
QWidget* buttonRow(const QStringList& entries, int checked)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // A QButtonGroup is exclusive by default, which the tool buttons need: unlike radio buttons
    // they do not exclude each other on their own.
    auto* group = new QButtonGroup(row);
    for (int i = 0; i < entries.size(); ++i) {
        auto* button = new Button;
        button->setText(entries.at(i));
        // Must precede setChecked, which has no effect on a button that is not checkable, the
        // initial state of a tool button.
        button->setCheckable(true);
        button->setChecked(i == checked);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    return row;
}

QFormLayout* section(QVBoxLayout* column, const char* title)
{
    auto* box = new QGroupBox(text(title));
    column->addWidget(box);
    return new QFormLayout(box);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto* columns = new QHBoxLayout(&window);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    QFormLayout* f = section(left, "FREQUENCY");
    f->addRow(text("Frequency"), number(1000, 0.009, 6000, 6, "MHz"));
    f->addRow(text("Reference"),
        choice({text("Internal"), text("External 10 MHz"), text("External 100 MHz")}, 0));
    f->addRow(text("Frequency step"), number(1, 0.000001, 1000, 6, "MHz"));
    f->addRow(text("Phase offset"), number(0, -180, 180, 1, "°"));

    f = section(left, "LEVEL");
    f->addRow(text("Level"), number(-10, -130, 20, 2, "dBm"));
    f->addRow(text("RF output"), buttonRow<QRadioButton>({text("Off"), text("On")}, 1));
    f->addRow(text("ALC"), check("Automatic level control", true));
    f->addRow(text("Attenuator"), buttonRow<QToolButton>({text("Auto"), text("Fixed")}, 0));
    f->addRow(text("Impedance"), choice({text("50 Ω"), text("75 Ω")}, 0));
    f->addRow(text("EMF limit"), number(10, 0.1, 100, 1, "W/m²"));

    f = section(left, "MODULATION");
    f->addRow(
        text("Modulation"), buttonRow<QRadioButton>({text("AM"), text("FM"), text("Pulse")}, 1));
    f->addRow(text("Modulator"), check("MOD ON", false));
    f->addRow(text("AM depth"), number(30, 0, 100, 1, "%"));
    f->addRow(text("FM deviation"), number(25, 0, 1000, 3, "kHz"));
    f->addRow(text("Pulse width"), number(10, 0.02, 1000000, 2, "µs"));
    f->addRow(text("Pulse period"), integer(1000, 1, 10000000, "µs"));

    f = section(right, "SWEEP");
    f->addRow(
        text("Sweep"), buttonRow<QToolButton>({text("Off"), text("Single"), text("Cont.")}, 0));
    f->addRow(text("Start"), number(100, 0.009, 6000, 6, "MHz"));
    f->addRow(text("Stop"), number(2000, 0.009, 6000, 6, "MHz"));
    QSpinBox* points = integer(101, 2, 10001, "");
    f->addRow(text("Points"), points);
    QDoubleSpinBox* dwell = number(10, 0.1, 10000, 1, "ms");
    f->addRow(text("Dwell time"), dwell);
    f->addRow(text("Spacing"), choice({text("Linear"), text("Logarithmic")}, 0));
    // The signals report changes only, so the first text has to match the start values by hand:
    // 101 points * 10 ms / 1000 = 1.010 s.
    auto* sweepTime = new QLabel(text("1.010 s"));
    f->addRow(text("Sweep time"), sweepTime);
    // The sweep time follows the points and the dwell time.
    const auto updateSweepTime = [=] {
        sweepTime->setText(
            QString::number(points->value() * dwell->value() / 1000, 'f', 3) + text(" s"));
    };
    QObject::connect(points, &QSpinBox::valueChanged, updateSweepTime);
    QObject::connect(dwell, &QDoubleSpinBox::valueChanged, updateSweepTime);

    f = section(right, "SYSTEM");
    auto* name = new QLineEdit(text("Bench 3 generator"));
    name->setMaxLength(24);
    // A QRegularExpressionValidator matches the whole text, so the pattern needs no anchors; the
    // star also accepts an empty name.
    name->setValidator(
        new QRegularExpressionValidator(QRegularExpression(text("[A-Za-z0-9 _-]*")), name));
    f->addRow(text("Instrument name"), name);
    f->addRow(text("Remote interface"), choice({text("GPIB"), text("LAN"), text("USB")}, 1));
    f->addRow(text("GPIB address"), integer(19, 0, 30, ""));
    f->addRow(text("Brightness"), integer(80, 10, 100, "%"));
    f->addRow(text("Key click"), check("Audible key click", false));
    f->addRow(text("Temperature"), new QLabel(text("41.5 °C")));
    // Added after the boxes, the stretches take up spare height at the bottom, so the shorter
    // column keeps its boxes together at the top.
    left->addStretch();
    right->addStretch();

    window.show();
    const int shot = app.arguments().indexOf(QStringLiteral("--screenshot"));
    // Without a file name after the option the program starts normally. Otherwise it exits after
    // the grab, with 0 when the picture was saved and 1 when not.
    if (shot > 0 && shot + 1 < app.arguments().size())
        return window.grab().save(app.arguments().at(shot + 1)) ? 0 : 1;
    return app.exec();
}
