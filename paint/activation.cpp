#include <tessel.h>
#include <tesselcontainer.h>
#include <tse.h>

#include "accessibility/tesselaccessibility.h"
#include "core/focusrecord.h"
#include "core/statics.h"
#include "core/tesselcontainer_p.h"

#include <QtWidgets/QFrame>

bool tesselContainer::createWidget(tessel* t, tse* e)
{
    ts_group_shared_attrs* a = groupSharedAttrs();
    if (!a || !t || !e || e->type() == tse::tsStaticText)
        return false;
    if (a->activeWidget) {
        tessel* pt = a->activeTessel;
        tse* pe = a->activeTse;
        if (pt) {
            deleteWidget(pt, pe);
        } else {
            // A widget nobody owns any more must not survive into the new activation.
            FocusRecord::dropWidget(a);
        }
        a->activeTse = nullptr;
    }
    if (!t->isActive() && !e->createWidget())
        return false;
    t->ctlEvtInt(-2);
    a->activeTessel = t;
    a->activeTse = e;
    return true;
}

void tesselContainer::finishActivation(
    ts_group_shared_attrs* a, tessel* t, tse* e, te_ActivationType type, tessel* previous)
{
    a->activationState = 2;
    if (e->group()) {
        a->activationState = 3;
        a->activeTessel = t;
    }
    activationChanged(a->activeTessel, a->activeTse, type);
    g_pFocusAttrs = a;
    tessel* active = a->activeTessel;
    if (!active)
        return;
    tesselAccessibility::activationMoved(a);
    active->tseActivated(a->activeTse, type);
    if (previous && previous != active) {
        if (tesselContainer* c = previous->parentContainer())
            c->drawTesselNoFocus(previous);
    }
}

bool tesselContainer::activateTseAtPos(int x, int y, te_ActivationType type)
{
    tessel* pt = g_pFocusAttrs ? g_pFocusAttrs->activeTessel : nullptr;
    tse* pe = g_pFocusAttrs ? g_pFocusAttrs->activeTse : nullptr;
    ts_group_shared_attrs* a = groupSharedAttrs();
    tessel* t = tesselAtPoint(x, y, false);
    if (!t || !a)
        return false;
    for (int i = 0; i < t->tseCount(); ++i) {
        tse* e = t->tseSelect(ushort(i));
        if (!e)
            break;
        const ts_geometry& g = t->tsGeometry();
        if (!e->geometry().contains(x - g.x, y - g.y))
            continue;
        if (e == pe)
            return false;
        if (!createWidget(t, e))
            continue;
        finishActivation(a, t, e, type, pt);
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
    tessel* t = e->parentTessel();
    if (!t || t->groupSharedAttrs() != a || !createWidget(t, e))
        return false;
    finishActivation(a, t, e, type, pt);
    return true;
}

void tesselContainer::deleteWidget(tessel* t, tse* e)
{
    if (!t)
        return;
    t->ctlEvtInt(-1);
    if (tesselContainer* c = t->parentContainer())
        c->activationChanged(t, e, atDeactivation);
    t->deleteWidget();
}

void tesselContainer::removeFocus()
{
    ts_group_shared_attrs* a = g_pFocusAttrs;
    if (!a)
        return;
    if (a->activeWidget && a->activeTessel) {
        tessel* t = a->activeTessel;
        if (tesselContainer* c = t->parentContainer())
            c->activationChanged(t, a->activeTse, atDeactivation);
        t->ctlEvtInt(-1);
    }
    if (tessel* t = a->activeTessel) {
        if (tesselContainer* c = t->parentContainer())
            c->drawTesselNoFocus(t);
    }
    g_pFocusAttrs = nullptr;
}
