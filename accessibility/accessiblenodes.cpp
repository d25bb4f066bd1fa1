// SPDX-License-Identifier: BSD-3-Clause
#include "accessibility/accessiblenodes.h"

#include "accessibility/tesselaccessibility.h"
#include "core/statics.h"
#include "core/tessel_p.h"
#include "core/tesselcontainer_p.h"
#include "elements/tsecheckbox.h"
#include "elements/tseenum.h"
#include "elements/tselabel.h"
#include "elements/tsenumedit.h"
#include "elements/tseradiobutton.h"
#include "elements/tseradiopair.h"
#include "elements/tsetextedit.h"
#include "elements/tsetoolbutton.h"

#include <customnumedit.h>
#include <customradiopair.h>
#include <messageservice.h>
#include <tessel.h>
#include <tesselcontainer.h>
#include <tse.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace {

// A free function has no class to supply a translation context, so the fixed context
// "tesselAccessibility" is used for the words these nodes add themselves. Translation files must
// list those words under that same context; without an entry the English text comes back
// unchanged.
QString tr(const char* text)
{
    return QCoreApplication::translate("tesselAccessibility", text);
}

bool isNumeric(int kind)
{
    return kind == tse::tsNumEditFloat || kind == tse::tsNumEditInt;
}

bool isTextual(int kind)
{
    return kind == tse::tsLabel || kind == tse::tsStaticText;
}

bool isButton(int kind)
{
    return kind == tse::tsCheckBox || kind == tse::tsRadioButton || kind == tse::tsToolButton
        || kind == tse::tsStateButton;
}

// Fields whose value is the text they show: a screen reader reads it through the text interface.
bool hasShownText(int kind)
{
    return kind == tse::tsTextEdit || kind == tse::tsEnum;
}

// Fields that have no text of their own and take the row's label as their name.
bool takesRowName(int kind)
{
    return isNumeric(kind) || kind == tse::tsTextEdit || kind == tse::tsEnum
        || kind == tse::tsRadioPair;
}

QString translated(const char* text)
{
    QString s;
    tse::translateString(text, s);
    return s;
}

// What a label or static text shows; empty for other kinds.
QString textOf(const tse* e)
{
    // The type tag decides which class e is cast to. The static_cast has no check of its own, so a
    // new textual kind needs a branch here as well as an entry in isTextual; otherwise it counts
    // as textual but shows nothing.
    if (e->type() == tse::tsLabel)
        return translated(static_cast<const tseLabel*>(e)->rawText());
    if (e->type() == tse::tsStaticText)
        return static_cast<const tseStaticText*>(e)->displayText();
    return {};
}

// The row's first label or static text that shows something, other than e.
const tse* rowLabel(const tse* e)
{
    const tessel* t = e->parentTessel();
    if (!t)
        return nullptr;
    // Skipping e keeps a label from naming itself. In a row "Speed", number field, "km/h", the
    // field gets "Speed"; asked for "Speed" itself, the search goes on to "km/h". Callers that
    // pass a text must therefore look at its position too, as isReadOnlyValue does.
    for (const tse* x : tesselAccessibility::elements(t)) {
        if (x != e && isTextual(x->type()) && !textOf(x).isEmpty())
            return x;
    }
    return nullptr;
}

// The text right after the field in its row, when it is not the row's name: its unit.
QString unitOf(const tse* e)
{
    const tessel* t = e->parentTessel();
    if (!t)
        return {};
    const auto& elements = tesselAccessibility::elements(t);
    // The const_cast only matches the list's element type for the search; e is not changed. An
    // element missing from the list gives -1, and the last one has no neighbour, so both have no
    // unit.
    const qsizetype i = elements.indexOf(const_cast<tse*>(e));
    if (i < 0 || i + 1 >= elements.size())
        return {};
    const tse* next = elements.at(i + 1);
    // With "Speed", number field, "km/h", the neighbour "km/h" is not the row's label and becomes
    // the unit. With just a number field followed by "Speed", the neighbour is the row's label, so
    // it serves as the name and must not be read out again as a unit.
    if (!isTextual(next->type()) || next == rowLabel(e))
        return {};
    return textOf(next);
}

ts_group_shared_attrs* recordOf(const tse* e)
{
    const tessel* t = e->parentTessel();
    return t ? t->groupSharedAttrs() : nullptr;
}

