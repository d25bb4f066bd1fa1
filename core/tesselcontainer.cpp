// SPDX-License-Identifier: BSD-3-Clause
// tesselContainer and tesselUnion: the union list, membership and ownership (the container's share
// of the core object model).
#include <tesselcontainer.h>

#include <tessel.h>

#include "core/controlwatch.h"
#include "core/focusstate.h"
#include "core/statics.h"
#include "core/tessel_p.h"
#include "core/tesselcontainer_p.h"
#include "core/treeobserver.h"

#include <QtCore/QEvent>

// The top left corner of the result is the centre itself. For a control at (100, 50) and an
// element at (10, 4) sized 41 by 20 it is (100 + 10 + 20, 50 + 4 + 10) = (130, 64), with 41 and 20
// as width and height.
QRect elementCentre(tessel* t, tse* e)
{
    const ts_geometry& g = t->tsGeometry();
    const QRect& r = e->geometry();
    return QRect(g.x + r.x() + r.width() / 2, g.y + r.y() + r.height() / 2, r.width(), r.height());
}

void tesselContainer::Private::showFocusRect(tesselContainer* c, const QRect& r)
{
    c->d->focusRect = r;
    c->ensureVisible(r.x(), r.y(), r.width(), r.height());
}

tesselUnion::tesselUnion() = default;

tesselUnion::~tesselUnion()
{
    TreeObserver::unionDestroyed(this);
}

