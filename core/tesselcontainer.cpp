#include <tesselcontainer.h>

#include <tessel.h>

#include "accessibility/tesselaccessibility.h"
#include "core/focusrecord.h"
#include "core/statics.h"
#include "core/tessel_p.h"
#include "core/tesselcontainer_p.h"

#include <QtCore/QEvent>

QRect elementCentre(tessel* t, tse* e)
{
    const ts_geometry& g = t->tsGeometry();
    const QRect& r = e->geometry();
    return QRect(g.x + r.x() + r.width() / 2, g.y + r.y() + r.height() / 2, r.width(), r.height());
}

void tesselContainer::showFocusRect(const QRect& r)
{
    d->focusRect = r;
    ensureVisible(r.x(), r.y(), r.width(), r.height());
}

tesselUnion::tesselUnion() = default;

tesselUnion::~tesselUnion()
{
    tesselAccessibility::unionDestroyed(this);
}

void tesselUnion::setParentContainer(tesselContainer* c)
{
    m_parentContainer = c;
    m_attrs = c ? c->groupSharedAttrs() : nullptr;
}

tesselContainer* tesselUnion::parentContainer() const
{
    return m_parentContainer;
}

ts_group_shared_attrs* tesselUnion::groupSharedAttrs() const
{
    return m_attrs;
}

ts_event_forwarder::ts_event_forwarder(tesselContainer* root) : container(root) { }

bool ts_event_forwarder::eventFilter(QObject* watched, QEvent* event)
{
    return container ? container->eventFilter(watched, event) : false;
}

bool ts_palette_filter::eventFilter(QObject*, QEvent* event)
{
    return event->type() == QEvent::ApplicationPaletteChange;
}

ts_group_shared_attrs::ts_group_shared_attrs(tesselContainer* root)
    : forwarder(root), rootContainer(root)
{ }

ts_group_shared_attrs::~ts_group_shared_attrs()
{
    if (g_pFocusAttrs == this)
        g_pFocusAttrs = nullptr;
}

tesselContainer::tesselContainer(tesselContainer* parent) : d(std::make_unique<Private>())
{
    m_parentContainer = parent;
    if (parent) {
        m_attrs = parent->groupSharedAttrs();
    } else {
        d->ownRecord = std::make_unique<ts_group_shared_attrs>(this);
        m_attrs = d->ownRecord.get();
    }
}

tesselContainer::~tesselContainer()
{
    // No hooks from here on: the host's part of the object is already gone.
    forgetUnion(this, false, false);

    // Owned unions are deleted while the record still exists. The lists are emptied first, so
    // that each union leaving them costs nothing.
    const QList<tesselUnion*> all = std::exchange(d->unions, {});
    d->controls.clear();
    const QList<tesselUnion*> owned = std::exchange(d->ownedUnions, {});
    d->current = -1;
    QSet<tesselUnion*> remaining(all.cbegin(), all.cend());
    for (tesselUnion* u : owned)
        remaining.remove(u);
    d->remaining = &remaining;
    for (tesselUnion* u : owned)
        delete u;
    d->remaining = nullptr;
    for (tesselUnion* u : all) {
        if (remaining.contains(u))
            detachUnion(u);
    }

    m_attrs = nullptr;
    d->ownRecord.reset();
}

void* tesselContainer::queryInterface(int i)
{
    return i == 0 ? this : nullptr;
}

void tesselContainer::addTSU(tesselUnion* u, bool own)
{
    if (!u || u == this)
        return;
    d->insertUnion(int(d->unions.size()), u);
    join(u);
    tesselContainer*& owner = ownerOf(u);
    if (own && owner != this) {
        // One owner at a time: a union deleted twice would be a fault.
        if (owner)
            owner->d->ownedUnions.removeAll(u);
        owner = this;
        d->ownedUnions.append(u);
    }
    tesselAccessibility::unionAdded(this, u, d->unions.size() == 1);
}

bool tesselContainer::replaceTSU(tesselUnion* old, tesselUnion* repl)
{
    const int index = tsuFind(old);
    if (index < 0 || !repl || repl == this || d->unions.contains(repl))
        return false;
    d->insertUnion(index, repl);
    d->current = index;
    join(repl);
    const int oldIndex = int(d->unions.indexOf(old));
    if (oldIndex >= 0) {
        tesselAccessibility::unionRemoved(old);
        d->removeUnion(oldIndex);
        d->current = oldIndex < d->unions.size() ? oldIndex : int(d->unions.size()) - 1;
    }
    if (tessel* t = asControl(old)) {
        if (d->tsCount > 0)
            --d->tsCount;
        if (t->isVisible()) {
            if (d->tsVisibleCount > 0)
                --d->tsVisibleCount;
            tsUpdate(t, 6);
        }
    }
    detachUnion(old);
    tesselAccessibility::unionAdded(this, repl, false);
    return d->unions.value(index) == repl;
}

void tesselContainer::setGroupFilter(QObject* o)
{
    ts_group_shared_attrs* a = groupSharedAttrs();
    if (!a)
        return;
    if (a->groupFilter)
        a->groupFilter->removeEventFilter(&a->forwarder);
    a->groupFilter = o;
    if (o)
        o->installEventFilter(&a->forwarder);
}

QObject* tesselContainer::groupFilter() const
{
    const ts_group_shared_attrs* a = groupSharedAttrs();
    return a ? a->groupFilter : nullptr;
}

