// SPDX-License-Identifier: BSD-3-Clause
// tesselContainer: activation and tear-down of the live widget (the container's share of painting
// and activation). Every hook may delete or activate anything; after each one the step checks
// what it relies on and gives up the rest when that is gone or the host moved the activation.
#include <tessel.h>
#include <tesselcontainer.h>
#include <tse.h>

#include "core/focusstate.h"
#include "core/statics.h"
#include "core/tesselcontainer_p.h"
#include "core/treeobserver.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>

namespace {

// A frame that was dropped stays until its deferred deletion, and as an opaque child it keeps
// the panel from painting the cell under it until then. It leaves at once instead, so that the
// cell is painted in the same pass as the rest of the step, and the panel is told what to
// repaint as by any update: hiding and deleting a child otherwise marks the whole window's
// backing store invalid there, which keeps a scroll in the same pass from moving the pixels and
// costs a second paint after the deletion. Not while it holds the keyboard focus: hiding it
// would move the focus and run the focus hooks; it then goes when it is deleted.
void hideDropped(const QPointer<QFrame>& frame)
{
    if (!frame || !frame->isVisible() || frame->isAncestorOf(QApplication::focusWidget()))
        return;
    const QRect cell = frame->geometry();
    frame->setUpdatesEnabled(false);
    frame->hide();
    frame->setGeometry(QRect(cell.topLeft(), QSize(0, 0)));
    if (QWidget* panel = frame->parentWidget())
        panel->update(cell);
}

} // namespace

bool tesselContainer::createWidget(tessel* t, tse* e)
{
    ts_group_shared_attrs* a = groupSharedAttrs();
    if (!a || !t || !e || e->type() == tse::tsStaticText)
        return false;
    // Its callers go on with this container's hooks, so its deletion ends the step as well.
    StepWatch watch(a, t, this);
    // The hooks below may delete the target or its tree, or activate another field: the step is
    // then given up. With the target gone and nothing else activated, nothing is active; a
    // record that another activation left between two states is settled.
    const auto giveUp = [&] {
        if (FocusState::isLive(a)) {
            if (FocusState::moves() == watch.moves())
                FocusState::abandon(a);
            else
                FocusState::settle(a);
        }
        return false;
    };
    QPointer<QFrame> dropped;
    if (a->activeWidget) {
        dropped = a->activeFrame;
        if (tessel* pt = a->activeTessel) {
            deleteWidget(pt, a->activeTse);
        } else {
            // A widget nobody owns any more must not survive into the new activation.
            FocusState::dropWidget(a);
        }
        if (!watch.undisturbed() || !FocusState::controlHolds(t, e) || a->activeWidget)
            return giveUp();
        FocusState::clearElement(a);
    }
    const bool madeWidget = e->createWidget();
    // The new widget has taken the focus from the old one; a reused frame is the new one.
    if (!FocusState::isLive(a) || dropped != a->activeFrame)
        hideDropped(dropped);
    if (!madeWidget) {
        // A kind that gave up after making its frame leaves it behind.
        if (FocusState::isLive(a) && a->activeFrame && !a->activeWidget)
            FocusState::dropWidget(a);
        if (!watch.undisturbed() || !FocusState::controlHolds(t, e))
            return giveUp();
        return false;
    }
    // Making the widget asks the host for geometry, border and colours, and moves the keyboard
    // focus, whose hooks run before the record names the target.
    QWidget* const made = a->activeWidget;
    if (!watch.undisturbed() || !FocusState::controlHolds(t, e) || !made)
        return giveUp();
    // The record names the new control and element before the host hears of them, so that a
    // host that deletes the control, or activates another field, in ctlEvtInt(-2) takes the new
    // widget along instead of leaving it to nobody.
    FocusState::setActive(a, t, e);
    watch.renew();
    t->ctlEvtInt(-2);
    if (!watch.undisturbed() || !FocusState::controlHolds(t, e) || a->activeWidget != made)
        return giveUp();
    return true;
}

void tesselContainer::Private::finishActivation(tesselContainer* c, ts_group_shared_attrs* a,
    tessel* t, tse* e, te_ActivationType type, tessel* previous)
{
    const QPointer<tessel> prev(previous);
    // The state that the decoration of a control activated again was drawn for.
    const int before = a->activationState;
    FocusState::enterElement(a, t, e->group());
    StepWatch watch(a, t);
    c->activationChanged(a->activeTessel, a->activeTse, type);
    if (!watch.undisturbed()) {
        FocusState::settle(a);
        return;
    }
    FocusState::takeFocus(a);
    TreeObserver::activationMoved(a);
    t->tseActivated(a->activeTse, type);
    if (!watch.undisturbed()) {
        FocusState::settle(a);
        return;
    }
    // The cells that changed are painted already: the old frame's when it left, the new one's
    // by the opaque frame. The rest of a row changes only with the focus decoration: the row
    // that lost it, and the row that got it or whose decoration changes its style, where the
    // frame leaves it uncovered.
    if (prev == t && before == a->activationState)
        return;
    if (prev && prev != t) {
        if (tesselContainer* holder = prev->parentContainer())
            holder->drawTesselNoFocus(prev);
    }
    if (tesselContainer* holder = t->parentContainer())
        holder->drawTessel(t);
}

