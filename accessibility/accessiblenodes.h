// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the accessible nodes of a panel tree. The panel widget's node lists the root
// container's unions; a composite control's node lists its elements; a nested container's node
// lists its unions. Elements, controls and nested containers have no object of their own: their
// nodes are registered with the toolkit and deleted with what they stand for. While an element
// is live, the activation frame's node stands for it, with the live widget as its only child.
#ifndef TESSEL_ACCESSIBLENODES_H
#define TESSEL_ACCESSIBLENODES_H

#include <QtGui/QAccessible>
#include <QtGui/QAccessibleInterface>
#include <QtWidgets/QAccessibleWidget>

class tessel;
class tesselContainer;
class tse;
struct ts_group_shared_attrs;

// The facts of an element that its node and the frame's node both report.
namespace ElementFacts {

QAccessible::Role role(const tse* e);
QString name(const tse* e);
// What the field shows; stored is what the host last set, which a live widget may not show yet.
QString value(const tse* e, bool stored = false);
QString description(const tse* e);
QAccessible::State state(const tse* e);
// In screen coordinates; null outside a panel.
QRect rect(const tse* e);
QStringList actionNames(const tse* e);
// The caption that names e: the node of its row's label (QAccessible::Label), when it takes its
// name from one.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
    const tse* e, QAccessible::Relation match);
// Activates the element as a click would (a check box, radio or tool button is also clicked);
// false when the action is unknown or the element cannot be activated.
bool doAction(tse* e, const QString& name);
// The element's numeric value; invalid for other kinds and for texts that are no number.
QVariant numericValue(const tse* e);
// True while e is the active element of its tree and has its frame and live widget.
bool isLive(const tse* e);
// The same, and also while e's widget is being made (it has the focus, the record does not name
// e yet).
bool hasLiveWidget(const tse* e);

} // namespace ElementFacts

// The numeric value of an element, for the node that stands for it.
class ElementValue : public QAccessibleValueInterface
{
public:
    QVariant currentValue() const override;
    // The host owns the value: a value set from outside is ignored.
    void setCurrentValue(const QVariant&) override { }
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

protected:
    ~ElementValue() = default;
    virtual tse* valueElement() const = 0;
};

// A value shown as read-only text: what a screen reader reads as the value of a text or choice
// field (the live edits have their own text while editing), of a radio pair and of a row of
// grouped buttons.
class ElementText : public QAccessibleTextInterface
{
public:
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    ~ElementText() = default;
    virtual QString shownText() const = 0;
};

class ElementNode : public QAccessibleInterface,
                    public QAccessibleActionInterface,
                    public ElementValue,
                    public ElementText
{
public:
    explicit ElementNode(tse* e) : m_e(e) { }
    using ElementText::text;

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    tse* valueElement() const override { return m_e; }
    QString shownText() const override;

private:
    tse* const m_e;
};

// One button of a radio pair: 0 stands for false, 1 for true.
class PairButtonNode : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PairButtonNode(tse* pair, int which) : m_pair(pair), m_which(which) { }

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::RadioButton; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    tse* const m_pair;
    const int m_which;
};

// A composite control: a grouping of its elements, named after the row's label; a row of grouped
// buttons has the checked one as its value.
class ControlNode : public QAccessibleInterface, public ElementText
{
public:
    explicit ControlNode(tessel* t) : m_t(t) { }
    using ElementText::text;

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

protected:
    QString shownText() const override;

private:
    tessel* const m_t;
};

// A nested container: a grouping of its unions.
class ContainerNode : public QAccessibleInterface
{
public:
    explicit ContainerNode(tesselContainer* c) : m_c(c) { }

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override;

private:
    tesselContainer* const m_c;
};

// The panel widget of a tree: the root container's unions, then the panel's other child widgets.
class PanelNode : public QAccessibleWidget
{
public:
    explicit PanelNode(QWidget* panel) : QAccessibleWidget(panel) { }

    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    tesselContainer* root() const;
    QList<QWidget*> otherChildren() const;
};

// The activation frame: while its element is live it stands for the element, with the live
// widget as its only child; otherwise it is a plain child of the panel.
class FrameNode : public QAccessibleWidget, public ElementValue
{
public:
    explicit FrameNode(QWidget* frame) : QAccessibleWidget(frame, QAccessible::Border) { }

    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The element the frame stands for, or null.
    tse* element() const;

protected:
    tse* valueElement() const override { return element(); }
};

#endif
