// SPDX-License-Identifier: BSD-3-Clause
#include "core/focusstate.h"

#include "core/remoteguard.h"
#include "core/statics.h"
#include "core/tessel_p.h"
#include "core/tesselcontainer_p.h"
#include "core/treeobserver.h"

#include <customnumedit.h>
#include <customradiopair.h>
#include <tessel.h>
#include <tesselcontainer.h>
#include <tse.h>

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <iterator>

namespace {

// Created on first use, so that a record made during static initialisation finds the set ready.
QSet<const ts_group_shared_attrs*>& liveRecords()
{
    static QSet<const ts_group_shared_attrs*> records;
    return records;
}

QSet<const tesselContainer*>& liveContainers()
{
    static QSet<const tesselContainer*> containers;
    return containers;
}

// The innermost running tear-down. Each links to the one around it, so they must end in reverse
// order of their start, as local objects do.
FocusState::Teardown* teardowns = nullptr;

// The place of an element kind's widget among the kept ones, or -1 for a kind without one.
int keptSlot(int type)
{
    switch (type) {
    case tse::tsNumEditInt:
        return 0;
    case tse::tsNumEditFloat:
        return 1;
    case tse::tsTextEdit:
    case tse::tsTextEditAlt:
        return 2;
    case tse::tsEnum:
    case tse::tsEnumField:
        return 3;
    case tse::tsLabel:
        return 4;
    case tse::tsToolButton:
        return 5;
    case tse::tsStateButton:
        return 6;
    case tse::tsRadioPair:
        return 7;
    case tse::tsRadioButton:
        return 8;
    case tse::tsCheckBox:
        return 9;
    default:
        return -1;
    }
}

constexpr int keptKinds = 10;

// A frame with the live widget it holds.
struct KeptWidget
{
    QPointer<QFrame> frame;
    QPointer<QWidget> widget;
};

// The widgets kept for reuse, per record that has reuse on: one frame with its widget per kind,
// and which kind the live widget is and whose control it serves, for keeping it when its
// activation ends.
struct Kept
{
    KeptWidget kinds[keptKinds];
    QPointer<QWidget> live;
    QPointer<tessel> served;
    int liveKind = -1;
};

QHash<const ts_group_shared_attrs*, Kept>& keptWidgets()
{
    static QHash<const ts_group_shared_attrs*, Kept> kept;
    return kept;
}

bool isKept(const QFrame* frame)
{
    for (const Kept& k : std::as_const(keptWidgets())) {
        if (std::any_of(std::begin(k.kinds), std::end(k.kinds),
                [frame](const KeptWidget& w) { return w.frame == frame; }))
            return true;
    }
    return false;
}

// Notes the live widget of a record that reuses widgets, for keepWidget.
void noteLive(ts_group_shared_attrs* a, const tse* e, QWidget* widget)
{
    const auto found = keptWidgets().find(a);
    if (found == keptWidgets().end())
        return;
    found->live = widget;
    found->served = e->parentTessel();
    found->liveKind = keptSlot(e->type());
}

// A kept frame goes out of sight as a deleted one would: the focus it holds is cleared, and
// the panel repaints the cell.
void hideKept(QFrame* frame)
{
    if (!frame->isVisible())
        return;
    if (QWidget* focus = QApplication::focusWidget(); focus && frame->isAncestorOf(focus))
        focus->clearFocus();
    const QRect cell = frame->geometry();
    frame->hide();
    if (QWidget* panel = frame->parentWidget())
        panel->update(cell);
}

quint64 moveCount = 0;
const char* hook = nullptr;
bool handingOverFocus = false;

void clearWidgets(ts_group_shared_attrs* a)
{
    a->activeFrame = nullptr;
    a->activeWidget = nullptr;
    a->activeLabel = nullptr;
    a->activeEdit = nullptr;
    a->activeCombo = nullptr;
    a->activeToolButton = nullptr;
    a->activeRadioButton = nullptr;
    a->activeCheckBox = nullptr;
    a->activeBoolRadio = nullptr;
    a->activeNumEdit = nullptr;
}

// The frame and the widget are the library's; a host that deletes one itself leaves the record
// naming it. Forgotten here, with a warning, since the next step would use it.
void watchDestruction(ts_group_shared_attrs* a, QObject* object, const char* what)
{
    // The forwarder is the context object: the connection ends with it, so the lambda does not run
    // for a record whose forwarder is gone.
    QObject::connect(object, &QObject::destroyed, &a->forwarder, [a, object, what] {
        // Stops here for what dropWidget() scheduled: the record no longer names it by the time it
        // is deleted, so the library's own deletions give no warning.
        if (a->activeFrame != object && a->activeWidget != object)
            return;
        const char* running = FocusState::runningHook();
        qWarning("tessel: the host deleted the active %s%s%s; delete the control instead, or "
                 "leave the %s to the library",
            what, running ? " in " : "", running ? running : "", what);
        // The frame around a deleted widget would stay empty on the panel.
        if (a->activeFrame && a->activeFrame != object)
            a->activeFrame->deleteLater();
        // Control, element and state stay. An element state without a widget is inconsistent, so a
        // later settle() ends the activation.
        clearWidgets(a);
    });
}

} // namespace