// Whether the remote-operation guard refuses local operation of the kind now.
bool refusedUnderRemote(int kind)
{
    if (!MessageService::isInRemote())
        return false;
    // Tool and state buttons stay usable during a remote update; the other kinds are refused for
    // as long as remote operation lasts. The result only feeds the read-only flag in state();
    // doAction leaves the refusal to the button's own click.
    if (kind == tse::tsToolButton || kind == tse::tsStateButton)
        return !MessageService::isRemoteUpdate();
    return true;
}

QWindow* windowOfPanel(const ts_group_shared_attrs* a)
{
    QWidget* panel = tesselAccessibility::panelOf(a);
    // windowHandle() is null until the top-level widget has a native window, so callers must
    // expect null even for a panel that is known.
    return panel && panel->window() ? panel->window()->windowHandle() : nullptr;
}

// The widget that t's container paints on (a nested container may have a widget of its own);
// null before the tree is made known.
QWidget* paintWidget(tessel* t)
{
    tesselContainer* c = t->parentContainer();
    return c && tesselAccessibility::panelOf(t->groupSharedAttrs())
        ? tesselAccessibility::paintWidgetOf(c)
        : nullptr;
}

// False when the widget a nested container paints on is hidden within the panel, as a container
// of rows out of view may be. The panel's own visibility is the window's business.
bool shownInPanel(QWidget* w, const ts_group_shared_attrs* a)
{
    QWidget* panel = tesselAccessibility::panelOf(a);
    // isVisibleTo asks whether w would show if the panel did, so a panel in a hidden window does
    // not by itself mark its rows invisible. A null widget or an unknown panel counts as not
    // shown.
    return w && panel && (w == panel || w->isVisibleTo(panel));
}

bool onShownWidget(tessel* t)
{
    return shownInPanel(paintWidget(t), t->groupSharedAttrs());
}

// A rectangle in the coordinates of the widget that t's container paints on, in screen
// coordinates.
QRect toScreen(tessel* t, const QRect& local)
{
    QWidget* w = paintWidget(t);
    if (!w)
        return {};
    // Only the corner is mapped; the size is carried over as it is. With no paint widget the
    // result is a null rectangle, which contains no point, so childAtPoint cannot hit it.
    return QRect(w->mapToGlobal(local.topLeft()), local.size());
}

// Whether the keyboard can reach t: the control and the widget its container paints on are
// enabled (a disabled panel widget disables everything on it).
bool usable(tessel* t)
{
    QWidget* w = paintWidget(t);
    // QWidget::isEnabled() already takes in disabled ancestors, so one test covers the paint
    // widget and the panel around it. Before a paint widget is known, the control's own flag
    // decides alone.
    return t->isEnabled() && (!w || w->isEnabled());
}

// A label or static text that shows the row's value rather than naming it: textual, not the
// row's label, and not right after a field (where it is the field's unit).
bool isReadOnlyValue(const tse* e)
{
    const tessel* t = e->parentTessel();
    if (!t || !isTextual(e->type()) || !rowLabel(e))
        return false;
    const auto& elements = tesselAccessibility::elements(t);
    const qsizetype i = elements.indexOf(const_cast<tse*>(e));
    if (i <= 0)
        return false;
    const tse* before = elements.at(i - 1);
    // In a row "State", "Ready", the second text directly follows the row's label, so it is the
    // value of "State". In "Speed", number field, "km/h", the text before "km/h" is a field, so
    // the last text is not a value. Only the position right after the label counts.
    return isTextual(before->type()) && rowLabel(e) == before;
}

QAccessibleInterface* childAtPoint(const QAccessibleInterface* node, int x, int y)
{
    // The point and the rectangles are both in screen coordinates. Invisible children are skipped
    // because they can still report a rectangle, which would hide a shown sibling at the same
    // place. Only direct children are tried, and the first hit in child order wins.
    for (int i = 0, n = node->childCount(); i < n; ++i) {
        QAccessibleInterface* c = node->child(i);
        if (c && !c->state().invisible && c->rect().contains(x, y))
            return c;
    }
    return nullptr;
}

int indexIn(const QAccessibleInterface* node, const QAccessibleInterface* child)
{
    if (!child)
        return -1;
    for (int i = 0, n = node->childCount(); i < n; ++i) {
        // Children are compared by address, so this works only as long as child() hands out the
        // same node object for the same child on every call.
        if (node->child(i) == child)
            return i;
    }
    return -1;
}

