// SPDX-License-Identifier: BSD-3-Clause
// tesselContainer: painting and hit-testing (the container's share of painting and activation).
#include <tessel.h>
#include <tesselcontainer.h>
#include <tse.h>

#include "core/focusstate.h"
#include "core/statics.h"
#include "core/tesselcontainer_p.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <vector>

namespace {

// Qt paints a widget only inside its paint event. While a panel widget's paint event runs, the
// painter opened on it is kept here, so that every container sharing the widget and every
// drawTessel the host calls from tsUpdate paints with it.
struct PaintScope
{
    QWidget* widget = nullptr;
    QPainter* painter = nullptr;
    // A control that the running repaint must show without its focus decoration.
    const tessel* withoutFocus = nullptr;
    // The region of the running paint event, in the panel's coordinates: cells outside it are
    // not drawn (null: draw every cell).
    const QRegion* region = nullptr;
};

PaintScope scope;

int focusStyleFor(int activationState)
{
    switch (activationState) {
    case tesselContainer::asGroupSelected:
        return tesselContainer::fsGroupSelected;
    case tesselContainer::asElement:
        return tesselContainer::fsElement;
    case tesselContainer::asGroupMember:
        return tesselContainer::fsGroupMember;
    default:
        return -1;
    }
}

// Draws the control's cells on a painter translated to the control's corner. With a region
// (in the panel's coordinates, origin the control's corner there), only the cells that meet it:
// a repaint of the cells that changed leaves the others of the row alone.
void renderCells(tessel* t, QPainter& p, const QRegion* region, QPoint origin)
{
    const int n = t->tseCount();
    if (n == 0)
        return;
    tesselContainer* c = t->parentContainer();
    QWidget* panel = c ? c->panelWidget() : nullptr;
    const QColor erase = panel ? panel->palette().color(QPalette::Window) : QColor();
    for (int i = 0; i < n; ++i) {
        tse* e = t->tseSelect(ushort(i));
        if (!e)
            continue;
        const QRect& r = e->geometry();
        if (region && !region->intersects(r.translated(origin)))
            continue;
        p.save();
        p.translate(r.x(), r.y());
        // A cell narrower than twice the border leaves an empty rectangle: nothing to fill.
        if (erase.isValid() && !r.isEmpty())
            p.fillRect(QRect(0, 0, r.width(), r.height()), erase);
        e->draw(&p);
        p.restore();
    }
}

// Fills the control's area, paints its image and, when it holds the focus, its decoration.
void paintControl(const tesselContainer* c, tessel* t, QPainter& p, QWidget* panel)
{
    const ts_geometry& g = t->tsGeometry();
    p.save();
    p.translate(g.x, g.y);
    p.fillRect(QRect(0, 0, g.width, g.height), panel->palette().color(QPalette::Window));
    renderCells(t, p, scope.painter == &p ? scope.region : nullptr, QPoint(g.x, g.y));
    const ts_group_shared_attrs* a = c->groupSharedAttrs();
    if (a && a == g_pFocusAttrs && a->activeTessel == t && scope.withoutFocus != t)
        t->drawFocus(&p, focusStyleFor(a->activationState));
    p.restore();
}

} // namespace