void FocusState::recordCreated(ts_group_shared_attrs* a)
{
    liveRecords().insert(a);
}

void FocusState::recordDestroyed(ts_group_shared_attrs* a)
{
    setReuse(a, false);
    liveRecords().remove(a);
    if (g_pFocusAttrs == a)
        g_pFocusAttrs = nullptr;
}

bool FocusState::isLive(const ts_group_shared_attrs* a)
{
    // Compares addresses without following the pointer, so it may be asked about a record that is
    // already destroyed.
    return a && liveRecords().contains(a);
}

QList<ts_group_shared_attrs*> FocusState::records()
{
    QList<ts_group_shared_attrs*> all;
    all.reserve(liveRecords().size());
    // Registered from the records themselves, which are not const.
    for (const ts_group_shared_attrs* a : liveRecords())
        all.append(const_cast<ts_group_shared_attrs*>(a));
    return all;
}

void FocusState::containerCreated(const tesselContainer* c)
{
    liveContainers().insert(c);
}

void FocusState::containerDestroyed(const tesselContainer* c)
{
    liveContainers().remove(c);
}

bool FocusState::isLive(const tesselContainer* c)
{
    return c && liveContainers().contains(c);
}

void FocusState::tellRefusal(
    ts_group_shared_attrs* a, tesselContainer::te_Refusal what, tessel* control, tse* element)
{
    tesselContainer* root = isLive(a) ? a->rootContainer : nullptr;
    if (!isLive(root))
        return;
    // The handler is the host's: it runs as a copy, which the host may replace meanwhile.
    const tesselContainer::RefusalHandler handler = root->d->refusalHandler;
    if (handler)
        handler(what, control, element);
}

quint64 FocusState::moves()
{
    return moveCount;
}

void FocusState::moved()
{
    ++moveCount;
}

void FocusState::setFrame(ts_group_shared_attrs* a, QFrame* frame)
{
    if (!a)
        return;
    a->activeFrame = frame;
    if (frame)
        watchDestruction(a, frame, "frame");
}