tessel* tesselContainer::tsGroupActive() const
{
    const ts_group_shared_attrs* a = groupSharedAttrs();
    return a ? a->activeTessel : nullptr;
}

tse* tesselContainer::tseGroupInteractive() const
{
    const ts_group_shared_attrs* a = groupSharedAttrs();
    return a ? a->activeTse : nullptr;
}

int tesselContainer::tsuCount() const
{
    return int(d->unions.size());
}

tesselUnion* tesselContainer::tsuSelect(int i)
{
    d->current = i >= 0 && i < d->unions.size() ? i : -1;
    return tsuCurrent();
}

tesselUnion* tesselContainer::tsuCurrent() const
{
    return d->current >= 0 ? d->unions.at(d->current) : nullptr;
}

int tesselContainer::tsuFind(tesselUnion* u)
{
    d->current = int(d->unions.indexOf(u));
    return d->current;
}

tesselUnion* tesselContainer::tsuTab(bool forward)
{
    if (d->current < 0)
        return nullptr;
    d->current += forward ? 1 : -1;
    if (d->current >= d->unions.size())
        d->current = -1;
    return tsuCurrent();
}

tesselUnion* tesselContainer::tsuBorder(bool forward)
{
    d->current = d->unions.isEmpty() ? -1 : (forward ? 0 : int(d->unions.size()) - 1);
    return tsuCurrent();
}

bool tesselContainer::tsuRemove()
{
    if (d->current < 0)
        return false;
    tesselAccessibility::unionRemoved(d->unions.at(d->current));
    d->removeUnion(d->current);
    if (d->current >= d->unions.size())
        d->current = int(d->unions.size()) - 1;
    return true;
}

int tesselContainer::tsCount() const
{
    return d->tsCount;
}

int tesselContainer::tsVisibleCount() const
{
    return d->tsVisibleCount;
}

QRect tesselContainer::focusRect() const
{
    return d->focusRect;
}

void tesselContainer::setGeometryCached(bool on)
{
    d->geometryCached = on;
    d->areasCurrent = false;
    if (!on)
        d->areas = {};
}

void tesselContainer::tsGeometryChanged()
{
    d->areasCurrent = false;
}

void tesselContainer::Private::insertUnion(int index, tesselUnion* u)
{
    unions.insert(index, u);
    controls.insert(index, asControl(u));
    areasCurrent = false;
}

void tesselContainer::Private::removeUnion(int index)
{
    unions.removeAt(index);
    controls.removeAt(index);
    areasCurrent = false;
}

bool tesselContainer::Private::prepareAreas()
{
    if (!geometryCached)
        return false;
    if (areasCurrent)
        return true;
    // Set before the controls are asked: an answer that changes the list or reports a move
    // clears it again, and the copy is then left stale.
    areasCurrent = true;
    const int n = int(controls.size());
    // Made at the exact size (resizing would round the block up); kept while only areas change.
    if (areas.size() != n)
        areas = QList<ts_geometry>(n);
    for (int i = 0; i < n; ++i) {
        tessel* t = controls.at(i);
        if (!t)
            continue;
        const ts_geometry g = t->tsGeometry();
        if (!areasCurrent)
            return false;
        areas[i] = g;
    }
    return true;
}

void tesselContainer::forgetUnion(tesselUnion* u, bool isControl, bool visible)
{
    if (tesselContainer* owner = std::exchange(ownerOf(u), nullptr))
        owner->d->ownedUnions.removeAll(u);
    tesselContainer* c = u->m_parentContainer;
    if (!c)
        return;
    Private* d = c->d.get();
    if (d->remaining)
        d->remaining->remove(u);
    const int index = int(d->unions.indexOf(u));
    if (index < 0)
        return;
    tesselAccessibility::unionRemoved(u);
    d->removeUnion(index);
    if (d->current == index)
        d->current = -1;
    else if (d->current > index)
        --d->current;
    if (isControl) {
        if (d->tsCount > 0)
            --d->tsCount;
        if (visible && d->tsVisibleCount > 0)
            --d->tsVisibleCount;
    }
}

void tesselContainer::detachUnion(tesselUnion* u)
{
    ts_group_shared_attrs* record = u->m_attrs;
    u->m_parentContainer = nullptr;
    clearRecord(u, record);
}

void tesselContainer::clearRecord(tesselUnion* u, ts_group_shared_attrs* record)
{
    if (tessel* t = asControl(u))
        FocusRecord::forgetControl(record, t);
    u->m_attrs = nullptr;
    if (tesselContainer* c = asContainer(u)) {
        for (tesselUnion* child : qAsConst(c->d->unions))
            clearRecord(child, record);
    }
}

void tesselContainer::join(tesselUnion* u)
{
    adopt(u);
    if (tessel* t = asControl(u)) {
        ++d->tsCount;
        if (t->isVisible()) {
            ++d->tsVisibleCount;
            tsUpdate(t, 5);
        }
    }
}

void tesselContainer::adopt(tesselUnion* u)
{
    u->m_parentContainer = this;
    u->m_attrs = groupSharedAttrs();
    if (tesselContainer* c = asContainer(u)) {
        for (tesselUnion* child : qAsConst(c->d->unions))
            c->adopt(child);
    }
}

tesselContainer*& tesselContainer::ownerOf(tesselUnion* u)
{
    if (tessel* t = asControl(u))
        return t->d->ownedBy;
    if (tesselContainer* c = asContainer(u))
        return c->d->ownedBy;
    // A union of another kind cannot be owned.
    static tesselContainer* none;
    none = nullptr;
    return none;
}
