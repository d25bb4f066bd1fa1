// SPDX-License-Identifier: BSD-3-Clause
#include "signalgenerator.h"

#include "panel.h"
#include "parametermodel.h"
#include "rows.h"

#include <QtCore/QObject>

namespace {

// The instrument is described in two passes over one model: defineParameters adds each parameter
// under a key, and buildPanel finds the parameters again by those keys and gives them rows. This
// prefix is the only mark that tells generated parameters from the fixed ones, so a fixed key that
// began with it would get a second row in the generated section.
const QByteArray GeneratedPrefix("channel");

} // namespace

namespace SignalGenerator {

// Texts are in the instrument's code set: 0xB0 degree, 0xB5 micro, 0xEA ohm, 0xB2 squared.
void defineParameters(ParameterModel& m, int generated)
{
    m.addReal("frequency", "Frequency", "MHz", 0.009, 6000, 6, 1000);
    m.addChoice("reference", "Reference", {"Internal", "External 10 MHz", "External 100 MHz"}, 0);
    m.addReal("frequency_step", "Frequency step", "MHz", 0.000001, 1000, 6, 1);
    m.addReal("phase", "Phase offset", "\xB0", -180, 180, 1, 0);

    m.addReal("level", "Level", "dBm", -130, 20, 2, -10);
    // Two captions, because OnOffRow shows this switch as two radio buttons; the switches shown by
    // a check box or a state button have one.
    m.addSwitch("rf_output", "RF output", {"Off", "On"}, true);
    m.addSwitch("alc", "ALC", {"Automatic level control"}, true);
    m.addChoice("attenuator", "Attenuator", {"Auto", "Fixed"}, 0);
    m.addChoice("impedance", "Impedance", {"50 \xEA", "75 \xEA"}, 0);
    m.addReal("emf_limit", "EMF limit", "W/m\xB2", 0.1, 100, 1, 10);

    m.addChoice("modulation", "Modulation", {"AM", "FM", "Pulse"}, 1);
    m.addSwitch("modulator", "Modulator", {"MOD ON"}, false);
    m.addReal("am_depth", "AM depth", "%", 0, 100, 1, 30);
    m.addReal("fm_deviation", "FM deviation", "kHz", 0, 1000, 3, 25);
    // The s is no hexadecimal digit, so the escape ends before it and the literal needs no
    // splitting.
    m.addReal("pulse_width", "Pulse width", "\xB5s", 0.02, 1000000, 2, 10);
    m.addInteger("pulse_period", "Pulse period", "\xB5s", 1, 10000000, 1000);

    m.addChoice("sweep_mode", "Sweep", {"Off", "Single", "Cont."}, 0);
    m.addReal("sweep_start", "Start", "MHz", 0.009, 6000, 6, 100);
    m.addReal("sweep_stop", "Stop", "MHz", 0.009, 6000, 6, 2000);
    m.addInteger("sweep_points", "Points", "", 2, 10001, 101);
    m.addReal("sweep_dwell", "Dwell time", "ms", 0.1, 10000, 1, 10);
    m.addChoice("sweep_spacing", "Spacing", {"Linear", "Logarithmic"}, 0);
    // The start value is worked out by hand from the defaults above, 101 points * 10 ms / 1000 =
    // 1.01 s, since the handler below runs only on a change. Whoever alters either default must
    // alter this too.
    const int sweepTime = m.addReadout("sweep_time", "Sweep time", "s", 3, 1.01);

    m.addText("name", "Instrument name", "Bench 3 generator");
    m.addChoice("interface", "Remote interface", {"GPIB", "LAN", "USB"}, 1);
    m.addInteger("gpib_address", "GPIB address", "", 0, 30, 19);
    m.addInteger("brightness", "Brightness", "%", 10, 100, 80);
    m.addSwitch("key_click", "Key click", {"Audible key click"}, false);
    // "C" after the byte, or the compiler reads one hex escape \xB0C.
    m.addReadout("temperature", "Temperature", QByteArray("\xB0") + "C", 1, 41.5);

    for (int i = 1; i <= generated; ++i) {
        // Padding gives 1 the key channel00001; a number of more than five digits is kept whole.
        const QByteArray number = QByteArray::number(i).rightJustified(5, '0');
        // The start values cycle through the range without leaving it: channel 1 gets -59, channel
        // 120 gets 60 and channel 121 starts over at -60.
        m.addReal(GeneratedPrefix + number, "Channel " + number + " gain", "dB", -60, 60, 2,
            (i % 121) - 60);
    }

    const int points = m.find("sweep_points");
    const int dwell = m.find("sweep_dwell");
    // The model is also the context object, so the connection ends with it and the captured
    // reference cannot outlive it. The ids are captured by value because these locals are gone
    // when the handler runs.
    QObject::connect(&m, &ParameterModel::changed, &m, [&m, points, dwell, sweepTime](int id) {
        // Setting the sweep time cannot start another round, as its own id fails this test. Dwell
        // is in ms and the result in s: 201 points of 10 ms give 2.01.
        if (id == points || id == dwell)
            m.setNumber(sweepTime, m.at(points).value * m.at(dwell).value / 1000);
    });
}

void buildPanel(Panel& panel)
{
    // Rows keep a reference to the context, so they must get the panel's own object; a local copy
    // would dangle once this function returns.
    RowContext& c = panel.context();
    ParameterModel& m = c.model;
    const auto id = [&m](const char* key) { return m.find(key); };

    PanelSection* s = panel.addSection("FREQUENCY", 0);
    // The second id gives the row its step buttons, which use the current value of the frequency
    // step: at 1 MHz, ">" takes 1000 to 1001. The step's own row below edits that same parameter.
    s->addRow(new NumberRow(c, id("frequency"), id("frequency_step")));
    s->addRow(new ChoiceRow(c, id("reference"), false));
    s->addRow(new NumberRow(c, id("frequency_step")));
    s->addRow(new NumberRow(c, id("phase")));

    s = panel.addSection("LEVEL", 0);
    s->addRow(new NumberRow(c, id("level")));
    s->addRow(new OnOffRow(c, id("rf_output")));
    s->addRow(new CheckRow(c, id("alc")));
    s->addRow(new GroupRow(c, id("attenuator"), GroupRow::Look::Tool));
    s->addRow(new ChoiceRow(c, id("impedance"), true));
    s->addRow(new NumberRow(c, id("emf_limit")));

    s = panel.addSection("MODULATION", 0);
    s->addRow(new GroupRow(c, id("modulation"), GroupRow::Look::Radio));
    s->addRow(new StateRow(c, id("modulator")));
    s->addRow(new NumberRow(c, id("am_depth")));
    s->addRow(new NumberRow(c, id("fm_deviation")));
    s->addRow(new NumberRow(c, id("pulse_width")));
    s->addRow(new NumberRow(c, id("pulse_period")));

    s = panel.addSection("SWEEP", 1);
    s->addRow(new GroupRow(c, id("sweep_mode"), GroupRow::Look::Tool));
    s->addRow(new NumberRow(c, id("sweep_start")));
    s->addRow(new NumberRow(c, id("sweep_stop")));
    s->addRow(new NumberRow(c, id("sweep_points")));
    s->addRow(new NumberRow(c, id("sweep_dwell")));
    s->addRow(new ChoiceRow(c, id("sweep_spacing"), true));
    s->addRow(new ReadoutRow(c, id("sweep_time")));

    s = panel.addSection("SYSTEM", 1);
    s->addRow(new TextRow(c, id("name")));
    s->addRow(new ChoiceRow(c, id("interface"), false));
    s->addRow(new NumberRow(c, id("gpib_address")));
    s->addRow(new NumberRow(c, id("brightness")));
    s->addRow(new CheckRow(c, id("key_click")));
    s->addRow(new ReadoutRow(c, id("temperature")));

    s = nullptr;
    for (int i = 0; i < m.count(); ++i) {
        if (!m.at(i).key.startsWith(GeneratedPrefix))
            continue;
        // The section is created at the first generated parameter, so a model without any shows no
        // empty heading.
        if (!s)
            s = panel.addSection("GENERATED PARAMETERS", 0);
        s->addRow(new NumberRow(c, i));
    }
}

} // namespace SignalGenerator
