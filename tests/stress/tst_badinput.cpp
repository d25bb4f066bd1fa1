// SPDX-License-Identifier: BSD-3-Clause
// Input that a careful host never sends, each answered with its defined result: null and very
// long texts for every kind, refused kind codes, enumeration indexes and numbers that name
// nothing, extreme geometries, elements of another tree and host calls while nothing is active.
// After every case both panel trees must still be consistent and nothing given may be lost.
#include "recordinghost.h"

#include "core/statics.h"
#include "elements/tseenum.h"
#include "elements/tselabel.h"

#include <customnumedit.h>
#include <customradiopair.h>

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <climits>
#include <deque>
#include <functional>
#include <map>
#include <sys/resource.h>

namespace {

// Object name by which consistency() finds the activation frames. If it did not match the name
// that the frames carry, an active element would be reported as having lost its frame.
const QString frameName = QStringLiteral("tse-QFrame");
// Log entries that count as messages to the host. Cases filter the log by these names to show that
// a refused call reported nothing, while other recorded calls are left aside.
const QStringList notifications {QStringLiteral("ctlEvtInt"), QStringLiteral("activationChanged"),
    QStringLiteral("tseActivated"), QStringLiteral("tsUpdate"), QStringLiteral("groupSelected"),
    QStringLiteral("ensureVisible")};

// The element kinds that the library builds.
QList<int> existingKinds()
{
    // Asks a throwaway control for each code in turn; add() gives null for a kind that is not
    // built. Codes 6 and 9 are expected to be refused further down, so the list can have gaps and
    // a position in it is not a kind code.
    RecordingLog log;
    RecordingControl probe(log, QStringLiteral("probe"), 0, 0, 10, 10);
    QList<int> kinds;
    for (int kind = 0; kind <= 14; ++kind) {
        if (probe.add(kind, 0, 0, 10, 10))
            kinds.append(kind);
    }
    return kinds;
}

// Two shown panel trees. A holds one element of every kind, B a run of three grouped radio
// buttons; C, in the other tree, one label.
struct Fixture
{
    // The logs are declared ahead of the panels and controls that write to them, so they are
    // constructed first and destroyed last.
    RecordingLog log;
    RecordingPanel panel {log};
    RecordingControl a {log, QStringLiteral("A"), 0, 0, 400, 40};
    RecordingControl b {log, QStringLiteral("B"), 0, 50, 300, 30};
    RecordingLog otherLog;
    RecordingPanel other {otherLog, QStringLiteral("other")};
    RecordingControl c {otherLog, QStringLiteral("C"), 0, 0, 200, 30};
    // Elements of A by kind code; a kind that is not built has no entry.
    std::map<int, tse*> byKind;
    QList<tse*> run;
    tse* foreign = nullptr;
    QByteArrayList entries {"zero", "one", "two"};
    QByteArrayList fiveEntries {"a", "b", "c", "d", "e"};
    // Adding to the end of a deque leaves the present items in place, so pointers handed out by
    // keep() stay valid when more texts follow.
    std::deque<QByteArray> texts;

    Fixture()
    {
        // Cells of 30 stand side by side. With codes 6 and 9 refused, at most 13 kinds remain,
        // which take 390 of the 400 that A is wide.
        int x = 0;
        for (int kind : existingKinds()) {
            tse* e = a.add(kind, x, 0, 30, 40);
            // Gives the elements a text to lose, so an empty text after a null one is a result and
            // not the starting state.
            e->updateText("init");
            byKind[kind] = e;
            x += 30;
        }
        for (int i = 0; i < 3; ++i) {
            // Null if radio buttons are not built. The run still gets three entries then, but the
            // cases that use it are only added when the kind exists.
            tse* e = b.add(tse::tsRadioButton, i * 100, 0, 100, 30);
            if (e)
                e->setGroup(true);
            run.append(e);
        }
        foreign = c.add(tse::tsLabel, 0, 0, 200, 30);
        a.showControl();
        b.showControl();
        c.showControl();
        panel.addTSU(&a, false);
        panel.addTSU(&b, false);
        other.addTSU(&c, false);
        // A is 400 wide, so 450 keeps the second window clear of it. That window is also shown
        // without activation, because the panel must become the active window for the wait below
        // to succeed.
        other.move(450, 0);
        other.setAttribute(Qt::WA_ShowWithoutActivating);
        other.show();
        panel.show();
        // A failed QVERIFY only leaves this constructor, so the test function checks for a failure
        // before it uses the fixture.
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        // Drops what the set-up recorded, so a case sees only the lines that it caused.
        log.clear();
        otherLog.clear();
    }

