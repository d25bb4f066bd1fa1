// SPDX-License-Identifier: BSD-3-Clause
// The focus-state record under a hostile host: every hook of an activation step, of a key in the
// live widget and of a focus change, answered by deleting rows, sections or the panel, by
// activating another field or by changing the active control. The library must survive, leave
// the record naming only live objects, tell the host nothing out of order, and take the next Tab.
#include "core/focusstate.h"
#include "core/statics.h"
#include "recordinghost.h"

#include <customnumedit.h>
#include <tse.h>

#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>

#include <functional>

namespace {

// What the test does to set off a step. The first four move the activation to another field; the
// others act on the field that is already active.
enum class Action {
    Click,
    Tab,
    Activate,
    ActivateElsewhere,
    Return,
    Escape,
    DigitStep,
    FocusOut,
    Disable,
    Hide
};
// What the armed hook does. Previous means row A and target means row B whatever the action is,
// while own means the row whose hook is running.
enum class Reaction {
    DeletePrevious,
    DeleteTarget,
    DeleteOwn,
    DeleteSection,
    ActivateOther,
    DisableActive,
    HideActive,
    ChangeTexts
};

// Called by every hook of the hostile rows and containers, after the hook is logged.
using Hook = std::function<void(const QString& hook, tessel* row)>;

// A row whose callbacks log through the base class first and call the hook as their very last act.
// The hook may delete this row, so no member may be touched after it returns.
class HostileRow : public RecordingControl
{
    Q_OBJECT
public:
    HostileRow(RecordingLog& log, const QString& name, int y, const Hook& hook)
        : RecordingControl(log, name, 0, y, 100, 30), m_hook(hook)
    { }

    void tseActivated(tse* e, tesselContainer::te_ActivationType type) override
    {
        RecordingControl::tseActivated(e, type);
        m_hook(QStringLiteral("tseActivated"), this);
    }
    void ctlEvtEscapePressed(QLineEdit* edit) override
    {
        RecordingControl::ctlEvtEscapePressed(edit);
        m_hook(QStringLiteral("ctlEvtEscapePressed"), this);
    }
    void formatValue(QString& text, double value) override
    {
        RecordingControl::formatValue(text, value);
        m_hook(QStringLiteral("formatValue"), this);
    }

public Q_SLOTS:
    void ctlEvtInt(int value) override
    {
        RecordingControl::ctlEvtInt(value);
        // The value is part of the name, so a test can arm the notice -1 apart from -2.
        m_hook(QStringLiteral("ctlEvtInt(%1)").arg(value), this);
    }
    void ctlEvtReturnPressed() override
    {
        RecordingControl::ctlEvtReturnPressed();
        m_hook(QStringLiteral("ctlEvtReturnPressed"), this);
    }

private:
    // A reference to the function in Hostility, not a copy. A test can exchange the function after
    // the rows are built, and it stays alive while it runs even if it deletes this row.
    const Hook& m_hook;
};

// Adds the hook to the panel and to the nested section alike. The constructor takes the hook first
// and forwards the remaining arguments to the base; as in the rows, the hook is called last.
template<typename Base>
class Hostile : public Base
{
public:
    template<typename... Args>
    Hostile(const Hook& hook, Args&&... args) : Base(std::forward<Args>(args)...), m_hook(hook)
    { }

