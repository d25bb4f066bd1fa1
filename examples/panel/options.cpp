// SPDX-License-Identifier: BSD-3-Clause
#include "options.h"

#include "look.h"

#include <QtCore/QCommandLineParser>
#include <QtGui/QFont>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>

#include <cstdio>

// Turns the command line into Options, then applies the part that concerns appearance.
// parseOptions() declares the options, lets the parser read them and checks the values; the first
// bad one prints a message and returns false, leaving the options partly filled, and main() ends
// with status 2. It also runs under a bare QCoreApplication for the help, so it must not need a
// display. applyAppearance() comes second, needs the QApplication, and must precede the measuring
// of the rows, which uses the font set here.
bool parseOptions(const QCoreApplication& app, Options& options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The settings panel of a signal generator, built with tessel."));
    parser.addHelpOption();
    const QCommandLineOption rows(QStringLiteral("rows"),
        QStringLiteral("Add N generated parameter rows below the settings."), QStringLiteral("N"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
        QStringLiteral("Render the window to a PNG file and exit."), QStringLiteral("file"));
    const QCommandLineOption quitShot(QStringLiteral("screenshot-on-quit"),
        QStringLiteral("Render the window to a PNG file when Ctrl+Q ends the program."),
        QStringLiteral("file"));
    const QCommandLineOption play(QStringLiteral("play"),
        QStringLiteral("Play a short scripted session of clicks and keys (before the "
                       "screenshot, if one is asked for)."));
    const QCommandLineOption playSteps(QStringLiteral("play-steps"),
        QStringLiteral("Play only the first N steps of the session (implies --play)."),
        QStringLiteral("N"));
    const QCommandLineOption dump(QStringLiteral("dump-model"),
        QStringLiteral("Print every parameter as key=value when the program ends."));
    const QCommandLineOption gallery(QStringLiteral("gallery"),
        QStringLiteral("Render every element kind, idle and active, to a PNG file and exit."),
        QStringLiteral("file"));
    const QCommandLineOption palette(QStringLiteral("palette"),
        QStringLiteral("Use the light palette (the style's own) or a dark one; without it, the "
                       "platform's."),
        QStringLiteral("light|dark"));
    const QCommandLineOption fontSize(QStringLiteral("font-size"),
        QStringLiteral("Use the application font at PT points (4 to 72); the rows grow with it."),
        QStringLiteral("PT"));
    const QCommandLineOption style(QStringLiteral("style"),
        QStringLiteral("Use the widget style NAME, one of: %1.")
            .arg(QStyleFactory::keys().join(QStringLiteral(", "))),
        QStringLiteral("NAME"));
    const QCommandLineOption scpiPort(QStringLiteral("scpi-port"),
        QStringLiteral("Answer SCPI commands on port N of 127.0.0.1 (5025 by default; 0 for no "
                       "remote interface)."),
        QStringLiteral("N"));
    // An option left out of this list is unknown to the parser: giving it ends the program with an
    // error.
    parser.addOptions({rows, screenshot, quitShot, play, playSteps, dump, gallery, palette,
        fontSize, style, scpiPort});
    // Does not return for the help, an unknown option or a missing value: it prints its text and
    // exits by itself.
    parser.process(app);

    // The guard keeps the default when the option is absent, since an empty string would fail the
    // conversion. Text such as "12x" or a number too large for an int clears ok.
    if (parser.isSet(rows)) {
        bool ok = false;
        options.rows = parser.value(rows).toInt(&ok);
        if (!ok || options.rows < 0 || options.rows > 100000) {
            std::fprintf(stderr,
                "tessel-demo: --rows expects a number from 0 to 100000, not \"%s\"\n",
                qPrintable(parser.value(rows)));
            return false;
        }
    }
    if (parser.isSet(playSteps)) {
        bool ok = false;
        options.playSteps = parser.value(playSteps).toInt(&ok);
        // A negative count means the whole session, but only as the default: -1 cannot be asked
        // for here, while 0 is accepted.
        if (!ok || options.playSteps < 0) {
            std::fprintf(stderr, "tessel-demo: --play-steps expects a number from 0, not \"%s\"\n",
                qPrintable(parser.value(playSteps)));
            return false;
        }
    }
    if (parser.isSet(palette)) {
        options.palette = parser.value(palette);
        // The comparison is exact, so "Dark" is refused.
        if (options.palette != QLatin1String("light") && options.palette != QLatin1String("dark")) {
            std::fprintf(stderr, "tessel-demo: --palette expects light or dark, not \"%s\"\n",
                qPrintable(options.palette));
            return false;
        }
    }
    if (parser.isSet(fontSize)) {
        bool ok = false;
        options.fontSize = parser.value(fontSize).toDouble(&ok);
        if (!ok || !(options.fontSize >= 4 && options.fontSize <= 72)) {
            std::fprintf(stderr,
                "tessel-demo: --font-size expects points from 4 to 72, not \"%s\"\n",
                qPrintable(parser.value(fontSize)));
            return false;
        }
    }
    if (parser.isSet(scpiPort)) {
        bool ok = false;
        // Read into a wider type so that the range can be checked before narrowing: 70000 cast
        // straight to quint16 would silently become port 4464. A negative number already clears
        // ok.
        const uint port = parser.value(scpiPort).toUInt(&ok);
        if (!ok || port > 65535) {
            std::fprintf(stderr,
                "tessel-demo: --scpi-port expects a port from 0 to 65535, not \"%s\"\n",
                qPrintable(parser.value(scpiPort)));
            return false;
        }
        options.scpiPort = quint16(port);
    }
    // These need no isSet(): value() is empty for an option that was not given, and empty is what
    // main() and applyAppearance() take as not asked for.
    options.style = parser.value(style);
    options.screenshot = parser.value(screenshot);
    options.quitScreenshot = parser.value(quitShot);
    options.gallery = parser.value(gallery);
    options.play = parser.isSet(play) || parser.isSet(playSteps);
    options.dumpModel = parser.isSet(dump);
    return true;
}

bool applyAppearance(const Options& options)
{
    if (!options.style.isEmpty()) {
        // The factory returns null for a name it does not know, and nothing has been changed by
        // then.
        QStyle* style = QStyleFactory::create(options.style);
        if (!style) {
            std::fprintf(stderr, "tessel-demo: no style \"%s\"; there are: %s\n",
                qPrintable(options.style),
                qPrintable(QStyleFactory::keys().join(QStringLiteral(", "))));
            return false;
        }
        // The application takes ownership of the style. It is set before the palette because the
        // light palette is the style's own.
        QApplication::setStyle(style);
    }
    if (!options.palette.isEmpty())
        Look::applyPalette(options.palette);
    // Zero stands for "not given"; parsing admits nothing below 4, so the two cannot be confused.
    if (options.fontSize > 0) {
        // Starts from the current font so that only the size changes, not the family or weight.
        QFont font = QApplication::font();
        font.setPointSizeF(options.fontSize);
        QApplication::setFont(font);
    }
    // Runs last and without a condition, so the demo's colours come from the final palette even
    // when no option was given.
    Look::use(QApplication::palette());
    return true;
}
