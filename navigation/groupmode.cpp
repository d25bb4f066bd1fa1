// SPDX-License-Identifier: BSD-3-Clause
// tesselContainer: the event filter, group mode and focus restore (the container's share of
// keyboard navigation).
#include <tessel.h>
#include <tesselcontainer.h>

#include "core/focusstate.h"
#include "core/statics.h"
#include "core/tesselcontainer_p.h"
#include "core/treeobserver.h"

#include <QtCore/QPointer>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

namespace {

// A popup opened from the live widget (its context menu) keeps the field active: the focus
// comes back to the widget when the popup closes, and a menu entry acts on it.
bool isPopupFocus(const QEvent* e)
{
    return static_cast<const QFocusEvent*>(e)->reason() == Qt::PopupFocusReason;
}

} // namespace

bool tesselContainer::eventFilter(QObject* watched, QEvent* e)
{
    ts_group_shared_attrs* a = groupSharedAttrs();
    if (!e || !a)
        return false;
    // The hooks that run below may delete the watched object; its event then ends here.
    const QPointer<QObject> target(watched);
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->isVisible()) {
        if (e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (const int key = FocusState::navigationKey(ke, false)) {
                switch (FocusState::navigationVerdict(a, ke)) {
                case FocusState::NavigationVerdict::Refused:
                    return true;
                case FocusState::NavigationVerdict::PassToWidget:
                    return false;
                case FocusState::NavigationVerdict::MoveOn:
                    FocusState::moveOn(a, key != Qt::Key_Backtab);
                    return true;
                case FocusState::NavigationVerdict::Navigate:
                    break;
                }
                tab(key);
                return true;
            }
            if (ke->modifiers() == Qt::NoModifier
                && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
                && a->activationState == asGroupSelected && a->activeTessel) {
                if (tesselContainer* c = a->activeTessel->parentContainer())
                    c->activateCurrentGroupWidget();
                if (watched && !target)
                    return true;
            }
        } else if (e->type() == QEvent::FocusIn && !FocusState::handingOver() && !isPopupFocus(e)) {
            restoreFocus();
            if (watched && !target)
                return true;
        }
    }
    if (e->type() == QEvent::FocusOut && !FocusState::handingOver() && !isPopupFocus(e)) {
        removeFocus();
        if (watched && !target)
            return true;
    }
    return false;
}

void tesselContainer::activateCurrentGroupWidget()
{
    ts_group_shared_attrs* a = groupSharedAttrs();
    tessel* t = a ? a->activeTessel : nullptr;
    if (!t || !t->isEnabled() || !t->isVisible())
        return;
    int i = 0;
    for (; i < t->tseCount(); ++i) {
        t->tseSelect(ushort(i));
        if (t->tseCurrent() && t->tseCurrent()->buttonOnChecked())
            break;
    }
    if (i == t->tseCount())
        return;
    StepWatch watch(a, t, this);
    if (!createWidget(t, t->tseCurrent()))
        return;
    FocusState::enterElement(a, t, true);
    watch.renew();
    TreeObserver::activationMoved(a);
    t->tseActivated(a->activeTse, atResume);
    if (watch.undisturbed())
        drawTessel(t);
    else
        FocusState::settle(a);
}

bool tesselContainer::tabSubFocusGroupMode(tessel* t, short step)
{
    ts_group_shared_attrs* a = groupSharedAttrs();
    if (!a || !t)
        return false;
    int i = t->tseFind(a->activeTse);
    if (i < 0)
        return false;
    StepWatch watch(a, t, this);
    for (;;) {
        i += step;
        tse* e = i >= 0 ? t->tseSelect(ushort(i)) : nullptr;
        // The group does not wrap: its first and last member end it.
        if (!e || !e->group())
            return true;
        if (createWidget(t, e))
            break;
        if (!watch.undisturbed())
            return FocusState::givenUp(a);
    }
    watch.renew();
    activationChanged(a->activeTessel, a->activeTse, atNavigation);
    if (!watch.undisturbed())
        return FocusState::givenUp(a);
    FocusState::takeFocus(a);
    Private::showFocusRect(this, elementCentre(t, a->activeTse));
    if (watch.undisturbed()) {
        TreeObserver::activationMoved(a);
        t->tseActivated(a->activeTse, atNavigation);
    }
    return true;
}

void tesselContainer::restoreFocus()
{
    ts_group_shared_attrs* r = groupSharedAttrs();
    if (!r)
        return;
    // After each hook: this container and its record must still exist, and the host must not
    // have moved the activation itself.
    const quint64 moves = FocusState::moves();
    const auto goesOn = [this, r, moves] {
        const bool on = FocusState::isLive(this) && FocusState::isLive(r) && groupSharedAttrs() == r
            && FocusState::moves() == moves;
        if (!on)
            FocusState::settle(r);
        return on;
    };
    if (ts_group_shared_attrs* other = g_pFocusAttrs; other && other != r) {
        const QPointer<tessel> ot(other->activeTessel);
        tesselContainer* oc = ot ? ot->parentContainer() : nullptr;
        if (other->activeWidget && oc) {
            oc->activationChanged(ot, other->activeTse, atDeactivation);
            if (!goesOn())
                return;
        }
        if (ot && FocusState::isLive(other) && ot->groupSharedAttrs() == other) {
            if (tesselContainer* c = ot->parentContainer())
                c->drawTesselNoFocus(ot);
        }
    }
    if (tessel* t = r->activeTessel) {
        const StepWatch watch(r, t);
        if (tesselContainer* c = t->parentContainer())
            c->activationChanged(t, r->activeTse, atResume);
        if (!goesOn() || !watch.controlLive())
            return;
        t->ctlEvtInt(-2);
        if (!goesOn())
            return;
    }
    FocusState::takeFocus(r);
    if (r->activeWidget || !r->activeTessel)
        return;
    tessel* t = r->activeTessel;
    tesselContainer* c = t->parentContainer();
    if (!c)
        return;
    StepWatch watch(r, t, c);
    c->drawTessel(t);
    if (!watch.undisturbed()) {
        FocusState::settle(r);
        return;
    }
    // A member that left its group stays the active element, but the group is what is selected.
    if (tse* e = r->activationState == asGroupSelected ? nullptr : r->activeTse) {
        if (!c->createWidget(t, e))
            return;
        watch.renew();
        c->activationChanged(t, r->activeTse, atResume);
        if (!watch.undisturbed() || !FocusState::isLive(this)) {
            FocusState::settle(r);
            return;
        }
        Private::showFocusRect(this, elementCentre(t, r->activeTse));
        if (watch.undisturbed()) {
            TreeObserver::activationMoved(r);
            t->tseActivated(r->activeTse, atNavigation);
        }
    } else {
        c->activationChanged(t, nullptr, atNavigation);
        if (!watch.undisturbed() || !FocusState::isLive(this)) {
            FocusState::settle(r);
            return;
        }
        Private::showFocusRect(this, controlArea(t));
        if (watch.undisturbed()) {
            TreeObserver::activationMoved(r);
            t->tseActivated(nullptr, atNavigation);
        }
    }
}
