// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: what the library tells assistive technology. Painted fields have no widget,
// so the panel widget is exposed as a tree of composite controls and their elements. The layer
// subscribes to the library's tree changes when it is loaded and keeps that tree and its events
// in step with them; while no assistive technology is active the library does no more than ask
// whether one is (and, for the destructors, whether a node has ever been made).
#ifndef TESSEL_TESSELACCESSIBILITY_H
#define TESSEL_TESSELACCESSIBILITY_H

#include <tessel.h>
#include <tesselcontainer.h>
#include <tse.h>

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtGui/QAccessible>

class ElementList;
class QAccessibleInterface;
class QWidget;

class tesselAccessibility
{
public:
    // Reading the library's lists without moving the host's cursors.
    static const QList<tesselUnion*>& unions(const tesselContainer* c);
    static const ElementList& elements(const tessel* t);
    // The panel widget of the tree whose record this is, as the panel's tree knows it; null when
    // the tree has not been made known.
    static QWidget* panelOf(const ts_group_shared_attrs* a);
    static ts_group_shared_attrs* recordOfPanel(const QWidget* panel);
    // The widget the container paints on: the panel's, or a nested container's own.
    static QWidget* paintWidgetOf(tesselContainer* c);
    // The widgets of its own that nested containers below c paint on.
    static QSet<const QWidget*> nestedPaintWidgets(tesselContainer* c);
    // The record whose activation frame this is, in any tree made known, or null.
    static ts_group_shared_attrs* recordOfFrame(const QWidget* frame);
    // The live element whose widget this is, or null; also while the widget is being made.
    static tse* liveElementOf(const QWidget* widget);
    // The kind of e made w; e is being destroyed.
    static void noteWidgetMade(const tse* e, QWidget* w);
    static void forgetWidgetMade(const tse* e);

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

private:
    friend class AccessibilityObserver;
    static void sendActivationMoved(ts_group_shared_attrs* a);
    static void sendElementChanged(const tse* e, QAccessible::Event what);
    static void sendControlChanged(tessel* t);
    static void addUnion(tesselContainer* c, tesselUnion* u, bool first);
    static void sendUnionRemoved(tesselUnion* u);
    static void forget(const void* key);
    static void forgetElement(const tse* e);
};

#endif
