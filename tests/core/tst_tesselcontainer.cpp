// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "recordinghost.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtTest/QtTest>

#include <functional>
#include <memory>
#include <vector>

class tst_tesselContainer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void treeSharesOneRecord();
    void addCountsControlsAndCallsHookForVisibleOnly();
    void replaceKeepsCountersAndOrdersHooks();
    void replaceUnknownUnionChangesNothing();
    void hookDeletesTheControlItIsToldOf_data();
    void hookDeletesTheControlItIsToldOf();
    void unionCursorWalksAndRemoves();
    void groupFilterMovesForwarder();
    void paletteFilterSwallowsOnlyPaletteChange();
    void destroyedControlLeavesContainer();
    void destroyedNestedContainerDeletesOwnedOnly();
    void destroyingRootClearsFocusPointer();
    void replacedOwnedUnionIsDeletedOnce();
    void ownedUnionsDestructorActsOnLaterOnes_data();
    void ownedUnionsDestructorActsOnLaterOnes();
    void containerBeingDestroyedTakesNoUnions_data();
    void containerBeingDestroyedTakesNoUnions();
    void plainUnionAddedTwiceAsOwnedIsDeletedOnce();
    void copyingIsForbidden();
    void unionBelongsToOneContainer_data();
    void unionBelongsToOneContainer();
    void containerGoingClearsItsStrays_data();
    void containerGoingClearsItsStrays();
    void nestingIsBounded_data();
    void nestingIsBounded();
    void countersHoldLargeContainers();
};

void tst_tesselContainer::treeSharesOneRecord()
{
    RecordingLog log;
    RecordingPanel root(log);
    RecordingContainer inner(log, QStringLiteral("inner"), &root, &root);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 10, 10);

    // Naming root as parent in the constructor does not put inner into root's list; addTSU does.
    root.addTSU(&inner, false);
    // The control joins inner, not root, so an equal record pointer below proves that it was
    // passed down through the nested container.
    inner.addTSU(&a, false);

    QVERIFY(root.groupSharedAttrs());
    QCOMPARE(inner.groupSharedAttrs(), root.groupSharedAttrs());
    QCOMPARE(a.groupSharedAttrs(), root.groupSharedAttrs());
    QCOMPARE(a.parentContainer(), &inner);
    QCOMPARE(root.groupSharedAttrs()->rootContainer, static_cast<tesselContainer*>(&root));
    // Interface 0 is the container and 1 the control. Each kind of union answers to its own number
    // and returns null for the other.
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
    // Made with new because it is added with true: root becomes the owner and deletes it.
    auto* inner = new RecordingContainer(log, QStringLiteral("inner"), &root, &root);

    root.addTSU(&hidden, false);
    root.addTSU(&shown, false);
    root.addTSU(inner, true);

    // The nested container counts in tsuCount() alone: three unions, two of them controls, one of
    // those visible. The hidden control joins without a hook, so the log holds one line.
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
    // Drops the line that adding the visible A produced, leaving just what the replacement logs.
    log.clear();

    QVERIFY(root.replaceTSU(&a, &b));

    // The newcomer is announced with 5 before the old control is signed off with 6, so a host sees
    // both for a moment and must not assume that the slot is free when 5 arrives.
    QCOMPARE(log.lines,
        (QStringList {QStringLiteral("tsUpdate(B,5)"), QStringLiteral("tsUpdate(A,6)")}));
    QCOMPARE(root.tsCount(), 1);
    QCOMPARE(root.tsVisibleCount(), 1);
    // B takes over A's position, and A is fully detached: no parent and no shared record.
    QCOMPARE(root.tsuSelect(0), static_cast<tesselUnion*>(&b));
    QCOMPARE(a.parentContainer(), nullptr);
    QCOMPARE(a.groupSharedAttrs(), nullptr);
    QCOMPARE(b.groupSharedAttrs(), root.groupSharedAttrs());
}

namespace {

// A host whose repaint hook deletes the control it is told of.
class DeletingPanel : public RecordingPanel
{
public:
    using RecordingPanel::RecordingPanel;
    int deleteOn = -1;

    void tsUpdate(tessel* ts, int reason) override
    {
        RecordingPanel::tsUpdate(ts, reason);
        if (reason == deleteOn)
            delete ts;
    }
};

} // namespace

void tst_tesselContainer::hookDeletesTheControlItIsToldOf_data()
{
    QTest::addColumn<int>("reason");
    QTest::newRow("added") << int(tesselContainer::urAdded);
    QTest::newRow("replaced") << int(tesselContainer::urReplaced);
}

