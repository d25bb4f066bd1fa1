// SPDX-License-Identifier: BSD-3-Clause
// Unions and containers: a panel tree is a root tesselContainer holding composite controls and
// nested containers, all sharing one focus-state record (ts_group_shared_attrs) that names the
// active control, element, frame and widget.
#ifndef TESSEL_TESSELCONTAINER_H
#define TESSEL_TESSELCONTAINER_H

#include "tessel_export.h"

#include <QtCore/QObject>
#include <QtCore/QRect>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPaintEvent;
class QPainter;
class QRadioButton;
class QToolButton;
class QWidget;
class customNumEdit;
class customRadioPair;
class tessel;
class tse;
class tesselContainer;
struct ts_group_shared_attrs;

// What a container holds: a composite control or a nested container.
class TESSEL_EXPORT tesselUnion
{
public:
    tesselUnion();
    virtual ~tesselUnion();
    // 1 answers with the union when it is a composite control, 0 when it is a container.
    virtual void* queryInterface(int i) = 0;

    // Null detaches the union: no container, no record.
    void setParentContainer(tesselContainer* c);
    tesselContainer* parentContainer() const;
    ts_group_shared_attrs* groupSharedAttrs() const;

private:
    Q_DISABLE_COPY(tesselUnion)
    friend class tesselContainer;
    tesselContainer* m_parentContainer = nullptr;
    ts_group_shared_attrs* m_attrs = nullptr;
};
Q_DECLARE_INTERFACE(tesselUnion, "tesselUnion")

// Passes every event of the widgets it watches to the root container's event filter.
class TESSEL_EXPORT ts_event_forwarder : public QObject
{
    Q_OBJECT
public:
    explicit ts_event_forwarder(tesselContainer* root);
    bool eventFilter(QObject* watched, QEvent* event) override;
    tesselContainer* container;
};

// The focus-state record, one per panel tree, owned by the root container.
struct TESSEL_EXPORT ts_group_shared_attrs
{
    explicit ts_group_shared_attrs(tesselContainer* root);
    virtual ~ts_group_shared_attrs();
    Q_DISABLE_COPY(ts_group_shared_attrs)

    QObject* groupFilter = nullptr;
    ts_event_forwarder forwarder;
    tesselContainer* rootContainer = nullptr;
    tessel* activeTessel = nullptr;
    tse* activeTse = nullptr;
    // A tesselContainer::te_ActivationState.
    int activationState = 0;
    QFrame* activeFrame = nullptr;
    QWidget* activeWidget = nullptr;
    QLabel* activeLabel = nullptr;
    QLineEdit* activeEdit = nullptr;
    QComboBox* activeCombo = nullptr;
    QToolButton* activeToolButton = nullptr;
    QRadioButton* activeRadioButton = nullptr;
    QCheckBox* activeCheckBox = nullptr;
    customRadioPair* activeBoolRadio = nullptr;
    customNumEdit* activeNumEdit = nullptr;
};

class TESSEL_EXPORT tesselContainer : public tesselUnion
{
public:
    // Why an activation happens. The library produces 2, 3 and 4; the host may pass any other
    // value to activateTse and activateTseAtPos, which hand it on unchanged.
    enum te_ActivationType : int {
        atHost = 0,
        atMouse = 1,
        atNavigation = 2,
        atResume = 3,
        atDeactivation = 4
    };

    // The activation state of a panel tree (ts_group_shared_attrs::activationState).
    enum te_ActivationState : int {
        asNone = 0, // nothing active
        asGroupSelected = 1, // a whole group selected, no widget
        asElement = 2, // an element active with its widget
        asGroupMember = 3 // a member of a group active with its widget
    };

    // Why tsUpdate is called (its reason argument).
    enum te_UpdateReason : int {
        urPaint = 0, // from paintEvent: the control's area meets the paint rectangle
        urVisibility = 1,
        urEnabled = 2,
        urContent = 3, // redraw, enumeration and label colour changes
        urAdded = 5, // a visible control was added
        urReplaced = 6, // a visible control was replaced
        urGroupLeft = 10 // a member of a group gave the selection back to the whole group
    };

    // The focusStyle argument of tessel::drawFocus: what holds the focus in the control.
    enum te_FocusStyle : int {
        fsElement = 0, // an element with its widget
        fsGroupSelected = 1, // the control as a whole group
        fsGroupMember = 2 // a member of the control's group, with its widget
    };

    // A container without parent is the root of a panel tree and owns its focus-state record.
    explicit tesselContainer(tesselContainer* parent);
    ~tesselContainer() override;
    void* queryInterface(int i) override;

    // Host hooks.
    virtual void tsUpdate(tessel* ts, int reason) = 0;
    virtual void groupSelected() = 0;
    virtual QWidget* panelWidget() = 0;
    virtual bool tabWrapAround(bool forward) = 0;
    virtual bool tabToParent() = 0;
    virtual bool tabIntoContainers() = 0;
    virtual void activationChanged(tessel* ts, tse* element, te_ActivationType type) = 0;
    virtual void ensureVisible(int x, int y, int xmargin, int ymargin) = 0;

