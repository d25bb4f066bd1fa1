// SPDX-License-Identifier: BSD-3-Clause
#include "accessibility/tesselaccessibility.h"

#include "accessibility/accessiblenodes.h"
#include "accessibility/livenodes.h"
#include "core/tessel_p.h"
#include "core/tesselcontainer_p.h"
#include "core/treeobserver.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QWidget>

namespace {

// A panel tree made known by its first union: its panel widget and its record, which lives as
// long as its event forwarder does.
struct PanelEntry
{
    QPointer<QWidget> panel;
    QPointer<QObject> recordAlive;
    ts_group_shared_attrs* record;
};

QList<PanelEntry>& panels()
{
    static QList<PanelEntry> list;
    return list;
}

// The registered nodes of elements, controls, nested containers and pair buttons, by the address
// of what they stand for (a pair's buttons by the pair's address plus 1 and 2).
QHash<const void*, QAccessible::Id>& nodeIds()
{
    static QHash<const void*, QAccessible::Id> ids;
    return ids;
}

const void* pairKey(const tse* pair, int which)
{
    return reinterpret_cast<const char*>(pair) + 1 + which;
}

// The observer forgets nodes, and the widget noted, when what they stand for goes; until one
// exists it is not told of destructions.
void trackObjects();

template<typename Make>
QAccessibleInterface* nodeFor(const void* key, Make make)
{
    auto& ids = nodeIds();
    if (const auto it = ids.constFind(key); it != ids.cend()) {
        if (QAccessibleInterface* node = QAccessible::accessibleInterface(*it))
            return node;
    }
    QAccessibleInterface* node = make();
    ids.insert(key, QAccessible::registerAccessibleInterface(node));
    trackObjects();
    return node;
}

QAccessibleInterface* existingNode(const void* key)
{
    const QAccessible::Id id = nodeIds().value(key);
    return id ? QAccessible::accessibleInterface(id) : nullptr;
}

void send(QAccessibleInterface* node, QAccessible::Event type)
{
    if (!node)
        return;
    QAccessibleEvent event(node, type);
    QAccessible::updateAccessibility(&event);
}

// Hosts derive from tesselContainer too, so the root's panel may be a plain QWidget, for which
// the toolkit's own factory would answer first: ours must be the one asked first. The toolkit
// asks the factories installed last first, and installs its own when the application starts.
void askOurFactoryFirst()
{
    static bool done = false;
    if (done || !QCoreApplication::instance())
        return;
    done = true;
    QAccessible::removeFactory(&tesselAccessibility::factory);
    QAccessible::installFactory(&tesselAccessibility::factory);
}

QAccessible::Event eventOf(TreeObserver::Change what)
{
    switch (what) {
    case TreeObserver::Change::Name:
        return QAccessible::NameChanged;
    case TreeObserver::Change::Value:
        return QAccessible::ValueChanged;
    case TreeObserver::Change::State:
        return QAccessible::StateChanged;
    case TreeObserver::Change::Description:
        break;
    }
    return QAccessible::DescriptionChanged;
}

} // namespace