const QString& pressAction()
{
    return QAccessibleActionInterface::pressAction();
}

const QString& focusAction()
{
    return QAccessibleActionInterface::setFocusAction();
}

} // namespace

namespace ElementFacts {

bool isLive(const tse* e)
{
    const ts_group_shared_attrs* a = recordOf(e);
    // The record is shared by the whole tree, so being its active element is not enough: the frame
    // and the widget must exist and the active control must be e's own. A true result also proves
    // that e has a parent control, which value() and doAction() rely on.
    return a && a->activeTse == e && a->activeFrame && a->activeWidget
        && a->activeTessel == e->parentTessel();
}

bool hasLiveWidget(const tse* e)
{
    if (isLive(e))
        return true;
    const ts_group_shared_attrs* a = recordOf(e);
    return a && a->activeWidget && tesselAccessibility::liveElementOf(a->activeWidget) == e;
}

QAccessible::Role role(const tse* e)
{
    switch (e->type()) {
    case tse::tsNumEditFloat:
    case tse::tsNumEditInt:
        return QAccessible::SpinBox;
    case tse::tsEnum:
        return QAccessible::ComboBox;
    case tse::tsTextEdit:
        return QAccessible::EditableText;
    case tse::tsStaticText:
    case tse::tsLabel:
        return QAccessible::StaticText;
    case tse::tsToolButton:
    case tse::tsStateButton:
        return QAccessible::Button;
    case tse::tsRadioPair:
        return QAccessible::Grouping;
    case tse::tsRadioButton:
        return QAccessible::RadioButton;
    case tse::tsCheckBox:
        return QAccessible::CheckBox;
    default:
        return QAccessible::NoRole;
    }
}

QString name(const tse* e)
{
    const int kind = e->type();
    // This test has to come before the general one for texts, since a read-only value is itself
    // textual. In a row "State", "Ready", it makes "State" the name of the second text, while
    // value() returns "Ready"; the other way round, "Ready" would be its own name.
    if (isReadOnlyValue(e))
        return textOf(rowLabel(e));
    if (isTextual(kind))
        return textOf(e);
    if (kind == tse::tsCheckBox)
        return static_cast<const tseCheckBox*>(e)->displayText();
    if (kind == tse::tsRadioButton)
        return static_cast<const tseRadioButton*>(e)->displayText();
    if (kind == tse::tsToolButton || kind == tse::tsStateButton) {
        const QString& caption = static_cast<const tseToolButton*>(e)->displayText();
        // Live, these two are arrow buttons without a caption.
        if (caption == QLatin1String("<"))
            return tr("Previous");
        if (caption == QLatin1String(">"))
            return tr("Next");
        return caption;
    }
    if (takesRowName(kind)) {
        const tse* label = rowLabel(e);
        return label ? textOf(label) : QString();
    }
    return {};
}

QString value(const tse* e, bool stored)
{
    // A live widget can hold text the host has not taken over yet, so it is preferred unless the
    // caller asks for the stored value. Since isLive fails without a parent control, t needs no
    // null test where live is checked first.
    const bool live = !stored && isLive(e);
    const tessel* t = e->parentTessel();
    switch (e->type()) {
    case tse::tsNumEditFloat:
    case tse::tsNumEditInt:
        if (live && t->activeNumEdit())
            return t->activeNumEdit()->text();
        return QString::fromLatin1(static_cast<const tseNumEdit*>(e)->rawText());
    case tse::tsTextEdit:
        if (live && t->activeEdit())
            return t->activeEdit()->text();
        return translated(static_cast<const tseTextEdit*>(e)->rawText());
    case tse::tsEnum:
        if (live && t->activeCombo())
            return t->activeCombo()->currentText();
        return static_cast<const tseEnum*>(e)->displayText();
    case tse::tsRadioPair: {
        const auto* pair = static_cast<const tseRadioPair*>(e);
        // Index 0 is the text for false and 1 the text for true, the same numbering that
        // PairButtonNode uses for its two buttons.
        return pair->displayText(pair->buttonOnChecked() ? 1 : 0);
    }
    default:
        // Buttons and plain labels end here with an empty value: their text is already the name,
        // and a button's checked state is reported by state().
        return isReadOnlyValue(e) ? textOf(e) : QString();
    }
}

QString description(const tse* e)
{
    QStringList parts;
    // The wider hasLiveWidget test is used so that the input mode is already reported while the
    // widget is being made, before the record names the element.
    if (isNumeric(e->type()) && hasLiveWidget(e)) {
        switch (e->inputMode()) {
        case tse::imNormal:
            parts << tr("edit mode");
            break;
        case tse::imSelectAll:
            parts << tr("replace mode");
            break;
        case tse::imDigit:
            parts << tr("digit mode");
            break;
        default:
            break;
        }
    }
    // The unit follows the mode. A live number field in select-all mode with "km/h" after it
    // gives, untranslated, "replace mode, km/h"; when it is not live, only "km/h" remains.
    if (takesRowName(e->type())) {
        const QString unit = unitOf(e);
        if (!unit.isEmpty())
            parts << unit;
    }
    return parts.join(QLatin1String(", "));
}

QAccessible::State state(const tse* e)
{
    QAccessible::State s;
    const int kind = e->type();
    tessel* t = e->parentTessel();
    // An element with an empty geometry counts as invisible even in a visible control. The null
    // test on t comes first because onShownWidget dereferences it.
    const bool shown = t && t->isVisible() && !e->geometry().isEmpty() && onShownWidget(t);
    const bool enabled = t && usable(t);
    s.invisible = !shown;
    s.disabled = !enabled;
    // Labels can take the focus here but static texts cannot, which matches actionNames: a static
    // text offers no action at all.
    s.focusable = kind != tse::tsStaticText && shown && enabled;
    const ts_group_shared_attrs* a = recordOf(e);
    // An activationState of 2 or more means the focus is on an element; 1 means the control is
    // selected as a whole and is reported by ControlNode::state. Comparing with g_pFocusAttrs
    // keeps a tree that still has an active element, but not the focus, from claiming it.
    s.focused = a && a->activeTse == e && a->activationState >= 2 && g_pFocusAttrs == a;
    if (isNumeric(kind) || kind == tse::tsTextEdit) {
        s.editable = true;
        s.selectableText = true;
    }
    if (kind == tse::tsEnum)
        s.hasPopup = true;
    if (kind != tse::tsStaticText && kind != tse::tsLabel && refusedUnderRemote(kind))
        s.readOnly = true;
    // A tool button is checkable only as a member of a group, since otherwise it is a plain push
    // button. Check boxes, radio buttons and state buttons are checkable with or without one.
    if (kind == tse::tsCheckBox || kind == tse::tsRadioButton
        || ((kind == tse::tsToolButton || kind == tse::tsStateButton)
            && (e->group() || kind == tse::tsStateButton))) {
        s.checkable = true;
        s.checked = e->buttonOnChecked();
    }
    return s;
}

QRect rect(const tse* e)
{
    tessel* t = e->parentTessel();
    if (!t)
        return {};
    const ts_geometry& g = t->tsGeometry();
    // The element's geometry is relative to its control, so the control's origin is added first.
    // An element at (40, 0) in a control at (10, 100) lies at (50, 100) on the paint widget, and
    // toScreen then maps that point to the screen.
    return toScreen(t, e->geometry().translated(g.x, g.y));
}

QStringList actionNames(const tse* e)
{
    if (e->type() == tse::tsStaticText || !e->parentTessel() || !usable(e->parentTessel()))
        return {};
    // A pair cannot be pressed as one thing, because a press has to say which value is meant. It
    // offers only the focus, and its two PairButtonNode children offer the press.
    if (e->type() == tse::tsRadioPair)
        return {focusAction()};
    return {pressAction(), focusAction()};
}

bool doAction(tse* e, const QString& name)
{
    // Besides rejecting unknown names, passing this check means that the parent control exists and
    // is usable, so t can be dereferenced below.
    if (!actionNames(e).contains(name))
        return false;
    // Activation runs the host's hooks, which may delete the control. The QPointer then turns
    // null, and the test after activation sees it; a plain pointer would dangle.
    QPointer<tessel> t = e->parentTessel();
    tesselContainer* c = t->parentContainer();
    if (!c || !t->isVisible())
        return false;
    const int kind = e->type();
    // An element that is already live is not activated again, so a press on it goes straight on to
    // the click. Otherwise the activation has to succeed first, because the button to click exists
    // only as the live widget.
    if (!isLive(e) && !c->activateTse(e, tesselContainer::atMouse))
        return false;
    // The host may have changed anything in its hooks.
    if (!t || !tesselAccessibility::elements(t).contains(e) || !isLive(e))
        return false;
    // For edits, choice fields and labels the activation is the whole effect of a press, so both
    // actions end here. Only the button kinds go on to a click.
    if (name != pressAction() || !isButton(kind))
        return true;
    QAbstractButton* b = nullptr;
    if (kind == tse::tsCheckBox)
        b = t->activeCheckBox();
    else if (kind == tse::tsRadioButton)
        b = t->activeRadioButton();
    else
        b = t->activeToolButton();
    // The button's own click path applies the remote-operation guard.
    if (b)
        b->click();
    // The click can run host code that removes the element or its control, so neither is touched
    // after it.
    return true;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
    const tse* e, QAccessible::Relation match)
{
    // match is a set of flags, so it is tested with a mask. Only elements that take their name
    // from another text have a label to point to; a check box, for example, carries its own
    // caption.
    if (!(match & QAccessible::Label) || !(takesRowName(e->type()) || isReadOnlyValue(e)))
        return {};
    const tse* label = rowLabel(e);
    if (!label)
        return {};
    return {{tesselAccessibility::elementNode(const_cast<tse*>(label)), QAccessible::Label}};
}

QVariant numericValue(const tse* e)
{
    if (!isNumeric(e->type()))
        return {};
    bool ok = false;
    const double v = value(e).trimmed().toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

} // namespace ElementFacts

QVariant ElementValue::currentValue() const
{
    // The element is asked for anew on each call, because a frame's node has one only while it is
    // live. Without one the value is invalid.
    const tse* e = valueElement();
    return e ? ElementFacts::numericValue(e) : QVariant();
}

QWindow* ElementNode::window() const
{
    return windowOfPanel(recordOf(m_e));
}

QAccessibleInterface* ElementNode::childAt(int x, int y) const
{
    return childAtPoint(this, x, y);
}

QAccessibleInterface* ElementNode::parent() const
{
    tessel* t = m_e->parentTessel();
    return t ? tesselAccessibility::unionNode(t) : nullptr;
}

QAccessibleInterface* ElementNode::child(int index) const
{
    if (m_e->type() != tse::tsRadioPair || index < 0 || index > 1)
        return nullptr;
    return tesselAccessibility::pairButtonNode(m_e, index);
}

int ElementNode::childCount() const
{
    return m_e->type() == tse::tsRadioPair ? 2 : 0;
}

int ElementNode::indexOfChild(const QAccessibleInterface* child) const
{
    return indexIn(this, child);
}

QString ElementNode::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return ElementFacts::name(m_e);
    case QAccessible::Value:
        return ElementFacts::value(m_e);
    case QAccessible::Description:
        return ElementFacts::description(m_e);
    default:
        return {};
    }
}