    // Elements keep the host's text pointers: the texts live as long as the fixture.
    const char* keep(const QByteArray& text)
    {
        texts.push_back(text);
        return texts.back().constData();
    }

    // Null for a kind that was not built.
    tse* element(int kind) const
    {
        const auto it = byKind.find(kind);
        return it == byKind.end() ? nullptr : it->second;
    }
    ts_group_shared_attrs* record() const { return panel.groupSharedAttrs(); }

    // What the live widget of the active element shows.
    QString liveText() const
    {
        // The first widget pointer set in the record decides the answer. A radio pair gives both
        // texts with a bar between them, so two empty texts read "|" and two texts of 100,000
        // characters have a length of 200,001.
        const ts_group_shared_attrs* r = record();
        if (r->activeNumEdit)
            return r->activeNumEdit->text();
        if (r->activeEdit)
            return r->activeEdit->text();
        if (r->activeLabel)
            return r->activeLabel->text();
        if (r->activeToolButton)
            return r->activeToolButton->text();
        if (r->activeRadioButton)
            return r->activeRadioButton->text();
        if (r->activeCheckBox)
            return r->activeCheckBox->text();
        if (r->activeBoolRadio)
            return r->activeBoolRadio->button(0)->text() + QLatin1Char('|')
                + r->activeBoolRadio->button(1)->text();
        if (r->activeCombo)
            return r->activeCombo->currentText();
        return QStringLiteral("(no widget)");
    }

    void settle()
    {
        // Widgets released with deleteLater() stay children of the panel until this event is
        // delivered, and findChildren() would still count them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // repaint() draws at once, so the painting code meets the bad input inside the case and
        // not at some later time.
        panel.repaint();
        other.repaint();
    }
};

// The record, the frames and the widgets of one tree agree with each other.
QString consistency(RecordingPanel& panel)
{
    // Returns the first contradiction found, or an empty string if there is none. Call settle()
    // first: a frame that waits for its deferred deletion would be reported as a second one or as
    // one outside the activation.
    const ts_group_shared_attrs* r = panel.groupSharedAttrs();
    const QList<QFrame*> frames = panel.findChildren<QFrame*>(frameName);
    if (frames.size() > 1)
        return QStringLiteral("%1 frames").arg(frames.size());
    if (!frames.isEmpty() && frames.first() != r->activeFrame)
        return QStringLiteral("a frame outside the activation");
    if (r->activeFrame && frames.isEmpty())
        return QStringLiteral("the record names a frame that is gone");
    // The negations turn two pointers of different types into a comparison of null against not
    // null: both are set or neither is.
    if (!r->activeFrame != !r->activeWidget)
        return QStringLiteral("frame and widget disagree");
    if (r->activeWidget && r->activeWidget->parentWidget() != r->activeFrame)
        return QStringLiteral("the widget is not in the frame");
    // State 0 has nothing active, state 1 a control without a widget, and states 2 and 3 an
    // element with its live widget. Frame and widget were matched above, so testing the widget
    // here covers the frame too.
    switch (r->activationState) {
    case 0:
        if (r->activeTessel || r->activeTse || r->activeWidget)
            return QStringLiteral("state 0 with something active");
        break;
    case 1:
        if (!r->activeTessel || r->activeWidget)
            return QStringLiteral("state 1 without its control or with a widget");
        break;
    case 2:
    case 3:
        if (!r->activeTse || !r->activeWidget)
            return QStringLiteral("state %1 without element or widget").arg(r->activationState);
        // The element and the control in the record must belong together; a stale control pointer
        // would show here.
        if (r->activeTse->parentTessel() != r->activeTessel)
            return QStringLiteral("the element has another owner");
        break;
    default:
        return QStringLiteral("state %1").arg(r->activationState);
    }
    return QString();
}

using Case = std::function<void(Fixture&)>;

// Digits, so that a numeric field gets a long text made of characters it can hold.
QByteArray longText()
{
    return QByteArray(100000, '7');
}

} // namespace

// Lets QTest store a function in a data column. The macro specialises a Qt template and has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Case)

