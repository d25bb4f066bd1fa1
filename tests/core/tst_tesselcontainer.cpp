#include "core/statics.h"
#include "recordinghost.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtTest/QtTest>

class tst_tesselContainer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void treeSharesOneRecord();
    void addCountsControlsAndCallsHookForVisibleOnly();
    void replaceKeepsCountersAndOrdersHooks();
    void replaceUnknownUnionChangesNothing();
    void unionCursorWalksAndRemoves();
    void groupFilterMovesForwarder();
    void paletteFilterSwallowsOnlyPaletteChange();
    void destroyedControlLeavesContainer();
    void destroyedNestedContainerDeletesOwnedOnly();
    void destroyingRootClearsFocusPointer();
    void replacedOwnedUnionIsDeletedOnce();
    void copyingIsForbidden();
};

void tst_tesselContainer::treeSharesOneRecord()
{
    RecordingLog log;
    RecordingPanel root(log);
    RecordingContainer inner(log, QStringLiteral("inner"), &root, &root);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 10, 10);

    root.addTSU(&inner, false);
    inner.addTSU(&a, false);

    QVERIFY(root.groupSharedAttrs());
    QCOMPARE(inner.groupSharedAttrs(), root.groupSharedAttrs());
    QCOMPARE(a.groupSharedAttrs(), root.groupSharedAttrs());
    QCOMPARE(a.parentContainer(), &inner);
    QCOMPARE(root.groupSharedAttrs()->rootContainer, static_cast<tesselContainer*>(&root));
    QCOMPARE(root.queryInterface(0), static_cast<void*>(static_cast<tesselContainer*>(&root)));
    QCOMPARE(root.queryInterface(1), nullptr);
}

void tst_tesselContainer::addCountsControlsAndCallsHookForVisibleOnly()
{
    RecordingLog log;
    RecordingPanel root(log);
    RecordingControl hidden(log, QStringLiteral("H"), 0, 0, 10, 10);
    RecordingControl shown(log, QStringLiteral("S"), 0, 20, 10, 10);
    shown.setVisible(true);
    auto* inner = new RecordingContainer(log, QStringLiteral("inner"), &root, &root);

    root.addTSU(&hidden, false);
    root.addTSU(&shown, false);
    root.addTSU(inner, true);

    QCOMPARE(root.tsCount(), 2);
    QCOMPARE(root.tsVisibleCount(), 1);
    QCOMPARE(root.tsuCount(), 3);
    QCOMPARE(log.lines, QStringList {QStringLiteral("tsUpdate(S,5)")});
}

void tst_tesselContainer::replaceKeepsCountersAndOrdersHooks()
{
    RecordingLog log;
    RecordingPanel root(log);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 10, 10);
    RecordingControl b(log, QStringLiteral("B"), 0, 0, 10, 10);
    a.setVisible(true);
    b.setVisible(true);
    root.addTSU(&a, false);
    log.clear();

    QVERIFY(root.replaceTSU(&a, &b));

    QCOMPARE(log.lines,
        (QStringList {QStringLiteral("tsUpdate(B,5)"), QStringLiteral("tsUpdate(A,6)")}));
    QCOMPARE(root.tsCount(), 1);
    QCOMPARE(root.tsVisibleCount(), 1);
    QCOMPARE(root.tsuSelect(0), static_cast<tesselUnion*>(&b));
    QCOMPARE(a.parentContainer(), nullptr);
    QCOMPARE(a.groupSharedAttrs(), nullptr);
    QCOMPARE(b.groupSharedAttrs(), root.groupSharedAttrs());
}

void tst_tesselContainer::replaceUnknownUnionChangesNothing()
{
    RecordingLog log;
    RecordingPanel root(log);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 10, 10);
    RecordingControl b(log, QStringLiteral("B"), 0, 0, 10, 10);

    QVERIFY(!root.replaceTSU(&a, &b));

    QCOMPARE(b.parentContainer(), nullptr);
    QCOMPARE(root.tsuCount(), 0);
    QVERIFY(log.lines.isEmpty());
}

void tst_tesselContainer::unionCursorWalksAndRemoves()
{
    RecordingLog log;
    RecordingPanel root(log);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 10, 10);
    RecordingControl b(log, QStringLiteral("B"), 0, 0, 10, 10);
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 10, 10);
    for (tessel* t : {&a, &b, &c})
        root.addTSU(t, false);

    QCOMPARE(root.tsuBorder(false), static_cast<tesselUnion*>(&c));
    QCOMPARE(root.tsuTab(false), static_cast<tesselUnion*>(&b));
    QCOMPARE(root.tsuTab(true), static_cast<tesselUnion*>(&c));
    QCOMPARE(root.tsuTab(true), nullptr);
    QCOMPARE(root.tsuCurrent(), nullptr);
    QCOMPARE(root.tsuFind(&b), 1);
    QCOMPARE(root.tsuSelect(5), nullptr);

    root.tsuSelect(1);
    QVERIFY(root.tsuRemove());

    QCOMPARE(root.tsuCount(), 2);
    QCOMPARE(root.tsCount(), 3);
    QCOMPARE(root.tsuSelect(1), static_cast<tesselUnion*>(&c));
    QCOMPARE(b.parentContainer(), static_cast<tesselContainer*>(&root));
}