QRect ElementNode::rect() const
{
    return ElementFacts::rect(m_e);
}

QAccessible::Role ElementNode::role() const
{
    return ElementFacts::role(m_e);
}

QAccessible::State ElementNode::state() const
{
    return ElementFacts::state(m_e);
}

void* ElementNode::interface_cast(QAccessible::InterfaceType t)
{
    // The result travels as void*, and each interface is a separate base at its own address within
    // the node. The cast to the exact interface must therefore happen here; returning plain this
    // would give the caller a wrong pointer.
    if (t == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    if (t == QAccessible::ValueInterface && isNumeric(m_e->type()))
        return static_cast<QAccessibleValueInterface*>(this);
    if (t == QAccessible::TextInterface
        && (hasShownText(m_e->type()) || m_e->type() == tse::tsRadioPair || isReadOnlyValue(m_e)))
        return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> ElementNode::relations(
    QAccessible::Relation match) const
{
    return ElementFacts::relations(m_e, match);
}

QString ElementNode::shownText() const
{
    return ElementFacts::value(m_e);
}

void ElementText::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString ElementText::text(int startOffset, int endOffset) const
{
    const QString all = shownText();
    // Offsets are clamped, and a negative end means the end of the text. For "Ready", (1, 3) gives
    // "ea", (0, -1) gives the whole word, and (4, 2) gives an empty text because the end is raised
    // to the start. Clamping the start first keeps the bounds of the second qBound in order.
    const int from = qBound(0, startOffset, int(all.size()));
    const int to = endOffset < 0 ? int(all.size()) : qBound(from, endOffset, int(all.size()));
    return all.mid(from, to - from);
}

int ElementText::characterCount() const
{
    return int(shownText().size());
}

QString ElementText::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return QString();
}

QStringList ElementNode::actionNames() const
{
    return ElementFacts::actionNames(m_e);
}

void ElementNode::doAction(const QString& actionName)
{
    ElementFacts::doAction(m_e, actionName);
}

QWindow* PairButtonNode::window() const
{
    return windowOfPanel(recordOf(m_pair));
}

QAccessibleInterface* PairButtonNode::parent() const
{
    return tesselAccessibility::elementNode(m_pair);
}

QString PairButtonNode::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return {};
    return static_cast<const tseRadioPair*>(m_pair)->displayText(m_which);
}