bool tesselContainer::activateTseAtPos(int x, int y, te_ActivationType type)
{
    tessel* pt = g_pFocusAttrs ? g_pFocusAttrs->activeTessel : nullptr;
    tse* pe = g_pFocusAttrs ? g_pFocusAttrs->activeTse : nullptr;
    ts_group_shared_attrs* a = groupSharedAttrs();
    tessel* t = tesselAtPoint(x, y, false);
    if (!t || !a)
        return false;
    const QPointer<tessel> previous(pt);
    StepWatch watch(a, t, this);
    for (int i = 0; i < t->tseCount(); ++i) {
        tse* e = t->tseSelect(ushort(i));
        if (!e)
            break;
        const ts_geometry& g = t->tsGeometry();
        if (!e->geometry().contains(x - g.x, y - g.y))
            continue;
        if (e == pe)
            return false;
        if (!createWidget(t, e)) {
            // A later element may overlap the point, unless the host changed the world.
            if (!watch.undisturbed())
                return false;
            continue;
        }
        Private::finishActivation(this, a, t, e, type, previous);
        return true;
    }
    return false;
}

bool tesselContainer::activateTse(tse* e, te_ActivationType type)
{
    tessel* pt = g_pFocusAttrs ? g_pFocusAttrs->activeTessel : nullptr;
    ts_group_shared_attrs* a = groupSharedAttrs();
    if (!e || !a)
        return false;
    const QPointer<tessel> previous(pt);
    tessel* t = e->parentTessel();
    if (!t || t->groupSharedAttrs() != a || !createWidget(t, e))
        return false;
    Private::finishActivation(this, a, t, e, type, previous);
    return true;
}

void tesselContainer::deleteWidget(tessel* t, tse* e)
{
    ts_group_shared_attrs* a = t ? t->groupSharedAttrs() : nullptr;
    if (!a)
        return;
    // A hook that activates another field tears this widget down from inside: the inner
    // tear-down goes on from the stage reached here, and this one stops.
    const QWidget* widget = a->activeWidget;
    FocusState::Teardown own(widget);
    FocusState::Teardown& td = own.running();
    const StepWatch watch(a, t);
    const auto goesOn = [&](FocusState::Teardown::Stage stage) {
        return watch.controlLive() && td.stage == stage && a->activeWidget == widget;
    };
    if (td.stage == FocusState::Teardown::Started) {
        td.stage = FocusState::Teardown::ToldControl;
        t->ctlEvtInt(-1);
        if (!goesOn(FocusState::Teardown::ToldControl))
            return;
    }
    if (td.stage == FocusState::Teardown::ToldControl) {
        td.stage = FocusState::Teardown::ToldContainer;
        if (tesselContainer* c = t->parentContainer())
            c->activationChanged(t, e, atDeactivation);
        if (!goesOn(FocusState::Teardown::ToldContainer))
            return;
    }
    if (td.stage == FocusState::Teardown::ToldContainer) {
        td.stage = FocusState::Teardown::Done;
        const QPointer<QFrame> frame(a->activeFrame);
        t->deleteWidget();
        hideDropped(frame);
    }
}

void tesselContainer::removeFocus()
{
    ts_group_shared_attrs* a = g_pFocusAttrs;
    if (!a)
        return;
    StepWatch watch(a, a->activeTessel);
    // After each hook: a host that moved the activation gave the focus to it, and this step ends
    // there; one that deleted the control leaves the focus to be cleared.
    const auto goesOn = [&] {
        if (!FocusState::isLive(a)) {
            qWarning("tessel: the host deleted the panel tree in a hook called while its panel "
                     "lost the keyboard focus; delete it later (QObject::deleteLater) instead");
            return false;
        }
        if (FocusState::moves() != watch.moves())
            return false;
        if (watch.controlLive())
            return true;
        FocusState::loseFocus(a);
        return false;
    };
    if (a->activeWidget && a->activeTessel) {
        tessel* t = a->activeTessel;
        if (tesselContainer* c = t->parentContainer()) {
            const FocusState::HookScope hook("activationChanged");
            c->activationChanged(t, a->activeTse, atDeactivation);
        }
        if (!goesOn())
            return;
        {
            const FocusState::HookScope hook("ctlEvtInt(-1)");
            t->ctlEvtInt(-1);
        }
        if (!goesOn())
            return;
    }
    if (tessel* t = a->activeTessel) {
        if (tesselContainer* c = t->parentContainer())
            c->drawTesselNoFocus(t);
    }
    FocusState::loseFocus(a);
}
