// SPDX-License-Identifier: BSD-3-Clause
#include "recordinghost.h"

#include <QtTest/QtTest>

// Checks one control at a time through a recording host: how it numbers and finds its elements,
// which state changes it passes on, and what it answers with no container. Each test builds its
// own log first and hands it to the control, which writes its calls there as text. The expected
// lists therefore fix both the order and the number of calls. Qt Test runs each private slot as a
// separate test, so no state carries over between them.
class tst_tessel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbersFollowCreationOrder();
    void findAndSelectMoveTheCursor();
    void deleteAllRestartsNumbering();
    // Qt Test pairs this with the test by the _data suffix and runs it first to fill the rows, so
    // the two names must change together.
    void elementsKeptForAnyCount_data();
    void elementsKeptForAnyCount();
    void stateChangesReachContainerOnce();
    void outsideContainerOnlyStores();
    void interfacesAndDefaults();
    void slotsThroughMetaObject();
};

void tst_tessel::numbersFollowCreationOrder()
{
    RecordingLog log;
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 100, 20);
    // 9 is a number none of these creations hands out, so an output left untouched can be told
    // from one that was written.
    ushort n0 = 9, n1 = 9, refused = 9, n2 = 9;

    QVERIFY(c.tseCreate(tse::tsLabel, n0));
    QVERIFY(c.tseCreate(tse::tsStaticText, n1));
    // A refused type leaves the output at 9 and uses up no number: the next element gets 2, not 3.
    QVERIFY(!c.tseCreate(tse::tsetype(6), refused));
    QVERIFY(c.tseCreate(tse::tsLabel, n2));

    QCOMPARE(n0, ushort(0));
    QCOMPARE(n1, ushort(1));
    QCOMPARE(refused, ushort(9));
    QCOMPARE(n2, ushort(2));
    QCOMPARE(c.tseCount(), 3);
}

void tst_tessel::findAndSelectMoveTheCursor()
{
    RecordingLog log;
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 100, 20);
    RecordingControl other(log, QStringLiteral("O"), 0, 0, 100, 20);
    tse* e0 = c.add(tse::tsLabel, 0, 0, 10, 10);
    c.add(tse::tsLabel, 0, 0, 10, 10);
    tse* e2 = c.add(tse::tsLabel, 0, 0, 10, 10);
    tse* foreign = other.add(tse::tsLabel, 0, 0, 10, 10);

    QCOMPARE(c.tseSelect(0), e0);
    // A failed find returns -1 and leaves the cursor on e0, whereas the out-of-range select below
    // clears it.
    QCOMPARE(c.tseFind(foreign), -1);
    QCOMPARE(c.tseCurrent(), e0);
    QCOMPARE(c.tseFind(e2), 2);
    QCOMPARE(c.tseCurrent(), e2);
    QCOMPARE(c.tseSelect(3), nullptr);
    QCOMPARE(c.tseCurrent(), nullptr);
    QCOMPARE(c.tseFind(nullptr), -1);
}

void tst_tessel::deleteAllRestartsNumbering()
{
    RecordingLog log;
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 100, 20);
    c.add(tse::tsLabel, 0, 0, 10, 10);
    c.add(tse::tsLabel, 0, 0, 10, 10);
    // Puts the cursor on an element first, so the null at the end shows that clearing resets it
    // and that creating an element does not set it.
    c.tseSelect(1);

    c.tseDeleteAll();
    ushort n = 9;
    c.tseCreate(tse::tsLabel, n);

    QCOMPARE(n, ushort(0));
    QCOMPARE(c.tseCount(), 1);
    QCOMPARE(c.tseCurrent(), nullptr);
}

void tst_tessel::elementsKeptForAnyCount_data()
{
    QTest::addColumn<int>("count");
    // The counts sit on the storage limits: 4 fit in the control, 5 needs the table, 9 is 4 + 4 +
    // 1, and 300 is past what an 8-bit number could hold.
    QTest::newRow("as many as the control keeps itself") << 4;
    QTest::newRow("one more") << 5;
    QTest::newRow("a full table and one more") << 9;
    QTest::newRow("hundreds") << 300;
}