void tesselContainer::paintEvent(QPaintEvent* e)
{
    if (!e)
        return;
    QWidget* panel = d->livePanel(this);
    const bool ownPainter = !(scope.painter && scope.widget == panel && panel);
    QPainter painter;
    const PaintScope outer = scope;
    // A control is asked when its area meets the region itself, not only its bounding
    // rectangle: two far-apart fields repainted together leave the controls between them alone.
    const QRegion& region = e->region();
    const QRect bounds = e->rect();
    const bool severalRects = region.rectCount() > 1;
    if (ownPainter) {
        if (panel) {
            painter.begin(panel);
            // The style's antialiased frames are cut at the rectangle instead of drawn whole.
            if (severalRects)
                painter.setClipRegion(region);
            else
                painter.setClipRect(bounds);
        }
        scope.widget = panel;
        scope.painter = &painter;
    }
    scope.region = &region;
    const auto restoreScope = [&] {
        if (ownPainter) {
            scope.widget = outer.widget;
            scope.painter = outer.painter;
        }
        scope.region = outer.region;
    };
    const auto meets = [&](const QRect& area) {
        // An empty area meets nothing, although an empty rectangle inside another intersects it.
        return !area.isEmpty() && area.intersects(bounds)
            && (!severalRects || region.intersects(area));
    };
    // The walk's cursor is the list's own current item, so a tsUpdate that moves it (tsuSelect,
    // tsuFind, tsuRemove, or destroying the union it stands on) changes where the walk goes on.
    // With the index, the walk visits only the controls that meet the rectangle, in list order;
    // a tsUpdate that changes the list or reports a move leaves the index stale, and the rest of
    // the walk asks every control after the cursor.
    // Without the index, a list in top-to-bottom order is searched for the first control that
    // may meet the rectangle, and the walk ends at the first one below it unless a tsUpdate
    // changed the list or reported a move.
    bool linear = true;
    int end = -1;
    d->current = d->unions.isEmpty() ? -1 : 0;
    if (d->prepareAreas()) {
        linear = false;
        std::vector<AreaIndex::Hit> hits;
        d->areas.query(bounds, hits);
        auto next = hits.cbegin();
        d->current = next != hits.cend() ? next->position : -1;
        while (next != hits.cend()) {
            d->current = next->position;
            if (!severalRects || region.intersects(next->area)) {
                tsUpdate(d->controls.at(next->position), 0);
                // The host may delete this container while it paints a row.
                if (!FocusState::isLive(this)) {
                    restoreScope();
                    return;
                }
            }
            if (d->current < 0)
                break;
            if (!d->areasCurrent) {
                linear = true;
                if (++d->current >= d->unions.size())
                    d->current = -1;
                break;
            }
            const int at = d->current;
            next = std::upper_bound(hits.cbegin(), hits.cend(), at,
                [](int position, const AreaIndex::Hit& h) { return position < h.position; });
        }
        if (!linear)
            d->current = -1;
    } else if (int first = 0;
               d->order.range(d->controls, bounds.top(), bounds.bottom(), &first, &end)) {
        d->current = first < d->unions.size() ? first : -1;
    }
    while (linear && d->current >= 0) {
        if (d->current >= end && end >= 0 && d->order.holds()) {
            d->current = -1;
            break;
        }
        if (tessel* t = d->controls.at(d->current)) {
            if (meets(controlArea(t))) {
                tsUpdate(t, urPaint);
                if (!FocusState::isLive(this)) {
                    restoreScope();
                    return;
                }
            }
        }
        if (d->current >= 0 && ++d->current >= d->unions.size())
            d->current = -1;
    }
    restoreScope();
}

void tesselContainer::drawTessel(tessel* t)
{
    if (!t)
        return;
    QWidget* panel = d->livePanel(this);
    if (!panel)
        return;
    if (scope.painter && scope.widget == panel && scope.painter->isActive()) {
        paintControl(this, t, *scope.painter, panel);
        return;
    }
    if (panel->testAttribute(Qt::WA_WState_InPaintEvent)) {
        // The host paints the control from its own paint handler, not through paintEvent: paint
        // now, with a painter of our own. Scheduling here would ask for the next paint event
        // from inside this one, and so on without end.
        QPainter painter(panel);
        if (!painter.isActive())
            return;
        const PaintScope outer = scope;
        scope.widget = panel;
        scope.painter = &painter;
        scope.region = nullptr;
        paintControl(this, t, painter, panel);
        scope = outer;
        return;
    }
    // Outside a paint event: schedule the control's area. The next paint event asks the host
    // (tsUpdate, reason 0), whose drawTessel comes back here with the painter open and draws the
    // focus decoration as the record stands then. Repainting at once would cost a paint and
    // flush per call, several per activation, and the last state is the one that shows.
    panel->update(controlArea(t));
}

void tesselContainer::drawTesselNoFocus(tessel* t)
{
    if (!t)
        return;
    const tessel* outer = scope.withoutFocus;
    scope.withoutFocus = t;
    drawTessel(t);
    scope.withoutFocus = outer;
}

void tessel::renderImage(QPainter& p)
{
    renderCells(this, p, nullptr, QPoint());
}

tessel* tesselContainer::tesselAtPoint(int x, int y, bool all)
{
    // The area rules out nearly every control, so it is tested before the flags, which live in
    // another block. The current item ends on the control found, or nowhere. No hook is called
    // during the walk, so the list and the index stay as they are.
    d->current = -1;
    const auto usable = [all](tessel* t) { return all || (t->isEnabled() && t->isVisible()); };
    if (d->prepareAreas()) {
        std::vector<AreaIndex::Hit> hits;
        d->areas.query(QRect(x, y, 1, 1), hits);
        for (const AreaIndex::Hit& h : hits) {
            tessel* t = d->controls.at(h.position);
            if (usable(t)) {
                d->current = h.position;
                return t;
            }
        }
        return nullptr;
    }
    int first = 0;
    int end = int(d->controls.size());
    if (!d->order.range(d->controls, y, y, &first, &end)) {
        first = 0;
        end = int(d->controls.size());
    }
    for (int i = first; i < end; ++i) {
        tessel* t = d->controls.at(i);
        if (t && controlArea(t).contains(x, y) && usable(t)) {
            d->current = i;
            return t;
        }
    }
    return nullptr;
}
