// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: what the library tells assistive technology. Painted fields have no widget,
// so the panel widget is exposed as a tree of composite controls and their elements; the calls
// below keep that tree and its events in step with the library. Each is a single branch while no
// assistive technology is active (and, for the destructors, while no node has ever been made).
#ifndef TESSEL_TESSELACCESSIBILITY_H
#define TESSEL_TESSELACCESSIBILITY_H

#include <tessel.h>
#include <tesselcontainer.h>
#include <tse.h>

#include <QtCore/QList>
#include <QtCore/QVarLengthArray>
#include <QtGui/QAccessible>

class QAccessibleInterface;
class QWidget;

class tesselAccessibility
{
public:
    // The activation of the tree moved (mouse, Tab, host, focus returning): a focus event for
    // the newly active element, or for the control of a group selected as a whole.
    static void activationMoved(ts_group_shared_attrs* a)
    {
        if (QAccessible::isActive())
            sendActivationMoved(a);
    }

    // A host setter changed what the element shows: NameChanged, ValueChanged, StateChanged or
    // DescriptionChanged.
    static void elementChanged(const tse* e, QAccessible::Event what)
    {
        if (QAccessible::isActive())
            sendElementChanged(e, what);
    }

    // The control was enabled or disabled, shown or hidden.
    static void controlChanged(tessel* t)
    {
        if (QAccessible::isActive())
            sendControlChanged(t);
    }

    // u joined c. The first union of a container also makes the panel's tree known, so that it
    // replaces a plain interface the toolkit may have made for the panel widget before.
    static void unionAdded(tesselContainer* c, tesselUnion* u, bool first)
    {
        if (first || QAccessible::isActive())
            addUnion(c, u, first);
    }

    // u is about to leave c's list (removed, replaced or destroyed). No host hook may be called:
    // the host's part of u may already be gone.
    static void unionRemoved(tesselUnion* u)
    {
        if (QAccessible::isActive())
            sendUnionRemoved(u);
    }

    // The object is being destroyed: its node, if it has one, goes with it.
    static void unionDestroyed(const tesselUnion* u)
    {
        if (nodesExist)
            forget(u);
    }
    static void elementDestroyed(const tse* e)
    {
        if (nodesExist)
            forgetElement(e);
    }

    // Reading the library's lists without moving the host's cursors.
    static const QList<tesselUnion*>& unions(const tesselContainer* c);
    static const QVarLengthArray<tse*, 4>& elements(const tessel* t);
    // The panel widget of the tree whose record this is, as the panel's tree knows it; null when
    // the tree has not been made known.
    static QWidget* panelOf(const ts_group_shared_attrs* a);
    static ts_group_shared_attrs* recordOfPanel(const QWidget* panel);

    // The node of a union or element (made when needed), or of a radio pair's button (0 or 1).
    static QAccessibleInterface* unionNode(tesselUnion* u);
    static QAccessibleInterface* elementNode(tse* e);
    static QAccessibleInterface* pairButtonNode(tse* pair, int which);
    // What stands for the element in the tree: the frame's node while the element is live,
    // else the element's node.
    static QAccessibleInterface* presentNode(tse* e);
    // The node of the parent of a union: the panel for the root's unions.
    static QAccessibleInterface* parentNode(tesselUnion* u);

    static QAccessibleInterface* factory(const QString& className, QObject* object);

    // True once any node of a union or element has been made.
    static bool nodesExist;

private:
    static void sendActivationMoved(ts_group_shared_attrs* a);
    static void sendElementChanged(const tse* e, QAccessible::Event what);
    static void sendControlChanged(tessel* t);
    static void addUnion(tesselContainer* c, tesselUnion* u, bool first);
    static void sendUnionRemoved(tesselUnion* u);
    static void forget(const void* key);
    static void forgetElement(const tse* e);
};

#endif