// Adding and replacing end cleanly when the host deletes the control in the hook: the list holds
// what is left, nothing is counted twice, and the owned control is not deleted again (the
// sanitizer build would see any use of it).
void tst_tesselContainer::hookDeletesTheControlItIsToldOf()
{
    QFETCH(int, reason);
    RecordingLog log;
    DeletingPanel root(log);
    auto* doomed = new RecordingControl(log, QStringLiteral("D"), 0, 0, 10, 10);
    RecordingControl other(log, QStringLiteral("O"), 0, 20, 10, 10);
    doomed->setVisible(true);
    other.setVisible(true);
    root.deleteOn = reason;

    root.addTSU(doomed, true);
    const bool replacing = reason == tesselContainer::urReplaced;
    if (replacing)
        QVERIFY(root.replaceTSU(doomed, &other));

    QCOMPARE(root.tsuCount(), replacing ? 1 : 0);
    QCOMPARE(root.tsCount(), replacing ? 1 : 0);
    QCOMPARE(root.tsVisibleCount(), replacing ? 1 : 0);
    if (replacing)
        QCOMPARE(root.tsuSelect(0), static_cast<tesselUnion*>(&other));
}

void tst_tesselContainer::replaceUnknownUnionChangesNothing()
{
    RecordingLog log;
    RecordingPanel root(log);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 10, 10);
    RecordingControl b(log, QStringLiteral("B"), 0, 0, 10, 10);

    // A was never added, so there is no slot to fill. The refusal has to come before B is touched,
    // otherwise B would name a parent that does not list it.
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

    // The cursor starts at the last union, C at index 2. Stepping back gives B at 1 and stepping
    // forward gives C again; one more step runs off the end, returns null and leaves no current
    // union.
    QCOMPARE(root.tsuBorder(false), static_cast<tesselUnion*>(&c));
    QCOMPARE(root.tsuTab(false), static_cast<tesselUnion*>(&b));
    QCOMPARE(root.tsuTab(true), static_cast<tesselUnion*>(&c));
    QCOMPARE(root.tsuTab(true), nullptr);
    QCOMPARE(root.tsuCurrent(), nullptr);
    QCOMPARE(root.tsuFind(&b), 1);
    QCOMPARE(root.tsuSelect(5), nullptr);

    // tsuRemove takes no argument and acts on the cursor, so a select has to come first.
    root.tsuSelect(1);
    QVERIFY(root.tsuRemove());

    // Removal takes B out of the list and nothing more: the list shrinks from 3 to 2 and C moves
    // up to index 1, but tsCount() stays 3 and B still names root as its parent.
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
    // sendEvent delivers at once and does not take ownership, so the same stack event can be sent
    // several times. The pointer surviving this send shows that w1 lost its forwarder when w2 got
    // one.
    QCoreApplication::sendEvent(&w1, &out);
    QCOMPARE(g_pFocusAttrs, root.groupSharedAttrs());
    QCoreApplication::sendEvent(&w2, &out);
    QCOMPARE(g_pFocusAttrs, nullptr);

    root.setGroupFilter(nullptr);
    g_pFocusAttrs = root.groupSharedAttrs();
    QCoreApplication::sendEvent(&w2, &out);
    QCOMPARE(g_pFocusAttrs, root.groupSharedAttrs());
    QCOMPARE(root.groupFilter(), nullptr);
    // The pointer is global and was set by hand, so it is put back for the cases that follow.
    g_pFocusAttrs = nullptr;
}

void tst_tesselContainer::paletteFilterSwallowsOnlyPaletteChange()
{
    QVERIFY(g_paletteFilter);
    QObject target;
    QEvent paletteChange(QEvent::ApplicationPaletteChange);
    QEvent paint(QEvent::Paint);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);

    // A filter that returns true stops the event. Calling it directly shows the decision itself,
    // without the target's own handling mixed in.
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
    // Root is made the owner, yet the test deletes A itself. The control has to take itself out of
    // the list, the counters and the owned list.
    root.addTSU(a, true);
    root.addTSU(&b, false);

    delete a;

    QCOMPARE(root.tsuCount(), 1);
    QCOMPARE(root.tsCount(), 1);
    QCOMPARE(root.tsVisibleCount(), 1);
    // (5,5) lay inside A and now hits nothing; (5,25) lies inside B, which covers y 20 to 29.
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
    // A QPointer turns null when its object is destroyed, which makes the deletion by the owner
    // visible without touching freed memory.
    QPointer<RecordingControl> owned = new RecordingControl(log, QStringLiteral("O"), 0, 0, 5, 5);
    RecordingControl kept(log, QStringLiteral("K"), 0, 0, 5, 5);
    inner->addTSU(owned, true);
    inner->addTSU(&kept, false);

    // This runs in both directions: downwards inner deletes what it owns and releases what it does
    // not, upwards it leaves root, which owns it and would otherwise delete it again.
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
    // Simulates that this tree has the focus. The record goes away with root, so both the global
    // pointer and the surviving control have to let go of it.
    g_pFocusAttrs = root->groupSharedAttrs();

    delete root;

    QCOMPARE(g_pFocusAttrs, nullptr);
    QCOMPARE(kept.groupSharedAttrs(), nullptr);
}