namespace {

// Names widget as the record's live widget in the per-kind member of e's kind.
void nameWidget(ts_group_shared_attrs* a, const tse* e, QWidget* widget)
{
    a->activeWidget = widget;
    switch (e->type()) {
    case tse::tsNumEditFloat:
    case tse::tsNumEditInt:
        a->activeNumEdit = static_cast<customNumEdit*>(widget);
        break;
    case tse::tsEnum:
    case tse::tsEnumField:
        a->activeCombo = static_cast<QComboBox*>(widget);
        break;
    case tse::tsTextEdit:
    case tse::tsTextEditAlt:
        a->activeEdit = static_cast<QLineEdit*>(widget);
        break;
    case tse::tsLabel:
        a->activeLabel = static_cast<QLabel*>(widget);
        break;
    case tse::tsToolButton:
    case tse::tsStateButton:
        a->activeToolButton = static_cast<QToolButton*>(widget);
        break;
    case tse::tsRadioPair:
        a->activeBoolRadio = static_cast<customRadioPair*>(widget);
        break;
    case tse::tsRadioButton:
        a->activeRadioButton = static_cast<QRadioButton*>(widget);
        break;
    case tse::tsCheckBox:
        a->activeCheckBox = static_cast<QCheckBox*>(widget);
        break;
    default:
        break;
    }
}

} // namespace

void FocusState::setWidget(ts_group_shared_attrs* a, const tse* e, QWidget* widget)
{
    if (!a || !e)
        return;
    a->activeWidget = widget;
    if (!widget)
        return;
    watchDestruction(a, widget, "widget");
    TreeObserver::widgetMade(e, widget);
    nameWidget(a, e, widget);
    noteLive(a, e, widget);
}

namespace {

// Keeps the record's widget and frame when its tree reuses widgets. The frame leaves the
// panel once the step that dropped it is over, when no activation took it again; a step that
// makes the next widget hides it at once.
bool keepWidget(ts_group_shared_attrs* a)
{
    const auto found = keptWidgets().find(a);
    if (found == keptWidgets().end())
        return false;
    QWidget* widget = a->activeWidget;
    QFrame* frame = a->activeFrame;
    const int kind = found->liveKind;
    const QPointer<tessel> served = found->served;
    const bool noted = widget && widget == found->live.data();
    found->live = nullptr;
    found->served = nullptr;
    found->liveKind = -1;
    if (kind < 0 || !noted || !frame || widget->parentWidget() != frame)
        return false;
    KeptWidget& slot = found->kinds[kind];
    if (slot.frame && slot.frame != frame)
        slot.frame->deleteLater();
    slot = {frame, widget};
    // What the old control connected to the widget is no concern of the next one.
    if (served)
        QObject::disconnect(widget, nullptr, served, nullptr);
    QTimer::singleShot(0, frame, [frame] {
        if (isKept(frame))
            hideKept(frame);
    });
    return true;
}

} // namespace

void FocusState::dropWidget(ts_group_shared_attrs* a)
{
    if (!a)
        return;
    if (keepWidget(a)) {
        clearWidgets(a);
        return;
    }
    // Deferred, because the widget may be the one whose event handler is running.
    if (a->activeFrame)
        a->activeFrame->deleteLater();
    clearWidgets(a);
}

void FocusState::setReuse(ts_group_shared_attrs* a, bool on)
{
    if (!a || on == keptWidgets().contains(a))
        return;
    if (on) {
        keptWidgets().insert(a, Kept());
        return;
    }
    for (const KeptWidget& kept : keptWidgets().take(a).kinds) {
        if (kept.frame)
            kept.frame->deleteLater();
    }
}

bool FocusState::reuses(const ts_group_shared_attrs* a)
{
    return a && keptWidgets().contains(a);
}

