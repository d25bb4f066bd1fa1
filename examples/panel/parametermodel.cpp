// SPDX-License-Identifier: BSD-3-Clause
#include "parametermodel.h"

#include <tse.h>

#include <QtCore/QHash>

#include <cmath>
#include <utility>

namespace {

// Characters of the code set above 0x7F, found by asking the library's own translation, plus
// the look-alikes that a keyboard gives for the same symbols.
QHash<QChar, char> buildCodeSetTable()
{
    // Each byte is translated as a string of its own. Bytes that fail, give more than one
    // character or give a space are left out, so toCodeSet turns their characters into "?".
    QHash<QChar, char> table;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char bytes[2] = {char(b), 0};
        QString out;
        if (!tse::translateString(bytes, out) || out.size() != 1 || out[0] == QLatin1Char(' '))
            continue;
        // The first byte of a symbol with two codes is its Latin-1 position: keep that one.
        if (!table.contains(out[0]))
            table.insert(out[0], char(b));
    }
    // QHash::insert replaces an existing entry, so these two mappings hold whatever the loop
    // found.
    table.insert(QChar(0x00B5), char(0xB5)); // micro sign
    table.insert(QChar(0x03A9), char(0xEA)); // Greek capital omega
    return table;
}

} // namespace

ParameterModel::ParameterModel(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ParameterModel"));
}

ParameterModel::~ParameterModel() = default;

// The id is the index in the vector. Growth of the vector moves only the unique_ptrs, so the
// Parameter objects and the pointers elements hold into them stay valid.
int ParameterModel::add(std::unique_ptr<Parameter> p)
{
    m_parameters.push_back(std::move(p));
    return int(m_parameters.size()) - 1;
}

int ParameterModel::addReal(const QByteArray& key, const QByteArray& name, const QByteArray& unit,
    double minimum, double maximum, int decimals, double value)
{
    auto p = std::make_unique<Parameter>();
    p->key = key;
    p->name = name;
    p->unit = unit;
    p->type = Type::Real;
    // Bounds given in the wrong order are swapped, because qBound and the range test in setNumber
    // need minimum <= maximum.
    p->minimum = qMin(minimum, maximum);
    p->maximum = qMax(minimum, maximum);
    p->decimals = qBound(0, decimals, 9);
    const int id = add(std::move(p));
    // The move has emptied p, so the parameter is fetched again by id. format reads the decimals
    // through the id too, which is why the text can be made only after add.
    Parameter* q = writable(id);
    // A start value outside the range is clamped, while setNumber refuses one later.
    q->value = qBound(q->minimum, value, q->maximum);
    q->text = format(id, q->value);
    return id;
}

int ParameterModel::addInteger(const QByteArray& key, const QByteArray& name,
    const QByteArray& unit, int minimum, int maximum, int value)
{
    const int id = addReal(key, name, unit, minimum, maximum, 0, value);
    // With 0 decimals the text is already a whole number, such as " 5". The type can change
    // afterwards because format looks only at the decimals.
    writable(id)->type = Type::Integer;
    return id;
}

int ParameterModel::addText(const QByteArray& key, const QByteArray& name, const QByteArray& text)
{
    auto p = std::make_unique<Parameter>();
    p->key = key;
    p->name = name;
    p->type = Type::Text;
    p->text = text;
    return add(std::move(p));
}

int ParameterModel::addChoice(
    const QByteArray& key, const QByteArray& name, const QByteArrayList& entries, int index)
{
    auto p = std::make_unique<Parameter>();
    p->key = key;
    p->name = name;
    p->type = Type::Choice;
    p->entries = entries;
    // An empty list keeps index 0, which names no entry; dump copes with that.
    p->index = entries.isEmpty() ? 0 : qBound(0, index, int(entries.size()) - 1);
    return add(std::move(p));
}

int ParameterModel::addSwitch(
    const QByteArray& key, const QByteArray& name, const QByteArrayList& captions, bool on)
{
    auto p = std::make_unique<Parameter>();
    p->key = key;
    p->name = name;
    p->type = Type::Switch;
    p->entries = captions;
    p->index = on ? 1 : 0;
    return add(std::move(p));
}

int ParameterModel::addReadout(const QByteArray& key, const QByteArray& name,
    const QByteArray& unit, int decimals, double value)
{
    const int id = addReal(key, name, unit, -1e12, 1e12, decimals, value);
    // setNumber does not test this flag, so computed values can still be written through it.
    // Keeping the user out is up to the code that builds the rows.
    writable(id)->readOnly = true;
    return id;
}

int ParameterModel::count() const
{
    return int(m_parameters.size());
}

const ParameterModel::Parameter& ParameterModel::at(int id) const
{
    // vector::at throws std::out_of_range for a bad id; a negative one becomes a huge size_t and
    // is caught as well.
    return *m_parameters.at(size_t(id));
}

ParameterModel::Parameter* ParameterModel::writable(int id)
{
    // Unlike at, an invalid id gives null here, which the setters turn into a plain false.
    return id >= 0 && id < count() ? m_parameters[size_t(id)].get() : nullptr;
}

