// SPDX-License-Identifier: BSD-3-Clause
// The hidden painting widgets must never outlive the application object: a widget destroyed
// after it crashes the process at exit. This program makes an application twice in one process.
#include "core/statics.h"
#include "recordinghost.h"

#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

int failures = 0;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "FAIL: %s\n", what);
        ++failures;
    }
}

void makeLabel()
{
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 100, 20);
    tse* e = c.add(tse::tsLabel, 0, 0, 100, 20);
    c.showControl();
    panel.addTSU(&c, false);
    e->updateText("label");
    panel.repaint();
}

} // namespace

int main(int argc, char** argv)
{
    {
        QApplication app(argc, argv);
        makeLabel();
        check(!g_dummyWidgets.isEmpty(), "a label element makes its painting widget");
        setGlobalParentWidget(nullptr);
    }
    check(g_dummyWidgets.isEmpty(), "painting widgets are gone with the application");
    {
        QApplication app(argc, argv);
        makeLabel();
        check(!g_dummyWidgets.isEmpty(), "a new application gets new painting widgets");
    }
    check(g_dummyWidgets.isEmpty(), "and they are gone with it too");
    std::printf("%s\n", failures ? "FAIL" : "PASS");
    return failures ? 1 : 0;
}
