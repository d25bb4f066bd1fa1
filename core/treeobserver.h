// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: how the layers above the object model learn that a panel tree changed. The
// library calls the static functions below where a tree changes; one observer (the accessibility
// layer) subscribes. Each call is a single branch while nobody is subscribed, and while the
// observer does not listen it costs the observer's own quick test (for the accessibility layer
// whether assistive technology is active), as if the library made that test itself.
#ifndef TESSEL_TREEOBSERVER_H
#define TESSEL_TREEOBSERVER_H

#include <QtCore/QtGlobal>

class QWidget;
class tessel;
class tesselContainer;
class tesselUnion;
class tse;
struct ts_group_shared_attrs;

class TreeObserver
{
public:
    // What a host setter or the library changed in what an element shows.
    enum class Change {
        Name, // its caption or the text a label shows
        Value, // its value or the selected entry
        State, // checked or unchecked
        Description, // its input mode
    };

    // listening tells whether the observer wants to hear of changes now; the first union of a
    // container and the destruction of objects the observer keeps track of are told always.
    explicit TreeObserver(bool (*listening)()) : m_listening(listening) { }
    virtual ~TreeObserver();
    Q_DISABLE_COPY(TreeObserver)

    // The one observer, or null; a new one replaces the old.
    static void subscribe(TreeObserver* observer);
    static TreeObserver* subscribed() { return s_observer; }

    // The activation of the tree moved (mouse, Tab, host, focus returning).
    static void activationMoved(ts_group_shared_attrs* a)
    {
        if (s_observer && s_observer->m_listening())
            s_observer->onActivationMoved(a);
    }
    // The kind of e made its live widget w, which takes the keyboard focus before the record
    // names e as active.
    static void widgetMade(const tse* e, QWidget* w)
    {
        if (s_observer && s_observer->m_listening())
            s_observer->onWidgetMade(e, w);
    }
    // A kept widget that holds the keyboard focus took it again for another field: the toolkit
    // tells nothing of a focus that did not move.
    static void focusMoved(QWidget* w)
    {
        if (s_observer && s_observer->m_listening())
            s_observer->onFocusMoved(w);
    }
    static void elementChanged(const tse* e, Change what)
    {
        if (s_observer && s_observer->m_listening())
            s_observer->onElementChanged(e, what);
    }
    // The control was enabled or disabled, shown or hidden.
    static void controlChanged(tessel* t)
    {
        if (s_observer && s_observer->m_listening())
            s_observer->onControlChanged(t);
    }
    // u joined c; first when it is the container's first union.
    static void unionAdded(tesselContainer* c, tesselUnion* u, bool first)
    {
        if (s_observer && (first || s_observer->m_listening()))
            s_observer->onUnionAdded(c, u, first);
    }
    // u is about to leave its container's list (removed, replaced or destroyed). No host hook may
    // be called: the host's part of u may already be gone.
    static void unionRemoved(tesselUnion* u)
    {
        if (s_observer && s_observer->m_listening())
            s_observer->onUnionRemoved(u);
    }
    // The object is being destroyed.
    static void unionDestroyed(const tesselUnion* u)
    {
        if (s_observer && s_observer->m_tracksObjects)
            s_observer->onUnionDestroyed(u);
    }
    static void elementDestroyed(const tse* e)
    {
        if (s_observer && s_observer->m_tracksObjects)
            s_observer->onElementDestroyed(e);
    }

protected:
    virtual void onActivationMoved(ts_group_shared_attrs* a) = 0;
    virtual void onWidgetMade(const tse* e, QWidget* w) = 0;
    virtual void onFocusMoved(QWidget* w) = 0;
    virtual void onElementChanged(const tse* e, Change what) = 0;
    virtual void onControlChanged(tessel* t) = 0;
    virtual void onUnionAdded(tesselContainer* c, tesselUnion* u, bool first) = 0;
    virtual void onUnionRemoved(tesselUnion* u) = 0;
    virtual void onUnionDestroyed(const tesselUnion* u) = 0;
    virtual void onElementDestroyed(const tse* e) = 0;

    // Set by the observer once it keeps anything about unions or elements.
    bool m_tracksObjects = false;

private:
    bool (*const m_listening)();
    static TreeObserver* s_observer;
};

#endif