class tst_badinput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each data row, when the fixture of that row is already destroyed. The global
    // pointer may still name a record of its panels, and the next row must not start with it.
    void cleanup() { g_pFocusAttrs = nullptr; }
    void badInput_data();
    void badInput();
};

// Each row holds a function that badInput() later runs on a fresh fixture, so rows cannot
// influence each other through it. The functions run after this one has returned and therefore
// capture the loop variables by value; a reference would dangle.
void tst_badinput::badInput_data()
{
    QTest::addColumn<Case>("run");
    const QList<int> kinds = existingKinds();

    for (int kind : kinds) {
        QTest::newRow(qPrintable(QStringLiteral("null texts, idle kind %1").arg(kind))) << Case(
            [kind](Fixture& f) {
                tse* e = f.element(kind);
                // Covers both forms, the one with two texts and the one with a single text.
                e->updateText(nullptr, nullptr);
                e->updateText(nullptr);
                f.settle();
                // A static text cannot be activated, so its stored text is checked instead of a
                // live widget.
                if (kind == tse::tsStaticText) {
                    QVERIFY(static_cast<tseStaticText*>(e)->displayText().isEmpty());
                    QVERIFY(!f.panel.activateTse(e, tesselContainer::atHost));
                    return;
                }
                QVERIFY(f.panel.activateTse(e, tesselContainer::atHost));
                QCOMPARE(f.liveText(), kind == tse::tsRadioPair ? QStringLiteral("|") : QString());
            });
        if (kind == tse::tsStaticText)
            continue;
        QTest::newRow(qPrintable(QStringLiteral("null texts, active kind %1").arg(kind)))
            << Case([kind](Fixture& f) {
                   tse* e = f.element(kind);
                   QVERIFY(f.panel.activateTse(e, tesselContainer::atHost));
                   // The kinds that ignore texts while active are compared with this, so the case
                   // does not depend on what they show at first.
                   const QString before = f.liveText();
                   e->updateText(nullptr, nullptr);
                   e->updateText(nullptr);
                   f.settle();
                   // Labels and choice fields do not take texts into their live widget; the
                   // radio pair takes only its two texts.
                   if (kind == tse::tsLabel || kind == tse::tsEnum || kind == tse::tsEnumField)
                       QCOMPARE(f.liveText(), before);
                   else if (kind == tse::tsRadioPair)
                       QCOMPARE(f.liveText(), QStringLiteral("|"));
                   else
                       QCOMPARE(f.liveText(), QString());
               });
    }

    for (int kind : kinds) {
        QTest::newRow(qPrintable(QStringLiteral("100,000-byte text, idle kind %1").arg(kind)))
            << Case([kind](Fixture& f) {
                   // The text must outlive the call, because the element stores the pointer and
                   // reads it again on drawing and activation.
                   const char* text = f.keep(longText());
                   tse* e = f.element(kind);
                   e->updateText(text, text);
                   // For the radio pair this second call must not disturb the two texts just
                   // given: its live text is still expected to hold both, 2 × 100,000 characters
                   // and the bar.
                   e->updateText(text);
                   f.settle();
                   if (kind == tse::tsStaticText) {
                       QCOMPARE(static_cast<tseStaticText*>(e)->displayText().size(), 100000);
                       return;
                   }
                   QVERIFY(f.panel.activateTse(e, tesselContainer::atHost));
                   f.settle();
                   const QString live = f.liveText();
                   // A state button's live caption stays empty until a text arrives while it
                   // is active; a choice field shows its list, not a text.
                   if (kind == tse::tsStateButton || kind == tse::tsEnum
                       || kind == tse::tsEnumField)
                       QCOMPARE(live, QString());
                   else if (kind == tse::tsRadioPair)
                       QCOMPARE(live.size(), 200001);
                   else
                       QCOMPARE(live.size(), 100000);
               });
        // Left out here are the static text, which has no live widget, and the kinds whose live
        // widget does not take texts.
        if (kind == tse::tsStaticText || kind == tse::tsLabel || kind == tse::tsEnum
            || kind == tse::tsEnumField)
            continue;
        QTest::newRow(qPrintable(QStringLiteral("100,000-byte text, active kind %1").arg(kind)))
            << Case([kind](Fixture& f) {
                   const char* text = f.keep(longText());
                   tse* e = f.element(kind);
                   QVERIFY(f.panel.activateTse(e, tesselContainer::atHost));
                   if (kind == tse::tsRadioPair)
                       e->updateText(text, text);
                   else
                       e->updateText(text);
                   f.settle();
                   QCOMPARE(f.liveText().size(), kind == tse::tsRadioPair ? 200001 : 100000);
               });
    }

    // Codes below the range, in its gaps and above it, with both ends of int.
    for (int code : {-1, 6, 9, 15, 16, INT_MAX, INT_MIN}) {
        QTest::newRow(qPrintable(QStringLiteral("refused kind code %1").arg(code)))
            << Case([code](Fixture& f) {
                   const int before = f.a.tseCount();
                   // An arbitrary mark: a refused creation must leave the caller's number
                   // untouched.
                   ushort number = 4711;
                   QCOMPARE(f.a.tseCreate(tse::tsetype(code), number), nullptr);
                   QCOMPARE(number, ushort(4711));
                   QCOMPARE(f.a.tseCount(), before);
                   // The next accepted element gets the old count as its number, so the refusal
                   // used none up. With 13 elements before, the new one is number 13.
                   QVERIFY(f.a.tseCreate(tse::tsLabel, number));
                   QCOMPARE(int(number), before);
               });
    }

    for (int kind : {int(tse::tsEnum), int(tse::tsEnumField)}) {
        if (!kinds.contains(kind))
            continue;
        QTest::newRow(qPrintable(QStringLiteral("select beyond the list, idle kind %1").arg(kind)))
            << Case([kind](Fixture& f) {
                   auto* e = static_cast<tseEnum*>(f.element(kind));
                   // tseFind() gives the number under which the control knows the element; the
                   // selections that follow apply to the element that was given the list.
                   f.a.updateEnumParams(ushort(f.a.tseFind(e)), &f.entries);
                   f.a.updateEnumSelect(1);
                   QCOMPARE(e->displayText(), QStringLiteral("one"));
                   // The three entries have the indexes 0 to 2, so 3 is the first one beyond them
                   // and 65535 the largest that a ushort can carry.
                   for (ushort index : {ushort(3), ushort(65535)}) {
                       f.log.clear();
                       f.a.updateEnumSelect(index);
                       // An idle element keeps the index even though it names nothing, and shows
                       // an empty text for it.
                       QCOMPARE(e->selectedIndex(), int(index));
                       QCOMPARE(e->displayText(), QString());
                       // The 3 in the expected line is not the index, since the same line is
                       // expected for 65535. Exactly one update may be reported per selection.
                       QCOMPARE(f.log.filtered({QStringLiteral("tsUpdate")}),
                           QStringList {QStringLiteral("tsUpdate(A,3)")});
                   }
                   // The list belongs to the host and must come back unchanged.
                   QCOMPARE(f.entries.size(), 3);
               });
        QTest::newRow(qPrintable(QStringLiteral("select beyond the list, live kind %1").arg(kind)))
            << Case([kind](Fixture& f) {
                   tse* e = f.element(kind);
                   f.a.updateEnumParams(ushort(f.a.tseFind(e)), &f.entries);
                   f.a.updateEnumSelect(1);
                   QVERIFY(f.panel.activateTse(e, tesselContainer::atHost));
                   // Unlike the idle element, an open combo box ignores an index beyond its list
                   // and stays on entry 1.
                   f.a.updateEnumSelect(3);
                   f.a.updateEnumSelect(65535);
                   QCOMPARE(f.a.activeCombo()->count(), 3);
                   QCOMPARE(f.a.activeCombo()->currentIndex(), 1);
               });
        QTest::newRow(qPrintable(QStringLiteral("null list, kind %1").arg(kind)))
            << Case([kind](Fixture& f) {
                   auto* e = static_cast<tseEnum*>(f.element(kind));
                   const ushort number = ushort(f.a.tseFind(e));
                   f.a.updateEnumParams(number, &f.entries);
                   f.a.updateEnumSelect(1);
                   QVERIFY(f.panel.activateTse(e, tesselContainer::atHost));
                   QCOMPARE(f.a.activeCombo()->count(), 3);

                   // Taking the list away empties the open combo box. The selection after it has
                   // nothing to choose from, so the element keeps index 1 and the text "one" from
                   // before.
                   f.a.updateEnumParams(number, nullptr);
                   f.a.updateEnumSelect(0);

                   QCOMPARE(f.a.enumStrList(), nullptr);
                   QCOMPARE(f.a.activeCombo()->count(), 0);
                   QCOMPARE(e->selectedIndex(), 1);
                   QCOMPARE(e->displayText(), QStringLiteral("one"));
               });
    }

    if (kinds.contains(tse::tsRadioButton)) {
        QTest::newRow("select beyond the list, button run") << Case([](Fixture& f) {
            // The list numbers the buttons 0 to 2 from element 0 on, so selecting 1 switches on
            // the middle one and 3 matches no button.
            f.b.updateEnumParams(0, &f.entries);
            f.b.updateEnumSelect(1);
            QVERIFY(f.run[1]->buttonOnChecked());
            f.log.clear();
            f.b.updateEnumSelect(3);
            // An index without a button clears the whole run instead of leaving the old choice on,
            // and the change is still reported.
            for (tse* e : qAsConst(f.run))
                QVERIFY(!e->buttonOnChecked());
            QVERIFY(f.log.lines.contains(QStringLiteral("tsUpdate(B,3)")));
        });
        QTest::newRow("select before any list") << Case([](Fixture& f) {
            // Switched on directly, without a list. The selection must then do nothing: had it
            // been carried out, button 0 would be on and button 1 off.
            f.run[1]->setButtonOnChecked(true);
            f.log.clear();
            f.b.updateEnumSelect(0);
            QVERIFY(!f.run[0]->buttonOnChecked());
            QVERIFY(f.run[1]->buttonOnChecked());
            QVERIFY(f.log.lines.isEmpty());
        });
        QTest::newRow("list for a missing element") << Case([](Fixture& f) {
            // A mark that numbering the buttons would overwrite. B has only the elements 0 to 2,
            // so a list for element 7 is stored but numbers no button, and selecting 0 afterwards
            // has no effect.
            f.run[2]->setButtonID(9);
            f.b.updateEnumParams(7, &f.entries);
            f.b.updateEnumSelect(0);
            QCOMPARE(f.b.enumStrList(), &f.entries);
            QCOMPARE(f.run[2]->buttonID(), 9);
            QVERIFY(!f.run[0]->buttonOnChecked());
            QVERIFY(f.log.lines.isEmpty());
        });
        QTest::newRow("list longer than the run") << Case([](Fixture& f) {
            f.b.updateEnumParams(0, &f.fiveEntries);
            // Three buttons take the numbers 0 to 2; the last two entries have no button, which
            // must not disturb the run.
            for (int i = 0; i < 3; ++i)
                QCOMPARE(f.run[i]->buttonID(), i);
            QCOMPARE(f.b.enumStrList(), &f.fiveEntries);
        });
        QTest::newRow("null list, button run") << Case([](Fixture& f) {
            f.b.updateEnumParams(0, nullptr);
            f.b.updateEnumSelect(1);
            QCOMPARE(f.b.enumStrList(), nullptr);
            for (tse* e : qAsConst(f.run))
                QVERIFY(!e->buttonOnChecked());
        });
    }

    QTest::newRow("cell of 65535 at the 16-bit minimum") << Case([](Fixture& f) {
        tse* e = f.a.tseSelect(0);
        e->setGeometry(-32768, -32768, 65535, 65535);
        // The expected rectangle is the cell drawn in by 2 on each side: -32768 + 2 = -32766. A
        // width of -4 is 0 - 4, so 65535 counts as 0 here, while 65000 in the next case gives
        // 65000 - 4 = 64996.
        QCOMPARE(e->geometry(), QRect(-32766, -32766, -4, -4));
        f.settle();
        // The result is left open: the case only asks that the call returns and the tree is
        // consistent afterwards.
        f.panel.activateTse(e, tesselContainer::atHost);
    });
    QTest::newRow("cell of exactly 65000") << Case([](Fixture& f) {
        tse* e = f.a.tseSelect(0);
        e->setGeometry(0, 0, 65000, 65000);
        QCOMPARE(e->geometry(), QRect(2, 2, 64996, 64996));
        f.settle();
        QVERIFY(f.panel.activateTse(e, tesselContainer::atHost));
        // The frame covers the full cell, without the inset of 2 that the element's own geometry
        // has.
        QCOMPARE(f.record()->activeFrame->geometry(), QRect(0, 0, 65000, 65000));
        // An image this size is drawn each time, not cached: a copy would take 16 GiB.
        rusage usage {};
        // ru_maxrss is the peak of the whole process, so earlier rows count as well. The limit of
        // 1 << 20 KiB is 1 GiB.
        getrusage(RUSAGE_SELF, &usage);
        QCOMPARE_LT(usage.ru_maxrss, 1L << 20); // KiB
    });
    QTest::newRow("cell beyond 16 bits") << Case([](Fixture& f) {
        tse* e = f.a.tseSelect(0);
        // Only the low 16 bits count: 10 + 65536 becomes 10, 20 - 65536 becomes 20 and 30 + 65536
        // becomes 30. The inset of 2 then turns 10, 20, 30, 40 into 12, 22, 26, 36.
        QRect r(10 + 65536, 20 - 65536, 30 + 65536, 40);
        e->setGeometry(r);
        QCOMPARE(e->geometry(), QRect(12, 22, 26, 36));
    });
    QTest::newRow("control at the 16-bit corner") << Case([](Fixture& f) {
        f.a.setArea(32767, 32767, 65535, 65535);
        f.a.tseSelect(0)->setGeometry(0, 0, 65000, 65000);
        f.settle();
        // Taking the control's position from such a point can leave the range of int; the hit test
        // must not wrap around into the huge cell.
        QVERIFY(!f.panel.activateTseAtPos(INT_MAX, INT_MAX, tesselContainer::atMouse));
        QVERIFY(!f.panel.activateTseAtPos(INT_MIN, INT_MIN, tesselContainer::atMouse));
        // This point is 100 inside the control on both axes and so inside cell 0.
        QVERIFY(f.panel.activateTseAtPos(32767 + 100, 32767 + 100, tesselContainer::atMouse));
        QCOMPARE(f.record()->activeTse, f.a.tseSelect(0));
    });
    QTest::newRow("border width 65535") << Case([](Fixture& f) {
        // Far wider than the cell of 30 by 40 below, so there is no room left inside it; drawing
        // and activation must still work.
        f.a.setBorder(65535);
        tse* e = f.a.tseSelect(0);
        e->setGeometry(0, 0, 30, 40);
        f.settle();
        QVERIFY(f.panel.activateTse(e, tesselContainer::atHost));
    });
    QTest::newRow("empty control area") << Case([](Fixture& f) {
        f.a.setArea(5, 5, 0, 0);
        f.settle();
        // An area without width holds no point, not even its own corner. Activation by element
        // needs no point and still succeeds.
        QVERIFY(!f.panel.activateTseAtPos(5, 5, tesselContainer::atMouse));
        QVERIFY(f.panel.activateTse(f.a.tseSelect(0), tesselContainer::atHost));
    });

    QTest::newRow("element of another tree") << Case([](Fixture& f) {
        // Both trees get an active element first, so the refused call has something to spoil on
        // either side.
        QVERIFY(f.other.activateTse(f.foreign, tesselContainer::atHost));
        QVERIFY(f.panel.activateTse(f.a.tseSelect(0), tesselContainer::atHost));
        f.settle();
        f.log.clear();
        f.otherLog.clear();
        const ts_group_shared_attrs* mine = f.record();
        const ts_group_shared_attrs* theirs = f.other.groupSharedAttrs();
        // Widget addresses are compared as well, because closing and reopening the same element
        // would leave activeTse equal but replace the widget.
        QWidget* const myWidget = mine->activeWidget;
        QWidget* const theirWidget = theirs->activeWidget;

        QVERIFY(!f.panel.activateTse(f.foreign, tesselContainer::atHost));

        QCOMPARE(mine->activeTse, f.a.tseSelect(0));
        QCOMPARE(mine->activeWidget, myWidget);
        QCOMPARE(theirs->activeTse, f.foreign);
        QCOMPARE(theirs->activeWidget, theirWidget);
        QVERIFY(f.log.filtered(notifications).isEmpty());
        QVERIFY(f.otherLog.filtered(notifications).isEmpty());
    });
    QTest::newRow("element outside every container") << Case([](Fixture& f) {
        RecordingControl loose(f.log, QStringLiteral("loose"), 0, 0, 50, 20);
        // The control was never added to a container, so the panel has no path to its element.
        tse* e = loose.add(tse::tsLabel, 0, 0, 50, 20);
        QVERIFY(!f.panel.activateTse(e, tesselContainer::atHost));
        QVERIFY(!f.panel.activateTse(nullptr, tesselContainer::atHost));
        QCOMPARE(f.record()->activationState, 0);
        QVERIFY(f.log.filtered(notifications).isEmpty());
    });
    QTest::newRow("point of the other tree's control") << Case([](Fixture& f) {
        // Moves both controls of the panel down to 100 and below. The point 50, 15 then hits
        // nothing there, though it would lie in C, which covers 0 to 200 by 0 to 30 of the other
        // panel.
        f.a.setArea(0, 100, 10, 10);
        f.b.setArea(0, 120, 10, 10);
        QVERIFY(!f.panel.activateTseAtPos(50, 15, tesselContainer::atMouse));
        QCOMPARE(f.other.groupSharedAttrs()->activationState, 0);
    });

    QTest::newRow("navigation in an empty tree") << Case([](Fixture&) {
        // A panel of its own with no controls; the fixture is not used. Key_A stands for a key
        // that does not navigate.
        RecordingLog log;
        RecordingPanel empty(log);
        for (int key : {int(Qt::Key_Tab), int(Qt::Key_Backtab), int(Qt::Key_Up), int(Qt::Key_A)})
            empty.tab(key);
        empty.resetTabFocus();
        QCOMPARE(empty.groupSharedAttrs()->activationState, 0);
        QVERIFY(log.filtered(notifications).isEmpty());
    });
    QTest::newRow("focus calls with nothing active") << Case([](Fixture& f) {
        // Lets the static removeFocus() run without any record. The two calls on the panel
        // afterwards must make its record the current one, yet activate nothing.
        g_pFocusAttrs = nullptr;
        tesselContainer::removeFocus();
        f.panel.resetTabFocus();
        f.panel.restoreFocus();
        QCOMPARE(g_pFocusAttrs, f.record());
        QCOMPARE(f.record()->activationState, 0);
        QVERIFY(f.log.filtered(notifications).isEmpty());
    });
    QTest::newRow("tear-down with nothing active") << Case([](Fixture& f) {
        // These three calls find nothing to close and stay silent.
        f.a.deleteWidget();
        RecordingContainer::deleteWidget(nullptr, nullptr);
        f.panel.activateCurrentGroupWidget();
        QVERIFY(f.log.filtered(notifications).isEmpty());
        // With a control named, the same tear-down does report, even though nothing was active:
        // two lines in this order, and the state stays 0.
        RecordingContainer::deleteWidget(&f.a, nullptr);
        QCOMPARE(f.log.filtered(notifications),
            QStringList(
                {QStringLiteral("ctlEvtInt(A,-1)"), QStringLiteral("activationChanged(A,-,4)")}));
        QCOMPARE(f.record()->activationState, 0);
    });
    QTest::newRow("element setters with nothing active") << Case([](Fixture& f) {
        for (int i = 0; i < f.a.tseCount(); ++i) {
            tse* e = f.a.tseSelect(ushort(i));
            e->setInputMode(tse::imDigit);
            // Setting and clearing the focus flag alone must not open a widget; the search for
            // frames below would find it.
            e->setFocus(true);
            e->setFocus(false);
            QCOMPARE(e->inputMode(), tse::imDigit);
        }
        // A has received no list yet, so this selection has nothing to act on.
        f.a.updateEnumSelect(2);
        QCOMPARE(f.a.activeEdit(), nullptr);
        QVERIFY(f.panel.findChildren<QFrame*>(frameName).isEmpty());
    });
    QTest::newRow("control outside every container") << Case([](Fixture& f) {
        RecordingControl loose(f.log, QStringLiteral("loose"), 0, 0, 50, 20);
        tse* e = loose.add(tse::tsNumEditInt, 0, 0, 50, 20);
        // Texts, input mode, drawing, visibility and tear-down all have to cope without a parent
        // container, and the queries below must answer null or false.
        e->updateText(" 12");
        e->setInputMode(tse::imSelectAll);
        loose.redraw();
        loose.setVisible(true);
        loose.deleteWidget();
        QVERIFY(!loose.isActive());
        QCOMPARE(loose.activeTSE(), nullptr);
        QCOMPARE(loose.activeEdit(), nullptr);
        QVERIFY(f.log.filtered(notifications).isEmpty());
    });
    QTest::newRow("unions that are not there") << Case([](Fixture& f) {
        RecordingControl loose(f.log, QStringLiteral("loose"), 0, 0, 50, 20);
        // Adding null or the panel to itself is ignored; the counts below must still be 2.
        f.panel.addTSU(nullptr, true);
        f.panel.addTSU(&f.panel, false);
        // A replacement needs an old control that is in the panel and a new one that is neither
        // null nor in the panel already. The four calls break one of these rules in turn.
        QVERIFY(!f.panel.replaceTSU(nullptr, &loose));
        QVERIFY(!f.panel.replaceTSU(&f.a, nullptr));
        QVERIFY(!f.panel.replaceTSU(&loose, &f.a));
        QVERIFY(!f.panel.replaceTSU(&f.a, &f.b));
        QVERIFY(!f.panel.widgetTab(true, &loose, false));
        QCOMPARE(f.panel.tsuCount(), 2);
        QCOMPARE(f.panel.tsCount(), 2);
        QCOMPARE(f.a.parentContainer(), &f.panel);
        QCOMPARE(loose.parentContainer(), nullptr);
        // Lookups outside the range answer null or -1 instead of reading past the list.
        QCOMPARE(f.panel.tsuSelect(-1), nullptr);
        QCOMPARE(f.panel.tsuSelect(INT_MAX), nullptr);
        QCOMPARE(f.a.tseSelect(65535), nullptr);
        QCOMPARE(f.a.tseFind(nullptr), -1);
    });
    QTest::newRow("events that are not there") << Case([](Fixture& f) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        RecordingContainer& root = f.panel;
        // False tells Qt that the event was not consumed, so missing objects or events are passed
        // on and activate nothing.
        QVERIFY(!root.eventFilter(nullptr, &tab));
        QVERIFY(!root.eventFilter(&f.panel, nullptr));
        QVERIFY(!root.eventFilter(nullptr, nullptr));
        QCOMPARE(f.record()->activationState, 0);
    });
    QTest::newRow("widgets without owner") << Case([](Fixture& f) {
        // The null owner means that stepping a digit has nobody to ask, so changeDigit() must
        // refuse.
        customNumEdit edit(&f.panel, nullptr, true);
        edit.show();
        QVERIFY(!edit.changeDigit(1));
        edit.setText(QStringLiteral(" 12.5"));
        edit.setCursorPosition(1);
        // None of these keys may change the text, not even the digit 5.
        for (int key : {int(Qt::Key_Up), int(Qt::Key_Tab), int(Qt::Key_5), int(Qt::Key_Return),
                 int(Qt::Key_Escape)})
            QTest::keyClick(&edit, Qt::Key(key));
        QCOMPARE(edit.text(), QStringLiteral(" 12.5"));
        customRadioPair pair(QString(), QString(), nullptr, nullptr, false);
        // Without an owner the click still has to check the pair, with nobody to be told.
        pair.animateClick();
        QVERIFY(pair.isChecked());
        QString out = QStringLiteral("x");
        // A null text counts as translated: the call succeeds and overwrites the old content with
        // an empty string.
        QVERIFY(tse::translateString(nullptr, out));
        QCOMPARE(out, QStringLiteral(""));
        QVERIFY(isDirectValid(QString()));
    });
}

void tst_badinput::badInput()
{
    QFETCH(Case, run);
    Fixture f;
    // A QVERIFY that fails inside the constructor returns only from there. Without this check the
    // case would run on a fixture that is half set up.
    if (QTest::currentTestFailed())
        return;

    run(f);
    // The same holds for a check that fails inside the case function: it ends that function but
    // not this one.
    if (QTest::currentTestFailed())
        return;

    // Deferred deletions have to be done before the trees are compared with their records.
    f.settle();
    const QString mine = consistency(f.panel);
    QVERIFY2(mine.isEmpty(), qPrintable(mine));
    const QString theirs = consistency(f.other);
    QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
    // The global may be null or name one of the two records. Any other value would point to a
    // panel that a case created for itself and that is gone by now.
    QVERIFY(!g_pFocusAttrs || g_pFocusAttrs == f.record()
        || g_pFocusAttrs == f.other.groupSharedAttrs());
    // B and C must have kept their elements. A is not counted, because the refused-code case adds
    // a label to it.
    QCOMPARE(f.b.tseCount(), 3);
    QCOMPARE(f.c.tseCount(), 1);
}

// Creates a QApplication, which the widgets here need.
QTEST_MAIN(tst_badinput)
#include "tst_badinput.moc"
