#include "rows.h"

#include "notifications.h"

#include <customnumedit.h>

#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>

#include <cmath>
#include <limits>

using namespace RowLayout;

namespace {

constexpr int NumberWidth = 132;
constexpr int UnitWidth = 56;
constexpr int ArrowWidth = 28;

const QColor HeadingColor(0x17, 0x4e, 0xa6);
// The frame colours of input modes 0 to 3: idle, editing, whole text selected, digit editing.
const QColor ModeColors[4] = {QColor(0x9a, 0xa0, 0xa6), QColor(0x1a, 0x73, 0xe8),
    QColor(0xe3, 0x74, 0x00), QColor(0x18, 0x80, 0x38)};

// Panel coordinates are 16-bit. A row further from the view than that can be neither painted
// nor hit, so it is parked at the edge of the range.
short toShort(int v)
{
    return short(
        qBound(int(std::numeric_limits<short>::min()), v, int(std::numeric_limits<short>::max())));
}

const char* firstOf(const QByteArrayList& list)
{
    return list.isEmpty() ? "" : list.first().constData();
}

} // namespace

Row::Row(RowContext& context, int parameter, const QString& name)
    : m_context(context)
    , m_parameter(parameter)
    , m_name(name)
    , m_geometry {0, 0, ushort(Width), ushort(Height)}
{ }

Row::Row(RowContext& context, int parameter)
    : Row(context, parameter, shown(context.model.at(parameter).name))
{ }

Row::~Row() = default;

void Row::place(int x, int y, const int* scrollOffset)
{
    m_x = x;
    m_y = y;
    m_scrollOffset = scrollOffset;
}

QRect Row::contentArea() const
{
    return QRect(m_x, m_y, m_geometry.width, m_geometry.height);
}

void Row::showValue() { }

tse* Row::element(const QString& role) const
{
    for (const auto& [e, r] : m_roles) {
        if (r == role)
            return e;
    }
    return nullptr;
}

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
    if (m_parameter >= 0 && e == element(QStringLiteral("label")))
        return labelHint();
    return m_name;
}

bool Row::hasOverlay() const
{
    return false;
}

void Row::paintOverlay(QPainter&) { }

tse* Row::addElement(tse::tsetype kind, int x, int width, const QString& role)
{
    ushort number = 0;
    tse* e = tseCreate(kind, number);
    if (!e)
        return nullptr;
    e->setGeometry(short(x), 0, ushort(width), ushort(Height));
    m_roles.emplace_back(e, role);
    return e;
}

tse* Row::addNameLabel()
{
    tse* label = addElement(tse::tsLabel, Indent, LabelWidth, QStringLiteral("label"));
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
    note(QStringLiteral("host calls setInputMode(%1, %2)").arg(roleOf(e)).arg(int(mode)));
    e->setInputMode(mode);
}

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
    activated(element, type);
    notes().setHint(hint(element));
}

const ts_geometry& Row::tsGeometry()
{
    m_geometry.x = toShort(m_x);
    m_geometry.y = toShort(m_y - (m_scrollOffset ? *m_scrollOffset : 0));
    return m_geometry;
}

ushort Row::borderWidth()
{
    return Border;
}

const QColor& Row::inputModeColor(tse::te_inputmode mode)
{
    return ModeColors[int(mode) & 3];
}

void Row::ctlEvtEscapePressed(QLineEdit* edit)
{
    note(QStringLiteral("ctlEvtEscapePressed()"));
    escapePressed(edit);
}

void Row::formatValue(QString& text, double value)
{
    // Only numeric fields ask; they format by their parameter (NumberRow).
    text = QString::asprintf("%c%.3f", value < 0 ? '-' : ' ', std::fabs(value));
}

void Row::drawFocus(QPainter* painter, int focusStyle)
{
    if (!painter || focusStyle < 0)
        return;
    const QColor accent = ModeColors[tse::imNormal];
    QColor tint = accent;
    tint.setAlpha(24);
    const QRect area(0, 0, m_geometry.width, m_geometry.height);
    painter->fillRect(area, tint);
    painter->fillRect(QRect(1, 4, 3, m_geometry.height - 8), accent);
    if (focusStyle == 1) {
        // A group selected as a whole has no element frame: outline the row instead.
        painter->setPen(QPen(accent, 1, Qt::DotLine));
        painter->drawRect(area.adjusted(0, 0, -1, -1));
    }
}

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

void Row::activated(tse*, tesselContainer::te_ActivationType) { }

void Row::valueReported(int) { }

void Row::leaving() { }

void Row::returnPressed() { }

void Row::textChanged(const QString&) { }

void Row::escapePressed(QLineEdit*) { }

HeadingRow::HeadingRow(RowContext& context, const QByteArray& title)
    : Row(context, -1, shown(title))
{
    // Static texts are not inset by the border: start where the labels' texts start.
    const int x = Indent + Border;
    if (tse* text = addElement(tse::tsStaticText, x, Width - x, QStringLiteral("title"))) {
        text->updateText(title.constData());
        text->setLabelColor(HeadingColor);
    }
}

