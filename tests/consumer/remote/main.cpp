// SPDX-License-Identifier: BSD-3-Clause
// Binds a panel of one field and answers a client's query, through the installed headers only.
#include <tessel/formpanel.h>
#include <tessel/formsbinding.h>
#include <tessel/scpiinstrument.h>
#include <tessel/scpiserver.h>

#include <QtWidgets/QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Must come before the QApplication is constructed, because Qt picks its platform plugin
    // there. Offscreen lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tesselforms::FormPanel panel;
    tesselforms::FieldDeclaration frequency;
    frequency.key = QStringLiteral("frequency");
    frequency.unit = QStringLiteral("MHz");
    frequency.minimum = 1;
    frequency.maximum = 6000;
    frequency.decimals = 3;
    frequency.value = 1000.0;
    frequency.scpi = QStringLiteral("[SOURce:]FREQuency[:CW]");
    tesselremote::ScpiInstrument instrument;
    tesselremote::FormsBinding binding(&panel, &instrument);
    tesselremote::ScpiServer server(&instrument);
    // The same declaration goes to both sides, the panel first. If the panel refuses the field,
    // bind() is not called.
    if (!panel.addField(frequency) || !binding.bind({frequency})) {
        std::fprintf(stderr, "consumer-remote: the field was not bound\n");
        return 1;
    }
    // 2 GHZ is 2000 in the field's MHz, inside 1 to 6000. The query answers in hertz, 2.0E+09,
    // while the panel holds 2000, so both conversions are tested.
    const QByteArray answer = instrument.execute("FREQ 2 GHZ;FREQ?");
    if (answer != "2.0E+09" || panel.value(QStringLiteral("frequency")).toDouble() != 2000) {
        std::fprintf(stderr, "consumer-remote: unexpected answer %s\n", answer.constData());
        return 1;
    }
    return 0;
}
