#include <tessel.h>
#include <tesselcontainer.h>

#include "accessibility/tesselaccessibility.h"
#include "core/focusrecord.h"
#include "core/statics.h"
#include "core/tesselcontainer_p.h"
#include "widgets/remoteguard.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

namespace {

bool isNavigationKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

bool tesselContainer::eventFilter(QObject* watched, QEvent* e)
{
    ts_group_shared_attrs* a = groupSharedAttrs();
    if (!e || !a)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->isVisible()) {
        if (e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            const Qt::KeyboardModifiers mods = ke->modifiers();
            int key = 0;
            if (mods == Qt::NoModifier && isNavigationKey(ke->key()))
                key = ke->key();
            else if (mods == Qt::ShiftModifier
                && (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab))
                key = Qt::Key_Backtab;
            if (key) {
                // Moving between fields stays possible under remote control; changing a value
                // does not.
                if (FocusRecord::stepsDigit(a)) {
                    switch (RemoteGuard::checkKey(ke)) {
                    case RemoteGuard::KeyVerdict::Refused:
                        return true;
                    case RemoteGuard::KeyVerdict::PassToBase:
                        return false;
                    case RemoteGuard::KeyVerdict::Handle:
                        break;
                    }
                }
                tab(key);
                return true;
            }
            if (mods == Qt::NoModifier
                && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
                && a->activationState == 1 && a->activeTessel) {
                if (tesselContainer* c = a->activeTessel->parentContainer())
                    c->activateCurrentGroupWidget();
            }
        } else if (e->type() == QEvent::FocusIn) {
            restoreFocus();
        }
    }
    if (e->type() == QEvent::FocusOut)
        removeFocus();
    return false;
}

void tesselContainer::activateCurrentGroupWidget()
{
    ts_group_shared_attrs* a = groupSharedAttrs();
    tessel* t = a ? a->activeTessel : nullptr;
    if (!t)
        return;
    int i = 0;
    for (; i < t->tseCount(); ++i) {
        t->tseSelect(ushort(i));
        if (t->tseCurrent() && t->tseCurrent()->buttonOnChecked())
            break;
    }
    if (i == t->tseCount())
        return;
    if (!createWidget(t, t->tseCurrent()))
        return;
    a->activationState = 3;
    tesselAccessibility::activationMoved(a);
    a->activeTessel->tseActivated(a->activeTse, atResume);
    drawTessel(a->activeTessel);
}

bool tesselContainer::tabSubFocusGroupMode(tessel* t, short step)
{
    ts_group_shared_attrs* a = groupSharedAttrs();
    if (!a || !t)
        return false;
    int i = t->tseFind(a->activeTse);
    if (i < 0)
        return false;
    for (;;) {
        i += step;
        tse* e = i >= 0 ? t->tseSelect(ushort(i)) : nullptr;
        // The group does not wrap: its first and last member end it.
        if (!e || !e->group())
            return true;
        if (createWidget(t, e))
            break;
    }
    activationChanged(a->activeTessel, a->activeTse, atNavigation);
    g_pFocusAttrs = a;
    if (a->activeTessel && a->activeTse) {
        showFocusRect(elementCentre(a->activeTessel, a->activeTse));
        tesselAccessibility::activationMoved(a);
        a->activeTessel->tseActivated(a->activeTse, atNavigation);
    }
    return true;
}

void tesselContainer::restoreFocus()
{
    ts_group_shared_attrs* r = groupSharedAttrs();
    if (!r)
        return;
    if (ts_group_shared_attrs* other = g_pFocusAttrs; other && other != r) {
        tessel* ot = other->activeTessel;
        tesselContainer* oc = ot ? ot->parentContainer() : nullptr;
        if (other->activeWidget && oc)
            oc->activationChanged(ot, other->activeTse, atDeactivation);
        if (oc)
            oc->drawTesselNoFocus(ot);
    }
    if (tessel* t = r->activeTessel) {
        if (tesselContainer* c = t->parentContainer())
            c->activationChanged(t, r->activeTse, atResume);
        t->ctlEvtInt(-2);
    }
    g_pFocusAttrs = r;
    if (r->activeWidget || !r->activeTessel)
        return;
    tessel* t = r->activeTessel;
    tesselContainer* c = t->parentContainer();
    if (!c)
        return;
    c->drawTessel(t);
    // A member that left its group stays the active element, but the group is what is selected.
    if (tse* e = r->activationState == 1 ? nullptr : r->activeTse) {
        if (!c->createWidget(t, e))
            return;
        c->activationChanged(r->activeTessel, r->activeTse, atResume);
        showFocusRect(elementCentre(t, e));
        tesselAccessibility::activationMoved(r);
        t->tseActivated(e, atNavigation);
    } else {
        c->activationChanged(t, nullptr, atNavigation);
        showFocusRect(controlArea(t));
        tesselAccessibility::activationMoved(r);
        t->tseActivated(nullptr, atNavigation);
    }
}
