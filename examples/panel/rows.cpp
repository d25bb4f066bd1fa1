// SPDX-License-Identifier: BSD-3-Clause
#include "rows.h"

#include "look.h"
#include "notifications.h"

#include <customnumedit.h>

#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>

#include <cmath>
#include <limits>

namespace {

// Builds the rows of the demo's panel and carries values between their elements and the model. A
// constructor lays out its elements with the shared row metrics and registers each under a role,
// by which it is found again. Container callbacks arrive in Row, which notes them and passes them
// to virtual handlers; the derived rows override those they need, check the entry and write it to
// the model. showValue() goes the other way and puts the stored value into the elements. Rows copy
// sizes when they are built, so the metrics must be measured before that.
const RowMetrics& layout()
{
    return RowLayout::metrics();
}

// Panel coordinates are 16-bit. A row further from the view than that can be neither painted
// nor hit, so it is parked at the edge of the range.
short toShort(int v)
{
    // 40000 becomes 32767; a plain cast would wrap it round to -25536, on the other side of the
    // view.
    return short(
        qBound(int(std::numeric_limits<short>::min()), v, int(std::numeric_limits<short>::max())));
}

// The pointer belongs to the list's first entry, so the list must outlive its use.
const char* firstOf(const QByteArrayList& list)
{
    return list.isEmpty() ? "" : list.first().constData();
}

QString shownText(const QByteArray& codeSetText)
{
    QString out;
    tse::translateString(codeSetText.constData(), out);
    return out;
}

// Two radio buttons side by side, one pixel in from each half's corner.
int pairWidth(const ParameterModel::Parameter& p)
{
    // Uses the same formula as RowLayout::measure() does for switches, which is why the pair fits
    // into the measured row.
    const RowMetrics& m = layout();
    int widest = 0;
    for (const QByteArray& caption : p.entries)
        widest = qMax(widest, m.font.horizontalAdvance(shownText(caption)));
    return 2 * (widest + m.radioChrome + 2) + 2 * m.border;
}

} // namespace

// A negative parameter marks a row without one, such as a heading. The row's size is copied here,
// so a later measurement does not resize a row that already exists.
Row::Row(RowContext& context, int parameter, const QString& name)
    : m_context(context)
    , m_parameter(parameter)
    , m_name(name)
    , m_geometry {0, 0, ushort(layout().width), ushort(layout().height)}
{ }

Row::Row(RowContext& context, int parameter)
    : Row(context, parameter, shown(context.model.at(parameter).name))
{ }

Row::~Row() = default;

// Keeps the pointer, not the offset: scrolling needs no new call, but the variable must live as
// long as the row uses it. Null means that the row does not scroll.
void Row::place(int x, int y, const int* scrollOffset)
{
    m_x = x;
    m_y = y;
    m_scrollOffset = scrollOffset;
}

// The place in the unscrolled contents, in full integers, so it stays exact where tsGeometry()
// parks the row at the edge of the 16-bit range.
QRect Row::contentArea() const
{
    return QRect(m_x, m_y, m_geometry.width, m_geometry.height);
}

void Row::showValue() { }

// Returns the first element with the role, or null when the row has none.
tse* Row::element(const QString& role) const
{
    for (const auto& [e, r] : m_roles) {
        if (r == role)
            return e;
    }
    return nullptr;
}

// For the notes: "-" stands for no element and "?" for one that this row did not register.
QString Row::roleOf(const tse* e) const
{
    if (!e)
        return QStringLiteral("-");
    for (const auto& [element, role] : m_roles) {
        if (element == e)
            return role;
    }
    return QStringLiteral("?");
}

QString Row::hint(const tse* e) const
{
    // labelHint() reads the parameter, so a row without one must not get there.
    if (m_parameter >= 0 && e == element(QStringLiteral("label")))
        return labelHint();
    return m_name;
}

bool Row::hasOverlay() const
{
    return false;
}

void Row::paintOverlay(QPainter&) { }