QWidget* FocusState::takeKept(ts_group_shared_attrs* a, const tse* e)
{
    const auto found = a ? keptWidgets().find(a) : keptWidgets().end();
    tessel* owner = e ? e->parentTessel() : nullptr;
    const int kind = e ? keptSlot(e->type()) : -1;
    if (found == keptWidgets().end() || !owner || kind < 0 || a->activeWidget || a->activeFrame)
        return nullptr;
    KeptWidget& slot = found->kinds[kind];
    QFrame* frame = slot.frame;
    QWidget* widget = slot.widget;
    tesselContainer* c = owner->parentContainer();
    QWidget* panel = c ? c->panelWidget() : nullptr;
    if (!frame || !widget || !panel || frame->parentWidget() != panel
        || widget->parentWidget() != frame)
        return nullptr;
    slot = {};
    // The frame's background is the panel's, which may have changed since it was made.
    if (const QColor window = panel->palette().color(QPalette::Window);
        frame->palette().color(QPalette::Window) != window) {
        QPalette pal = frame->palette();
        pal.setColor(QPalette::Window, window);
        frame->setPalette(pal);
    }
    // A frame hidden as a dropped one was has its updates off.
    frame->setUpdatesEnabled(true);
    frame->setLineWidth(owner->borderWidth());
    a->activeFrame = frame;
    nameWidget(a, e, widget);
    noteLive(a, e, widget);
    TreeObserver::widgetMade(e, widget);
    return widget;
}

QWidget* FocusState::reused(
    const QPointer<tessel>& owner, const tse* e, QWidget* kept, bool focused, QWidget* shown)
{
    if (!focused || shown != kept)
        return shown;
    // The focus hooks may delete the control, and the element with it.
    refocusKept(kept);
    return owner && controlHolds(owner, e) ? owner->activeWidget() : nullptr;
}

void FocusState::refocusKept(QWidget* widget)
{
    if (!widget || !widget->hasFocus())
        return;
    const QPointer<QWidget> alive(widget);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(widget, &out);
    if (!alive || !alive->hasFocus())
        return;
    TreeObserver::focusMoved(widget);
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(widget, &in);
}

void FocusState::setActive(ts_group_shared_attrs* a, tessel* t, tse* e)
{
    a->activeTessel = t;
    a->activeTse = e;
    // A StepWatch opened earlier by the same step sees this move too, and needs renew() to go on.
    moved();
}

// Counts no move, so an open StepWatch stays undisturbed.
void FocusState::clearElement(ts_group_shared_attrs* a)
{
    a->activeTse = nullptr;
}

// Counts no move either. For an element outside a group, activeTessel stays as it was and t is not
// used.
void FocusState::enterElement(ts_group_shared_attrs* a, tessel* t, bool groupMember)
{
    a->activationState = groupMember ? tesselContainer::asGroupMember : tesselContainer::asElement;
    if (groupMember)
        a->activeTessel = t;
}

void FocusState::selectGroup(ts_group_shared_attrs* a, tessel* t)
{
    // Also after a member left its group: the member is no longer what is active.
    a->activeTse = nullptr;
    a->activationState = tesselContainer::asGroupSelected;
    a->activeTessel = t;
    moved();
}

// Also returns true when the step was given up half-way: false is kept for the case where there
// was no group member to leave.
bool FocusState::leaveGroupMember(tessel* owner)
{
    ts_group_shared_attrs* a = owner ? owner->groupSharedAttrs() : nullptr;
    if (!a || a->activationState != tesselContainer::asGroupMember)
        return false;
    // Read while owner certainly exists; after the focus has moved it may be gone.
    tesselContainer* c = owner->parentContainer();
    // Moving the focus runs the focus hooks, which may delete or activate anything.
    StepWatch before(a, owner);
    handOverFocus(a);
    // The state is tested as well, because an element deleted by a hook ends the activation
    // through forgetElement(), which counts no move: the watch alone would find nothing changed.
    if (!before.undisturbed() || a->activationState != tesselContainer::asGroupMember) {
        settle(a);
        return true;
    }
    // Deferred deletion: the caller is usually the key handler of the widget that goes.
    dropWidget(a);
    // activeTse is not cleared: the member just left stays named, which settle() accepts for a
    // selected group.
    a->activationState = tesselContainer::asGroupSelected;
    // Counted before the second watch starts, so that the step does not take its own move for one
    // of the host's.
    moved();
    takeFocus(a);
    if (!c)
        return true;
    StepWatch watch(a, a->activeTessel);
    c->tsUpdate(a->activeTessel, tesselContainer::urGroupLeft);
    // The repaint may have deleted the container or moved the activation; groupSelected() would
    // then report a selection that no longer holds.
    if (watch.undisturbed() && isLive(c))
        c->groupSelected();
    return true;
}