void tst_tesselContainer::replacedOwnedUnionIsDeletedOnce()
{
    RecordingLog log;
    // Declared outside the block so that it can still be read after both panels are gone.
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

namespace {

// A union whose destructor runs host code.
template<class Base>
class Hooked : public Base
{
public:
    using Base::Base;
    std::function<void()> onDestroy;

    ~Hooked() override
    {
        if (onDestroy)
            onDestroy();
    }
};

} // namespace

void tst_tesselContainer::ownedUnionsDestructorActsOnLaterOnes_data()
{
    QTest::addColumn<bool>("containers");
    QTest::addColumn<bool>("handOver");
    QTest::newRow("deletes the controls") << false << false;
    QTest::newRow("deletes the nested containers") << true << false;
    QTest::newRow("hands the controls to another owner") << false << true;
    QTest::newRow("hands the nested containers to another owner") << true << true;
}

// A container deletes each union it owns once, also when deleting one of them deletes others it
// owns or gives them another owner (the sanitizer build sees a second delete or a use after it).
void tst_tesselContainer::ownedUnionsDestructorActsOnLaterOnes()
{
    QFETCH(bool, containers);
    QFETCH(bool, handOver);
    RecordingLog log;
    int gone = 0;
    {
        RecordingPanel heir(log, QStringLiteral("heir"));
        QList<tesselUnion*> later;
        {
            // Given a panel owning a control, then three unions, and a row it does not own.
            RecordingPanel root(log);
            auto* first = new Hooked<RecordingControl>(log, QStringLiteral("F"), 0, 0, 5, 5);
            root.addTSU(first, true);
            for (int i = 0; i < 3; ++i) {
                const QString name = QStringLiteral("L%1").arg(i);
                auto count = [&gone] { ++gone; };
                if (containers) {
                    auto* c = new Hooked<RecordingContainer>(log, name, &root, &root);
                    c->onDestroy = count;
                    later.append(c);
                } else {
                    auto* t = new Hooked<RecordingControl>(log, name, 0, 10 * i, 5, 5);
                    t->onDestroy = count;
                    later.append(t);
                }
                root.addTSU(later.last(), true);
            }
            RecordingControl kept(log, QStringLiteral("K"), 0, 40, 5, 5);
            root.addTSU(&kept, false);
            // When the first one's destructor deletes the others, or hands them over.
            first->onDestroy = [&] {
                for (tesselUnion* u : qAsConst(later)) {
                    if (handOver)
                        heir.addTSU(u, true);
                    else
                        delete u;
                }
            };
        }
        // Then each went once, or lives on with its new owner, which deletes it in turn.
        QCOMPARE(gone, handOver ? 0 : 3);
        QCOMPARE(heir.tsuCount(), handOver ? 3 : 0);
    }
    QCOMPARE(gone, 3);
}

void tst_tesselContainer::containerBeingDestroyedTakesNoUnions_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("added as owned") << 0;
    QTest::newRow("given it as parent") << 1;
    QTest::newRow("nested container made with it as parent") << 2;
}