// Elements start at the row's top and take its full height. When the container creates none,
// nothing is registered and the result is null, so callers check it before use.
tse* Row::addElement(tse::tsetype kind, int x, int width, const QString& role)
{
    ushort number = 0;
    tse* e = tseCreate(kind, number);
    if (!e)
        return nullptr;
    e->setGeometry(short(x), 0, ushort(width), m_geometry.height);
    m_roles.emplace_back(e, role);
    return e;
}

tse* Row::elementAt(const QPoint& pos)
{
    // Fetched anew because tsGeometry() works the scroll offset in. A row placed at y 300 and
    // scrolled by 120 lies at 180, so a position at y 190 is 10 pixels inside it.
    const ts_geometry& g = tsGeometry();
    const QPoint local = pos - QPoint(g.x, g.y);
    for (const auto& [e, role] : m_roles) {
        if (e->geometry().contains(local))
            return e;
    }
    return nullptr;
}

tse* Row::field() const
{
    return element(QStringLiteral("value"));
}

// Only a static caption counts. ReadoutRow's caption is a tsLabel, which takes the focus, and so
// is none by this test.
bool Row::isCaption(const tse* e) const
{
    return e && e == element(QStringLiteral("label")) && e->type() == tse::tsStaticText;
}

tse* Row::addNameLabel(tse::tsetype kind)
{
    const RowMetrics& m = layout();
    // Static texts are not inset by the border: their text starts where a label's does.
    const int inset = kind == tse::tsStaticText ? m.border : 0;
    tse* label
        = addElement(kind, m.indent + inset, m.labelWidth - 2 * inset, QStringLiteral("label"));
    if (label)
        label->updateText(param().name.constData());
    return label;
}

void Row::note(const QString& what) const
{
    notes().add(QStringLiteral("%1: %2").arg(m_name, what));
}

QString Row::labelHint() const
{
    const ParameterModel::Parameter& p = param();
    switch (p.type) {
    case ParameterModel::Type::Real:
    case ParameterModel::Type::Integer:
        if (p.readOnly)
            return tr("%1 comes from the instrument and cannot be changed. Tab moves on.")
                .arg(m_name);
        return tr("%1: %2 to %3 %4. Tab moves on to the value.")
            .arg(m_name, shown(model().format(m_parameter, p.minimum).trimmed()),
                shown(model().format(m_parameter, p.maximum).trimmed()), shown(p.unit));
    case ParameterModel::Type::Choice: {
        QStringList entries;
        for (const QByteArray& entry : p.entries)
            entries.append(shown(entry));
        return tr("%1: one of %2. Tab moves on.").arg(m_name, entries.join(QStringLiteral(", ")));
    }
    case ParameterModel::Type::Switch:
        return tr("%1: on or off. Tab moves on.").arg(m_name);
    case ParameterModel::Type::Text:
        break;
    }
    return tr("%1. Tab moves on.").arg(m_name);
}

void Row::setMode(tse* e, tse::te_inputmode mode)
{
    if (!e)
        return;
    // Noted before the call, so that notes caused by the change of mode come after it.
    note(QStringLiteral("host calls setInputMode(%1, %2)").arg(roleOf(e)).arg(int(mode)));
    e->setInputMode(mode);
}

// True only while the element is the active one and its widget exists. Handlers ask this before
// they touch the active edit, which would otherwise belong to another element or be missing.
bool Row::isLive(const tse* e) const
{
    return e && activeTSE() == e && activeWidget();
}

QString Row::shown(const QByteArray& codeSetText)
{
    QString out;
    tse::translateString(codeSetText.constData(), out);
    return out;
}

void Row::tseActivated(tse* element, tesselContainer::te_ActivationType type)
{
    note(
        QStringLiteral("tseActivated(%1, %2)").arg(roleOf(element), Notifications::describe(type)));
    // The handler runs before the hint is made, because it may change the input mode that the hint
    // describes.
    activated(element, type);
    notes().setHint(hint(element));
}

