// SPDX-License-Identifier: BSD-3-Clause
#include "accessibility/livenodes.h"

#include "accessibility/accessiblenodes.h"
#include "accessibility/tesselaccessibility.h"
#include "core/remoteguard.h"
#include "widgets/customcheckbox.h"
#include "widgets/customcombobox.h"
#include "widgets/customradiobutton.h"
#include "widgets/customtoolbutton.h"
#include "widgets/inputguard.h"

#include <customnumedit.h>
#include <customradiopair.h>
#include <tessel.h>
#include <tse.h>

#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>

namespace {

// A null element gives false, so callers can pass the result of element() unchecked; role() relies
// on this before it asks for the input mode.
bool isNumeric(const tse* e)
{
    return e && (e->type() == tse::tsNumEditFloat || e->type() == tse::tsNumEditInt);
}

} // namespace

namespace LiveNodes {

// The direct lookup finds a widget only while a panel's record names it as the active one. A
// pair's button is not that widget, its parent is, so the lookup is repeated for the parent. Null
// therefore also means that the widget has stopped being live, and callers must expect it at any
// time.
tse* elementOf(const QWidget* w)
{
    if (!w)
        return nullptr;
    if (tse* e = tesselAccessibility::liveElementOf(w))
        return e;
    // A button of a radio pair.
    if (qobject_cast<const customRadioPair*>(w->parentWidget()))
        return tesselAccessibility::liveElementOf(w->parentWidget());
    return nullptr;
}

// Called from the accessibility factory, which goes on to its frame and panel nodes when this
// returns null. A node is chosen by the widget's class and parent alone, without asking for its
// element, so a node can exist before or after an element is known.
QAccessibleInterface* make(QWidget* w)
{
    if (auto* edit = qobject_cast<customLineEdit*>(w))
        return new LiveEditNode(edit);
    if (qobject_cast<customRadioButton*>(w))
        return new LiveButtonNode(static_cast<QAbstractButton*>(w), QAccessible::RadioButton);
    if (qobject_cast<customCheckBox*>(w))
        return new LiveButtonNode(static_cast<QAbstractButton*>(w), QAccessible::CheckBox);
    if (qobject_cast<customToolButton*>(w))
        return new LiveButtonNode(static_cast<QAbstractButton*>(w), QAccessible::Button);
    if (auto* combo = qobject_cast<customComboBox*>(w))
        return new LiveComboNode(combo);
    if (qobject_cast<customRadioPair*>(w))
        return new LivePairNode(w);
    // The toolkit reports a radio button that is not auto-exclusive as a check box.
    if (auto* b = qobject_cast<QRadioButton*>(w);
        b && qobject_cast<customRadioPair*>(w->parentWidget()))
        return new LiveButtonNode(b, QAccessible::RadioButton);
    // A label in an activation frame; the toolkit may ask for its node while the label is made.
    if (qobject_cast<QLabel*>(w) && w->parentWidget()
        && w->parentWidget()->objectName() == QLatin1String("tse-QFrame"))
        return new LiveLabelNode(w);
    return nullptr;
}

} // namespace LiveNodes

// The element is looked up on each call and not stored, because the node can outlast the time its
// widget stands for that element. An accessible name set on the widget itself takes precedence,
// and then the description and value come from the toolkit as well.
QString LiveNode::text(QAccessible::Text t) const
{
    tse* e = element();
    if (!e || !widget()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    switch (t) {
    case QAccessible::Name:
        return ElementFacts::name(e);
    case QAccessible::Description:
        return ElementFacts::description(e);
    case QAccessible::Value:
        return ElementFacts::value(e);
    default:
        return QAccessibleWidget::text(t);
    }
}

// Either side can add a restriction and neither can lift one: an enabled widget whose element's
// facts say disabled is reported disabled, and so not focusable.
QAccessible::State LiveNode::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    tse* e = element();
    if (!e)
        return s;
    const QAccessible::State facts = ElementFacts::state(e);
    // What the keyboard can do with the widget: it has the keyboard while its tree does.
    s.disabled = s.disabled || facts.disabled;
    // Must follow the merge of disabled above. It overwrites the toolkit's own answer in both
    // directions, so a visible, enabled widget counts as focusable whatever its focus policy is.
    s.focusable = !s.disabled && !s.invisible;
    s.readOnly = s.readOnly || facts.readOnly;
    return s;
}

// While there is an element its relations replace the toolkit's; the two lists are not joined.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>> LiveNode::relations(
    QAccessible::Relation match) const
{
    tse* e = element();
    return e ? ElementFacts::relations(e, match) : QAccessibleWidget::relations(match);
}

// A refusal can put a message before the user, so ask this only when a change is about to be made.
// Code that merely lists what is possible asks RemoteGuard::takesInput instead.
bool LiveNode::mayWrite() const
{
    return RemoteGuard::acceptWrite(widget(), element());
}

LiveEditNode::LiveEditNode(QLineEdit* edit) : LiveNode(edit, QAccessible::EditableText) { }

