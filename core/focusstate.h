// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the one owner of the focus-state record and of g_pFocusAttrs. Every change
// of the record's members is one of the named transitions below; the rest of the library reads
// the record and asks for transitions.
#ifndef TESSEL_FOCUSSTATE_H
#define TESSEL_FOCUSSTATE_H

#include <tesselcontainer.h>

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QtGlobal>

class QFrame;
class QKeyEvent;
class QWidget;
class tessel;
class tse;

class FocusState
{
public:
    FocusState() = delete;

    // Registration of the records that exist, so that a step can tell whether the host's hook
    // destroyed the tree it works on.
    static void recordCreated(ts_group_shared_attrs* a);
    static void recordDestroyed(ts_group_shared_attrs* a);
    static bool isLive(const ts_group_shared_attrs* a);
    // Every record that exists, for a change that concerns all trees.
    static QList<ts_group_shared_attrs*> records();
    // The same for containers.
    static void containerCreated(const tesselContainer* c);
    static void containerDestroyed(const tesselContainer* c);
    static bool isLive(const tesselContainer* c);
    // Calls the refusal handler of a's root container, if the tree still exists.
    static void tellRefusal(ts_group_shared_attrs* a, tesselContainer::te_Refusal what,
        tessel* control = nullptr, tse* element = nullptr);

    // Counts the moves of an activation in any tree: a new control and element named, a group
    // selected, entered or left, the navigation reset. A step that calls into the host compares
    // it before and after: a change means that the hook moved the activation itself, and the
    // step gives up what is left of it. (The step's own moves are taken into account at once.)
    static quint64 moves();

    // --- Materialisation: the frame and the live widget of the active element.
    // The frame made for the element about to be activated.
    static void setFrame(ts_group_shared_attrs* a, QFrame* frame);
    // The live widget that the element kind made, stored as the record's widget and in the
    // per-kind member of the element's kind.
    static void setWidget(ts_group_shared_attrs* a, const tse* e, QWidget* widget);
    // Schedules the frame (and the widget inside it) for deletion and clears the frame, widget
    // and per-kind members. Control, element and state stay.
    // With reuse on, the widget and its frame are kept instead, hidden, for the next activation
    // of their kind.
    static void dropWidget(ts_group_shared_attrs* a);

    // --- Reuse of the live widget (tesselContainer::setWidgetReuse).
    static void setReuse(ts_group_shared_attrs* a, bool on);
    static bool reuses(const ts_group_shared_attrs* a);
    // The widget kept for e's kind, taken out of the store with its frame and named as the
    // record's frame and widget for e; the kind gives it to e's control and shows e's value in
    // it. Null when reuse is off, nothing is kept for e's kind on e's panel widget, or the tree
    // has a live widget.
    static QWidget* takeKept(ts_group_shared_attrs* a, const tse* e);
    // What the kind's createWidget returns for a kept widget that postCreateWidget showed: the
    // shown widget, after refocusKept when the widget had kept the focus (focused), and null when
    // the focus hooks ended the activation of e of owner.
    // A reused widget that kept the keyboard focus gets no focus events from the toolkit: the
    // ones a new widget would cause (the old widget's focus-out, the new one's focus-in and its
    // accessibility focus event) are sent to it here.
    static void refocusKept(QWidget* widget);
    static QWidget* reused(
        const QPointer<tessel>& owner, const tse* e, QWidget* kept, bool focused, QWidget* shown);

    // --- Activation.
    // The control and element that a new widget belongs to (state unchanged).
    static void setActive(ts_group_shared_attrs* a, tessel* t, tse* e);
    // The element is no longer active; the control stays named.
    static void clearElement(ts_group_shared_attrs* a);
    // An element with a widget is active: state 2, or 3 for a member of a group.
    static void enterElement(ts_group_shared_attrs* a, tessel* t, bool groupMember);
    // The control is selected as a whole group, without widget and element (state 1).
    static void selectGroup(ts_group_shared_attrs* a, tessel* t);
    // From a member of the group with a widget back to the whole group selected (3 to 1): the
    // member's widget goes, the container repaints the control (tsUpdate, reason 10) and hears
    // groupSelected. False, changing nothing, when owner's tree is not in a group member.
    static bool leaveGroupMember(tessel* owner);
    // Nothing is active (state 0).
    static void reset(ts_group_shared_attrs* a);
    // The active control was disabled or hidden: a control that takes no input keeps no live
    // widget and no selection. Its widget goes with the usual deactivation (ctlEvtInt(-1), then
    // activationChanged(..., 4)), and nothing is active afterwards; the keyboard focus goes to
    // the group filter when that is a shown widget (as in handOverFocus), so that Tab goes on
    // from the panel.
    static void endUnusable(tessel* t);
    // The same, for an activation given up because the host deleted its target in a hook.
    static void abandon(ts_group_shared_attrs* a);
    // After a step gave up half-way because a hook moved an activation: a record left between
    // two states (an element named without widget, a widget without element) ends its
    // activation; a consistent record stays as it is.
    static void settle(ts_group_shared_attrs* a);
    // Settles the record of a step that gives up; true, for the navigation steps that report
    // the key as handled.
    static bool givenUp(ts_group_shared_attrs* a)
    {
        settle(a);
        return true;
    }