    void activationChanged(
        tessel* ts, tse* element, tesselContainer::te_ActivationType type) override
    {
        Base::activationChanged(ts, element, type);
        // Deactivation gets a name of its own, with the 4 that the log shows for it, so that
        // leaving a field and entering one can be armed separately.
        m_hook(type == tesselContainer::atDeactivation ? QStringLiteral("activationChanged(4)")
                                                       : QStringLiteral("activationChanged"),
            ts);
    }
    void ensureVisible(int x, int y, int xm, int ym) override
    {
        Base::ensureVisible(x, y, xm, ym);
        // No row belongs to this hook, so it passes null. DeleteOwn then deletes a null pointer,
        // which does nothing, and the step simply goes on.
        m_hook(QStringLiteral("ensureVisible"), nullptr);
    }

private:
    const Hook& m_hook;
};

using HostilePanel = Hostile<RecordingPanel>;
using HostileSection = Hostile<RecordingContainer>;

const char changedText[] = "changed";
const char numberText[] = " 12.5";

// Section S in the root holds the rows A and B; the root also holds the row C and the numeric
// row D. A, B and C hold a field of one kind, a text field unless told. The hook named by armed
// answers once with the reaction.
struct Hostility
{
    // Members are initialised in the order they are declared, and the later ones use the earlier:
    // the rows need kind, log, hook and their container. Keep that order.
    const tse::tsetype kind;
    RecordingLog log;
    Hook hook = [this](const QString& name, tessel* row) { onHook(name, row); };
    // The panel and the rows are held in QPointers, which turn null when a hook deletes the
    // object. The checks rely on this to tell which rows are left.
    QPointer<HostilePanel> root = new HostilePanel(hook, log);
    HostileSection* section = new HostileSection(hook, log, QStringLiteral("S"), root, root);
    QPointer<HostileRow> a = addRow(*section, "A", 0, kind);
    QPointer<HostileRow> b = addRow(*section, "B", 40, kind);
    QPointer<HostileRow> c = addRow(*root, "C", 100, kind);
    // Numeric whatever kind the other rows have, because the digit step needs a number to change.
    QPointer<HostileRow> d = addRow(*root, "D", 140, tse::tsNumEditFloat);
    bool sectionAlive = true;
    // Tells checkRecord() which frame rule applies. It does not switch reuse on; the test must
    // also call setWidgetReuse() with the same value.
    bool reuse = false;

    QString armed;
    Reaction reaction = Reaction::DeletePrevious;
    bool fired = false;

    explicit Hostility(tse::tsetype rowKind = tse::tsTextEdit) : kind(rowKind)
    {
        root->addTSU(section, true);
        root->nested.append(section);
        d->tseSelect(0)->updateText(numberText);
    }
    ~Hostility()
    {
        // The global pointer is cleared after the panel is gone, so the next case does not start
        // with a record left over from this one.
        delete root;
        g_pFocusAttrs = nullptr;
    }
    Q_DISABLE_COPY(Hostility)

    HostileRow* addRow(tesselContainer& into, const char* name, int y, tse::tsetype kind)
    {
        auto* row = new HostileRow(log, QString::fromLatin1(name), y, hook);
        row->add(kind, 0, 0, 100, 30);
        row->showControl();
        into.addTSU(row, true);
        return row;
    }

    // Reacts once, to the first call of the armed hook. The flag is set before the reaction
    // because the reaction can itself run hooks of the same name: activating C inside
    // ctlEvtInt(-1) may cause another ctlEvtInt(-1), which must not react again.
    void onHook(const QString& name, tessel* row)
    {
        if (fired || name != armed)
            return;
        fired = true;
        // Marks the place in the log before reacting, so afterReaction() also sees what the
        // reaction itself causes.
        log.add(QStringLiteral("react"));
        // Read before the reaction, at the point the step has reached. It may be null between two
        // fields; the reactions that need an active row then do nothing, yet still count as fired.
        tessel* active = root ? root->tsGroupActive() : nullptr;
        switch (reaction) {
        case Reaction::DeletePrevious:
            delete a;
            break;
        case Reaction::DeleteTarget:
            delete b;
            break;
        case Reaction::DeleteOwn:
            delete row;
            break;
        case Reaction::DeleteSection:
            // Taken off the panel's list before it is deleted, so the list never holds a dead
            // pointer.
            root->nested.removeAll(section);
            delete section;
            sectionAlive = false;
            break;
        case Reaction::ActivateOther:
            // Starts a second activation inside the one still running. C lies outside the section,
            // so the new target is in another container than A and B.
            root->activateTse(c->tseSelect(0), tesselContainer::atHost);
            break;
        case Reaction::DisableActive:
            if (active)
                active->setEnabled(false);
            break;
        case Reaction::HideActive:
            if (active)
                active->setVisible(false);
            break;
        case Reaction::ChangeTexts:
            if (tse* e = active ? active->activeTSE() : nullptr)
                e->updateText(changedText);
            break;
        }
    }

