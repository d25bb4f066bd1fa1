// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the accessible nodes of the live widgets. They speak for the element the
// widget stands for (its caption as the name, its input mode in the description), and every way
// they offer to change what the widget shows (text, editable text, actions) takes the rules of
// the widget's own keys and clicks: nothing while the widget or its control is disabled, the
// remote-operation guard, and the numeric field's characters.
#ifndef TESSEL_LIVENODES_H
#define TESSEL_LIVENODES_H

#include "accessibility/accessiblenodes.h"

#include <QtGui/QAccessible>
#include <QtWidgets/QAccessibleWidget>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class tse;

namespace LiveNodes {

// The node for a live widget of the library, or null for any other widget.
QAccessibleInterface* make(QWidget* w);
// The element whose live widget w is (or holds w, for the buttons of a radio pair), or null.
tse* elementOf(const QWidget* w);

} // namespace LiveNodes

// What every live widget's node shares: the element's name and description, the states the
// keyboard has, and the remote guard's read-only flag.
class LiveNode : public QAccessibleWidget
{
public:
    LiveNode(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) { }

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;

protected:
    tse* element() const { return LiveNodes::elementOf(widget()); }
    // True when the widget takes input of the user now; a write refused under remote operation
    // has shown the message.
    bool mayWrite() const;
};

// A live text or numeric field.
class LiveEditNode : public LiveNode,
                     public QAccessibleTextInterface,
                     public QAccessibleEditableTextInterface
{
public:
    explicit LiveEditNode(QLineEdit* edit);
    using LiveNode::text;

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* edit() const;
    // Replaces the characters from start to end as typing over a selection would; false, with
    // nothing changed, when the write is refused.
    bool write(int start, int end, const QString& text);
};

// A live check box, radio button, tool button or one button of a radio pair. Press and Toggle
// both click it, so that its click guard and its report to the host run as for a mouse click.
class LiveButtonNode : public LiveNode
{
public:
    LiveButtonNode(QAbstractButton* button, QAccessible::Role role);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QAbstractButton* button() const;
};

// A live choice box: its value is the entry shown, also as its text; Press opens the list, whose
// entries take the list's own guard.
class LiveComboNode : public LiveNode, public ElementText
{
public:
    explicit LiveComboNode(QComboBox* combo);
    using ElementText::text;

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

protected:
    QString shownText() const override;

private:
    QComboBox* combo() const;
};

// A live radio pair: a grouping of its two buttons, whose value is the checked one's caption.
class LivePairNode : public LiveNode, public ElementText
{
public:
    explicit LivePairNode(QWidget* pair) : LiveNode(pair, QAccessible::Grouping) { }
    using ElementText::text;
    using LiveNode::text;
    void* interface_cast(QAccessible::InterfaceType t) override;

protected:
    QString shownText() const override;
};

// A live label: a Tab stop, so focusable.
class LiveLabelNode : public LiveNode
{
public:
    explicit LiveLabelNode(QWidget* label) : LiveNode(label, QAccessible::StaticText) { }
    QAccessible::State state() const override;
};

#endif