void tst_tesselContainer::groupFilterMovesForwarder()
{
    RecordingLog log;
    RecordingPanel root(log);
    QWidget w1;
    QWidget w2;
    w1.show();
    w2.show();
    QFocusEvent out(QEvent::FocusOut);

    root.setGroupFilter(&w1);
    root.setGroupFilter(&w2);

    // A focus-out through the forwarder ends the tree's focus: g_pFocusAttrs is cleared.
    g_pFocusAttrs = root.groupSharedAttrs();
    QCoreApplication::sendEvent(&w1, &out);
    QCOMPARE(g_pFocusAttrs, root.groupSharedAttrs());
    QCoreApplication::sendEvent(&w2, &out);
    QCOMPARE(g_pFocusAttrs, nullptr);

    root.setGroupFilter(nullptr);
    g_pFocusAttrs = root.groupSharedAttrs();
    QCoreApplication::sendEvent(&w2, &out);
    QCOMPARE(g_pFocusAttrs, root.groupSharedAttrs());
    QCOMPARE(root.groupFilter(), nullptr);
    g_pFocusAttrs = nullptr;
}

void tst_tesselContainer::paletteFilterSwallowsOnlyPaletteChange()
{
    QVERIFY(g_paletteFilter);
    QObject target;
    QEvent paletteChange(QEvent::ApplicationPaletteChange);
    QEvent paint(QEvent::Paint);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);

    QVERIFY(g_paletteFilter->eventFilter(&target, &paletteChange));
    QVERIFY(!g_paletteFilter->eventFilter(&target, &paint));
    QVERIFY(!g_paletteFilter->eventFilter(&target, &key));
}

void tst_tesselContainer::destroyedControlLeavesContainer()
{
    RecordingLog log;
    RecordingPanel root(log);
    auto* a = new RecordingControl(log, QStringLiteral("A"), 0, 0, 10, 10);
    RecordingControl b(log, QStringLiteral("B"), 0, 20, 10, 10);
    a->showControl();
    b.showControl();
    root.addTSU(a, true);
    root.addTSU(&b, false);

    delete a;

    QCOMPARE(root.tsuCount(), 1);
    QCOMPARE(root.tsCount(), 1);
    QCOMPARE(root.tsVisibleCount(), 1);
    QCOMPARE(root.tesselAtPoint(5, 5, true), nullptr);
    QCOMPARE(root.tesselAtPoint(5, 25, true), static_cast<tessel*>(&b));
    // The owned list forgot it too: destroying the panel must not delete it a second time.
}

void tst_tesselContainer::destroyedNestedContainerDeletesOwnedOnly()
{
    RecordingLog log;
    RecordingPanel root(log);
    auto* inner = new RecordingContainer(log, QStringLiteral("inner"), &root, &root);
    root.addTSU(inner, true);
    QPointer<RecordingControl> owned = new RecordingControl(log, QStringLiteral("O"), 0, 0, 5, 5);
    RecordingControl kept(log, QStringLiteral("K"), 0, 0, 5, 5);
    inner->addTSU(owned, true);
    inner->addTSU(&kept, false);

    delete inner;

    QVERIFY(owned.isNull());
    QCOMPARE(kept.parentContainer(), nullptr);
    QCOMPARE(kept.groupSharedAttrs(), nullptr);
    QCOMPARE(root.tsuCount(), 0);
}

void tst_tesselContainer::destroyingRootClearsFocusPointer()
{
    RecordingLog log;
    auto* root = new RecordingPanel(log);
    RecordingControl kept(log, QStringLiteral("K"), 0, 0, 5, 5);
    root->addTSU(&kept, false);
    g_pFocusAttrs = root->groupSharedAttrs();

    delete root;

    QCOMPARE(g_pFocusAttrs, nullptr);
    QCOMPARE(kept.groupSharedAttrs(), nullptr);
}

void tst_tesselContainer::replacedOwnedUnionIsDeletedOnce()
{
    RecordingLog log;
    QPointer<RecordingControl> keptOwned;
    {
        RecordingPanel first(log);
        RecordingPanel second(log, QStringLiteral("second"));
        auto* deletedByHost = new RecordingControl(log, QStringLiteral("H"), 0, 0, 5, 5);
        auto* movedOn = new RecordingControl(log, QStringLiteral("M"), 0, 0, 5, 5);
        RecordingControl stand(log, QStringLiteral("S"), 0, 0, 5, 5);
        RecordingControl stand2(log, QStringLiteral("T"), 0, 0, 5, 5);
        first.addTSU(deletedByHost, true);
        first.addTSU(movedOn, true);
        QVERIFY(first.replaceTSU(deletedByHost, &stand));
        QVERIFY(first.replaceTSU(movedOn, &stand2));

        // The replaced unions stay owned by the first panel, until the host deletes one itself
        // or another container takes it over as owned.
        delete deletedByHost;
        second.addTSU(movedOn, true);
        keptOwned = movedOn;
        first.tsuSelect(0);
    }
    // Each deleted once (the sanitizer build would see a second delete), the moved one by its
    // new owner.
    QVERIFY(keptOwned.isNull());
}

void tst_tesselContainer::copyingIsForbidden()
{
    QVERIFY(!std::is_copy_constructible_v<tesselContainer>);
    QVERIFY(!std::is_copy_assignable_v<tesselContainer>);
    QVERIFY(!std::is_copy_constructible_v<tesselUnion>);
    QVERIFY(!std::is_copy_constructible_v<tessel>);
    QVERIFY(!std::is_copy_constructible_v<tse>);
    QVERIFY(!std::is_copy_constructible_v<ts_group_shared_attrs>);
}

QTEST_MAIN(tst_tesselContainer)
#include "tst_tesselcontainer.moc"