    // The record names live objects only, and at most one frame exists.
    void checkRecord() const
    {
        const ts_group_shared_attrs* r = root->groupSharedAttrs();
        QVERIFY(r);
        // Deleted rows are null in this list. The pointers are compared, not followed, so a record
        // that still names a deleted row fails here without being dereferenced.
        const QList<tessel*> rows {a, b, c, d};
        if (r->activeTessel)
            QVERIFY(rows.contains(r->activeTessel));
        // Asked only after the row is known to be live, since the row is what is searched for the
        // element.
        if (r->activeTse)
            QVERIFY(FocusState::controlHolds(r->activeTessel, r->activeTse));
        if (r->activeWidget) {
            // A live widget must sit directly in the recorded frame, not in one left from an
            // earlier field.
            QVERIFY(r->activeFrame);
            QCOMPARE(r->activeWidget->parentWidget(), r->activeFrame);
        }
        if (!reuse) {
            // Without reuse a dropped frame must be gone, so the frames themselves are counted.
            // With reuse they stay for later, and just the visible ones count.
            QVERIFY(liveFrames(*root) <= 1);
            return;
        }
        // Kept frames stay, hidden once the step that dropped them is over.
        QCoreApplication::processEvents();
        int shown = 0;
        for (const QFrame* f : root->findChildren<QFrame*>(QStringLiteral("tse-QFrame")))
            shown += f->isVisible();
        QVERIFY(shown <= 1);
    }

    // The log after the reaction.
    QStringList afterReaction() const
    {
        // Empty when no reaction took place; otherwise the lines that follow the mark, without the
        // mark.
        const int at = int(log.lines.indexOf(QStringLiteral("react")));
        return at < 0 ? QStringList() : log.lines.mid(at + 1);
    }
};

// Sends the key to the widget in the record rather than to the one with the focus. A failed
// QVERIFY leaves just this helper, and the caller goes on.
void keyIntoLiveWidget(Hostility& h, int key)
{
    QWidget* w = h.root->groupSharedAttrs()->activeWidget;
    QVERIFY(w);
    QTest::keyClick(w, Qt::Key(key));
}

} // namespace

class tst_focusState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each data row, also after one that stopped early, so a failure does not leak its
    // record into the next.
    void cleanup() { g_pFocusAttrs = nullptr; }
    void hooksMayDoAnything_data();
    void hooksMayDoAnything();
    void nestedActivationIsHeardInOrder_data();
    void nestedActivationIsHeardInOrder();
    void forbiddenDeletionsAreSurvivedWithOneWarning_data();
    void forbiddenDeletionsAreSurvivedWithOneWarning();
    void navigationKeys_data();
    void navigationKeys();
    void panelDeletedFromAClick_data();
    void panelDeletedFromAClick();
};

