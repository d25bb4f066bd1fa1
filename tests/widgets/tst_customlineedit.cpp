// SPDX-License-Identifier: BSD-3-Clause
#include "inputprobes.h"

#include <customnumedit.h>
#include <messageservice.h>

#include <QtTest/QtTest>

namespace {

// Remembers which edit the escape hook was given, then forwards to the base class so that the call
// still appears in the log.
class EscapeControl : public RecordingControl
{
public:
    using RecordingControl::RecordingControl;
    // Stays null as long as the hook has not been called, which the tests use to prove that it was
    // skipped.
    QLineEdit* escapeEdit = nullptr;
    void ctlEvtEscapePressed(QLineEdit* edit) override
    {
        escapeEdit = edit;
        RecordingControl::ctlEvtEscapePressed(edit);
    }
};

// A panel with one control; the edit under test is a child of the panel.
struct Host : LineEditHost<RecordingPanel, EscapeControl>
{
    // Shows the panel and focuses the edit, with the log cleared.
    void show(QLineEdit& edit)
    {
        // This show() hides the one of the base class, so the call has to be qualified;
        // unqualified it would call itself without end.
        LineEditHost::show(edit);
        log.clear();
    }
};

} // namespace

// The tests read the order of events from one shared log: the owner's hooks, the edit's
// returnPressed signal and the keys that travel on to the parent panel. Comparing the whole list
// catches a missing, doubled or misplaced step. Remote refusals are counted separately in
// m_messages.
class tst_customLineEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void ownerHearsEscapeAndReturn_data();
    void ownerHearsEscapeAndReturn();
    void withoutOwnerIsAPlainLineEdit();
    void redoKeepsSelectionAndCursorInTheText();
    void remoteGuard_data();
    void remoteGuard();
    void everyRefusedKeyShowsOneMessage();

private:
    QStringList m_messages;
};

void tst_customLineEdit::init()
{
    m_messages.clear();
    recordMessageBoxes(m_messages);
}

void tst_customLineEdit::cleanup()
{
    // Keeps remote operation set by one row or test from refusing the keys of the next.
    restoreLocalOperation();
}

void tst_customLineEdit::ownerHearsEscapeAndReturn_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoConnect");
    QTest::addColumn<QStringList>("expected");

    // A line edit ignores Escape after handling it, so the key travels on to the panel, which logs
    // "parent(Esc)". The hook has to stand before that.
    QTest::newRow("escape calls the hook before the line edit")
        << int(Qt::Key_Escape) << true << QStringList {"ctlEvtEscapePressed(A)", "parent(Esc)"};
    // The escape hook does not depend on auto-connect, whereas the confirmation on Return does, as
    // the row without it shows.
    QTest::newRow("escape calls the hook without auto-connect")
        << int(Qt::Key_Escape) << false << QStringList {"ctlEvtEscapePressed(A)", "parent(Esc)"};
    QTest::newRow("return confirms before the line edit")
        << int(Qt::Key_Return) << true
        << QStringList {"ctlEvtReturnPressed(A)", "returnPressed", "parent(Return)"};
    QTest::newRow("enter confirms before the line edit")
        << int(Qt::Key_Enter) << true
        << QStringList {"ctlEvtReturnPressed(A)", "returnPressed", "parent(Enter)"};
    QTest::newRow("return without auto-connect reaches only the line edit")
        << int(Qt::Key_Return) << false << QStringList {"returnPressed", "parent(Return)"};
    QTest::newRow("other keys are the line edit's alone")
        << int(Qt::Key_F5) << true << QStringList {"parent(F5)"};
}

void tst_customLineEdit::ownerHearsEscapeAndReturn()
{
    QFETCH(int, key);
    QFETCH(bool, autoConnect);
    QFETCH(QStringList, expected);
    Host host;
    host.control.setAutoConnect(autoConnect);
    // Declared after the host, so it is destroyed first and leaves the panel's child list. In the
    // other order the panel would delete an object on the stack.
    customLineEdit edit(&host.panel, &host.control);
    host.show(edit);

    QTest::keyClick(&edit, Qt::Key(key));

    QCOMPARE(host.log.lines, expected);
    // Compares the pointer itself: the hook must be given this very edit, and must not run for
    // other keys.
    QCOMPARE(host.control.escapeEdit, key == Qt::Key_Escape ? &edit : nullptr);
    QVERIFY(m_messages.isEmpty());
}