// Works out the position on every call, so a changed scroll offset takes effect without further
// notice. The reference is to a member that the next call overwrites.
const ts_geometry& Row::tsGeometry()
{
    m_geometry.x = toShort(m_x);
    m_geometry.y = toShort(m_y - (m_scrollOffset ? *m_scrollOffset : 0));
    return m_geometry;
}

ushort Row::borderWidth()
{
    return ushort(layout().border);
}

const QColor& Row::inputModeColor(tse::te_inputmode mode)
{
    // The mode mark beside the field changes with the frame's colour.
    redraw();
    // The mask keeps the index between 0 and 3.
    return Look::colors().mode[int(mode) & 3];
}

void Row::ctlEvtEscapePressed(QLineEdit* edit)
{
    note(QStringLiteral("ctlEvtEscapePressed()"));
    escapePressed(edit);
}

// The fallback writes three decimals and always fills the sign's column: -2.5 becomes "-2.500" and
// 2.5 becomes " 2.500".
void Row::formatValue(QString& text, double value)
{
    // Only numeric fields ask; they format by their parameter (NumberRow).
    text = QString::asprintf("%c%.3f", value < 0 ? '-' : ' ', std::fabs(value));
}

// Draws in the row's own coordinates, from 0, 0. A negative style draws nothing, 1 marks a group
// selected as a whole, and other styles mark the active element's input mode.
void Row::drawFocus(QPainter* painter, int focusStyle)
{
    if (!painter || focusStyle < 0)
        return;
    const RowMetrics& m = layout();
    const QRect area(0, 0, m_geometry.width, m_geometry.height);
    if (focusStyle == 1) {
        // A group selected as a whole has no element frame: the row gets one, as wide as an
        // activation frame, and a bar.
        const QColor focus = Look::colors().focus;
        const int w = m.border;
        painter->setPen(QPen(focus, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        // The pen is centred on the line, so the rectangle moves in by half its width: with a pen
        // 3 wide by 1.5, which puts the frame's outer edge on the row's edge instead of outside
        // it.
        painter->drawRect(QRectF(area).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
        painter->fillRect(QRect(w + 1, 4, m.indent - w - 3, m_geometry.height - 8), focus);
        return;
    }
    // The active element's input mode, told by the number of bars as well as by the colour.
    const tse* e = activeTSE();
    // At least one bar and at most three, with one when no element is active.
    const int mode = e ? qBound(1, int(e->inputMode()), 3) : 1;
    const QColor colour = Look::colors().mode[mode];
    // Undoes the sum in RowLayout::measure(): an indent of 14 gives bars 2 wide. Three of them
    // start at x 1, 5 and 9 and end at 11, still inside the indent.
    const int bar = (m.indent - 4) / 5;
    for (int i = 0; i < mode; ++i)
        painter->fillRect(QRect(1 + 2 * i * bar, 4, bar, m_geometry.height - 8), colour);
}

// One callback carries two things: -1 says that the element is being left, and 0 or more is a
// value. Other negative numbers are noted and go no further.
void Row::ctlEvtInt(int value)
{
    note(QStringLiteral("ctlEvtInt(%1)").arg(value));
    if (value == -1)
        leaving();
    else if (value >= 0)
        valueReported(value);
}

void Row::ctlEvtReturnPressed()
{
    note(QStringLiteral("ctlEvtReturnPressed()"));
    returnPressed();
}

void Row::ctlEvtTextChanged(const QString& value)
{
    note(QStringLiteral("ctlEvtTextChanged(\"%1\")").arg(value));
    textChanged(value);
}

// This handler and those below do nothing by default, so a row overrides just the events it acts
// on.
void Row::activated(tse*, tesselContainer::te_ActivationType) { }

void Row::valueReported(int) { }

void Row::leaving() { }

void Row::returnPressed() { }

void Row::textChanged(const QString&) { }

void Row::escapePressed(QLineEdit*) { }

// Passes -1 as there is no parameter; nothing in this row may call param().
HeadingRow::HeadingRow(RowContext& context, const QByteArray& title)
    : Row(context, -1, shown(title))
{
    // Static texts are not inset by the border: start where the captions' texts start.
    const int x = layout().indent + layout().border;
    if (tse* text = addElement(tse::tsStaticText, x, layout().width - x, QStringLiteral("title"))) {
        text->updateText(title.constData());
        text->setLabelColor(Look::colors().heading);
    }
}

// A negative stepParameter makes a row without arrows, whose m_down and m_up stay null.
// showValue() comes last because it needs the value element.
NumberRow::NumberRow(RowContext& context, int parameter, int stepParameter)
    : Row(context, parameter), m_stepParameter(stepParameter)
{
    addNameLabel();
    const RowMetrics& m = layout();
    const bool integer = param().type == ParameterModel::Type::Integer;
    m_value = addElement(integer ? tse::tsNumEditInt : tse::tsNumEditFloat, m.valueX, m.numberWidth,
        QStringLiteral("value"));
    // The unit's text starts a space after the field.
    const int unitX = m.valueX + m.numberWidth + m.font.horizontalAdvance(QLatin1Char(' '));
    if (tse* unit = addElement(tse::tsStaticText, unitX, m.unitWidth, QStringLiteral("unit")))
        unit->updateText(param().unit.constData());
    if (stepParameter >= 0) {
        // The arrows follow the unit's column: with valueX 100, a number 80, a unit 40 and arrows
        // 28 wide, the right edge is 276 and the arrows start at 220 and 248.
        const int right = m.valueX + m.numberWidth + m.unitWidth + 2 * m.arrowWidth;
        m_down = addElement(
            tse::tsToolButton, right - 2 * m.arrowWidth, m.arrowWidth, QStringLiteral("<"));
        m_up = addElement(
            tse::tsToolButton, right - m.arrowWidth, m.arrowWidth, QStringLiteral(">"));
        for (tse* arrow : {m_down, m_up}) {
            if (!arrow)
                continue;
            arrow->setTextAlignment(Qt::AlignCenter);
            // The captions choose the arrow of the live button; string literals live forever.
            arrow->updateText(arrow == m_down ? "<" : ">");
        }
    }
    showValue();
}

void NumberRow::showValue()
{
    if (m_value)
        m_value->updateText(param().text.constData());
}

QString NumberRow::hint(const tse* e) const
{
    // The test of e is needed: on a row without arrows both pointers are null, and a null e would
    // match them.
    if ((e == m_down || e == m_up) && e) {
        const ParameterModel::Parameter& step = model().at(m_stepParameter);
        return tr("Space or Return steps %1 %2 by %3 %4 (the %5).")
            .arg(name(), e == m_down ? tr("down") : tr("up"), shown(step.text.trimmed()),
                shown(step.unit), shown(step.name));
    }
    if (e != m_value || !e)
        return Row::hint(e);
    const QString mode = Notifications::describe(e->inputMode());
    switch (e->inputMode()) {
    case tse::imDigit:
        return tr("%1, %2: Up/Down or Tab/Backtab step the digit under the cursor, Left/Right "
                  "move it, digits overwrite, - switches the sign. F2: next mode.")
            .arg(name(), mode);
    case tse::imSelectAll:
        return tr("%1, %2: typing replaces the value, Return confirms, Esc restores it; Tab "
                  "moves on. F2: next mode.")
            .arg(name(), mode);
    default:
        return tr("%1, %2: edit the value, Return confirms (Tab waits for it), Esc restores it. "
                  "F2: next mode.")
            .arg(name(), mode);
    }
}

// Replaces the field's own text with the model's format, so that the field and the stored text
// look alike.
void NumberRow::formatValue(QString& text, double value)
{
    const QString written = QString::fromLatin1(model().format(parameter(), value));
    note(QStringLiteral("formatValue(\"%1\", %2) writes \"%3\"")
             .arg(text, QString::number(value, 'g', 15), written));
    text = written;
}

void NumberRow::activated(tse* e, tesselContainer::te_ActivationType)
{
    // The whole value selected: typing replaces it, and Tab can move on (a numeric edit keeps
    // the keyboard while it holds an entry without selection).
    if (e != m_value || !m_value)
        return;
    setMode(m_value, tse::imSelectAll);
    // From the first typed key the field holds an entry, which keeps the keyboard until Return
    // or Esc, whatever the mode: the status line tells how the field behaves now.
    if (customNumEdit* edit = activeNumEdit()) {
        // textEdited comes from the user's edits and not from setText(), so a value written by the
        // program does not bring up this hint. The connection ends with the edit or with the row,
        // whichever goes first.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (isLive(m_value) && m_value->inputMode() != tse::imDigit)
                notes().setHint(tr("%1, entry typed: Return confirms it, Esc restores the stored "
                                   "value; Tab waits for either.")
                                    .arg(name()));
        });
    }
}

void NumberRow::valueReported(int value)
{
    // The report does not say which arrow was pressed, so the active element tells. The last test
    // keeps a null active element from matching arrows that were not created.
    const tse* pressed = activeTSE();
    if (value != 1 || m_stepParameter < 0 || (pressed != m_down && pressed != m_up) || !pressed)
        return;
    const double step = model().at(m_stepParameter).value;
    const ParameterModel::Parameter& p = param();
    // With 99.5 stored, a step of 1 and a maximum of 100, the target is 100.5: the step is refused
    // and 99.5 stays, although part of it would have fitted.
    const double target = p.value + (pressed == m_up ? step : -step);
    // A step that would leave the range is refused, never clamped to the bound.
    if (target < p.minimum || target > p.maximum) {
        const QString bound = QString::fromLatin1(
            model().format(parameter(), target < p.minimum ? p.minimum : p.maximum))
                                  .trimmed();
        const QString unit = p.unit.isEmpty() ? QString() : QLatin1Char(' ') + shown(p.unit);
        const QString why = target < p.minimum
            ? tr("a step down would go below the minimum %1%2").arg(bound, unit)
            : tr("a step up would go above the maximum %1%2").arg(bound, unit);
        note(tr("%1; the stored value stays").arg(why));
        notes().setHint(tr("%1: %2; the stored value stays.").arg(name(), why));
        return;
    }
    model().setNumber(parameter(), target);
}

void NumberRow::leaving()
{
    // An entry the user typed but did not confirm is kept rather than lost.
    customNumEdit* edit = isLive(m_value) ? activeNumEdit() : nullptr;
    // An edit without changes has nothing to store, and in digit mode leaving commits nothing.
    // Since edit is only set when isLive(m_value) holds, m_value is not null in the last test.
    if (!edit || !edit->isModified() || m_value->inputMode() == tse::imDigit)
        return;
    // Return refuses an entry that lost a comma which is no decimal mark here: so does leaving.
    if (hasDroppedSeparator(edit)) {
        const QString why = tr("a \",\" typed in \"%1\" was left out (the decimal mark is \".\")")
                                .arg(edit->text().trimmed());
        note(tr("%1; the stored value stays").arg(why));
        notes().setHint(tr("%1: %2; the stored value stays.").arg(name(), why));
        return;
    }
    commit(edit->text());
}

// A refused entry ends here, with the reason from commit() left on the status line. An entry equal
// to the stored value counts as confirmed.
void NumberRow::returnPressed()
{
    customNumEdit* edit = isLive(m_value) ? activeNumEdit() : nullptr;
    if (!edit)
        return;
    if (!commit(edit->text()))
        return;
    // Confirmed: the value is selected again, so that Tab moves on and typing replaces it.
    if (m_value->inputMode() != tse::imSelectAll)
        setMode(m_value, tse::imSelectAll);
    // Asked again because storing the value and changing the mode have run since the first check.
    if (isLive(m_value))
        notes().setHint(hint(m_value));
}

void NumberRow::textChanged(const QString& text)
{
    if (isLive(m_value))
        commit(text);
}

void NumberRow::escapePressed(QLineEdit*)
{
    showValue();
    if (isLive(m_value))
        notes().setHint(hint(m_value));
}

// Checks an entry and stores it. The result is true when the entry is acceptable, even if it
// changes nothing, and false when it is refused; the reason is then noted and shown as the hint.
bool NumberRow::commit(const QString& text)
{
    const ParameterModel::Parameter& p = param();
    const QString typed = text.trimmed();
    const auto withUnit = [&p](const QString& number) {
        return p.unit.isEmpty() ? number : QStringLiteral("%1 %2").arg(number, shown(p.unit));
    };
    const auto bound = [&](double v) {
        return withUnit(QString::fromLatin1(model().format(parameter(), v)).trimmed());
    };
    // What was typed is what the instrument gets, or nothing: no value is clamped or rounded.
    bool ok = false;
    const double value = typed.toDouble(&ok);
    QString why;
    // The first reason that applies wins. The last test writes the value in the model's format and
    // reads it back: with 2 decimals 1.50 survives and passes, while 1.234 comes back as 1.23 and
    // is refused.
    if (!ok || !std::isfinite(value))
        why = tr("\"%1\" is not a number").arg(typed);
    else if (value < p.minimum)
        why = tr("%1 is below the minimum %2").arg(withUnit(typed), bound(p.minimum));
    else if (value > p.maximum)
        why = tr("%1 is above the maximum %2").arg(withUnit(typed), bound(p.maximum));
    else if (model().format(parameter(), value).toDouble() != value)
        why = tr("%1 has more than %2 decimals").arg(withUnit(typed)).arg(p.decimals);
    if (why.isEmpty()) {
        // With no reason against the entry but nothing changed, control falls through to
        // showValue(): "1.50" typed over a stored 1.5 is written again in the stored format, and
        // the result is still true.
        if (model().setNumber(parameter(), value))
            return true;
    } else {
        note(tr("%1; the stored value stays").arg(why));
        notes().setHint(tr("%1: %2; the stored value stays.").arg(name(), why));
    }
    // The stored value in its own format: the entry was refused or changed nothing.
    showValue();
    return why.isEmpty();
}

TextRow::TextRow(RowContext& context, int parameter) : Row(context, parameter)
{
    addNameLabel();
    m_edit
        = addElement(tse::tsTextEdit, layout().valueX, layout().textWidth, QStringLiteral("value"));
    showValue();
}

void TextRow::showValue()
{
    if (m_edit)
        m_edit->updateText(param().text.constData());
}

QString TextRow::hint(const tse* e) const
{
    if (e != m_edit || !e)
        return Row::hint(e);
    return tr("%1, %2: typing replaces the text, Return stores it, Esc restores the stored "
              "one.")
        .arg(name(), Notifications::describe(e->inputMode()));
}

// The whole text is selected, so the first key typed replaces it.
void TextRow::activated(tse* e, tesselContainer::te_ActivationType)
{
    if (e == m_edit && m_edit)
        setMode(m_edit, tse::imSelectAll);
}

void TextRow::leaving()
{
    QLineEdit* edit = isLive(m_edit) ? activeEdit() : nullptr;
    // Without this test, merely passing through the field would write its text to the model again.
    if (edit && edit->isModified())
        commit();
}

void TextRow::returnPressed()
{
    commit();
}

void TextRow::escapePressed(QLineEdit*)
{
    showValue();
}

// Does nothing unless the text element is live, so it can be called from any event. The edit's
// text is converted to the code set before it is stored; when setText() reports false, the stored
// text is shown again.
void TextRow::commit()
{
    QLineEdit* edit = isLive(m_edit) ? activeEdit() : nullptr;
    if (!edit)
        return;
    if (!model().setText(parameter(), ParameterModel::toCodeSet(edit->text())))
        showValue();
}

ChoiceRow::ChoiceRow(RowContext& context, int parameter, bool fieldLook) : Row(context, parameter)
{
    addNameLabel();
    tse* choice = addElement(fieldLook ? tse::tsEnumField : tse::tsEnum, layout().valueX,
        layout().choiceWidth, QStringLiteral("value"));
    if (!choice)
        return;
    // The enum calls address an element by its number, not by its pointer. The entries have to be
    // set before showValue() selects one of them.
    m_number = ushort(tseFind(choice));
    updateEnumParams(m_number, model().entryList(parameter));
    showValue();
}

void ChoiceRow::showValue()
{
    updateEnumSelect(ushort(param().index));
}

QString ChoiceRow::hint(const tse* e) const
{
    if (e != element(QStringLiteral("value")) || !e)
        return Row::hint(e);
    return tr("%1: Return opens the list, Up/Down move in it, Return chooses, Esc closes it.")
        .arg(name());
}

// The reported value is the index of the chosen entry, in the order of the model's entries.
void ChoiceRow::valueReported(int value)
{
    model().setIndex(parameter(), value);
}

// Does not call showValue(): the derived constructors set the captions first and then show the
// value.
SwitchRow::SwitchRow(
    RowContext& context, int parameter, tse::tsetype kind, int width, const QString& role)
    : Row(context, parameter)
{
    addNameLabel();
    m_switch = addElement(kind, layout().valueX, width, role);
}

// Needed because switches register under roles of their own, such as "box" or "pair", and the base
// class looks for "value".
tse* SwitchRow::field() const
{
    return m_switch;
}

void SwitchRow::showValue()
{
    if (m_switch)
        m_switch->setButtonOnChecked(model().isOn(parameter()));
}

// Takes the report as the new state, with any number but 0 meaning on. StateRow overrides this, as
// its button reports presses.
void SwitchRow::valueReported(int value)
{
    model().setOn(parameter(), value != 0);
}

CheckRow::CheckRow(RowContext& context, int parameter)
    : SwitchRow(context, parameter, tse::tsCheckBox, layout().textWidth, QStringLiteral("box"))
{
    if (tse* box = switchElement())
        box->updateText(firstOf(param().entries));
    showValue();
}

QString CheckRow::hint(const tse* e) const
{
    if (e != switchElement() || !e)
        return Row::hint(e);
    return tr("%1: Space or Return switches it on or off.").arg(name());
}

OnOffRow::OnOffRow(RowContext& context, int parameter)
    : SwitchRow(context, parameter, tse::tsRadioPair, pairWidth(context.model.at(parameter)),
        QStringLiteral("pair"))
{
    // The pair keeps translated copies of its texts.
    const QByteArrayList& captions = param().entries;
    // value() returns copies that live until the end of this statement, long enough for the pair
    // to translate them. It gives an empty text where the parameter has fewer than two entries.
    if (tse* pair = switchElement())
        pair->updateText(captions.value(0).constData(), captions.value(1).constData());
    showValue();
}

QString OnOffRow::hint(const tse* e) const
{
    if (e != switchElement() || !e)
        return Row::hint(e);
    return tr("%1: Space or Return switches between the two.").arg(name());
}

// Every member is as wide as the widest entry needs, so the buttons form even columns. Each is
// registered under its entry's shown text, by which field() finds the chosen one.
GroupRow::GroupRow(RowContext& context, int parameter, Look look)
    : Row(context, parameter), m_look(look)
{
    addNameLabel();
    const RowMetrics& m = layout();
    const QByteArrayList& entries = param().entries;
    int width = 0;
    for (const QByteArray& entry : entries)
        width
            = qMax(width, m.cell(shown(entry), look == Look::Radio ? m.radioChrome : m.toolChrome));
    for (int i = 0; i < entries.size(); ++i) {
        tse* member = addElement(look == Look::Radio ? tse::tsRadioButton : tse::tsToolButton,
            m.valueX + i * width, width, shown(entries.at(i)));
        // Stops instead of skipping, so that the members already made still match the first
        // entries in order.
        if (!member)
            break;
        member->setGroup(true);
        if (look == Look::Tool)
            member->setTextAlignment(Qt::AlignCenter);
        // The first member's number stands for the whole group when its entries are set or one is
        // selected.
        if (i == 0)
            m_first = ushort(tseFind(member));
    }
    // Gives every member its entry's text and its index as button id.
    updateEnumParams(m_first, model().entryList(parameter));
    showValue();
}

void GroupRow::showValue()
{
    updateEnumSelect(ushort(param().index));
}

QString GroupRow::hint(const tse* e) const
{
    // No element means that the group is selected as a whole and not yet entered.
    if (!e)
        return tr("%1 is selected as a group: Return enters it at the chosen entry, Tab moves "
                  "on.")
            .arg(name());
    if (!e->group())
        return Row::hint(e);
    if (m_look == Look::Radio)
        return tr("%1: Tab/Backtab move between the entries, Space chooses; Return on the "
                  "chosen entry or Esc leaves the group.")
            .arg(name());
    return tr("%1: Tab/Backtab move between the entries, Space or Return chooses; Esc leaves "
              "the group.")
        .arg(name());
}

tse* GroupRow::field() const
{
    const int index = param().index;
    // An index past the last entry gives null, which paintOverlay() takes as nothing to mark.
    return index < param().entries.size() ? element(shown(param().entries.at(index))) : nullptr;
}

// Only tool buttons get the extra mark for the chosen entry; radio buttons show it themselves.
bool GroupRow::hasOverlay() const
{
    return m_look == Look::Tool;
}

void GroupRow::paintOverlay(QPainter& painter)
{
    const tse* chosen = field();
    if (!chosen)
        return;
    const QRect& r = chosen->geometry();
    const int bar = qMax(3, layout().border + 1);
    // The bar covers the middle two thirds of the button, just above its lower edge: for a button
    // at x 100 and 60 wide it runs from 110 for 40 pixels. The leading :: reaches the global Look,
    // which the row's own Look hides.
    painter.fillRect(QRect(r.left() + r.width() / 6, r.bottom() - bar - 1, r.width() * 2 / 3, bar),
        ::Look::colors().focus);
}

void GroupRow::valueReported(int value)
{
    model().setIndex(parameter(), value);
}

StateRow::StateRow(RowContext& context, int parameter)
    : SwitchRow(context, parameter, tse::tsStateButton,
        layout().cell(shown(firstOf(context.model.at(parameter).entries)), layout().toolChrome),
        QStringLiteral("button"))
{
    if (tse* button = switchElement())
        button->updateText(firstOf(param().entries));
    showValue();
}

QString StateRow::hint(const tse* e) const
{
    if (e != switchElement() || !e)
        return Row::hint(e);
    return tr("%1: Space or Return switches it; the button shows itself pressed while on.")
        .arg(name());
}

void StateRow::activated(tse* e, tesselContainer::te_ActivationType)
{
    // The live state button starts without a caption; passing the text again while the
    // element is active gives the button its caption.
    if (e == switchElement() && e)
        e->updateText(firstOf(param().entries));
}

// A 1 is a press, not a state, so the new state is the opposite of the model's; other values are
// ignored.
void StateRow::valueReported(int value)
{
    if (value == 1)
        model().setOn(parameter(), !model().isOn(parameter()));
}

ReadoutRow::ReadoutRow(RowContext& context, int parameter) : Row(context, parameter)
{
    // Nothing else here takes the focus: the caption does, and tells that the value is read only.
    addNameLabel(tse::tsLabel);
    // Static texts are not inset: line the text up with the numeric fields' texts.
    const RowMetrics& m = layout();
    // The edit's chrome holds one pixel for the cursor and the rest is split between both sides: a
    // chrome of 11 puts the text 5 pixels in from the border.
    const int x = m.valueX + m.border + (m.editChrome - 1) / 2;
    m_text = addElement(tse::tsStaticText, x, m.width - x, QStringLiteral("value"));
    showValue();
}

void ReadoutRow::showValue()
{
    // A static text keeps a translated copy: the joined text may be a temporary.
    if (m_text)
        m_text->updateText((param().text.trimmed() + ' ' + param().unit).constData());
}