// Builds the cases as a product. A move has 5 hooks, Tab has 6, each with 8 reactions, 3 kinds and
// 2 reuse settings: 3 x 240 + 288 = 1008 cases. The 9 key and focus entries add 9 x 8 x 2 = 144,
// which makes 1152.
void tst_focusState::hooksMayDoAnything_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("hook");
    QTest::addColumn<Reaction>("reaction");
    QTest::addColumn<bool>("reuse");
    QTest::addColumn<int>("kind");

    // A section asked to activate a row of the root outlives neither its own deletion nor that
    // of the row's container.
    const QList<std::pair<const char*, Action>> moves {{"click", Action::Click},
        {"tab", Action::Tab}, {"activateTse", Action::Activate},
        {"activateTse of a row outside the section", Action::ActivateElsewhere}};
    const QList<std::pair<const char*, Reaction>> reactions {
        {"delete previous row", Reaction::DeletePrevious},
        {"delete target row", Reaction::DeleteTarget}, {"delete own row", Reaction::DeleteOwn},
        {"delete section", Reaction::DeleteSection},
        {"activate another field", Reaction::ActivateOther},
        {"disable active", Reaction::DisableActive}, {"hide active", Reaction::HideActive},
        {"change texts", Reaction::ChangeTexts}};
    for (const auto& [moveName, move] : moves) {
        QStringList hooks {QStringLiteral("ctlEvtInt(-1)"), QStringLiteral("activationChanged(4)"),
            QStringLiteral("ctlEvtInt(-2)"), QStringLiteral("activationChanged"),
            QStringLiteral("tseActivated")};
        // Armed for Tab alone, because the test fails when the armed hook does not run. A hook
        // belongs in this list only if the move really calls it.
        if (move == Action::Tab)
            hooks << QStringLiteral("ensureVisible");
        // The moves also between fields of the kinds whose widgets are not edits.
        const QList<std::pair<const char*, int>> kinds {
            {"", tse::tsTextEdit}, {", choices", tse::tsEnum}, {", check boxes", tse::tsCheckBox}};
        for (const QString& hook : qAsConst(hooks)) {
            for (const auto& [reactionName, reaction] : reactions) {
                for (const auto& [kindName, kind] : kinds) {
                    for (const bool reuse : {false, true}) {
                        QTest::addRow("%s, %s: %s%s%s", moveName, qPrintable(hook), reactionName,
                            kindName, reuse ? ", editors reused" : "")
                            << move << hook << reaction << reuse << kind;
                    }
                }
            }
        }
    }
    // Each entry pairs an action with a hook it must reach. These cases use text fields; the digit
    // step works on D, which is numeric in any case.
    const QList<std::tuple<const char*, Action, const char*>> keys {
        {"Return", Action::Return, "ctlEvtReturnPressed"},
        {"Escape", Action::Escape, "ctlEvtEscapePressed"},
        {"digit step", Action::DigitStep, "formatValue"},
        {"focus out", Action::FocusOut, "activationChanged(4)"},
        {"focus out", Action::FocusOut, "ctlEvtInt(-1)"},
        {"active row disabled", Action::Disable, "ctlEvtInt(-1)"},
        {"active row disabled", Action::Disable, "activationChanged(4)"},
        {"active row hidden", Action::Hide, "ctlEvtInt(-1)"},
        {"active row hidden", Action::Hide, "activationChanged(4)"}};
    for (const auto& [keyName, action, hook] : keys) {
        for (const auto& [reactionName, reaction] : reactions) {
            for (const bool reuse : {false, true}) {
                QTest::addRow(
                    "%s, %s: %s%s", keyName, hook, reactionName, reuse ? ", editors reused" : "")
                    << action << QString::fromLatin1(hook) << reaction << reuse
                    << int(tse::tsTextEdit);
            }
        }
    }
}