// A union that an owned union's destructor gives to the container being destroyed stays out of
// it, and so never names a container that is gone.
void tst_tesselContainer::containerBeingDestroyedTakesNoUnions()
{
    QFETCH(int, way);
    RecordingLog log;
    std::unique_ptr<tesselUnion> late;
    {
        RecordingPanel root(log);
        auto* first = new Hooked<RecordingControl>(log, QStringLiteral("F"), 0, 0, 5, 5);
        root.addTSU(first, true);
        first->onDestroy = [&] {
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression(QStringLiteral("being destroyed")));
            if (way == 2) {
                late = std::make_unique<RecordingContainer>(log, QStringLiteral("N"), &root, &root);
                return;
            }
            late = std::make_unique<RecordingControl>(log, QStringLiteral("L"), 0, 10, 5, 5);
            if (way == 0)
                root.addTSU(late.get(), true);
            else
                late->setParentContainer(&root);
        };
    }
    QVERIFY(late);
    QCOMPARE(late->parentContainer(), nullptr);
    // A nested container made so is a root of its own.
    QCOMPARE(late->groupSharedAttrs() ? late->groupSharedAttrs()->rootContainer : nullptr,
        way == 2 ? static_cast<tesselContainer*>(late.get()) : nullptr);
    late.reset();
}

namespace {

// A union that is neither a control nor a container, as a host may add (a spacer, say).
class PlainUnion : public tesselUnion
{
public:
    explicit PlainUnion(int& gone) : m_gone(gone) { }
    ~PlainUnion() override { ++m_gone; }
    void* queryInterface(int) override { return nullptr; }

private:
    int& m_gone;
};

} // namespace

void tst_tesselContainer::plainUnionAddedTwiceAsOwnedIsDeletedOnce()
{
    int gone = 0;
    {
        RecordingLog log;
        RecordingPanel root(log);
        auto* plain = new PlainUnion(gone);
        root.addTSU(plain, true);
        root.addTSU(plain, true);
        QCOMPARE(root.tsuCount(), 1);
    }
    QCOMPARE(gone, 1);
}

void tst_tesselContainer::copyingIsForbidden()
{
    // These objects refer to each other by address: a container lists its unions and a union names
    // its parent. A copy would carry such pointers without the other side knowing about it.
    QVERIFY(!std::is_copy_constructible_v<tesselContainer>);
    QVERIFY(!std::is_copy_assignable_v<tesselContainer>);
    QVERIFY(!std::is_copy_constructible_v<tesselUnion>);
    QVERIFY(!std::is_copy_constructible_v<tessel>);
    QVERIFY(!std::is_copy_constructible_v<tse>);
    QVERIFY(!std::is_copy_constructible_v<ts_group_shared_attrs>);
}

void tst_tesselContainer::unionBelongsToOneContainer_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("added twice to the same container") << "twice";
    QTest::newRow("added to a second container") << "second";
    QTest::newRow("replacing a union of a second container") << "replace";
    QTest::newRow("given a second container as parent") << "parent";
}

void tst_tesselContainer::unionBelongsToOneContainer()
{
    QFETCH(QString, how);

    // Given a visible control listed in the first container.
    RecordingLog log;
    RecordingPanel first(log);
    RecordingPanel second(log, QStringLiteral("second"));
    RecordingControl other(log, QStringLiteral("O"), 0, 40, 50, 30);
    second.addTSU(&other, false);
    // Added with false below, so no panel owns it and the test can delete it itself.
    auto* t = new RecordingControl(log, QStringLiteral("T"), 0, 0, 50, 30);
    t->showControl();
    first.addTSU(t, false);

    // When it is added again, moved, or given another parent.
    if (how == QLatin1String("twice"))
        first.addTSU(t, false);
    else if (how == QLatin1String("second"))
        second.addTSU(t, false);
    else if (how == QLatin1String("replace"))
        QVERIFY(second.replaceTSU(&other, t));
    else
        t->setParentContainer(&second);

    // Then exactly one list holds it, the counters agree, and deleting it leaves no container
    // naming it (painting walks every list).
    const bool stays = how == QLatin1String("twice");
    QCOMPARE(first.tsuCount(), stays ? 1 : 0);
    QCOMPARE(first.tsCount(), stays ? 1 : 0);
    // The second panel starts with one union, other. Adding T makes 2, replacing other by T keeps
    // 1, and in the "twice" case it is untouched. Setting the parent takes T out of the first list
    // without entering it in the second, so there the 1 is still other.
    const int inSecond = how == QLatin1String("second") ? 2 : 1;
    QCOMPARE(second.tsuCount(), how == QLatin1String("parent") ? 1 : inSecond);
    QCOMPARE(t->parentContainer(), stays ? &first : &second);
    delete t;
    QPaintEvent paint(QRect(0, 0, 400, 300));
    // The qualified name calls this class's paintEvent directly, without virtual dispatch. A list
    // still naming the deleted control would be walked here.
    first.RecordingContainer::paintEvent(&paint);
    second.RecordingContainer::paintEvent(&paint);
    QCOMPARE(first.tsuCount(), 0);
    // After a replacement other is no longer listed, so deleting T empties the second panel; in
    // the remaining cases other is still there.
    QCOMPARE(second.tsuCount(), how == QLatin1String("replace") ? 0 : 1);
}