void tst_customLineEdit::withoutOwnerIsAPlainLineEdit()
{
    Host host;
    customLineEdit edit(&host.panel, nullptr);
    host.show(edit);

    // Letters, space, digit and comma all have to arrive unfiltered.
    QTest::keyClicks(&edit, QStringLiteral("ab 1,"));
    QTest::keyClick(&edit, Qt::Key_Escape);
    QTest::keyClick(&edit, Qt::Key_Return);

    QCOMPARE(edit.objectName(), QStringLiteral("customLineEdit"));
    QCOMPARE(edit.text(), QStringLiteral("ab 1,"));
    // No ctlEvt line appears, as there is no owner to call; the signal and the parent's keys
    // remain.
    QCOMPARE(host.log.lines, (QStringList {"parent(Esc)", "returnPressed", "parent(Return)"}));
}

// The toolkit's redo of a deletion that began inside a selection left a selection starting
// before the text: the next typed character then deleted the last one instead.
void tst_customLineEdit::redoKeepsSelectionAndCursorInTheText()
{
    Host host;
    customLineEdit edit(&host.panel, &host.control);
    host.show(edit);
    edit.setText(QStringLiteral("ab cd"));
    // Position 4 lies between "c" and "d", so Ctrl+Backspace removes just the "c" and leaves "ab
    // d" with the cursor at 3.
    edit.setCursorPosition(4);
    QTest::keyClick(&edit, Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("ab d"));
    // Undo brings "ab cd" back, and the redo on the next line removes the "c" again.
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(edit.text(), QStringLiteral("ab d"));
    // A selection left over here would be replaced by the next typed character.
    QVERIFY(!edit.hasSelectedText());

    QTest::keyClick(&edit, Qt::Key_X);

    // The "x" goes in at position 3, and the cursor ends up behind it at 4.
    QCOMPARE(edit.text(), QStringLiteral("ab xd"));
    QCOMPARE(edit.cursorPosition(), 4);
}

void tst_customLineEdit::remoteGuard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("messages");

    QTest::newRow("refused return") << int(Qt::Key_Return) << false << "" << QStringList {} << 1;
    QTest::newRow("refused escape") << int(Qt::Key_Escape) << false << "" << QStringList {} << 1;
    QTest::newRow("refused letter") << int(Qt::Key_A) << false << "" << QStringList {} << 1;
    // The owner's confirmation is missing here although auto-connect has not been turned off: an
    // allowed key goes straight to the line edit.
    QTest::newRow("allowed return skips the confirmation")
        << int(Qt::Key_Return) << true << "" << QStringList {"returnPressed", "parent(Return)"}
        << 0;
    // The key still reaches the panel through the line edit, but the owner's hook is passed over.
    QTest::newRow("allowed escape skips the hook")
        << int(Qt::Key_Escape) << true << "" << QStringList {"parent(Esc)"} << 0;
    // Key_A without Shift types a lower case "a". The line edit uses the key up, so nothing
    // reaches the panel and the log stays empty.
    QTest::newRow("allowed letter is typed")
        << int(Qt::Key_A) << true << "a" << QStringList {} << 0;
}

void tst_customLineEdit::remoteGuard()
{
    QFETCH(int, key);
    QFETCH(bool, allowed);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QFETCH(int, messages);
    Host host;
    customLineEdit edit(&host.panel, &host.control);
    host.show(edit);
    // Comes after show(), so the setup runs in local operation.
    enterRemoteControl(allowed);

    QTest::keyClick(&edit, Qt::Key(key));

    QCOMPARE(host.log.lines, expected);
    QCOMPARE(edit.text(), text);
    QCOMPARE(m_messages, QStringList(messages, QStringLiteral("...remote...")));
    // Holds for refused and allowed keys alike: under remote control the escape hook is not
    // called.
    QCOMPARE(host.control.escapeEdit, nullptr);
}

void tst_customLineEdit::everyRefusedKeyShowsOneMessage()
{
    Host host;
    customLineEdit edit(&host.panel, &host.control);
    host.show(edit);
    MessageService::setInRemote(true);
    // Only "b" may pass. Of "abc" the "a" and the "c" are refused, and so is Return, which gives
    // three messages and the text "b".
    MessageService::setAllowedKeyPredicate([](QKeyEvent* e) { return e->key() == Qt::Key_B; });

    QTest::keyClicks(&edit, QStringLiteral("abc"));
    QTest::keyClick(&edit, Qt::Key_Return);

    QCOMPARE(edit.text(), QStringLiteral("b"));
    QCOMPARE(m_messages, QStringList(3, QStringLiteral("...remote...")));
    QVERIFY(host.log.lines.isEmpty());
}

QTEST_MAIN(tst_customLineEdit)
#include "tst_customlineedit.moc"
