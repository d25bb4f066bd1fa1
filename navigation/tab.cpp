// SPDX-License-Identifier: BSD-3-Clause
// tesselContainer: Tab and arrow navigation (the container's share of keyboard navigation).
#include <customnumedit.h>
#include <tessel.h>
#include <tesselcontainer.h>

#include "core/focusstate.h"
#include "core/remoteguard.h"
#include "core/statics.h"
#include "core/tesselcontainer_p.h"
#include "core/treeobserver.h"
#include "widgets/inputguard.h"

#include <QtCore/QPointer>

namespace {

enum class Entry { None, Confirmed, Kept };

// Confirms the typed entry of the tree's live edit as Return does, before Tab moves on. Kept:
// the field keeps the keyboard, because the entry was not confirmed (refused by the host or by
// the checks of Return, or under remote operation, where Return is refused too) or because the
// host's hook moved the activation itself.
Entry confirmEntry(ts_group_shared_attrs* a)
{
    auto* edit = qobject_cast<customLineEdit*>(a->activeWidget);
    if (!edit || !edit->isModified())
        return Entry::None;
    tessel* owner = edit->owner();
    const bool numeric = qobject_cast<customNumEdit*>(edit);
    // Under remote operation, where Return is refused too, the operator is told why Tab stays.
    if (RemoteGuard::refuseAction(edit))
        return Entry::Kept;
    if (!owner || !owner->autoConnect()
        || (numeric && (!isDirectValid(edit->text()) || InputGuard::refuseEntry(edit))))
        return Entry::Kept;
    const QPointer<customLineEdit> live(edit);
    const StepWatch watch(a, owner);
    {
        const FocusState::HookScope hook("ctlEvtReturnPressed");
        owner->ctlEvtReturnPressed();
    }
    if (!FocusState::isLive(a))
        return Entry::Kept;
    if (!watch.undisturbed() || !live || a->activeWidget != live) {
        FocusState::settle(a);
        return Entry::Kept;
    }
    return live->isModified() ? Entry::Kept : Entry::Confirmed;
}

// Nested containers hand the search to each other (into a child, back to the parent, around
// the ends); in a tree where nothing can be activated that could go on forever. Each container
// call is bounded by its own step guard; this bounds how deep the calls may nest. A search may
// climb out of the deepest container and into another as deep, so the bound leaves room for
// several passes through the deepest tree that can be built.
int navigationDepth = 0;
constexpr int maxNavigationDepth = 4 * maxNesting;

struct DepthGuard
{
    DepthGuard() { ++navigationDepth; }
    ~DepthGuard() { --navigationDepth; }
    Q_DISABLE_COPY(DepthGuard)
};

} // namespace

void tesselContainer::tab(int key)
{
    ts_group_shared_attrs* a = groupSharedAttrs();
    if (!a)
        return;
    const bool forward = key != Qt::Key_Backtab && key != Qt::Key_Up;
    const bool up = key != Qt::Key_Backtab && key != Qt::Key_Down;

    if (a->activationState == asNone) {
        tesselContainer* root = a->rootContainer;
        if (tesselUnion* first = root ? root->tsuBorder(forward) : nullptr)
            root->widgetTab(forward, first, false);
        return;
    }
    if (FocusState::stepsDigit(a)) {
        a->activeNumEdit->changeDigit(up ? 1 : -1);
        return;
    }
    if (a->rootContainer && a->rootContainer->d->tabConfirmsEntry) {
        if (confirmEntry(a) == Entry::Kept)
            return;
    } else if (a->activeNumEdit && !a->activeNumEdit->hasSelectedText()) {
        // An entry without selection keeps the keyboard until its text is selected again.
        return;
    }
    tessel* t = a->activeTessel;
    if (tesselContainer* c = t ? t->parentContainer() : nullptr)
        c->widgetTab(forward, t, a->activationState == asGroupSelected);
}