// Frame and widget are not touched, so drop them first: settle() takes a widget in state asNone
// for an inconsistency.
void FocusState::reset(ts_group_shared_attrs* a)
{
    a->activeTse = nullptr;
    a->activeTessel = nullptr;
    a->activationState = tesselContainer::asNone;
    moved();
}

void FocusState::endUnusable(tessel* t)
{
    ts_group_shared_attrs* a = t ? t->groupSharedAttrs() : nullptr;
    if (!a || a->activeTessel != t || a->activationState == tesselContainer::asNone)
        return;
    const StepWatch watch(a, t);
    if (a->activeWidget) {
        // Left on the widget, the focus would go wherever the toolkit sends it when the widget
        // is deleted.
        handOverFocus(a);
        tesselContainer::deleteWidget(t, a->activeTse);
        if (!watch.undisturbed()) {
            settle(a);
            return;
        }
    }
    reset(a);
}

FocusState::Teardown::Teardown(const QWidget* widget) : m_widget(widget), m_outer(teardowns)
{
    teardowns = this;
}

FocusState::Teardown::~Teardown()
{
    teardowns = m_outer;
}

FocusState::Teardown& FocusState::Teardown::running()
{
    // Walks outwards from the enclosing tear-down. If a hook that was called at stage ToldControl
    // starts another tear-down of the same widget, the outer object is returned and its stage
    // shows that the control was already told. With a null widget each tear-down stands alone.
    for (Teardown* t = m_outer; t && m_widget; t = t->m_outer) {
        if (t->m_widget == m_widget)
            return *t;
    }
    return *this;
}

void FocusState::takeFocus(ts_group_shared_attrs* a)
{
    g_pFocusAttrs = a;
}

void FocusState::loseFocus(const ts_group_shared_attrs* a)
{
    // A tree that loses the focus late must not clear what another tree has taken meanwhile.
    if (g_pFocusAttrs == a)
        g_pFocusAttrs = nullptr;
}

void FocusState::handOverFocus(ts_group_shared_attrs* a)
{
    QWidget* w = a ? a->activeWidget : nullptr;
    if (!w || !w->hasFocus())
        return;
    const bool outer = handingOverFocus;
    handingOverFocus = true;
    auto* filter = qobject_cast<QWidget*>(a->groupFilter);
    if (filter && filter->isVisible())
        filter->setFocus(Qt::OtherFocusReason);
    else
        w->clearFocus();
    handingOverFocus = outer;
}

bool FocusState::handingOver()
{
    return handingOverFocus;
}

namespace {

// Ends the activation without counting a move: the host deleted an object, it did not move the
// activation, and the step that is running goes on with what is left.
void endActivation(ts_group_shared_attrs* a)
{
    FocusState::dropWidget(a);
    a->activeTessel = nullptr;
    a->activeTse = nullptr;
    a->activationState = tesselContainer::asNone;
}

} // namespace

void FocusState::forgetControl(ts_group_shared_attrs* a, const tessel* t)
{
    if (a && t && a->activeTessel == t)
        endActivation(a);
}

void FocusState::forgetElement(ts_group_shared_attrs* a, const tse* e)
{
    if (a && e && a->activeTse == e)
        endActivation(a);
}

// Unlike forgetRecord(), needs a record that is not null.
void FocusState::abandon(ts_group_shared_attrs* a)
{
    endActivation(a);
}