// A control keeps a few elements itself and more in a growing table; every element must keep
// its number and its own record wherever it lives, and a cleared control starts afresh.
void tst_tessel::elementsKeptForAnyCount()
{
    QFETCH(int, count);
    RecordingLog log;
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 100, 20, 0);
    QList<tse*> made;
    for (int i = 0; i < count; ++i)
        made.append(c.add(i % 2 ? tse::tsLabel : tse::tsCheckBox, i, 0, 10, 10));

    QCOMPARE(c.tseCount(), count);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(c.tseSelect(ushort(i)), made[i]);
        // Each element was made with its index as x, so a record mixed up while the table grows
        // shows here.
        QCOMPARE(made[i]->geometry().x(), i);
    }
    QCOMPARE(c.tseFind(made.last()), count - 1);
    QCOMPARE(c.tseSelect(ushort(count)), nullptr);
    // The number selected nothing: the element that takes it later is not selected by it.
    c.add(tse::tsLabel, 0, 0, 10, 10);
    QCOMPARE(c.tseCurrent(), nullptr);

    c.tseDeleteAll();
    tse* again = c.add(tse::tsLabel, 7, 0, 10, 10);

    QCOMPARE(c.tseCount(), 1);
    QCOMPARE(c.tseSelect(0), again);
    QCOMPARE(again->geometry().x(), 7);
}

void tst_tessel::stateChangesReachContainerOnce()
{
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 100, 20);
    // The control is added while hidden, so adding logs nothing and the list starts with the first
    // setVisible.
    panel.addTSU(&c, false);

    c.setVisible(true);
    c.setVisible(true);
    c.setEnabled(true);
    c.setEnabled(true);
    c.redraw();

    // Reasons 1, 2 and 3 come from showing, enabling and redrawing; the repeated calls change
    // nothing and add no line.
    QCOMPARE(log.lines,
        (QStringList {QStringLiteral("tsUpdate(C,1)"), QStringLiteral("tsUpdate(C,2)"),
            QStringLiteral("tsUpdate(C,3)")}));
}

void tst_tessel::outsideContainerOnlyStores()
{
    RecordingLog log;
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 100, 20);

    c.setVisible(true);
    c.setEnabled(true);
    c.redraw();

    QVERIFY(log.lines.isEmpty());
    QVERIFY(c.isVisible());
    // Visible and enabled are both set, yet without a container the control does not count as
    // active.
    QVERIFY(!c.isActive());
    QCOMPARE(c.activeWidget(), nullptr);
    QCOMPARE(c.activeEdit(), nullptr);
    QCOMPARE(c.groupSharedAttrs(), nullptr);
}

void tst_tessel::interfacesAndDefaults()
{
    RecordingLog log;
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 100, 20, 2, false);

    // The inner cast picks the tessel base before the type is lost; bases of one object can have
    // different addresses, and void pointers compare by address alone.
    QCOMPARE(c.queryInterface(1), static_cast<void*>(static_cast<tessel*>(&c)));
    QCOMPARE(c.queryInterface(0), nullptr);
    QCOMPARE(c.queryInterface(2), nullptr);
    QCOMPARE(c.id(), ushort(65535));
    QVERIFY(!c.autoConnect());
    QVERIFY(!c.isEnabled());
    QVERIFY(!c.isVisible());
    QCOMPARE(c.qObject(), static_cast<QObject*>(&c));
    QVERIFY(c.inherits("tessel"));
    QCOMPARE(c.qt_metacast("tesselUnion"), static_cast<void*>(static_cast<tesselUnion*>(&c)));
}

void tst_tessel::slotsThroughMetaObject()
{
    RecordingLog log;
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 100, 20);
    const QMetaObject* mo = c.metaObject();

    // The lookup compares normalized signature text and gives -1 for an unknown slot, so a renamed
    // slot or changed parameter type fails here.
    QVERIFY(mo->indexOfSlot("ctlEvtInt(int)") >= 0);
    QVERIFY(mo->indexOfSlot("ctlButtonClicked()") >= 0);
    // Control and test share a thread, so the slot runs before invokeMethod returns and the log
    // can be compared right after.
    QVERIFY(
        QMetaObject::invokeMethod(&c, "ctlEvtTextChanged", Q_ARG(QString, QStringLiteral("4.5"))));
    QVERIFY(QMetaObject::invokeMethod(&c, "ctlEvtInt", Q_ARG(int, 3)));
    QVERIFY(QMetaObject::invokeMethod(&c, "ctlEvtReturnPressed"));

    QCOMPARE(log.lines,
        (QStringList {QStringLiteral("ctlEvtTextChanged(C,4.5)"), QStringLiteral("ctlEvtInt(C,3)"),
            QStringLiteral("ctlEvtReturnPressed(C)")}));
}

QTEST_MAIN(tst_tessel)
#include "tst_tessel.moc"