NumberRow::NumberRow(RowContext& context, int parameter, int stepParameter)
    : Row(context, parameter), m_stepParameter(stepParameter)
{
    addNameLabel();
    const bool integer = param().type == ParameterModel::Type::Integer;
    m_value = addElement(integer ? tse::tsNumEditInt : tse::tsNumEditFloat, ValueX, NumberWidth,
        QStringLiteral("value"));
    if (tse* unit = addElement(tse::tsStaticText, ValueX + NumberWidth + 2 * Border, UnitWidth,
            QStringLiteral("unit")))
        unit->updateText(param().unit.constData());
    if (stepParameter >= 0) {
        m_down = addElement(
            tse::tsToolButton, Width - 2 * ArrowWidth, ArrowWidth, QStringLiteral("<"));
        m_up = addElement(tse::tsToolButton, Width - ArrowWidth, ArrowWidth, QStringLiteral(">"));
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
    if (e == m_value && m_value)
        setMode(m_value, tse::imSelectAll);
}

void NumberRow::valueReported(int value)
{
    const tse* pressed = activeTSE();
    if (value != 1 || m_stepParameter < 0 || (pressed != m_down && pressed != m_up) || !pressed)
        return;
    const double step = model().at(m_stepParameter).value;
    model().setNumber(parameter(), param().value + (pressed == m_up ? step : -step));
}

void NumberRow::leaving()
{
    // An entry the user typed but did not confirm is kept rather than lost.
    customNumEdit* edit = isLive(m_value) ? activeNumEdit() : nullptr;
    if (edit && edit->isModified() && m_value->inputMode() != tse::imDigit)
        commit(edit->text());
}

void NumberRow::returnPressed()
{
    customNumEdit* edit = isLive(m_value) ? activeNumEdit() : nullptr;
    if (!edit)
        return;
    commit(edit->text());
    // Confirmed: the value is selected again, so that Tab moves on and typing replaces it.
    if (m_value->inputMode() != tse::imSelectAll) {
        setMode(m_value, tse::imSelectAll);
        notes().setHint(hint(m_value));
    }
}

void NumberRow::textChanged(const QString& text)
{
    if (isLive(m_value))
        commit(text);
}

void NumberRow::escapePressed(QLineEdit*)
{
    showValue();
}

void NumberRow::commit(const QString& text)
{
    bool ok = false;
    if (model().setNumberText(parameter(), text, &ok))
        return;
    if (!ok)
        note(tr("\"%1\" is not a number; the stored value stays").arg(text));
    // Nothing changed: the edit still shows what was typed, or a value beyond the range.
    showValue();
}

TextRow::TextRow(RowContext& context, int parameter) : Row(context, parameter)
{
    addNameLabel();
    m_edit = addElement(tse::tsTextEdit, ValueX, Width - ValueX - Indent, QStringLiteral("value"));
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
    return tr("%1: type the text, Return stores it, Esc restores the stored one.").arg(name());
}

void TextRow::activated(tse* e, tesselContainer::te_ActivationType)
{
    if (e == m_edit && m_edit)
        setMode(m_edit, tse::imSelectAll);
}

void TextRow::leaving()
{
    QLineEdit* edit = isLive(m_edit) ? activeEdit() : nullptr;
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
    tse* choice = addElement(
        fieldLook ? tse::tsEnumField : tse::tsEnum, ValueX, 180, QStringLiteral("value"));
    if (!choice)
        return;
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

void ChoiceRow::valueReported(int value)
{
    model().setIndex(parameter(), value);
}

SwitchRow::SwitchRow(
    RowContext& context, int parameter, tse::tsetype kind, int width, const QString& role)
    : Row(context, parameter)
{
    addNameLabel();
    m_switch = addElement(kind, ValueX, width, role);
}

void SwitchRow::showValue()
{
    if (m_switch)
        m_switch->setButtonOnChecked(model().isOn(parameter()));
}

void SwitchRow::valueReported(int value)
{
    model().setOn(parameter(), value != 0);
}

CheckRow::CheckRow(RowContext& context, int parameter)
    : SwitchRow(context, parameter, tse::tsCheckBox, Width - ValueX, QStringLiteral("box"))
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
    : SwitchRow(context, parameter, tse::tsRadioPair, 140, QStringLiteral("pair"))
{
    // The pair keeps translated copies of its texts.
    const QByteArrayList& captions = param().entries;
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

GroupRow::GroupRow(RowContext& context, int parameter, Look look)
    : Row(context, parameter), m_look(look)
{
    addNameLabel();
    const int width = look == Look::Radio ? 80 : 76;
    const QByteArrayList& entries = param().entries;
    for (int i = 0; i < entries.size(); ++i) {
        tse* member = addElement(look == Look::Radio ? tse::tsRadioButton : tse::tsToolButton,
            ValueX + i * width, width, shown(entries.at(i)));
        if (!member)
            break;
        member->setGroup(true);
        if (look == Look::Tool)
            member->setTextAlignment(Qt::AlignCenter);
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

bool GroupRow::hasOverlay() const
{
    return m_look == Look::Tool;
}

void GroupRow::paintOverlay(QPainter& painter)
{
    const int index = param().index;
    const tse* chosen
        = index < param().entries.size() ? element(shown(param().entries.at(index))) : nullptr;
    if (!chosen)
        return;
    const QRect& r = chosen->geometry();
    painter.fillRect(
        QRect(r.left() + 8, r.bottom() - 4, r.width() - 16, 3), ModeColors[tse::imNormal]);
}

void GroupRow::valueReported(int value)
{
    model().setIndex(parameter(), value);
}

StateRow::StateRow(RowContext& context, int parameter)
    : SwitchRow(context, parameter, tse::tsStateButton, 110, QStringLiteral("button"))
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

void StateRow::valueReported(int value)
{
    if (value == 1)
        model().setOn(parameter(), !model().isOn(parameter()));
}

ReadoutRow::ReadoutRow(RowContext& context, int parameter) : Row(context, parameter)
{
    addNameLabel();
    // Static texts are not inset: line the text up with the numeric fields' texts.
    const int x = ValueX + Border + 2;
    m_text = addElement(tse::tsStaticText, x, Width - x, QStringLiteral("value"));
    showValue();
}

void ReadoutRow::showValue()
{
    // A static text keeps a translated copy: the joined text may be a temporary.
    if (m_text)
        m_text->updateText((param().text.trimmed() + ' ' + param().unit).constData());
}