    // Moves the activation with Tab, Backtab, Up or Down (Qt::Key_* codes).
    virtual void tab(int key);
    // Ends every activation of the tree; the next Tab starts at the root's first union.
    virtual void resetTabFocus();

    void addTSU(tesselUnion* u, bool own);
    bool replaceTSU(tesselUnion* old, tesselUnion* repl);
    void setGroupFilter(QObject* o);
    QObject* groupFilter() const;
    // Reuse of the live widget in the container's panel tree, off by default. When on, the
    // numeric and text editors and their frames are kept when their activation ends, hidden, one
    // of each kind, and the next activation of that kind on the same panel widget takes them
    // again instead of making new ones.
    void setWidgetReuse(bool on);
    bool widgetReuse() const;
    tessel* tsGroupActive() const;
    tse* tseGroupInteractive() const;

    tessel* tesselAtPoint(int x, int y, bool all);
    bool activateTseAtPos(int x, int y, te_ActivationType type);

    // Off by default, when a numeric field that holds an entry without selection keeps the
    // keyboard. While on in the tree's root container, Tab and Backtab confirm a typed entry
    // of the live edit as Return does (ctlEvtReturnPressed, with the same checks) and then move
    // on; the host accepts an entry by writing the value back (updateText), and an entry still
    // unconfirmed afterwards (refused) keeps the field and the keyboard. A field without a typed
    // entry, after Escape for example, lets Tab move on. Digit mode steps digits either way.
    void setTabConfirmsEntry(bool on);
    bool tabConfirmsEntry() const;

    // What a tree's refusal handler is told.
    enum te_Refusal : int {
        // A local input to the element was refused under remote operation: a key, click, wheel
        // step, pasted, dropped or input-method text, context menu, digit step or accessible
        // write to the live widget. Once per refusal, right after the message service's box.
        rfInput = 0,
        // Remote operation began and the element's typed, unconfirmed entry was dropped.
        rfEntryDropped = 1,
        // Remote operation ended; control and element are null.
        rfRemoteEnded = 2
    };
    // Set on the tree's root container; none by default. A handler that deletes the control or
    // the element uses deleteLater.
    using RefusalHandler = std::function<void(te_Refusal what, tessel* control, tse* element)>;
    void setRefusalHandler(RefusalHandler handler);

    bool activateTse(tse* e, te_ActivationType type);
    static void removeFocus();
    void restoreFocus();

protected:
    virtual void activateCurrentGroupWidget();
    virtual bool widgetTab(bool forward, tesselUnion* from, bool advance);

    int tsuCount() const;
    tesselUnion* tsuSelect(int i);
    tesselUnion* tsuCurrent() const;
    int tsuFind(tesselUnion* u);
    tesselUnion* tsuTab(bool forward);
    tesselUnion* tsuBorder(bool forward);
    bool tsuRemove();
    int tsCount() const;
    int tsVisibleCount() const;

    void paintEvent(QPaintEvent* e);
    // Inside the panel widget's paint event: paints the control with the focus decoration it
    // has. Outside: schedules the control's area, which reaches the host as tsUpdate(t, 0).
    void drawTessel(tessel* t);
    bool createWidget(tessel* t, tse* e);
    static void deleteWidget(tessel* t, tse* e);
    bool eventFilter(QObject* watched, QEvent* e);

    // The rectangle that keyboard navigation last asked the host to make visible.
    QRect focusRect() const;

    // Off by default. While on, painting and hit-testing read the controls' areas from a copy
    // kept beside the union list instead of asking tsGeometry() for each control; the copy is
    // taken again at the first walk after switching on, after tsGeometryChanged() and after
    // any change of the list. A host that switches it on calls tsGeometryChanged() whenever
    // one of its controls may answer tsGeometry() differently. Navigation, activation and
    // frame placement always ask tsGeometry().
    void setGeometryCached(bool on);
    // Marks the copied areas stale; cheap, so a host may call it at every move.
    void tsGeometryChanged();

private:
    Q_DISABLE_COPY(tesselContainer)
    friend class tessel;
    friend class tesselUnion;
    friend class ts_event_forwarder;
    friend class FocusState;
    friend class tesselAccessibility;

    void drawTesselNoFocus(tessel* t);
    bool tabSubFocus(tessel* t, unsigned short index, short step);
    bool tabSubFocusGroupMode(tessel* t, short step);

    class Private;
    std::unique_ptr<Private> const d;
};

// Installs the palette-change filter on every hidden painting widget; the argument is unused.
TESSEL_EXPORT void setGlobalParentWidget(QWidget* widget);

// Set by the host; the numeric edit passes dialog keys on to the line edit while it is set.
extern TESSEL_EXPORT QDialog* g_pDialog;

#endif