// The cast holds because the constructor accepts nothing but a QLineEdit.
QLineEdit* LiveEditNode::edit() const
{
    return static_cast<QLineEdit*>(widget());
}

QString LiveEditNode::text(QAccessible::Text t) const
{
    // Read from the widget, so characters still being typed are included, and the answer does not
    // depend on an element being found.
    if (t == QAccessible::Value)
        return edit()->text();
    return LiveNode::text(t);
}

void LiveEditNode::setText(QAccessible::Text t, const QString& text)
{
    // The range covers the whole text, so the new value replaces it through the same checks as any
    // other edit. Other kinds of text cannot be set and are ignored.
    if (t == QAccessible::Value)
        write(0, characterCount(), text);
}

QAccessible::Role LiveEditNode::role() const
{
    // In edit mode the number is text with a caret; in replace mode typing replaces the value
    // as a whole, and in digit mode the arrows step it: a spin box.
    tse* e = element();
    if (isNumeric(e) && e->inputMode() != tse::imNormal)
        return QAccessible::SpinBox;
    return QAccessible::EditableText;
}

QAccessible::State LiveEditNode::state() const
{
    QAccessible::State s = LiveNode::state();
    // Needs the read-only flag already merged by LiveNode::state(), so that a field that refuses
    // writes is not announced as editable.
    s.editable = !s.readOnly;
    s.selectableText = true;
    return s;
}

// The casts to the exact interface come before the conversion to void*, because each base sits at
// its own address within the object. Returning plain this would give the caller a pointer to the
// wrong base.
void* LiveEditNode::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return LiveNode::interface_cast(t);
}

void LiveEditNode::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    // A line edit has at most one selection, so any index but 0, or no selection, leaves both
    // offsets at 0.
    if (selectionIndex != 0 || !edit()->hasSelectedText())
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

int LiveEditNode::selectionCount() const
{
    return edit()->hasSelectedText() ? 1 : 0;
}

void LiveEditNode::addSelection(int startOffset, int endOffset)
{
    // There is no second selection to add, so this replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void LiveEditNode::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        edit()->deselect();
}

void LiveEditNode::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int size = characterCount();
    const int from = qBound(0, startOffset, size);
    const int to = qBound(0, endOffset, size);
    // QLineEdit takes a start and a length, not an end. In a text of 8 characters, offsets 3 and
    // 20 become start 3, length 5; offsets 5 and 2 give length -3, which selects backwards from 5
    // to 2.
    edit()->setSelection(from, to - from);
}

int LiveEditNode::cursorPosition() const
{
    return edit()->cursorPosition();
}

void LiveEditNode::setCursorPosition(int position)
{
    // Moving the caret changes no text, so no write guard is asked.
    edit()->setCursorPosition(qBound(0, position, characterCount()));
}

QString LiveEditNode::text(int startOffset, int endOffset) const
{
    const QString all = edit()->text();
    const int size = int(all.size());
    const int from = qBound(0, startOffset, size);
    // A negative end means the end of the text, and an end before the start gives an empty result.
    // With "12.5", offsets 1 and -1 return "2.5", while 3 and 1 return nothing.
    const int to = endOffset < 0 ? size : qBound(from, endOffset, size);
    return all.mid(from, to - from);
}

int LiveEditNode::characterCount() const
{
    return int(edit()->text().size());
}

QRect LiveEditNode::characterRect(int offset) const
{
    const QString all = edit()->text();
    // The position after the last character has no character to measure, so it gets an empty
    // rectangle too.
    if (offset < 0 || offset >= all.size())
        return {};
    // Where the edit lays the text out, from its start: the text of a field fits it.
    const QFontMetrics fm(edit()->font());
    const QRect contents = edit()->contentsRect();
    const int x = contents.x() + 2 + fm.horizontalAdvance(all.left(offset));
    // Centres the line vertically: contents 20 high with a font 14 high start 3 below the top.
    const int y = contents.y() + (contents.height() - fm.height()) / 2;
    const QRect local(x, y, fm.horizontalAdvance(all.at(offset)), fm.height());
    return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
}

int LiveEditNode::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = edit()->mapFromGlobal(point);
    // Outside the edit there is no offset. Inside, the result is a caret position, so it can equal
    // the character count when the point lies past the last character.
    if (!edit()->rect().contains(local))
        return -1;
    return edit()->cursorPositionAt(local);
}

void LiveEditNode::scrollToSubstring(int startIndex, int)
{
    // The edit scrolls to keep its caret in view, so the caret itself moves to the start of the
    // substring.
    setCursorPosition(startIndex);
}

QString LiveEditNode::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

void LiveEditNode::deleteText(int startOffset, int endOffset)
{
    // The null string matters: write() tells a deletion from refused input by it.
    write(startOffset, endOffset, QString());
}

void LiveEditNode::insertText(int offset, const QString& text)
{
    write(offset, offset, text);
}

void LiveEditNode::replaceText(int startOffset, int endOffset, const QString& text)
{
    write(startOffset, endOffset, text);
}

