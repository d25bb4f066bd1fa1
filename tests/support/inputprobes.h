// SPDX-License-Identifier: BSD-3-Clause
// Probes for what the live widgets do with input: the keys they pass on, the message boxes of the
// remote guard, and input delivered as the toolkit delivers it.
#ifndef TESSEL_TESTS_INPUTPROBES_H
#define TESSEL_TESTS_INPUTPROBES_H

#include "recordinghost.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtWidgets/QLineEdit>

class QRadioButton;

// Counts the key presses that reach the watched object, for example after a child passed them
// on.
class KeyCounter : public QObject
{
public:
    explicit KeyCounter(QObject* watched) { watched->installEventFilter(this); }

    QList<int> keys;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Logs the key presses that reach a widget as "parent(<key>)": the keys that a child line edit
// saw and did not use itself. Modifier keys on their own are not logged.
class ParentKeys : public QObject
{
public:
    explicit ParentKeys(RecordingLog& log) : m_log(log) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RecordingLog& m_log;
};

// Appends the texts of the message boxes to the list, from now until the handler is replaced.
void recordMessageBoxes(QStringList& texts);

// Takes the message boxes over while it lives; their texts are appended to the list.
class MessageBoxRecorder
{
public:
    explicit MessageBoxRecorder(QStringList& texts) { recordMessageBoxes(texts); }
    ~MessageBoxRecorder();
    Q_DISABLE_COPY(MessageBoxRecorder)
};

// Remote control on, with every key allowed or none.
void enterRemoteControl(bool keysAllowed);
// Back to local operation: not remote, no remote update, no key allowed, the default message box.
void restoreLocalOperation();

// A key click as the toolkit delivers it: to the focus widget, or to the active window.
void press(Qt::Key key);
// Where a click hits the radio button: its indicator.
QPoint indicatorOf(QRadioButton* button);
// Shows the window, waits until it is active and gives the widget the focus.
void showFocused(QWidget& window, QWidget& widget);

// A panel with control A (0, 0, 200, 30) for a line edit that the test makes as a child of the
// panel; the keys the edit passes on to the panel are logged.
template<class Panel = RecordingPanel, class Control = RecordingControl>
struct LineEditHost
{
    RecordingLog log;
    Panel panel {log};
    Control control {log, QStringLiteral("A"), 0, 0, 200, 30};
    ParentKeys parentKeys {log};

    LineEditHost()
    {
        panel.addTSU(&control, false);
        panel.installEventFilter(&parentKeys);
    }

    // Shows the panel and focuses the edit; QLineEdit::returnPressed is logged as the sign that
    // the toolkit line edit handled Return or Enter.
    void show(QLineEdit& edit)
    {
        QObject::connect(
            &edit, &QLineEdit::returnPressed, [this] { log.add(QStringLiteral("returnPressed")); });
        showFocused(panel, edit);
    }
};

#endif