int ParameterModel::find(const QByteArray& key) const
{
    // A linear search in creation order, so the first parameter wins if two share a key.
    for (int id = 0; id < count(); ++id) {
        if (m_parameters[size_t(id)]->key == key)
            return id;
    }
    return -1;
}

QByteArrayList* ParameterModel::entryList(int id)
{
    Parameter* p = writable(id);
    // This is the live list: a change made through the pointer emits no changed(id) and does not
    // adjust the selected index.
    return p ? &p->entries : nullptr;
}

QByteArray ParameterModel::format(int id, double value) const
{
    if (id < 0 || id >= count())
        return QByteArray();
    const int decimals = at(id).decimals;
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    // A value that rounds to zero has no sign, whichever side it came from.
    if (rounded == 0)
        rounded = 0;
    // The sign comes from the rounded value, not from the argument. With one decimal, -0.04 gives
    // round(-0.4) = 0 and the text " 0.0", while -1.26 gives round(-12.6) = -13 and "-1.3".
    return (rounded < 0 ? QByteArray("-") : QByteArray(" "))
        + QByteArray::number(std::fabs(rounded), 'f', decimals);
}

void ParameterModel::replaceText(int id, const QByteArray& text)
{
    // The id must be valid, as the result of writable is not tested; the setters check it first.
    // The old text lives until this function returns, which covers listeners connected directly
    // but not queued ones, as those run later.
    const QByteArray retired = std::exchange(writable(id)->text, text);
    Q_EMIT changed(id);
}

bool ParameterModel::setNumber(int id, double value)
{
    Parameter* p = writable(id);
    if (!p || (p->type != Type::Real && p->type != Type::Integer) || !std::isfinite(value)
        || value < p->minimum || value > p->maximum)
        return false;
    const QByteArray text = format(id, value);
    // Texts are compared, not numbers, so a difference too small to show is no change: with one
    // decimal, 1.26 against a stored " 1.3" returns false.
    if (text == p->text)
        return false;
    // The stored value is read back from the text, so both agree: 1.26 with one decimal is kept as
    // 1.3. It is set before replaceText so that listeners of changed(id) see the new value and
    // text together.
    p->value = text.toDouble();
    replaceText(id, text);
    return true;
}

bool ParameterModel::setNumberText(int id, const QString& text, bool* ok)
{
    bool isNumber = false;
    const double value = text.trimmed().toDouble(&isNumber);
    // ok reports only whether the text parsed. A number out of range sets it to true although the
    // function returns false.
    if (ok)
        *ok = isNumber;
    return isNumber && setNumber(id, value);
}

bool ParameterModel::setText(int id, const QByteArray& text)
{
    Parameter* p = writable(id);
    if (!p || p->type != Type::Text || p->text == text)
        return false;
    replaceText(id, text);
    return true;
}

bool ParameterModel::setIndex(int id, int index)
{
    Parameter* p = writable(id);
    if (!p || p->index == index)
        return false;
    // Types without an index get a count of 0, so the range test below refuses every index for
    // them. A switch has two states however many captions it holds.
    const int count = p->type == Type::Choice ? int(p->entries.size())
        : p->type == Type::Switch             ? 2
                                              : 0;
    if (index < 0 || index >= count)
        return false;
    p->index = index;
    Q_EMIT changed(id);
    return true;
}

bool ParameterModel::setOn(int id, bool on)
{
    return setIndex(id, on ? 1 : 0);
}

bool ParameterModel::isOn(int id) const
{
    // An invalid id counts as off.
    return id >= 0 && id < count() && at(id).index != 0;
}

QByteArray ParameterModel::dump() const
{
    QByteArray out;
    for (const auto& p : m_parameters) {
        QByteArray value;
        switch (p->type) {
        case Type::Real:
        case Type::Integer:
            // Trimming drops the blank sign column: " 1.3" is written as "1.3", while "-1.3" keeps
            // its sign.
            value = p->text.trimmed();
            break;
        case Type::Text:
        case Type::Choice: {
            // QList::value returns an empty array for an index outside the list, so a choice
            // without entries does not read past the end.
            const QByteArray& raw = p->type == Type::Text ? p->text : p->entries.value(p->index);
            QString shown;
            tse::translateString(raw.constData(), shown);
            value = shown.toUtf8();
            break;
        }
        case Type::Switch:
            value = p->index ? "on" : "off";
            break;
        }
        out += p->key + '=' + value + '\n';
    }
    return out;
}

QByteArray ParameterModel::toCodeSet(const QString& text)
{
    // The table is built once, at the first call, and kept for later ones.
    static const QHash<QChar, char> table = buildCodeSetTable();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Printable ASCII is copied without a lookup. Control characters and 0x7F fall through to
        // the table, which holds no ASCII keys of its own choosing beyond what the translation
        // gave.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += char(c.unicode());
        else
            out += table.value(c, '?');
    }
    return out;
}
