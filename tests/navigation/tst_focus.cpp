// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "recordinghost.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>

namespace {

// An active panel window that is its own group filter object, so that keys typed while no
// widget exists (nothing active, a group selected) reach the event filter as well. Keys are
// typed into the window and reach whatever has the keyboard focus, as a user's keys do.
struct ActivePanel
{
    RecordingLog log;
    RecordingPanel panel {log};

    ActivePanel()
    {
        panel.setGroupFilter(&panel);
        panel.show();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
    }
    ~ActivePanel() { g_pFocusAttrs = nullptr; }
};

} // namespace

class tst_focus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { g_pFocusAttrs = nullptr; }
    void keysThroughTheWindow_data();
    void keysThroughTheWindow();
    void focusLeavesAndReturnsWithTheWindow();
};

void tst_focus::keysThroughTheWindow_data()
{
    QTest::addColumn<int>("memberKind");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("stops");
    QTest::addColumn<QList<int>>("states");
    const int tab = Qt::Key_Tab;
    // What a platform sends for Shift+Tab.
    const int backtab = QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab).toCombined();
    const int enter = Qt::Key_Return;

    QTest::newRow("through controls and over a group, and back")
        << int(tse::tsLabel) << QList<int> {tab, tab, tab, tab, backtab, backtab, backtab}
        << QStringList {"A.0", "A.1", "G", "B.0", "G", "A.1", "A.0"}
        << QList<int> {2, 2, 1, 2, 1, 2, 2};
    QTest::newRow("into a group of check boxes and among its members")
        << int(tse::tsCheckBox) << QList<int> {tab, tab, tab, enter, tab, tab, backtab, backtab}
        << QStringList {"A.0", "A.1", "G", "G.1", "G.2", "G.2", "G.1", "G.0"}
        << QList<int> {2, 2, 1, 3, 3, 3, 3, 3};
    // Escape in a member goes back to the group selection; the member stays the active element.
    QTest::newRow("into a radio group, out with Escape, and on")
        << int(tse::tsRadioButton) << QList<int> {tab, tab, tab, enter, int(Qt::Key_Escape), tab}
        << QStringList {"A.0", "A.1", "G", "G.1", "G.1", "B.0"} << QList<int> {2, 2, 1, 3, 1, 2};
}

void tst_focus::keysThroughTheWindow()
{
    QFETCH(int, memberKind);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, stops);
    QFETCH(QList<int>, states);
    ActivePanel f;
    addRow(f.log, f.panel, QStringLiteral("A"), 0, tse::tsLabel, 2, false);
    RecordingControl* g = addRow(f.log, f.panel, QStringLiteral("G"), 40, memberKind, 3, true);
    if (!g)
        QSKIP("This element kind is not built yet");
    g->tseSelect(1)->setButtonOnChecked(true);
    addRow(f.log, f.panel, QStringLiteral("B"), 80, tse::tsLabel, 1, false);
    const ts_group_shared_attrs* r = f.panel.groupSharedAttrs();

    for (int i = 0; i < keys.size(); ++i) {
        const QKeyCombination key = QKeyCombination::fromCombined(keys[i]);
        QTest::keyClick(f.panel.windowHandle(), key.key(), key.keyboardModifiers());

        const QByteArray step = "key " + QByteArray::number(i) + ", expected at "
            + stops[i].toLatin1() + ", at " + where(f.log, f.panel).toLatin1();
        QVERIFY2(where(f.log, f.panel) == stops[i], step);
        QVERIFY2(r->activationState == states[i], step);
        const bool widget = states[i] != 1;
        QVERIFY2(liveFrames(f.panel) == (widget ? 1 : 0), step);
        // The nested focus-out and focus-in of each step, and the deletion of the widget that
        // was torn down, leave the tree with the focus: on the live widget, or on the group
        // filter (the panel) while a group is selected, so that its keys reach the filter.
        QVERIFY2(g_pFocusAttrs == r, step);
        if (widget)
            QVERIFY2(r->activeWidget && r->activeWidget->hasFocus(), step);
        else
            QVERIFY2(!r->activeWidget && QApplication::focusWidget() == &f.panel, step);
    }
}

void tst_focus::focusLeavesAndReturnsWithTheWindow()
{
    ActivePanel f;
    addRow(f.log, f.panel, QStringLiteral("A"), 0, tse::tsLabel, 2, false);
    QTest::keyClick(f.panel.windowHandle(), Qt::Key_Tab);
    QWidget* widget = f.panel.groupSharedAttrs()->activeWidget;
    QVERIFY(widget && widget->hasFocus());
    QWidget other;
    other.setGeometry(500, 0, 50, 50);
    f.log.clear();

    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    // The widget stays, without the focus and its decoration.
    QCOMPARE(g_pFocusAttrs, nullptr);
    QCOMPARE(f.panel.groupSharedAttrs()->activeWidget, widget);
    QCOMPARE(f.log.filtered({QStringLiteral("activationChanged"), QStringLiteral("ctlEvtInt")}),
        (QStringList {"activationChanged(A,A.0,4)", "ctlEvtInt(A,-1)"}));
    f.log.clear();

    f.panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.panel));

    QCOMPARE(g_pFocusAttrs, f.panel.groupSharedAttrs());
    QTRY_VERIFY(widget->hasFocus());
    QCOMPARE(f.log.filtered({QStringLiteral("activationChanged"), QStringLiteral("ctlEvtInt")}),
        (QStringList {"activationChanged(A,A.0,3)", "ctlEvtInt(A,-2)"}));
    QCOMPARE(liveFrames(f.panel), 1);

    // Navigation goes on from where it was.
    QTest::keyClick(f.panel.windowHandle(), Qt::Key_Tab);
    QCOMPARE(where(f.log, f.panel), QStringLiteral("A.1"));
    QCOMPARE(liveFrames(f.panel), 1);
}

QTEST_MAIN(tst_focus)
#include "tst_focus.moc"