bool tesselContainer::widgetTab(bool forward, tesselUnion* from, bool advance)
{
    ts_group_shared_attrs* a = groupSharedAttrs();
    if (!a || navigationDepth >= maxNavigationDepth)
        return false;
    const DepthGuard depth;
    const short step = forward ? 1 : -1;
    const QPointer<tessel> prev(g_pFocusAttrs ? g_pFocusAttrs->activeTessel : nullptr);
    // The state that the decoration of prev was drawn for.
    const int before = g_pFocusAttrs ? g_pFocusAttrs->activationState : asNone;

    // An unknown starting point leaves the list's cursor where it was.
    const int start = d->indexOf(from);
    if (start < 0)
        return false;
    d->current = start;
    if (advance)
        tsuTab(forward);
    if (tessel* t = asControl(tsuCurrent()); t && a->activationState == asGroupMember)
        return tabSubFocusGroupMode(t, step);

    // The hooks below may delete this container or its tree; the key then counts as handled.
    const auto gone = [this, a] {
        return !FocusState::isLive(this) || !FocusState::isLive(a) || groupSharedAttrs() != a;
    };
    for (int guard = 0; guard < 1000; ++guard) {
        tesselUnion* cur = tsuCurrent();
        if (!cur) {
            if (parentContainer() && tabToParent()) {
                if (gone())
                    return true;
                if (tesselContainer* parent = parentContainer())
                    return parent->widgetTab(forward, this, true);
                return true;
            }
            const bool wrap = tabWrapAround(forward);
            if (gone() || !wrap)
                return true;
            cur = tsuBorder(forward);
        }
        tessel* t = asControl(cur);
        if (t && t->tseCount() > 0 && t->isVisible() && t->isEnabled()) {
            int i = t->tseFind(a->activeTse);
            i = i >= 0 ? i + step : (forward ? 0 : t->tseCount() - 1);
            const quint64 moves = FocusState::moves();
            if (tabSubFocus(t, ushort(i), step)) {
                // The cells that changed are painted already: the old frame's when it left, the
                // new one's by the opaque frame. Beyond them a row changes only with the focus
                // decoration. A step within one control in the same state leaves it as it is; a
                // group selected has been painted with its selection, which is then the only
                // sign of it.
                const bool live = !gone();
                const bool stays = prev == t && live && a->activationState == before;
                const bool groupSelected = live && a->activationState == asGroupSelected;
                if (prev && prev != t) {
                    if (tesselContainer* c = prev->parentContainer())
                        c->drawTesselNoFocus(prev);
                }
                if (live && !gone() && !stays && !groupSelected && a->activeTessel == t)
                    drawTessel(t);
                return true;
            }
            // A failed attempt may still have called the host, which may have changed the tree.
            if (gone() || FocusState::moves() != moves)
                return true;
        } else if (tesselContainer* c = asContainer(cur)) {
            const bool into = tabIntoContainers();
            if (gone())
                return true;
            if (into && c->tsuCount() > 0)
                return c->widgetTab(forward, c->tsuBorder(forward), false);
        }
        tsuTab(forward);
    }
    return false;
}

bool tesselContainer::tabSubFocus(tessel* t, unsigned short index, short step)
{
    ts_group_shared_attrs* a = groupSharedAttrs();
    if (!a || !t)
        return false;
    StepWatch watch(a, t, this);
    for (;;) {
        tse* e = t->tseSelect(index);
        if (!e)
            return false;
        if (e->group()) {
            if (a->activationState > asGroupSelected) {
                // Moving the focus runs the focus hooks.
                FocusState::handOverFocus(a);
                if (!watch.undisturbed())
                    return FocusState::givenUp(a);
                deleteWidget(a->activeTessel, a->activeTse);
                if (!watch.undisturbed())
                    return FocusState::givenUp(a);
            }
            FocusState::selectGroup(a, t);
            watch.renew();
            activationChanged(t, nullptr, atNavigation);
            if (!watch.undisturbed())
                return FocusState::givenUp(a);
            FocusState::takeFocus(a);
            Private::showFocusRect(this, controlArea(t));
            if (!watch.undisturbed())
                return FocusState::givenUp(a);
            TreeObserver::activationMoved(a);
            t->tseActivated(nullptr, atNavigation);
            if (!watch.undisturbed())
                return FocusState::givenUp(a);
            drawTessel(t);
            if (watch.controlLive())
                groupSelected();
            return true;
        }
        if (!createWidget(t, e)) {
            if (!watch.undisturbed())
                return FocusState::givenUp(a);
            index = ushort(index + step);
            continue;
        }
        FocusState::enterElement(a, t, false);
        watch.renew();
        activationChanged(a->activeTessel, a->activeTse, atNavigation);
        if (!watch.undisturbed())
            return FocusState::givenUp(a);
        Private::showFocusRect(this, elementCentre(t, a->activeTse));
        if (!watch.undisturbed())
            return FocusState::givenUp(a);
        TreeObserver::activationMoved(a);
        t->tseActivated(a->activeTse, atNavigation);
        if (!watch.undisturbed())
            return FocusState::givenUp(a);
        FocusState::takeFocus(a);
        return true;
    }
}

void tesselContainer::resetTabFocus()
{
    ts_group_shared_attrs* a = groupSharedAttrs();
    if (!a)
        return;
    if (a->activeTse)
        deleteWidget(a->activeTessel, a->activeTse);
    if (!FocusState::isLive(a))
        return;
    // A widget without element exists only while an activation is being made (a hook of that
    // step resets the navigation): it goes too.
    if (a->activeWidget)
        FocusState::dropWidget(a);
    FocusState::reset(a);
}