// Brings one field to life, arms one hook, runs the action and then inspects what is left. The
// panel itself survives every reaction used here, so the checks can go through it.
void tst_focusState::hooksMayDoAnything()
{
    QFETCH(Action, action);
    QFETCH(QString, hook);
    QFETCH(Reaction, reaction);
    QFETCH(bool, reuse);
    QFETCH(int, kind);

    // Given A active (or D in digit mode for the digit step), and the hook armed.
    Hostility h {tse::tsetype(kind)};
    h.reuse = reuse;
    // Set before the first activation, so that the starting field's editor already follows the
    // chosen mode.
    h.root->setWidgetReuse(reuse);
    h.root->show();
    // Focus changes need an active window, so the test waits for it before activating anything.
    QVERIFY(QTest::qWaitForWindowActive(h.root));
    const bool digits = action == Action::DigitStep;
    tse* start = digits ? h.d->tseSelect(0) : h.a->tseSelect(0);
    QVERIFY(h.root->activateTse(start, tesselContainer::atMouse));
    if (digits) {
        start->setInputMode(tse::imDigit);
        // In " 12.5" position 2 lies between the 1 and the 2, so the Up key has a digit to step
        // and the value is formatted anew.
        h.root->groupSharedAttrs()->activeNumEdit->setCursorPosition(2);
    }
    // Armed after the start field is active. Activating that field runs the same hooks and would
    // otherwise use up the single reaction before the action begins.
    h.armed = hook;
    h.reaction = reaction;
    h.log.clear();

    // When the action runs the hook.
    switch (action) {
    case Action::Click:
        // B spans 0 to 100 across and 40 to 70 down in the section, so the point (50, 55) is its
        // centre.
        h.section->activateTseAtPos(50, 55, tesselContainer::atMouse);
        break;
    case Action::Tab:
        h.root->tab(Qt::Key_Tab);
        break;
    case Action::Activate:
        h.section->activateTse(h.b->tseSelect(0), tesselContainer::atHost);
        break;
    case Action::ActivateElsewhere:
        // The section is asked for D, which lies in the root, so the step starts in one container
        // and ends in another.
        h.section->activateTse(h.d->tseSelect(0), tesselContainer::atHost);
        break;
    case Action::Return:
        keyIntoLiveWidget(h, Qt::Key_Return);
        break;
    case Action::Escape:
        keyIntoLiveWidget(h, Qt::Key_Escape);
        break;
    case Action::DigitStep:
        keyIntoLiveWidget(h, Qt::Key_Up);
        break;
    case Action::FocusOut:
        // Takes the activation away without a new target, so just the leaving half of a step runs.
        tesselContainer::removeFocus();
        break;
    case Action::Disable:
        h.a->setEnabled(false);
        break;
    case Action::Hide:
        h.a->setVisible(false);
        break;
    }
    // Without this check, a case whose hook is never called would pass without having tested
    // anything.
    QVERIFY2(h.fired, "the hook did not run");

    // Then the record names only live objects, and a target given up is heard of no more.
    QVERIFY(h.root);
    h.checkRecord();
    // A failed check inside checkRecord() returns from that function alone, so the failure has to
    // be asked for here to stop the test.
    if (QTest::currentTestFailed())
        return;
    // ActivateElsewhere is left out because it heads for D, while DeleteTarget deletes B.
    const bool moves
        = action == Action::Click || action == Action::Tab || action == Action::Activate;
    // DeleteOwn gives up the target only when the hook was one of B's, which shows in B being
    // gone. In a hook of A's teardown it deletes A, and the move to B may still succeed.
    if (moves
        && (reaction == Reaction::DeleteTarget || (reaction == Reaction::DeleteOwn && !h.b))) {
        QVERIFY(!h.b);
        QCOMPARE(h.root->tsGroupActive(), nullptr);
        // Log lines open their arguments with the row's name, as in tseActivated(B,B.0,1), so "(B"
        // finds whatever B was told after its deletion.
        for (const QString& line : h.afterReaction())
            QVERIFY2(!line.contains(QLatin1String("(B")), qPrintable(line));
    }
    // The inner activation wins: C stays active, and once C has heard tseActivated the interrupted
    // outer step may not send any further notice of activation or value.
    if (reaction == Reaction::ActivateOther) {
        QCOMPARE(where(h.log, *h.root), QStringLiteral("C.0"));
        const QStringList after = h.afterReaction();
        const int activated = int(after.indexOf(QStringLiteral("tseActivated(C,C.0,0)")));
        QVERIFY2(activated >= 0, qPrintable(after.join(QLatin1Char(' '))));
        for (const QString& line : after.mid(activated + 1)) {
            QVERIFY2(!line.startsWith(QLatin1String("activationChanged"))
                    && !line.startsWith(QLatin1String("tseActivated"))
                    && !line.startsWith(QLatin1String("ctlEvtInt")),
                qPrintable(line));
        }
    }

    // And the next Tab works.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    h.root->tab(Qt::Key_Tab);
    h.checkRecord();
    QVERIFY(where(h.log, *h.root) != QLatin1String("-"));
}