QRect PairButtonNode::rect() const
{
    // Side by side, false first, as the pair is painted.
    const QRect r = ElementFacts::rect(m_pair);
    // The second button takes the rest of the width, so an odd width leaves no gap: 101 pixels are
    // split into 50 and 51.
    const int half = r.width() / 2;
    return m_which == 0 ? QRect(r.x(), r.y(), half, r.height())
                        : QRect(r.x() + half, r.y(), r.width() - half, r.height());
}

QAccessible::State PairButtonNode::state() const
{
    // Visibility, enabling and read-only come from the pair. The focus flag is cleared because the
    // pair's own node reports it, and the checked flag compares the pair's value with this button:
    // for true, button 1 is checked and button 0 is not.
    QAccessible::State s = ElementFacts::state(m_pair);
    s.focused = false;
    s.checkable = true;
    s.checked = (m_pair->buttonOnChecked() ? 1 : 0) == m_which;
    return s;
}

void* PairButtonNode::interface_cast(QAccessible::InterfaceType t)
{
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                             : nullptr;
}

QStringList PairButtonNode::actionNames() const
{
    // The button can be pressed exactly when the pair offers an action of its own, so a disabled
    // pair disables the press on both buttons.
    return ElementFacts::actionNames(m_pair).isEmpty() ? QStringList() : QStringList(pressAction());
}

