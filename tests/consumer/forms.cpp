// SPDX-License-Identifier: BSD-3-Clause
// The smallest forms host with the remote lock: one numeric field, which refuses what is typed
// while the instrument is under remote control and takes it again in local operation.
#include <tessel/formpanel.h>
#include <tessel/messageservice.h>

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

// Keys go synchronously to whichever widget has focus at that moment. The focus is looked up again
// for each character because handling one key may replace the live widget. Without a focus widget
// the rest of the text is dropped silently.
void type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* live = QApplication::focusWidget();
        if (!live)
            return;
        // A newline becomes Key_Return with no text. Other characters use their upper-case code,
        // which Qt's key codes share for digits and Latin letters: '5' gives 0x35, Qt::Key_5.
        const int key = c == QLatin1Char('\n') ? int(Qt::Key_Return) : int(c.toUpper().unicode());
        const QString shown = c == QLatin1Char('\n') ? QString() : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, shown);
        QApplication::sendEvent(live, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, shown);
        QApplication::sendEvent(live, &release);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tesselforms::FormPanel panel;
    if (!panel.addNumber(QStringLiteral("frequency"), QStringLiteral("Frequency"), 1000, 0, 1e6, 0,
            QStringLiteral("Hz"))) {
        std::fprintf(stderr, "%s\n", qPrintable(panel.errorString()));
        return 1;
    }
    int messages = 0;
    setMessageBoxHandler([&messages](const char*) { ++messages; });
    panel.show();
    QApplication::setActiveWindow(&panel);

    MessageService::setInRemote(true);
    if (!panel.activate(QStringLiteral("frequency")))
        return 1;
    type(QStringLiteral("5\n"));
    // The message count matters: keys that never reached the field would also leave 1000, but
    // without a message.
    const bool refused
        = panel.value(QStringLiteral("frequency")) == QVariant(1000.0) && messages > 0;

    MessageService::setInRemote(false);
    // The field is not activated again, so this also needs the refused entry to have left the
    // focus in place.
    type(QStringLiteral("5\n"));
    const bool taken = panel.value(QStringLiteral("frequency")) == QVariant(5.0);
    std::printf("remote: %s, local: %s\n", refused ? "refused" : "NOT refused",
        taken ? "taken" : "NOT taken");
    return refused && taken ? 0 : 1;
}
