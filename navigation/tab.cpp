#include <customnumedit.h>
#include <tessel.h>
#include <tesselcontainer.h>

#include "accessibility/tesselaccessibility.h"
#include "core/focusrecord.h"
#include "core/statics.h"
#include "core/tesselcontainer_p.h"

namespace {

// Nested containers hand the search to each other (into a child, back to the parent, around
// the ends); in a tree where nothing can be activated that could go on forever. Each container
// call is bounded by its own step guard; this bounds how deep the calls may nest.
int navigationDepth = 0;
constexpr int maxNavigationDepth = 256;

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

    if (a->activationState == 0) {
        tesselContainer* root = a->rootContainer;
        if (tesselUnion* first = root ? root->tsuBorder(forward) : nullptr)
            root->widgetTab(forward, first, false);
        return;
    }
    if (FocusRecord::stepsDigit(a)) {
        a->activeNumEdit->changeDigit(up ? 1 : -1);
        return;
    }
    // An entry without selection keeps the keyboard until its text is selected again.
    if (a->activeNumEdit && !a->activeNumEdit->hasSelectedText())
        return;
    tessel* t = a->activeTessel;
    if (tesselContainer* c = t ? t->parentContainer() : nullptr)
        c->widgetTab(forward, t, a->activationState == 1);
}

bool tesselContainer::widgetTab(bool forward, tesselUnion* from, bool advance)
{
    ts_group_shared_attrs* a = groupSharedAttrs();
    if (!a || navigationDepth >= maxNavigationDepth)
        return false;
    const DepthGuard depth;
    const short step = forward ? 1 : -1;
    tessel* prev = g_pFocusAttrs ? g_pFocusAttrs->activeTessel : nullptr;

    // An unknown starting point leaves the list's cursor where it was.
    const int start = int(d->unions.indexOf(from));
    if (start < 0)
        return false;
    d->current = start;
    if (advance)
        tsuTab(forward);
    if (tessel* t = asControl(tsuCurrent()); t && a->activationState == 3)
        return tabSubFocusGroupMode(t, step);

    for (int guard = 0; guard < 1000; ++guard) {
        tesselUnion* cur = tsuCurrent();
        if (!cur) {
            if (parentContainer() && tabToParent())
                return parentContainer()->widgetTab(forward, this, true);
            if (!tabWrapAround(forward))
                return true;
            cur = tsuBorder(forward);
        }
        tessel* t = asControl(cur);
        if (t && t->tseCount() > 0 && t->isVisible() && t->isEnabled()) {
            int i = t->tseFind(a->activeTse);
            i = i >= 0 ? i + step : (forward ? 0 : t->tseCount() - 1);
            if (tabSubFocus(t, ushort(i), step)) {
                // A group just selected on the control that had the focus has been painted with
                // its selection, which is then the only sign of it: painting that control again
                // without focus would hide it.
                const bool groupReselected = prev == t && a->activationState == 1;
                if (prev && !groupReselected) {
                    if (tesselContainer* c = prev->parentContainer())
                        c->drawTesselNoFocus(prev);
                }
                return true;
            }
        } else if (tesselContainer* c = asContainer(cur)) {
            if (tabIntoContainers() && c->tsuCount() > 0)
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
    for (;;) {
        tse* e = t->tseSelect(index);
        if (!e)
            return false;
        if (e->group()) {
            if (a->activationState > 1) {
                FocusRecord::handOverFocus(a);
                deleteWidget(a->activeTessel, a->activeTse);
            }
            // Also after a member left its group: the member is no longer what is active.
            a->activeTse = nullptr;
            a->activationState = 1;
            a->activeTessel = t;
            activationChanged(t, nullptr, atNavigation);
            g_pFocusAttrs = a;
            showFocusRect(controlArea(t));
            tesselAccessibility::activationMoved(a);
            t->tseActivated(nullptr, atNavigation);
            drawTessel(t);
            groupSelected();
            return true;
        }
        if (!createWidget(t, e)) {
            index = ushort(index + step);
            continue;
        }
        a->activationState = 2;
        activationChanged(a->activeTessel, a->activeTse, atNavigation);
        if (a->activeTessel && a->activeTse) {
            showFocusRect(elementCentre(a->activeTessel, a->activeTse));
            tesselAccessibility::activationMoved(a);
            a->activeTessel->tseActivated(a->activeTse, atNavigation);
        }
        g_pFocusAttrs = a;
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
    a->activeTse = nullptr;
    a->activeTessel = nullptr;
    a->activationState = 0;
}