    // --- Tear-down of the active widget, which a hook may start again from inside (a hook
    // that activates another field): the inner one goes on where the outer one stands, so that
    // the host hears each notification once and in order.
    class Teardown
    {
    public:
        enum Stage { Started, ToldControl, ToldContainer, Done };
        explicit Teardown(const QWidget* widget);
        ~Teardown();
        Q_DISABLE_COPY(Teardown)
        // The tear-down of the widget that is already running, or this one.
        Teardown& running();
        Stage stage = Started;

    private:
        const QWidget* m_widget;
        Teardown* m_outer;
    };

    // --- Keyboard focus across trees.
    static void takeFocus(ts_group_shared_attrs* a);
    // Clears g_pFocusAttrs when it names a.
    static void loseFocus(const ts_group_shared_attrs* a);
    // Moves the keyboard focus away from the active widget before it is torn down without a
    // successor (a group selected as a whole): to the group filter when that is a shown widget,
    // so that the keys of the selected group reach the tree's event filter, else nowhere. Left
    // on the torn-down widget, the focus would leave only when the widget is deleted, after the
    // group was selected, and take the tree's focus and the selection's decoration with it.
    // The hand-over is silent: the focus stays with the tree, so the focus-out and focus-in it
    // causes are no loss and return of the panel's focus (handingOver() is true meanwhile).
    static void handOverFocus(ts_group_shared_attrs* a);
    static bool handingOver();

    // --- Objects that go away. No hooks: used from destructors and when an object leaves its
    // tree, so that the record never names an object that is gone or outside the tree.
    static void forgetControl(ts_group_shared_attrs* a, const tessel* t);
    static void forgetElement(ts_group_shared_attrs* a, const tse* e);
    static void forgetRecord(ts_group_shared_attrs* a);

    // --- Keys.
    // The navigation key that the event carries (Qt::Key_Tab, Key_Backtab, Key_Up, Key_Down), or
    // 0. Tab, Backtab, Up and Down navigate without modifier; Shift with Tab or Backtab is
    // Backtab. In digit mode Shift with Up or Down steps too: there the arrows are the keys that
    // step the digit, and Shift would otherwise reach the edit and turn the digit on its own.
    static int navigationKey(const QKeyEvent* event, bool digitMode);
    // True when a navigation key would step the digit under the numeric edit's cursor instead of
    // moving the activation (digit mode with the cursor on a character).
    static bool stepsDigit(const ts_group_shared_attrs* a);
    // What a navigation key does, the same rule for the tree's filter and for the edit: it goes
    // to tab(), which moves the activation (always allowed) or steps the digit; a digit step
    // under remote control is refused, or passed to the widget when the service allows the key.
    // An allowed Tab or Backtab moves the activation on instead (MoveOn): passed to the widget,
    // the toolkit's focus chain would take the keyboard focus out of the panel.
    enum class NavigationVerdict { Navigate, PassToWidget, MoveOn, Refused };
    static NavigationVerdict navigationVerdict(const ts_group_shared_attrs* a, QKeyEvent* event);
    // Moves the activation to the next or previous field, as Tab does outside digit mode.
    static void moveOn(ts_group_shared_attrs* a, bool forward);

    // --- Hooks that the host must not misuse.
    // Names the hook that runs while a scope is open, for the warning printed when the host
    // deletes an object that the library still uses.
    class HookScope
    {
    public:
        explicit HookScope(const char* hook);
        ~HookScope();
        Q_DISABLE_COPY(HookScope)

    private:
        const char* m_outer;
    };
    static const char* runningHook();

    // True when the element is still one of the control's (the host may delete elements).
    static bool controlHolds(const tessel* t, const tse* e);

private:
    static void moved();
};

// What a step that calls into the host relies on: the control it works on, still in the tree
// whose record it holds, the container whose members the step goes on to call (when it names
// one), and no activation moved by the host meanwhile.
class StepWatch
{
public:
    StepWatch(ts_group_shared_attrs* a, tessel* t, const tesselContainer* c = nullptr);
    // The control still exists and is still in the same tree, and so does the container.
    bool controlLive() const;
    // The same, and the host moved no activation since the watch began (or since renew).
    bool undisturbed() const;
    void renew();
    quint64 moves() const { return m_moves; }

private:
    ts_group_shared_attrs* m_record;
    QPointer<tessel> m_control;
    const tesselContainer* m_container;
    quint64 m_moves;
};

#endif