// The last number in a line is the activation type: 4 for leaving, 0 for C, which is activated by
// the host, and 1 for B, which is clicked. ctlEvtInt carries -1 on leaving and -2 on entering.
void tst_focusState::nestedActivationIsHeardInOrder_data()
{
    QTest::addColumn<QString>("hook");
    QTest::addColumn<QStringList>("expected");

    const QStringList teardown {
        QStringLiteral("ctlEvtInt(A,-1)"), QStringLiteral("activationChanged(A,A.0,4)")};
    const QStringList toC {QStringLiteral("ctlEvtInt(C,-2)"),
        QStringLiteral("activationChanged(C,C.0,0)"), QStringLiteral("tseActivated(C,C.0,0)")};
    // A's teardown is finished before C is entered, even when C was requested in its first half:
    // activationChanged(A,A.0,4) still comes, once, ahead of C's lines. B was never entered and is
    // not mentioned.
    QTest::newRow("in ctlEvtInt(-1)") << QStringLiteral("ctlEvtInt(-1)") << teardown + toC;
    QTest::newRow("in activationChanged(4)")
        << QStringLiteral("activationChanged(4)") << teardown + toC;
    // Here B has been entered completely when the hook runs, so B gets a full teardown of its own
    // before C's turn.
    QTest::newRow("in tseActivated of B") << QStringLiteral("tseActivated")
                                          << teardown
            + QStringList {QStringLiteral("ctlEvtInt(B,-2)"),
                QStringLiteral("activationChanged(B,B.0,1)"),
                QStringLiteral("tseActivated(B,B.0,1)"), QStringLiteral("ctlEvtInt(B,-1)"),
                QStringLiteral("activationChanged(B,B.0,4)")}
            + toC;
}

// Compares the whole sequence, so a missing, repeated or misplaced notice fails, where the larger
// test looks just at what follows C's activation.
void tst_focusState::nestedActivationIsHeardInOrder()
{
    QFETCH(QString, hook);
    QFETCH(QStringList, expected);

    // Given A active, and a hook of the move to B that activates C.
    Hostility h;
    QVERIFY(h.root->activateTse(h.a->tseSelect(0), tesselContainer::atMouse));
    h.armed = hook;
    h.reaction = Reaction::ActivateOther;
    h.log.clear();

    // When B is clicked.
    h.section->activateTseAtPos(50, 55, tesselContainer::atMouse);

    // Then each step is heard once, in order, and C ends active.
    const QStringList heard = h.log.filtered({QStringLiteral("ctlEvtInt"),
        QStringLiteral("activationChanged"), QStringLiteral("tseActivated")});
    QCOMPARE(heard, expected);
    QCOMPARE(where(h.log, *h.root), QStringLiteral("C.0"));
    QCOMPARE(liveFrames(*h.root), 1);
}

void tst_focusState::forbiddenDeletionsAreSurvivedWithOneWarning_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<QString>("hook");

    QTest::newRow("widget in Escape") << int(Qt::Key_Escape) << false << "ctlEvtEscapePressed";
    QTest::newRow("frame in Escape") << int(Qt::Key_Escape) << true << "ctlEvtEscapePressed";
    QTest::newRow("widget in Return") << int(Qt::Key_Return) << false << "ctlEvtReturnPressed";
}

// Deletes the live edit, or the frame around it, from inside the edit's own key handling. The row
// stays, so the activation must recover and not merely end.
void tst_focusState::forbiddenDeletionsAreSurvivedWithOneWarning()
{
    QFETCH(int, key);
    QFETCH(bool, frame);
    QFETCH(QString, hook);

    // Given A active with its live edit, and a host that deletes the edit or the frame.
    Hostility h;
    h.root->show();
    QVERIFY(QTest::qWaitForWindowActive(h.root));
    QVERIFY(h.root->activateTse(h.a->tseSelect(0), tesselContainer::atMouse));
    ts_group_shared_attrs* r = h.root->groupSharedAttrs();
    QPointer<QWidget> live = r->activeWidget;
    // Replaces the function that the rows refer to, so onHook() and its single reaction play no
    // part here. The test on live keeps a later call from deleting again.
    h.hook = [&](const QString& name, tessel*) {
        // Deleting the frame takes the edit with it, because the edit is its child; that is why
        // both variants expect live to be null afterwards.
        if (name == hook && live)
            delete (frame ? static_cast<QWidget*>(r->activeFrame) : live.data());
    };
    // Registered before the key is sent. The test fails if the warning does not come, so the
    // warning is required and not just tolerated.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("the host deleted the active .* in %1").arg(hook)));

    // When the key reaches the edit.
    QTest::keyClick(live, Qt::Key(key));

    // Then the record forgot the widget and the frame, and the next Tab works.
    QVERIFY(!live);
    QCOMPARE(r->activeWidget, nullptr);
    QCOMPARE(r->activeFrame, nullptr);
    // The earlier function captured local variables, which are destroyed before h. An empty one
    // keeps the Tab, and the hooks that may run while the panel is destroyed, from using them.
    h.hook = [](const QString&, tessel*) {};
    h.root->tab(Qt::Key_Tab);
    // Reaching B shows that the place in the tab order outlived the widget: the Tab still started
    // from A.
    QCOMPARE(where(h.log, *h.root), QStringLiteral("B.0"));
    QCOMPARE(liveFrames(*h.root), 1);
}