void tesselUnion::setParentContainer(tesselContainer* c)
{
    if (c == m_parentContainer && m_attrs == (c ? c->groupSharedAttrs() : nullptr))
        return;
    if (c && tesselContainer::Private::refusesWhileDestroyed(c))
        return;
    // Out of the old container's list, so that no list names a union whose parent is elsewhere.
    tesselContainer::Private::takeOut(this, c ? c->groupSharedAttrs() : nullptr);
    if (c) {
        tesselContainer::Private::adopt(c, this);
        c->d->strays.insert(this);
    } else {
        tesselContainer::Private::detachUnion(this);
    }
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

// Returning true stops the event, so the object this filter is installed on does not get the
// palette change.
bool ts_palette_filter::eventFilter(QObject*, QEvent* event)
{
    return event->type() == QEvent::ApplicationPaletteChange;
}

ts_group_shared_attrs::ts_group_shared_attrs(tesselContainer* root)
    : forwarder(root), rootContainer(root)
{
    FocusState::recordCreated(this);
}

ts_group_shared_attrs::~ts_group_shared_attrs()
{
    FocusState::recordDestroyed(this);
}

tesselContainer::tesselContainer(tesselContainer* parent) : d(std::make_unique<Private>())
{
    FocusState::containerCreated(this);
    if (parent && Private::refusesWhileDestroyed(parent))
        parent = nullptr;
    m_parentContainer = parent;
    if (parent) {
        m_attrs = parent->groupSharedAttrs();
        parent->d->strays.insert(this);
    } else {
        d->ownRecord = std::make_unique<ts_group_shared_attrs>(this);
        m_attrs = d->ownRecord.get();
    }
}

tesselContainer::~tesselContainer()
{
    // No hooks from here on: the host's part of the object is already gone.
    FocusState::containerDestroyed(this);
    Private::forgetUnion(this, false, false);

    // Owned unions are deleted while the record still exists. The lists are emptied first, so
    // that each union leaving them costs nothing. The others are picked out by the owner each
    // union notes: a set of all the unions, the owned ones then taken out, was most of what
    // destroying a large container cost, and most containers own every union.
    const QList<tesselUnion*> all = std::exchange(d->unions, {});
    const QList<tessel*> controls = std::exchange(d->controls, {});
    const QSet<tesselUnion*> strays = std::exchange(d->strays, {});
    Private::OwnedDeletion deletion;
    deletion.owned = std::exchange(d->ownedUnions, {});
    const QList<tesselUnion*>& owned = deletion.owned;
    d->current = -1;
    QSet<tesselUnion*> remaining;
    for (qsizetype i = 0; i < all.size(); ++i) {
        tessel* t = controls.at(i);
        if ((t ? t->d->ownedBy : Private::ownerOf(all.at(i))) != this)
            remaining.insert(all.at(i));
    }
    for (tesselUnion* u : strays) {
        if (Private::ownerOf(u) != this)
            remaining.insert(u);
    }
    // A union of a kind that keeps no owner is deleted all the same.
    for (tesselUnion* u : owned)
        remaining.remove(u);
    d->remaining = &remaining;
    d->deleting = &deletion;
    for (; deletion.at < deletion.owned.size(); ++deletion.at)
        delete deletion.owned.at(deletion.at);
    d->deleting = nullptr;
    d->remaining = nullptr;
    for (tesselUnion* u : qAsConst(remaining)) {
        if (u->m_parentContainer == this)
            Private::detachUnion(u);
    }

    FocusState::forgetRecord(d->ownRecord.get());
    m_attrs = nullptr;
    d->ownRecord.reset();
}

// asContainer casts the void pointer straight back to tesselContainer*, so exactly that type has
// to go in.
void* tesselContainer::queryInterface(int i)
{
    return i == 0 ? this : nullptr;
}

void tesselContainer::addTSU(tesselUnion* u, bool own)
{
    if (!u || u == this || Private::refusesWhileDestroyed(this))
        return;
    // A union already in the list stays where it is.
    const bool listed = u->m_parentContainer == this && !d->strays.contains(u);
    if (!listed) {
        if (Private::refusesNesting(this, u))
            return;
        Private::takeOut(u, groupSharedAttrs());
        d->insertUnion(int(d->unions.size()), u, false);
        tessel* t = asControl(u);
        const ControlWatch control(t);
        Private::join(this, u);
        // The host's repaint of a new control may delete it, or this container.
        if (!FocusState::isLive(this) || (t && !control))
            return;
    }
    tesselContainer*& owner = Private::ownerOf(u);
    if (own && owner != this) {
        // One owner at a time: a union deleted twice would be a fault.
        if (owner)
            Private::disown(owner, u);
        owner = this;
        // Of a kind that keeps no owner, the list is the only record: the union stands in it
        // once, so that it is deleted once.
        if (&owner != &Private::noOwner || !d->ownedUnions.contains(u))
            d->ownedUnions.append(u);
    }
    TreeObserver::unionAdded(this, u, d->unions.size() == 1);
}

bool tesselContainer::replaceTSU(tesselUnion* old, tesselUnion* repl)
{
    const int index = tsuFind(old);
    if (index < 0 || !repl || repl == this || old == repl)
        return false;
    if (repl->m_parentContainer == this && !d->strays.contains(repl))
        return false;
    if (Private::refusesNesting(this, repl))
        return false;
    Private::takeOut(repl, groupSharedAttrs());
    // Taking repl out of this list may have moved old.
    const int at = d->indexOf(old);
    d->insertUnion(at, repl, false);
    d->current = at;
    Private::join(this, repl);
    if (!FocusState::isLive(this))
        return false;
    const int oldIndex = d->indexOf(old);
    if (oldIndex >= 0) {
        TreeObserver::unionRemoved(old);
        d->removeUnion(oldIndex);
        d->current = oldIndex < d->unions.size() ? oldIndex : int(d->unions.size()) - 1;
    }
    if (tessel* t = asControl(old)) {
        if (d->tsCount > 0)
            --d->tsCount;
        if (t->isVisible()) {
            if (d->tsVisibleCount > 0)
                --d->tsVisibleCount;
            const ControlWatch control(t);
            tsUpdate(t, urReplaced);
            // The host's repaint may delete the control it replaced, or this container.
            if (!FocusState::isLive(this))
                return false;
            if (!control)
                return d->unions.value(at) == repl;
        }
    }
    if (old->m_parentContainer == this)
        Private::detachUnion(old);
    TreeObserver::unionAdded(this, repl, false);
    return d->unions.value(at) == repl;
}

void tesselContainer::setWidgetReuse(bool on)
{
    FocusState::setReuse(groupSharedAttrs(), on);
}

bool tesselContainer::widgetReuse() const
{
    return FocusState::reuses(groupSharedAttrs());
}

// The record is shared by the tree, so its containers have one filtered object between them, and
// the forwarder sends its events to the root's eventFilter. Null only unhooks the former object.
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

// There is no upper bound check here: whatever shortens the list has to bring current back below
// its size.
tesselUnion* tesselContainer::tsuCurrent() const
{
    return d->current >= 0 ? d->unions.at(d->current) : nullptr;
}

int tesselContainer::tsuFind(tesselUnion* u)
{
    d->current = d->indexOf(u);
    return d->current;
}

// Does not wrap. Among three unions a step forward from 2 gives 3, which becomes -1 and null; a
// step back from 0 gives -1 directly. It then returns null until a current item is set again, for
// instance with tsuBorder.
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
    // The union keeps this container as parent: it is remembered, so that it loses the parent
    // when the container goes.
    tesselUnion* u = d->unions.at(d->current);
    if (u->m_parentContainer == this)
        d->strays.insert(u);
    TreeObserver::unionRemoved(u);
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
        d->areas.clear();
}

