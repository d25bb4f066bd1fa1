// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the private record of the container, shared by the painting, activation and
// navigation code.
#ifndef TESSEL_TESSELCONTAINER_P_H
#define TESSEL_TESSELCONTAINER_P_H

#include <tessel.h>
#include <tesselcontainer.h>

#include "core/areaindex.h"
#include "core/roworder.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <memory>

// What a union is: a composite control, a nested container, or (null) neither.
inline tessel* asControl(tesselUnion* u)
{
    return u ? static_cast<tessel*>(u->queryInterface(1)) : nullptr;
}

inline tesselContainer* asContainer(tesselUnion* u)
{
    return u ? static_cast<tesselContainer*>(u->queryInterface(0)) : nullptr;
}

inline QRect areaRect(const ts_geometry& g)
{
    return QRect(g.x, g.y, g.width, g.height);
}

// How deep containers may nest in one tree; deeper nesting is refused when it is built.
constexpr int maxNesting = 256;

// A control's area in panel coordinates.
inline QRect controlArea(tessel* t)
{
    return areaRect(t->tsGeometry());
}

// The element's centre in panel coordinates, with its size as the margins: what navigation asks
// the host to make visible.
QRect elementCentre(tessel* t, tse* e);

// Hidden: the exported class would otherwise lend its visibility to the record's members.
class Q_DECL_HIDDEN tesselContainer::Private
{
public:
    int tsCount = 0;
    int tsVisibleCount = 0;
    QList<tesselUnion*> unions;
    // Beside each union, what it answers to queryInterface(1), taken when it joins the list (the
    // answer is fixed for a union's life): painting and hit-testing walk this list without a
    // virtual call per union.
    QList<tessel*> controls;
    // The list's current item, -1 for none.
    int current = -1;
    // The opt-in index of the controls' areas by position, so that painting and hit-testing
    // visit only the controls that meet their rectangle and never call tsGeometry() on the
    // others. Empty while geometryCached is off.
    AreaIndex areas;
    bool geometryCached = false;
    // Read from the root container: see setTabConfirmsEntry.
    bool tabConfirmsEntry = false;
    // Read from the root container: see setRefusalHandler.
    RefusalHandler refusalHandler;
    // True while the index matches the list and the host has reported no move since it was
    // taken. Every change of the list clears it, so a walk whose tsUpdate changes the list goes
    // on asking the controls.
    bool areasCurrent = false;
    // Without the index: whether the controls stand top to bottom in list order, which lets a
    // walk search the list instead of asking every control.
    RowOrder order;
    // Set when a union joined a list it may already stand in: lookups then search from the start.
    bool mayRepeat = false;
    QList<tesselUnion*> ownedUnions;
    // Unions whose parent is this container but which are not in its list: a nested container
    // made with this one as parent and not added yet, a union taken out with tsuRemove or given
    // this parent with setParentContainer. The container clears their parent when it goes.
    QSet<tesselUnion*> strays;
    // The panel widget, asked once: the host keeps it for the container's life, and a panel that
    // the host deletes all the same is then seen as gone instead of used.
    QPointer<QWidget> panel;
    bool panelAsked = false;
    QRect focusRect;
    // While the container is destroyed: its unions that are not deleted with it and still
    // exist (deleting an owned union may delete others).
    QSet<tesselUnion*>* remaining = nullptr;
    // While the container deletes the unions it owned: the list it walks, the place reached,
    // and, from the first union that leaves the list out of turn, every later union's place.
    // A destructor of the host's may delete or hand over another owned union; that union is
    // struck out of the list instead of deleted again.
    struct OwnedDeletion
    {
        QList<tesselUnion*> owned;
        qsizetype at = 0;
        QHash<tesselUnion*, qsizetype> places;
        bool placed = false;
    };
    OwnedDeletion* deleting = nullptr;
    // The container that deletes this one, if any.
    tesselContainer* ownedBy = nullptr;
    // Where the container last stood in its container's list, a hint that lookups verify.
    int listIndex = -1;
    // The record a root container made; it stays this container's even if it joins a tree.
    std::unique_ptr<ts_group_shared_attrs> ownRecord;

    // Insert and remove keep the list, the controls beside it and the copied areas in step.
    void insertUnion(int index, tesselUnion* u, bool repeated);
    void removeUnion(int index);
    // The first index of u in the list, or -1: from the place the union last stood at when it is
    // still there, else by a search that notes every union's place again.
    int indexOf(tesselUnion* u);
    // The union's hint of its place, null for a union that is neither control nor container.
    static int* listIndexOf(tesselUnion* u);
    // Takes the index again when it is on and stale; true when the walk about to start may use
    // it.
    bool prepareAreas();
    // The panel widget, or null when there is none or the host deleted it.
    QWidget* livePanel(tesselContainer* c);

    // Stores the rectangle as c's focus rectangle and asks the host to make it visible.
    static void showFocusRect(tesselContainer* c, const QRect& r);
    // The steps every successful activation by the host through c ends with.
    static void finishActivation(tesselContainer* c, ts_group_shared_attrs* a, tessel* t, tse* e,
        te_ActivationType type, tessel* previous);
    // Drops a union that is being destroyed from the lists and counters of its container and
    // from the owned list of the container that owns it, calling no hook.
    static void forgetUnion(tesselUnion* u, bool isControl, bool visible);
    // Takes a union out of its tree: no container, and no record for it or anything below it.
    static void detachUnion(tesselUnion* u);
    static void clearRecord(tesselUnion* u, ts_group_shared_attrs* record);
    // True, with a warning, while c deletes the unions it owned: a host's destructor that gives
    // c a union then would leave that union naming a container that is gone.
    static bool refusesWhileDestroyed(tesselContainer* c)
    {
        return c->d->deleting && warnWhileDestroyed();
    }
    static bool warnWhileDestroyed();
    // Takes u out of what owner owns, the list it walks while it is destroyed included.
    static void disown(tesselContainer* owner, tesselUnion* u);
    // Where the union keeps the container that deletes it (a replaced union keeps it too). Kept
    // in the private records: painting walks the unions, which stay small.
    static tesselContainer*& ownerOf(tesselUnion* u);
    // What ownerOf gives for a union of a kind that keeps no owner: always null when read.
    static tesselContainer* noOwner;
    // Gives a union that joins c the tree's record, and everything below it too.
    static void adopt(tesselContainer* c, tesselUnion* u);
    // Takes a union out of the list or the strays of its parent container, with the counters and
    // the cursor, and, when it leaves the tree, out of the tree's record. Calls no hook.
    static void takeOut(tesselUnion* u, const ts_group_shared_attrs* joining);
    // True, with a warning, when u cannot join c: it is c or a container above it, or the tree
    // would nest deeper than the library follows.
    static bool refusesNesting(tesselContainer* c, tesselUnion* u);
    // Adopts a union added to c's list, counts it when it is a control and reports a visible one.
    static void join(tesselContainer* c, tesselUnion* u);
};

#endif
