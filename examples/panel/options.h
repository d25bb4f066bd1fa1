// SPDX-License-Identifier: BSD-3-Clause
// The demo's command line, and the appearance it asks for: widget style, palette and font size.
#ifndef TESSEL_DEMO_OPTIONS_H
#define TESSEL_DEMO_OPTIONS_H

#include <QtCore/QString>

class QCoreApplication;

struct Options
{
    int rows = 0;
    QString screenshot;
    // Written when the window is closed with Ctrl+Q, for sessions driven from outside.
    QString quitScreenshot;
    QString gallery;
    bool play = false;
    // How many steps of the session to play; all when negative.
    int playSteps = -1;
    bool dumpModel = false;
    // Empty: the platform's.
    QString style;
    QString palette;
    double fontSize = 0;
    // The SCPI server's port on the loopback address; 0 for none.
    quint16 scpiPort = 5025;
};

// False (after a message) when an option is malformed. Prints the help and exits when it is
// asked for; the help needs only a QCoreApplication.
bool parseOptions(const QCoreApplication& app, Options& options);

// Gives the application the style, palette and font of the options, in that order (a light
// palette is the style's own), and derives the demo's colours from the palette. False (after a
// message) for an unknown style.
bool applyAppearance(const Options& options);

#endif