void tst_tesselContainer::containerGoingClearsItsStrays_data()
{
    QTest::addColumn<bool>("nested");
    QTest::newRow("nested container made with the root as parent, never added") << true;
    QTest::newRow("control taken out with tsuRemove") << false;
}

void tst_tesselContainer::containerGoingClearsItsStrays()
{
    QFETCH(bool, nested);

    // Given a union whose parent is the root but which is not in its list.
    RecordingLog log;
    auto* root = new RecordingPanel(log);
    // The test owns the stray, so it can outlive the root in both rows.
    std::unique_ptr<tesselUnion> stray;
    if (nested) {
        stray = std::make_unique<RecordingContainer>(log, QStringLiteral("N"), root, root);
    } else {
        auto t = std::make_unique<RecordingControl>(log, QStringLiteral("T"), 0, 0, 50, 30);
        root->addTSU(t.get(), false);
        // tsuRemove acts on the cursor and leaves the parent set, which is what turns the control
        // into a stray.
        root->tsuSelect(0);
        QVERIFY(root->tsuRemove());
        stray = std::move(t);
    }
    QCOMPARE(stray->parentContainer(), root);

    // When the root goes first.
    delete root;

    // Then the stray names neither it nor its record, and outlives it safely.
    QCOMPARE(stray->parentContainer(), nullptr);
    QCOMPARE(stray->groupSharedAttrs(), nullptr);
    stray.reset();
}

void tst_tesselContainer::nestingIsBounded_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("added");
    // The root counts as one level, so 256 means root plus a chain of 255. The two rows sit on
    // either side of the bound.
    QTest::newRow("256 deep") << 256 << true;
    QTest::newRow("257 deep") << 257 << false;
}

void tst_tesselContainer::nestingIsBounded()
{
    QFETCH(int, depth);
    QFETCH(bool, added);

    // Given a chain of depth - 1 containers below a detached top, and a root.
    RecordingLog log;
    RecordingPanel root(log);
    std::vector<std::unique_ptr<RecordingContainer>> chain;
    chain.push_back(std::make_unique<RecordingContainer>(log, QStringLiteral("c"), nullptr, &root));
    // Starts at 2 because the top already exists: for depth 256 it runs from 2 to 255, adding 254
    // containers to make 255.
    for (int i = 2; i < depth; ++i) {
        chain.push_back(
            std::make_unique<RecordingContainer>(log, QStringLiteral("c"), nullptr, &root));
        // Hangs the new container below the previous one. For depth 257 the detached chain is
        // itself 256 long, still within the bound, so the refusal comes at the join with root and
        // not in this loop.
        chain[chain.size() - 2]->addTSU(chain.back().get(), false);
    }
    if (!added)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nest at most 256")));

    // When the chain joins the root, the tree would be depth deep.
    root.addTSU(chain.front().get(), false);

    // Then it joins only within the bound; a container never joins one inside itself.
    QCOMPARE(root.tsuCount(), added ? 1 : 0);
    // Has to be announced before the call that warns, and the test also fails if the warning never
    // comes. Adding the top to the bottom would close a ring, and any walk up or down the tree
    // would then never end.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("added to itself")));
    chain.back()->addTSU(chain.front().get(), false);
    QCOMPARE(chain.back()->tsuCount(), 0);
    // Releases the deepest container first, so each goes while the one above it still exists. The
    // vector's own destructor promises no such order.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        it->reset();
}

void tst_tesselContainer::countersHoldLargeContainers()
{
    // More controls than 16 bits count.
    RecordingLog log;
    RecordingPanel root(log);
    // Declared after root, so the controls go first and each leaves a panel that still exists.
    std::vector<std::unique_ptr<RecordingControl>> rows;
    for (int i = 0; i < 70000; ++i) {
        rows.push_back(std::make_unique<RecordingControl>(log, QString(), 0, 0, 5, 5));
        root.addTSU(rows.back().get(), false);
    }
    // A 16-bit counter would have wrapped and reported 70000 - 65536 = 4464.
    QCOMPARE(root.tsCount(), 70000);
}

QTEST_MAIN(tst_tesselContainer)
#include "tst_tesselcontainer.moc"