void FocusState::settle(ts_group_shared_attrs* a)
{
    // The hook may have destroyed the whole tree, so the record is looked up before it is read.
    if (!isLive(a))
        return;
    const bool widget = a->activeWidget;
    bool consistent = false;
    switch (a->activationState) {
    case tesselContainer::asNone:
        consistent = !widget && !a->activeTessel && !a->activeTse;
        break;
    case tesselContainer::asGroupSelected:
        // A member that left its group stays the active element.
        consistent = !widget && a->activeTessel;
        break;
    default:
        consistent = widget && a->activeTessel && a->activeTse;
        break;
    }
    if (!consistent)
        endActivation(a);
}

void FocusState::forgetRecord(ts_group_shared_attrs* a)
{
    if (a)
        endActivation(a);
}

int FocusState::navigationKey(const QKeyEvent* event, bool digitMode)
{
    if (!event)
        return 0;
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool tabKey = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    const bool arrowKey = key == Qt::Key_Up || key == Qt::Key_Down;
    // The modifiers must match exactly: Ctrl+Tab gives 0, and so does an arrow that carries the
    // keypad modifier.
    if (mods == Qt::NoModifier)
        return tabKey || arrowKey ? key : 0;
    // Shift+Tab may arrive as Key_Tab or as Key_Backtab; both give Key_Backtab. Shift+Up gives
    // Key_Up in digit mode and 0 otherwise.
    if (mods == Qt::ShiftModifier) {
        if (tabKey)
            return Qt::Key_Backtab;
        if (arrowKey && digitMode)
            return key;
    }
    return 0;
}

bool FocusState::stepsDigit(const ts_group_shared_attrs* a)
{
    // A selected group may still name an element, but its activeNumEdit is null since
    // dropWidget(), so the answer is false there.
    return a && a->activationState != tesselContainer::asNone && a->activeTse
        && a->activeTse->inputMode() == tse::imDigit && a->activeNumEdit
        && a->activeNumEdit->cursorPosition() < a->activeNumEdit->text().size();
}

FocusState::NavigationVerdict FocusState::navigationVerdict(
    const ts_group_shared_attrs* a, QKeyEvent* event)
{
    if (!stepsDigit(a))
        return NavigationVerdict::Navigate;
    switch (RemoteGuard::checkKey(event, a->activeWidget)) {
    case RemoteGuard::KeyVerdict::Refused:
        return NavigationVerdict::Refused;
    case RemoteGuard::KeyVerdict::PassToBase:
        return event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab
            ? NavigationVerdict::MoveOn
            : NavigationVerdict::PassToWidget;
    case RemoteGuard::KeyVerdict::Handle:
        break;
    }
    return NavigationVerdict::Navigate;
}

void FocusState::moveOn(ts_group_shared_attrs* a, bool forward)
{
    tessel* t = a ? a->activeTessel : nullptr;
    if (tesselContainer* c = t ? t->parentContainer() : nullptr)
        c->widgetTab(forward, t, a->activationState == tesselContainer::asGroupSelected);
}

FocusState::HookScope::HookScope(const char* name) : m_outer(hook)
{
    hook = name;
}

FocusState::HookScope::~HookScope()
{
    hook = m_outer;
}

const char* FocusState::runningHook()
{
    return hook;
}

bool FocusState::controlHolds(const tessel* t, const tse* e)
{
    // e is only compared by address and may already be deleted; t must exist.
    return t && e && t->d->elements.contains(e);
}

StepWatch::StepWatch(ts_group_shared_attrs* a, tessel* t, const tesselContainer* c)
    : m_record(a), m_control(t), m_container(c), m_moves(FocusState::moves())
{ }

bool StepWatch::controlLive() const
{
    return m_control && FocusState::isLive(m_record) && m_control->groupSharedAttrs() == m_record
        && (!m_container
            || (FocusState::isLive(m_container) && m_container->groupSharedAttrs() == m_record));
}

bool StepWatch::undisturbed() const
{
    return controlLive() && FocusState::moves() == m_moves;
}

// Accepts the moves made so far; control and record stay the ones the watch began with.
void StepWatch::renew()
{
    m_moves = FocusState::moves();
}