void PairButtonNode::doAction(const QString& actionName)
{
    // The pair is given the focus first, since that is what creates the live radio pair holding
    // the button to click. The pair is asked for the focus action because it does not know the
    // press action.
    if (actionName != pressAction() || !ElementFacts::doAction(m_pair, focusAction()))
        return;
    tessel* t = m_pair->parentTessel();
    if (customRadioPair* live = t ? t->activeBoolRadio() : nullptr)
        live->button(m_which)->click();
}

QWindow* ControlNode::window() const
{
    return windowOfPanel(m_t->groupSharedAttrs());
}

QAccessibleInterface* ControlNode::childAt(int x, int y) const
{
    return childAtPoint(this, x, y);
}

QAccessibleInterface* ControlNode::parent() const
{
    return tesselAccessibility::parentNode(m_t);
}

QAccessibleInterface* ControlNode::child(int index) const
{
    const auto& elements = tesselAccessibility::elements(m_t);
    if (index < 0 || index >= elements.size())
        return nullptr;
    // While an element is live, presentNode gives the frame's node in place of the element's own.
    // The control thus keeps one child per element at the same index, whether or not editing is
    // under way.
    return tesselAccessibility::presentNode(elements.at(index));
}

int ControlNode::childCount() const
{
    return int(tesselAccessibility::elements(m_t).size());
}

int ControlNode::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    const auto& elements = tesselAccessibility::elements(m_t);
    for (qsizetype i = 0; i < elements.size(); ++i) {
        // The element's own node stays a name for it while its frame stands in for it.
        if (tesselAccessibility::presentNode(elements.at(i)) == child
            || tesselAccessibility::elementNode(elements.at(i)) == child)
            return int(i);
    }
    return -1;
}

namespace {

bool isButtonGroup(const tessel* t)
{
    for (const tse* e : tesselAccessibility::elements(t)) {
        if (e->group() && isButton(e->type()))
            return true;
    }
    return false;
}

} // namespace

QString ControlNode::shownText() const
{
    // A row of grouped buttons is one choice: its value is the member that is checked.
    for (const tse* e : tesselAccessibility::elements(m_t)) {
        if (e->group() && isButton(e->type()) && e->buttonOnChecked())
            return ElementFacts::name(e);
    }
    return {};
}