// The two result columns hold the key to navigate with, outside and inside digit mode, or 0 when
// the key does not navigate. Shift+Tab arrives as Tab with a modifier and is turned into Backtab.
void tst_focusState::navigationKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("navigates");
    QTest::addColumn<int>("inDigitMode");

    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << int(Qt::Key_Tab) << int(Qt::Key_Tab);
    QTest::newRow("Shift+Tab") << int(Qt::Key_Tab) << shift << int(Qt::Key_Backtab)
                               << int(Qt::Key_Backtab);
    QTest::newRow("Shift+Backtab")
        << int(Qt::Key_Backtab) << shift << int(Qt::Key_Backtab) << int(Qt::Key_Backtab);
    QTest::newRow("Down") << int(Qt::Key_Down) << none << int(Qt::Key_Down) << int(Qt::Key_Down);
    // The one row whose columns differ: Shift+Up gives 0 normally and Key_Up in digit mode.
    QTest::newRow("Shift+Up steps only in digit mode")
        << int(Qt::Key_Up) << shift << 0 << int(Qt::Key_Up);
    QTest::newRow("Control+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 0 << 0;
    QTest::newRow("keypad Up") << int(Qt::Key_Up) << int(Qt::KeypadModifier) << 0 << 0;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << 0 << 0;
}

void tst_focusState::navigationKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, navigates);
    QFETCH(int, inDigitMode);

    // The event is built and passed to the function directly, never sent, so no widget or focus is
    // needed.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(FocusState::navigationKey(&event, false), navigates);
    QCOMPARE(FocusState::navigationKey(&event, true), inDigitMode);
}

void tst_focusState::panelDeletedFromAClick_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("check box") << int(tse::tsCheckBox);
    QTest::newRow("tool button") << int(tse::tsToolButton);
    QTest::newRow("radio pair") << int(tse::tsRadioPair);
}

// The widget that handles the click is destroyed by the notice it sends, together with its panel.
// The code that resumes after the notice must not touch either.
void tst_focusState::panelDeletedFromAClick()
{
    QFETCH(int, kind);

    // Given a live button whose host deletes the whole panel when it hears the value.
    RecordingLog log;
    QPointer<RecordingPanel> panel = new RecordingPanel(log);
    RecordingControl* row = addRow(log, *panel, QStringLiteral("A"), 0, kind, 1, false);
    panel->show();
    QVERIFY(QTest::qWaitForWindowActive(panel));
    QVERIFY(panel->activateTse(row->tseSelect(0), tesselContainer::atMouse));
    QWidget* live = panel->groupSharedAttrs()->activeWidget;
    QVERIFY(live);
    // The same callback also hears the negative notices of activation. Without the test for value
    // >= 0, the panel would be deleted while the field is being activated, before the click.
    row->onInt = [&panel](int value) {
        if (value >= 0)
            delete panel;
    };

    // When the user clicks it.
    const QList<QAbstractButton*> buttons = live->findChildren<QAbstractButton*>();
    // For a radio pair the live widget merely contains the buttons, and the second one is clicked.
    // value(1) gives null if there is no second button, which the next check reports. The other
    // kinds are clicked themselves.
    QWidget* target = kind == tse::tsRadioPair ? static_cast<QWidget*>(buttons.value(1)) : live;
    QVERIFY(target);
    // On the indicator: a button without caption takes clicks there only.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));

    // Then the panel is gone and nothing was used after it.
    QVERIFY(!panel);
    // Deleting the panel must also clear the global pointer, or the next focus change would follow
    // it into freed memory.
    QCOMPARE(g_pFocusAttrs, nullptr);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(tst_focusState)
#include "tst_focusstate.moc"