void tesselContainer::setTabConfirmsEntry(bool on)
{
    d->tabConfirmsEntry = on;
}

bool tesselContainer::tabConfirmsEntry() const
{
    return d->tabConfirmsEntry;
}

void tesselContainer::setRefusalHandler(RefusalHandler handler)
{
    d->refusalHandler = std::move(handler);
}

void tesselContainer::tsGeometryChanged()
{
    d->areasCurrent = false;
    d->order.invalidate();
}

int* tesselContainer::Private::listIndexOf(tesselUnion* u)
{
    if (tessel* t = asControl(u))
        return &t->d->listIndex;
    if (tesselContainer* c = asContainer(u))
        return &c->d->listIndex;
    return nullptr;
}

void tesselContainer::Private::insertUnion(int index, tesselUnion* u, bool repeated)
{
    tessel* t = asControl(u);
    unions.insert(index, u);
    controls.insert(index, t);
    areasCurrent = false;
    order.invalidate();
    mayRepeat = mayRepeat || repeated;
    if (int* hint = t ? &t->d->listIndex : listIndexOf(u))
        *hint = index;
}

void tesselContainer::Private::removeUnion(int index)
{
    unions.removeAt(index);
    controls.removeAt(index);
    areasCurrent = false;
    order.invalidate();
}

int tesselContainer::Private::indexOf(tesselUnion* u)
{
    if (!u)
        return -1;
    int* hint = listIndexOf(u);
    if (!mayRepeat && hint && *hint >= 0 && *hint < unions.size() && unions.at(*hint) == u)
        return *hint;
    // With repeats a hint might name a later copy; only a search from the start gives the first
    // index.
    if (mayRepeat || !hint)
        return int(unions.indexOf(u));
    // Rows usually go in list order, each the first (or the last) of those left: every removal
    // at the front moves all the others, and noting every place again for each would make
    // emptying a container quadratic. Near the start of the list a search is cheapest; further
    // in, every place is noted again, so that the lookups that follow find theirs at once.
    if (unions.isEmpty())
        return -1;
    if (unions.last() == u) {
        *hint = int(unions.size()) - 1;
        return *hint;
    }
    constexpr int nearStart = 64;
    const int n = int(unions.size());
    for (int i = 0; i < n && i < nearStart; ++i) {
        if (unions.at(i) == u) {
            *hint = i;
            return i;
        }
    }
    int found = -1;
    // Reached for a union at index 64 or beyond that is not the last, or for one not in the list.
    // Say the union at 100 of 200 is removed: the one noted at 150 now stands at 149 and its hint
    // fails. This pass corrects the hints, so the next lookups return at once.
    for (int i = n; i-- > 0;) {
        if (int* h = controls.at(i) ? &controls.at(i)->d->listIndex : listIndexOf(unions.at(i)))
            *h = i;
        if (unions.at(i) == u)
            found = i;
    }
    return found;
}

bool tesselContainer::Private::prepareAreas()
{
    if (!geometryCached)
        return false;
    if (areasCurrent)
        return true;
    // Set before the controls are asked: an answer that changes the list or reports a move
    // clears it again, and the index is then left stale.
    areasCurrent = true;
    const int n = int(controls.size());
    areas.begin(n);
    for (int i = 0; i < n; ++i) {
        tessel* t = controls.at(i);
        if (!t)
            continue;
        const ts_geometry g = t->tsGeometry();
        // The answer changed the list or reported a move, so i and t may no longer belong
        // together. This is checked before t is used again; false makes the caller ask the
        // controls themselves.
        if (!areasCurrent) {
            areas.clear();
            return false;
        }
        areas.add(i, g);
        t->d->listIndex = i;
    }
    areas.finish();
    return true;
}