void* ControlNode::interface_cast(QAccessible::InterfaceType t)
{
    // Being a group of buttons is what counts, not having a checked member. With none checked the
    // interface is still offered and its text is empty.
    if (t == QAccessible::TextInterface && isButtonGroup(m_t))
        return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
}

QString ControlNode::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return shownText();
    if (t != QAccessible::Name)
        return {};
    for (const tse* e : tesselAccessibility::elements(m_t)) {
        if (isTextual(e->type())) {
            const QString s = textOf(e);
            if (!s.isEmpty())
                return s;
        }
    }
    return {};
}

QRect ControlNode::rect() const
{
    return toScreen(m_t, controlArea(m_t));
}

QAccessible::State ControlNode::state() const
{
    QAccessible::State s;
    s.invisible = !m_t->isVisible() || !onShownWidget(m_t);
    s.disabled = !usable(m_t);
    const ts_group_shared_attrs* a = m_t->groupSharedAttrs();
    // A group selected as a whole holds the focus itself.
    s.focused = a && a->activeTessel == m_t && a->activationState == 1 && g_pFocusAttrs == a;
    // A control can be focused only as a whole selection, so it is called focusable just while
    // that lasts. At other times the focus belongs to its elements, which report it themselves.
    s.focusable = s.focused;
    return s;
}

QWindow* ContainerNode::window() const
{
    return windowOfPanel(m_c->groupSharedAttrs());
}

QAccessibleInterface* ContainerNode::childAt(int x, int y) const
{
    return childAtPoint(this, x, y);
}

QAccessibleInterface* ContainerNode::parent() const
{
    return tesselAccessibility::parentNode(m_c);
}

QAccessibleInterface* ContainerNode::child(int index) const
{
    const auto& unions = tesselAccessibility::unions(m_c);
    if (index < 0 || index >= unions.size())
        return nullptr;
    return tesselAccessibility::unionNode(unions.at(index));
}

int ContainerNode::childCount() const
{
    return int(tesselAccessibility::unions(m_c).size());
}

int ContainerNode::indexOfChild(const QAccessibleInterface* child) const
{
    return indexIn(this, child);
}

QAccessible::State ContainerNode::state() const
{
    QAccessible::State s;
    s.invisible = !shownInPanel(tesselAccessibility::paintWidgetOf(m_c), m_c->groupSharedAttrs());
    return s;
}

QRect ContainerNode::rect() const
{
    QRect r;
    for (int i = 0, n = childCount(); i < n; ++i) {
        // The container has no rectangle of its own, so it covers what its children cover. Uniting
        // with a null rectangle returns the other one, so the first child needs no special case,
        // and a container without children stays null.
        if (QAccessibleInterface* c = child(i))
            r = r.united(c->rect());
    }
    return r;
}

tesselContainer* PanelNode::root() const
{
    const ts_group_shared_attrs* a = tesselAccessibility::recordOfPanel(widget());
    return a ? a->rootContainer : nullptr;
}

QList<QWidget*> PanelNode::otherChildren() const
{
    const ts_group_shared_attrs* a = tesselAccessibility::recordOfPanel(widget());
    // A live frame is listed by its control in place of the element, so listing it here too would
    // give it two parents. An idle frame is left in and appears as an ordinary child widget.
    QFrame* attached
        = a && a->activeTse && ElementFacts::isLive(a->activeTse) ? a->activeFrame : nullptr;
    // The widgets that nested containers paint on are their containers' nodes already.
    const QSet<const QWidget*> nested = a && a->rootContainer
        ? tesselAccessibility::nestedPaintWidgets(a->rootContainer)
        : QSet<const QWidget*>();
    QList<QWidget*> list;
    for (QObject* o : widget()->children()) {
        // children() also returns objects such as layouts, and this test is what makes the cast
        // below valid.
        if (!o->isWidgetType())
            continue;
        auto* w = static_cast<QWidget*>(o);
        // Dialogs and popups may have the panel as their parent but are windows of their own, so
        // they are not part of its contents.
        if (w->isWindow() || w == attached || nested.contains(w))
            continue;
        // A widget that holds a nested container's widget (a viewport) would list the rows'
        // frames a second time.
        const bool holdsNested = std::any_of(
            nested.cbegin(), nested.cend(), [w](const QWidget* n) { return w->isAncestorOf(n); });
        if (!holdsNested)
            list.append(w);
    }
    return list;
}