// All changes of text end here. Replacing 1 to 2 in "12.5" with "7" selects the "2" and inserts
// over it, giving "17.5". True means the edit was handed the change; its validator or maximum
// length can still limit what it accepts.
bool LiveEditNode::write(int start, int end, const QString& text)
{
    const int size = characterCount();
    const int from = qBound(0, start, size);
    const int to = qBound(from, end, size);
    // Asked before the selection is touched, so a refused write leaves the user's caret and
    // selection as they were.
    if (!mayWrite())
        return false;
    // The characters the numeric field's keys do not type are refused on every path; the
    // locale's decimal mark becomes the point, as when it is pasted.
    QLineEdit* e = edit();
    const QString written
        = qobject_cast<customNumEdit*>(e) ? InputGuard::numericInput(e, text) : text;
    // A null result for text that was not null is a refusal. A deletion passes null itself and
    // must get through.
    if (written.isNull() && !text.isNull())
        return false;
    // With an empty range the length is 0, which just places the caret at the insertion point.
    e->setSelection(from, to - from);
    // Without a selection del() would remove the character after the caret, so it runs only for a
    // range that holds something.
    if (written.isEmpty() && from < to)
        e->del();
    else
        e->insert(written);
    return true;
}

LiveButtonNode::LiveButtonNode(QAbstractButton* button, QAccessible::Role role)
    : LiveNode(button, role)
{ }

QAbstractButton* LiveButtonNode::button() const
{
    return static_cast<QAbstractButton*>(widget());
}

QString LiveButtonNode::text(QAccessible::Text t) const
{
    tse* e = element();
    // A button of a radio pair is named by its own caption, the pair by the row's.
    const bool pairButton = qobject_cast<customRadioPair*>(widget()->parentWidget());
    // Decided before LiveNode::text(), which would give both buttons the pair's name, since
    // elementOf() answers with the pair's element for each. The mnemonic mark is dropped: "&Yes"
    // reads "Yes".
    if (t == QAccessible::Name && (pairButton || !e))
        return button()->text().remove(QLatin1Char('&'));
    // The value belongs to the pair; otherwise each button would repeat it.
    if (t == QAccessible::Value && pairButton)
        return {};
    return LiveNode::text(t);
}

QAccessible::State LiveButtonNode::state() const
{
    QAccessible::State s = LiveNode::state();
    // Radio buttons and check boxes count as checkable by role; a tool button only when it is set
    // up so.
    s.checkable = button()->isCheckable() || role() != QAccessible::Button;
    s.checked = button()->isChecked();
    return s;
}

QStringList LiveButtonNode::actionNames() const
{
    // While input is refused, Press and Toggle are not offered; the toolkit's own actions still
    // are.
    if (!RemoteGuard::takesInput(widget(), element()))
        return QAccessibleWidget::actionNames();
    QStringList names {pressAction()};
    if (button()->isCheckable())
        names << toggleAction();
    return names + QAccessibleWidget::actionNames();
}

void LiveButtonNode::doAction(const QString& actionName)
{
    if (actionName != pressAction() && actionName != toggleAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (actionName == toggleAction() && !button()->isCheckable())
        return;
    // The click path applies the remote guard, reverts what it refuses and tells the host.
    if (RemoteGuard::takesInput(widget(), element()))
        button()->click();
}

LiveComboNode::LiveComboNode(QComboBox* combo) : LiveNode(combo, QAccessible::ComboBox) { }

QComboBox* LiveComboNode::combo() const
{
    return static_cast<QComboBox*>(widget());
}

QString LiveComboNode::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return combo()->currentText();
    return LiveNode::text(t);
}

QAccessible::State LiveComboNode::state() const
{
    QAccessible::State s = LiveNode::state();
    s.hasPopup = true;
    s.expandable = true;
    // Follows the list's visibility, so it holds only while the list is open.
    s.expanded = combo()->view() && combo()->view()->isVisible();
    return s;
}

void* LiveComboNode::interface_cast(QAccessible::InterfaceType t)
{
    // Only the reading interface is offered here, so the entry's text can be read but not edited
    // through this node.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return LiveNode::interface_cast(t);
}

QString LiveComboNode::shownText() const
{
    return combo()->currentText();
}

QStringList LiveComboNode::actionNames() const
{
    if (!RemoteGuard::takesInput(widget(), element()))
        return QAccessibleWidget::actionNames();
    return QStringList {showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void LiveComboNode::doAction(const QString& actionName)
{
    if (actionName != pressAction() && actionName != showMenuAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // The guard is asked before the list opens, so a refused user never sees a list to choose
    // from.
    if (mayWrite())
        combo()->showPopup();
}

void* LivePairNode::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return LiveNode::interface_cast(t);
}

QString LivePairNode::shownText() const
{
    tse* e = element();
    // Without an element the text is empty, not the caption of whichever button is checked.
    return e ? ElementFacts::value(e) : QString();
}

QAccessible::State LiveLabelNode::state() const
{
    QAccessible::State s = LiveNode::state();
    // Must come after LiveNode::state(), which may have set the flag from the toolkit or the
    // element.
    s.readOnly = false;
    return s;
}