// Told of changes while assistive technology is active.
class AccessibilityObserver final : public TreeObserver
{
public:
    AccessibilityObserver() : TreeObserver(&QAccessible::isActive) { }
    // Nodes made, or a widget noted, are forgotten when what they stand for goes.
    void tracksObjects() { m_tracksObjects = true; }

protected:
    void onActivationMoved(ts_group_shared_attrs* a) override
    {
        tesselAccessibility::sendActivationMoved(a);
    }
    void onWidgetMade(const tse* e, QWidget* w) override
    {
        tracksObjects();
        tesselAccessibility::noteWidgetMade(e, w);
    }
    void onFocusMoved(QWidget* w) override
    {
        QAccessibleEvent focus(w, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    void onElementChanged(const tse* e, Change what) override
    {
        tesselAccessibility::sendElementChanged(e, eventOf(what));
    }
    void onControlChanged(tessel* t) override { tesselAccessibility::sendControlChanged(t); }
    // The first union of a container also makes the panel's tree known, so that it replaces a
    // plain interface the toolkit may have made for the panel widget before.
    void onUnionAdded(tesselContainer* c, tesselUnion* u, bool first) override
    {
        tesselAccessibility::addUnion(c, u, first);
    }
    void onUnionRemoved(tesselUnion* u) override { tesselAccessibility::sendUnionRemoved(u); }
    void onUnionDestroyed(const tesselUnion* u) override { tesselAccessibility::forget(u); }
    void onElementDestroyed(const tse* e) override
    {
        tesselAccessibility::forgetWidgetMade(e);
        tesselAccessibility::forgetElement(e);
    }
};

namespace {

AccessibilityObserver& observer()
{
    static AccessibilityObserver o;
    return o;
}

void trackObjects()
{
    observer().tracksObjects();
}

} // namespace

namespace {

// Installed when the library is loaded.
[[maybe_unused]] const bool factoryInstalled = [] {
    QAccessible::installFactory(&tesselAccessibility::factory);
    TreeObserver::subscribe(&observer());
    return true;
}();

} // namespace

const QList<tesselUnion*>& tesselAccessibility::unions(const tesselContainer* c)
{
    return c->d->unions;
}

const ElementList& tesselAccessibility::elements(const tessel* t)
{
    return t->d->elements;
}

QWidget* tesselAccessibility::panelOf(const ts_group_shared_attrs* a)
{
    if (!a)
        return nullptr;
    for (const PanelEntry& p : qAsConst(panels())) {
        if (p.record == a && p.recordAlive)
            return p.panel;
    }
    return nullptr;
}

ts_group_shared_attrs* tesselAccessibility::recordOfPanel(const QWidget* panel)
{
    if (!panel)
        return nullptr;
    for (const PanelEntry& p : qAsConst(panels())) {
        if (p.panel == panel && p.recordAlive)
            return p.record;
    }
    return nullptr;
}

QWidget* tesselAccessibility::paintWidgetOf(tesselContainer* c)
{
    return c->d->livePanel(c);
}

namespace {

void collectPaintWidgets(tesselContainer* c, QWidget* outer, QSet<const QWidget*>& out, int depth)
{
    const QList<tesselUnion*>& unions = tesselAccessibility::unions(c);
    for (tesselUnion* u : unions) {
        tesselContainer* nested = asContainer(u);
        if (!nested)
            continue;
        QWidget* w = tesselAccessibility::paintWidgetOf(nested);
        if (w && w != outer)
            out.insert(w);
        if (depth < maxNesting)
            collectPaintWidgets(nested, w, out, depth + 1);
    }
}

} // namespace

QSet<const QWidget*> tesselAccessibility::nestedPaintWidgets(tesselContainer* c)
{
    QSet<const QWidget*> out;
    collectPaintWidgets(c, paintWidgetOf(c), out, 0);
    return out;
}

ts_group_shared_attrs* tesselAccessibility::recordOfFrame(const QWidget* frame)
{
    if (!frame)
        return nullptr;
    for (const PanelEntry& p : qAsConst(panels())) {
        if (p.recordAlive && p.record->activeFrame == frame)
            return p.record;
    }
    return nullptr;
}

namespace {

// The widget made last and its element, until the element goes: the toolkit tells of the focus
// the widget takes before the record names the element.
struct MadeWidget
{
    QPointer<QWidget> widget;
    const tse* element = nullptr;
};

MadeWidget made;

} // namespace

void tesselAccessibility::noteWidgetMade(const tse* e, QWidget* w)
{
    made = {w, e};
}

void tesselAccessibility::forgetWidgetMade(const tse* e)
{
    if (made.element == e)
        made = {};
}

tse* tesselAccessibility::liveElementOf(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    for (const PanelEntry& p : qAsConst(panels())) {
        if (!p.recordAlive || p.record->activeWidget != widget)
            continue;
        if (tse* e = p.record->activeTse; e && ElementFacts::isLive(e))
            return e;
        // Being made: the record names the widget, not yet its element.
        if (made.widget == widget && made.element)
            return const_cast<tse*>(made.element);
        return nullptr;
    }
    return nullptr;
}

QAccessibleInterface* tesselAccessibility::unionNode(tesselUnion* u)
{
    if (!u)
        return nullptr;
    if (tessel* t = asControl(u))
        return nodeFor(u, [t] { return new ControlNode(t); });
    if (tesselContainer* c = asContainer(u))
        return nodeFor(u, [c] { return new ContainerNode(c); });
    return nullptr;
}

QAccessibleInterface* tesselAccessibility::elementNode(tse* e)
{
    return e ? nodeFor(e, [e] { return new ElementNode(e); }) : nullptr;
}

QAccessibleInterface* tesselAccessibility::pairButtonNode(tse* pair, int which)
{
    return nodeFor(pairKey(pair, which), [pair, which] { return new PairButtonNode(pair, which); });
}

QAccessibleInterface* tesselAccessibility::presentNode(tse* e)
{
    if (ElementFacts::isLive(e)) {
        QAccessibleInterface* frame
            = QAccessible::queryAccessibleInterface(e->parentTessel()->activeFrame());
        if (dynamic_cast<FrameNode*>(frame))
            return frame;
    }
    return elementNode(e);
}

QAccessibleInterface* tesselAccessibility::parentNode(tesselUnion* u)
{
    tesselContainer* c = u->parentContainer();
    if (!c)
        return nullptr;
    const ts_group_shared_attrs* a = c->groupSharedAttrs();
    if (a && c == a->rootContainer) {
        QWidget* panel = panelOf(a);
        return panel ? QAccessible::queryAccessibleInterface(panel) : nullptr;
    }
    return unionNode(c);
}

QAccessibleInterface* tesselAccessibility::factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // The toolkit asks again for each base class: only the first question is answered here.
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (QAccessibleInterface* live = LiveNodes::make(w))
        return live;
    if (className == QLatin1String("QFrame") && w->objectName() == QLatin1String("tse-QFrame"))
        return new FrameNode(w);
    if (recordOfPanel(w))
        return new PanelNode(w);
    return nullptr;
}

void tesselAccessibility::sendActivationMoved(ts_group_shared_attrs* a)
{
    if (!a)
        return;
    if (a->activeTse && ElementFacts::isLive(a->activeTse)) {
        // The toolkit told of the focus that the live widget took, when its window is active;
        // otherwise the focus moved inside the panel all the same, and is told here.
        QWidget* live = a->activeWidget;
        if (!live->hasFocus()) {
            QAccessibleEvent event(live, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
        return;
    }
    if (a->activeTessel && a->activationState == 1) {
        send(unionNode(a->activeTessel), QAccessible::Focus);
    }
}

void tesselAccessibility::sendElementChanged(const tse* e, QAccessible::Event what)
{
    auto* element = const_cast<tse*>(e);
    QAccessibleInterface* node = presentNode(element);
    if (what == QAccessible::ValueChanged) {
        QAccessibleValueChangeEvent event(node, ElementFacts::value(e, true));
        QAccessible::updateAccessibility(&event);
    } else if (what == QAccessible::StateChanged) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(node, changed);
        QAccessible::updateAccessibility(&event);
        if (e->type() == tse::tsRadioPair) {
            for (int which = 0; which < 2; ++which) {
                QAccessibleStateChangeEvent button(pairButtonNode(element, which), changed);
                QAccessible::updateAccessibility(&button);
            }
        }
    } else {
        send(node, what);
        // The live widget's node speaks for the element too: the mode it is in changes its role
        // and description.
        if (what == QAccessible::DescriptionChanged && ElementFacts::isLive(e))
            send(QAccessible::queryAccessibleInterface(e->parentTessel()->activeWidget()), what);
    }
}

void tesselAccessibility::sendControlChanged(tessel* t)
{
    QAccessible::State changed;
    changed.disabled = true;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(unionNode(t), changed);
    QAccessible::updateAccessibility(&event);
}

void tesselAccessibility::addUnion(tesselContainer* c, tesselUnion* u, bool first)
{
    ts_group_shared_attrs* a = c->groupSharedAttrs();
    tesselContainer* root = a ? a->rootContainer : nullptr;
    if (!root)
        return;
    if (first || !panelOf(a)) {
        askOurFactoryFirst();
        QWidget* panel = root->panelWidget();
        auto& list = panels();
        list.erase(
            std::remove_if(list.begin(), list.end(),
                [a](const PanelEntry& p) { return !p.recordAlive || !p.panel || p.record == a; }),
            list.end());
        if (!panel)
            return;
        list.append({panel, &a->forwarder, a});
        // The toolkit keeps one interface per object: one it made before the tree was known
        // goes, so that the next question reaches the factory.
        QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(panel);
        if (existing && !dynamic_cast<PanelNode*>(existing))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
    // The host's hooks may have taken the union out again.
    if (QAccessible::isActive() && unions(c).contains(u))
        send(unionNode(u), QAccessible::ObjectCreated);
}

void tesselAccessibility::sendUnionRemoved(tesselUnion* u)
{
    send(existingNode(u), QAccessible::ObjectDestroyed);
}

void tesselAccessibility::forget(const void* key)
{
    if (const QAccessible::Id id = nodeIds().take(key))
        QAccessible::deleteAccessibleInterface(id);
}

void tesselAccessibility::forgetElement(const tse* e)
{
    forget(e);
    forget(pairKey(e, 0));
    forget(pairKey(e, 1));
}