QAccessibleInterface* PanelNode::childAt(int x, int y) const
{
    return childAtPoint(this, x, y);
}

QAccessibleInterface* PanelNode::child(int index) const
{
    tesselContainer* r = root();
    // Without a record or root container the panel behaves as an ordinary widget. child,
    // childCount and indexOfChild must all fall back on this same condition, or their indexes
    // would refer to different lists.
    if (!r)
        return QAccessibleWidget::child(index);
    const auto& unions = tesselAccessibility::unions(r);
    if (index < 0)
        return nullptr;
    if (index < unions.size())
        return tesselAccessibility::unionNode(unions.at(index));
    const QList<QWidget*> others = otherChildren();
    // The other widgets are numbered after the unions: with three unions, index 4 is the second
    // other widget. childCount adds the two lists in the same way.
    index -= int(unions.size());
    return index < others.size() ? QAccessible::queryAccessibleInterface(others.at(index))
                                 : nullptr;
}

int PanelNode::childCount() const
{
    tesselContainer* r = root();
    if (!r)
        return QAccessibleWidget::childCount();
    return int(tesselAccessibility::unions(r).size() + otherChildren().size());
}

int PanelNode::indexOfChild(const QAccessibleInterface* child) const
{
    if (!root())
        return QAccessibleWidget::indexOfChild(child);
    return indexIn(this, child);
}

tse* FrameNode::element() const
{
    // The frame is a child of the widget its control's container paints on, which need not be
    // the panel's.
    const ts_group_shared_attrs* a = tesselAccessibility::recordOfFrame(widget());
    // The element is looked up on each call and not kept, because the frame stands for one only
    // while it is live. A null result sends the other methods back to the plain widget's
    // behaviour.
    if (!a || !a->activeTse || !ElementFacts::isLive(a->activeTse))
        return nullptr;
    return a->activeTse;
}

QAccessibleInterface* FrameNode::parent() const
{
    tse* e = element();
    // Naming the control's node as the parent matches ControlNode::child, which lists this frame
    // among the control's elements. The widget's own parent would be the one the frame lies on,
    // and the walks up and down would disagree.
    return e ? tesselAccessibility::unionNode(e->parentTessel()) : QAccessibleWidget::parent();
}

QString FrameNode::text(QAccessible::Text t) const
{
    tse* e = element();
    if (!e)
        return QAccessibleWidget::text(t);
    switch (t) {
    case QAccessible::Name:
        return ElementFacts::name(e);
    case QAccessible::Value:
        return ElementFacts::value(e);
    case QAccessible::Description:
        return ElementFacts::description(e);
    default:
        return {};
    }
}

QRect FrameNode::rect() const
{
    tse* e = element();
    // Using the element's rectangle instead of the frame's keeps the reported position the same
    // before and during editing.
    return e ? ElementFacts::rect(e) : QAccessibleWidget::rect();
}

QAccessible::Role FrameNode::role() const
{
    tse* e = element();
    return e ? ElementFacts::role(e) : QAccessibleWidget::role();
}

QAccessible::State FrameNode::state() const
{
    tse* e = element();
    if (!e)
        return QAccessibleWidget::state();
    QAccessible::State s = ElementFacts::state(e);
    // The live widget inside holds the keyboard focus.
    s.focused = false;
    return s;
}

void* FrameNode::interface_cast(QAccessible::InterfaceType t)
{
    tse* e = element();
    // The value interface is answered here for every case, with null for a frame that stands for
    // no number field. Other interfaces, among them the actions, come from QAccessibleWidget and
    // reach the overrides below.
    if (t == QAccessible::ValueInterface)
        return e && isNumeric(e->type()) ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    return QAccessibleWidget::interface_cast(t);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> FrameNode::relations(
    QAccessible::Relation match) const
{
    tse* e = element();
    return e ? ElementFacts::relations(e, match) : QAccessibleWidget::relations(match);
}

QStringList FrameNode::actionNames() const
{
    tse* e = element();
    return e ? ElementFacts::actionNames(e) : QAccessibleWidget::actionNames();
}

void FrameNode::doAction(const QString& actionName)
{
    // The element is already live here, so ElementFacts::doAction skips the activation; what is
    // left of a press is the click on a button.
    if (tse* e = element())
        ElementFacts::doAction(e, actionName);
    else
        QAccessibleWidget::doAction(actionName);
}