void tesselContainer::Private::forgetUnion(tesselUnion* u, bool isControl, bool visible)
{
    if (tesselContainer* owner = std::exchange(ownerOf(u), nullptr))
        disown(owner, u);
    u->m_attrs = nullptr;
    tesselContainer* c = std::exchange(u->m_parentContainer, nullptr);
    if (!c)
        return;
    Private* d = c->d.get();
    if (d->remaining)
        d->remaining->remove(u);
    if (d->strays.remove(u))
        return;
    const int index = d->indexOf(u);
    if (index < 0)
        return;
    TreeObserver::unionRemoved(u);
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

bool tesselContainer::Private::warnWhileDestroyed()
{
    qWarning("tessel: a container that is being destroyed takes no unions");
    return true;
}

void tesselContainer::Private::disown(tesselContainer* owner, tesselUnion* u)
{
    OwnedDeletion* deletion = owner->d->deleting;
    if (!deletion) {
        owner->d->ownedUnions.removeAll(u);
        return;
    }
    // The union being deleted leaves in turn; one further on is found by its place, noted once
    // for all of them, so that a destructor that deletes every other union stays linear.
    QList<tesselUnion*>& owned = deletion->owned;
    if (owned.at(deletion->at) == u)
        return;
    if (!deletion->placed) {
        deletion->placed = true;
        for (qsizetype i = deletion->at + 1; i < owned.size(); ++i)
            deletion->places.insert(owned.at(i), i);
    }
    const auto place = deletion->places.constFind(u);
    if (place != deletion->places.cend() && *place > deletion->at)
        owned[*place] = nullptr;
}

void tesselContainer::Private::takeOut(tesselUnion* u, const ts_group_shared_attrs* joining)
{
    ts_group_shared_attrs* record = u->m_attrs;
    tesselContainer* c = u->m_parentContainer;
    if (c && !c->d->strays.remove(u)) {
        Private* d = c->d.get();
        const int index = d->indexOf(u);
        if (index >= 0) {
            d->removeUnion(index);
            if (d->current == index)
                d->current = -1;
            else if (d->current > index)
                --d->current;
            if (tessel* t = asControl(u)) {
                if (d->tsCount > 0)
                    --d->tsCount;
                if (t->isVisible() && d->tsVisibleCount > 0)
                    --d->tsVisibleCount;
            }
        }
    }
    // Within its tree the union keeps its activation; into another tree it takes none along.
    if (record && record != joining)
        clearRecord(u, record);
}

bool tesselContainer::Private::refusesNesting(tesselContainer* c, tesselUnion* u)
{
    tesselContainer* nested = asContainer(u);
    if (!nested)
        return false;
    int depth = 1;
    for (tesselContainer* above = c; above; above = above->parentContainer(), ++depth) {
        if (above == nested) {
            qWarning("tessel: a container cannot be added to itself or to a container inside it");
            return true;
        }
    }
    // The deepest chain of containers below the one joining.
    int height = 0;
    QList<std::pair<tesselContainer*, int>> pending {{nested, 1}};
    while (!pending.isEmpty()) {
        const auto [below, level] = pending.takeLast();
        height = qMax(height, level);
        if (level > maxNesting)
            break;
        for (tesselUnion* child : qAsConst(below->d->unions)) {
            if (tesselContainer* inner = asContainer(child))
                pending.append({inner, level + 1});
        }
    }
    if (depth - 1 + height > maxNesting) {
        qWarning("tessel: containers nest at most %d deep; the container is not added", maxNesting);
        return true;
    }
    return false;
}

void tesselContainer::Private::detachUnion(tesselUnion* u)
{
    ts_group_shared_attrs* record = u->m_attrs;
    u->m_parentContainer = nullptr;
    clearRecord(u, record);
}

void tesselContainer::Private::clearRecord(tesselUnion* u, ts_group_shared_attrs* record)
{
    if (tessel* t = asControl(u))
        FocusState::forgetControl(record, t);
    u->m_attrs = nullptr;
    if (tesselContainer* c = asContainer(u)) {
        for (tesselUnion* child : qAsConst(c->d->unions))
            clearRecord(child, record);
    }
}

void tesselContainer::Private::join(tesselContainer* c, tesselUnion* u)
{
    adopt(c, u);
    if (tessel* t = asControl(u)) {
        ++c->d->tsCount;
        if (t->isVisible()) {
            ++c->d->tsVisibleCount;
            c->tsUpdate(t, urAdded);
        }
    }
}

void tesselContainer::Private::adopt(tesselContainer* c, tesselUnion* u)
{
    u->m_parentContainer = c;
    u->m_attrs = c->groupSharedAttrs();
    if (tesselContainer* nested = asContainer(u)) {
        for (tesselUnion* child : qAsConst(nested->d->unions))
            adopt(nested, child);
    }
}

// Only a non-null answer is remembered, so a container without a panel yet is asked again. Once a
// panel was found, its deletion turns the QPointer null and the host is not asked for another.
QWidget* tesselContainer::Private::livePanel(tesselContainer* c)
{
    if (!panelAsked) {
        panel = c->panelWidget();
        panelAsked = panel != nullptr;
    }
    return panel;
}

tesselContainer*& tesselContainer::Private::ownerOf(tesselUnion* u)
{
    if (tessel* t = asControl(u))
        return t->d->ownedBy;
    if (tesselContainer* c = asContainer(u))
        return c->d->ownedBy;
    // A union of another kind keeps no owner.
    noOwner = nullptr;
    return noOwner;
}

tesselContainer* tesselContainer::Private::noOwner = nullptr;
