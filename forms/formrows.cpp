// SPDX-License-Identifier: BSD-3-Clause
#include "formrows.h"

#include "codeset.h"
#include "formcontainers.h"
#include "formpanel_p.h"
#include "numberentry.h"

#include <customnumedit.h>
#include <messageservice.h>

#include <QtCore/QLocale>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegularExpressionValidator>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace tesselforms {

namespace {

QString withUnit(const QString& value, const char* unit);

// Rounding to the decimals without a power computed for every value.
double scaleOf(int decimals)
{
    static const double scales[]
        = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // The table covers 0 to 15 decimals; any other count goes to std::pow, so -1 gives 0.1.
    return decimals >= 0 && decimals < int(std::size(scales)) ? scales[decimals]
                                                              : std::pow(10.0, decimals);
}

// The value (not negative) in fixed notation with the decimals, through integers: when the value
// scaled by the decimals is a whole number of at most 15 digits that gives the value back, those
// digits are exactly what rounding to the decimals shows. False for any other value.
bool quickFixed(double value, int decimals, char* out, char* end, char** written)
{
    // These bounds keep powers[decimals] inside its 16 entries.
    if (decimals < 0 || decimals > 15)
        return false;
    const double scale = scaleOf(decimals);
    const double scaled = std::round(value * scale);
    // Dividing back proves that nothing was rounded away: 12.5 with 2 decimals gives 1250 and 1250
    // / 100 is 12.5 again, while 0.125 gives 13 and 0.13 differs. Written as a negation, the first
    // test also refuses NaN, and the limit keeps the cast to qint64 in range.
    if (!(scaled < 1e15) || scaled / scale != value)
        return false;
    static const qint64 powers[]
        = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000,
            100000000000, 1000000000000, 10000000000000, 100000000000000, 1000000000000000};
    const auto units = qint64(scaled);
    const qint64 whole = units / powers[decimals];
    qint64 fraction = units % powers[decimals];
    const std::to_chars_result r = std::to_chars(out, end, whole);
    // Room is needed for the point and the decimals; a terminating zero is left to the caller.
    if (r.ec != std::errc() || end - r.ptr < decimals + 1)
        return false;
    char* at = r.ptr;
    if (decimals > 0) {
        *at++ = '.';
        // Filled from the right so that leading zeros appear: 3.05 with 2 decimals has 305 units,
        // whole 3 and fraction 5, and the loop writes 5, then 0, for "3.05".
        for (int i = decimals - 1; i >= 0; --i) {
            at[i] = char('0' + fraction % 10);
            fraction /= 10;
        }
        at += decimals;
    }
    *written = at;
    return true;
}

// The value in fixed notation with the decimals when its shortest exact form needs no more
// digits than a double holds (then rounding cannot change it); false otherwise.
bool shortFixed(double value, int decimals, char* out, char* end, char** written)
{
    if (quickFixed(value, decimals, out, end, written))
        return true;
    // Without a precision, to_chars writes the fewest digits that read back as the same double, so
    // the length of its fraction tells whether rounding is needed.
    const std::to_chars_result r = std::to_chars(out, end, value, std::chars_format::fixed);
    if (r.ec != std::errc())
        return false;
    const char* point = std::find(out, r.ptr, '.');
    const int fraction = point == r.ptr ? 0 : int(r.ptr - point - 1);
    const int whole = int(point - out);
    // A fraction longer than the decimals needs real rounding, as 0.125 does at 2. Past 15 digits
    // the padding zeros could be wrong: 0.1 at 20 decimals is not 0.1 followed by zeros, because
    // the double is slightly off.
    if (fraction > decimals || whole + decimals > 15 || end - r.ptr < decimals + 1)
        return false;
    char* at = r.ptr;
    // A whole number comes from to_chars without a point, so one has to go in before the zeros.
    if (fraction == 0 && decimals > 0)
        *at++ = '.';
    at = std::fill_n(at, decimals - fraction, '0');
    *written = at;
    return true;
}

// A number as its field shows it; short texts are made without the heap.
class NumberText
{
public:
    // With 2 decimals 12.5 becomes " 12.50" and -12.5 becomes "-12.50", so the digits keep their
    // place when the sign changes. An integer has no such column: 3 is "3" and -3 is "-3".
    NumberText(Kind kind, double value, char format, int decimals)
    {
        char* end = nullptr;
        if (kind == Kind::Integer) {
            // This cannot run out of room: a qint64 takes at most 20 of the 48 characters.
            end = std::to_chars(m_buffer, m_buffer + sizeof m_buffer, qint64(value)).ptr;
        } else {
            // Floating fields have a sign column: digit mode writes the sign there.
            m_buffer[0] = value < 0 ? '-' : ' ';
            // The digits start after the sign, and the end passed is one byte short of the
            // buffer's, which keeps a place for the terminating zero.
            if (format != 'f'
                || !shortFixed(std::fabs(value), decimals, m_buffer + 1,
                    m_buffer + sizeof m_buffer - 1, &end)) {
                // The heap text carries the sign column too. Once m_long is set, data() and size()
                // use it and the buffer no longer counts.
                m_long = m_buffer[0] + QByteArray::number(std::fabs(value), format, decimals);
                return;
            }
        }
        *end = 0;
        m_size = end - m_buffer;
    }

    // The pointer may lead into this object, so it is good only as long as the NumberText lives.
    const char* data() const { return m_long.isNull() ? m_buffer : m_long.constData(); }
    size_t size() const { return m_long.isNull() ? size_t(m_size) : size_t(m_long.size()); }
    QLatin1StringView view() const { return QLatin1StringView(data(), qsizetype(size())); }

private:
    char m_buffer[48];
    qsizetype m_size = 0;
    QByteArray m_long;
};

bool toNumber(const QVariant& value, int type, double* out);

// Return, Enter and the plain navigation keys, which confirm a typed entry.
bool confirmsEntry(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    default:
        return false;
    }
}

// Refusals are rare: their code stays out of the way of the checks that pass. The value is
// shown as it was given, the bound as the field shows it.
Q_DECL_COLD_FUNCTION QString rangeRefusal(Kind kind, const QString& shownValue, double bound,
    bool below, char format, int decimals, const char* unit)
{
    const QString shownBound
        = withUnit(QString(NumberText(kind, bound, format, decimals).view()).trimmed(), unit);
    return (below ? FormPanel::tr("%1 is below the minimum %2")
                  : FormPanel::tr("%1 is above the maximum %2"))
        .arg(shownValue, shownBound);
}

// A number given as a double: as the field shows it when that is the number, else unrounded
// ("0.0000001", not the 0.000000 of 6 decimals).
Q_DECL_COLD_FUNCTION QString givenNumber(
    Kind kind, double given, double rounded, char format, int decimals, const char* unit)
{
    if (given == rounded)
        return withUnit(QString(NumberText(kind, given, format, decimals).view()).trimmed(), unit);
    const double magnitude = std::fabs(given);
    const bool plain = magnitude >= 1e-9 && magnitude < 1e15;
    return withUnit(
        QString::number(given, plain ? 'f' : 'g', QLocale::FloatingPointShortest), unit);
}

// A text, as the operator types or pastes it: read exactly in decimal, with the unit it names,
// and refused rather than rounded when it is finer than the field.
bool enteredValue(Kind kind, double minimum, double maximum, int decimals, char format,
    const char* unit, QVariant& value, QString& why)
{
    const QString text = value.toString();
    const FieldUnit fieldUnit(unit);
    const NumberEntry e = NumberEntry::read(text, fieldUnit);
    switch (e.reading) {
    case NumberEntry::Reading::NotANumber:
        why = FormPanel::tr("\"%1\" is not a number").arg(text.trimmed());
        return false;
    case NumberEntry::Reading::ForeignUnit:
        why = FormPanel::tr("\"%1\" is not in a unit the field takes (%2)")
                  .arg(text.trimmed(), fieldUnit.accepted());
        return false;
    case NumberEntry::Reading::Number:
        break;
    }
    if (kind == Kind::Integer && e.finerThan(0)) {
        why = FormPanel::tr("%1 is not a whole number").arg(e.shown);
        return false;
    }
    if (kind != Kind::Integer && format == 'f' && e.finerThan(decimals)) {
        why = FormPanel::tr("%1 has more decimals than the field takes (%2)")
                  .arg(e.shown)
                  .arg(decimals);
        return false;
    }
    const double v = e.value();
    if (!(v >= minimum && v <= maximum)) {
        const bool below = v < minimum;
        why = rangeRefusal(kind, e.shown, below ? minimum : maximum, below, format, decimals, unit);
        return false;
    }
    if (kind == Kind::Integer)
        value = int(v);
    else
        value = v;
    return true;
}

bool numberValue(Kind kind, double minimum, double maximum, int decimals, char format,
    const char* unit, QVariant& value, QString& why)
{
    const int type = value.typeId();
    if (type == QMetaType::QString)
        return enteredValue(kind, minimum, maximum, decimals, format, unit, value, why);
    double v = 0;
    if (!toNumber(value, type, &v)) {
        why = FormPanel::tr("\"%1\" is not a number").arg(value.toString());
        return false;
    }
    if (kind == Kind::Integer && v != std::floor(v)) {
        // Rounding would give the instrument a value nobody entered.
        why = FormPanel::tr("%1 is not a whole number").arg(QLocale::c().toString(v, 'g', 17));
        return false;
    }
    const double given = v;
    if (kind != Kind::Integer && format == 'f' && std::fabs(v) < 1e15) {
        const double scale = scaleOf(decimals);
        v = std::round(v * scale) / scale;
    }
    if (v == 0)
        v = 0; // no negative zero
    if (v < minimum || v > maximum) {
        why = rangeRefusal(kind, givenNumber(kind, given, v, format, decimals, unit),
            v < minimum ? minimum : maximum, v < minimum, format, decimals, unit);
        return false;
    }
    // A value of the field's type that needs no change stays: most values are declared so.
    if (kind == Kind::Integer) {
        if (type != QMetaType::Int)
            value = int(v);
    } else if (type != QMetaType::Double || std::memcmp(value.constData(), &v, sizeof v) != 0) {
        value = v;
    }
    return true;
}

bool textValue(int maxLength, QValidator* validator, QVariant& value, QString& why)
{
    if (!value.canConvert<QString>() || value.typeId() == QMetaType::Bool) {
        why = FormPanel::tr("is not a text");
        return false;
    }
    const QString text = value.toString();
    if (maxLength > 0 && text.size() > maxLength) {
        why = FormPanel::tr("\"%1\" is longer than %2 characters").arg(text).arg(maxLength);
        return false;
    }
    if (validator) {
        int pos = 0;
        QString probe = text;
        if (validator->validate(probe, pos) != QValidator::Acceptable) {
            why = FormPanel::tr("\"%1\" is not accepted").arg(text);
            return false;
        }
    }
    if (!CodeSet::encode(text, CodeSet::Reading::Both, nullptr, &why))
        return false;
    value = text;
    return true;
}

bool choiceValue(const QByteArrayList& entries, QVariant& value, QString& why)
{
    int index = -1;
    const int type = value.typeId();
    if (type == QMetaType::QString) {
        QByteArray bytes;
        CodeSet::encode(value.toString(), CodeSet::Reading::Both, &bytes, nullptr);
        index = int(entries.indexOf(bytes));
        if (index < 0) {
            why = FormPanel::tr("\"%1\" is not one of the choices").arg(value.toString());
            return false;
        }
    } else {
        double v = 0;
        if (!toNumber(value, type, &v) || v != std::floor(v) || v < 0 || v >= entries.size()) {
            why = FormPanel::tr("%1 is not the index of a choice (0 to %2)")
                      .arg(value.toString())
                      .arg(entries.size() - 1);
            return false;
        }
        index = int(v);
    }
    if (type != QMetaType::Int)
        value = index;
    return true;
}

bool boolValue(QVariant& value, QString& why)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return true;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        if (value.toDouble() == 0 || value.toDouble() == 1) {
            value = value.toDouble() != 0;
            return true;
        }
        break;
    default:
        break;
    }
    why = FormPanel::tr("\"%1\" is not true or false").arg(value.toString());
    return false;
}

bool readOnlyValue(QVariant& value, QString& why)
{
    if (!value.canConvert<QString>() || value.typeId() == QMetaType::Bool) {
        why = FormPanel::tr("is not a text");
        return false;
    }
    QByteArray bytes;
    if (!CodeSet::encode(value.toString(), CodeSet::Reading::Translated, &bytes, &why))
        return false;
    // Look-alikes become the character the panel shows.
    value = CodeSet::decode(bytes);
    return true;
}

int textWidth(FormPanelPrivate* panel, const char* bytes)
{
    QString shown;
    tse::translateString(bytes, shown);
    return panel->fontMetrics().horizontalAdvance(shown);
}

QString withUnit(const QString& value, const char* unit)
{
    // A null unit and an empty one both mean that the value stands alone.
    if (!unit || !*unit)
        return value;
    QString shown;
    tse::translateString(unit, shown);
    return value + QLatin1Char(' ') + shown;
}

// A number; false for anything else (a text, a bool, a list).
bool toNumber(const QVariant& value, int type, double* out)
{
    // The numeric types are read in place: a conversion through the meta type costs more than
    // the rest of a declaration's checks.
    bool ok = true;
    const void* data = value.constData();
    switch (type) {
    case QMetaType::Double:
        *out = *static_cast<const double*>(data);
        break;
    case QMetaType::Float:
        *out = double(*static_cast<const float*>(data));
        break;
    case QMetaType::Int:
        *out = double(*static_cast<const int*>(data));
        break;
    case QMetaType::UInt:
        *out = double(*static_cast<const uint*>(data));
        break;
    case QMetaType::LongLong:
        *out = double(*static_cast<const qlonglong*>(data));
        break;
    case QMetaType::ULongLong:
        *out = double(*static_cast<const qulonglong*>(data));
        break;
    default:
        ok = false;
        break;
    }
    return ok && std::isfinite(*out);
}

// What the numeric edit's keys type, as it pastes them.
bool typedByNumberKeys(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'*'
        || c == u':';
}

// A text that an element reads through a pointer: a short one inside the field, a long one on
// the heap, whose address then takes the place of the short text. The element has the new text
// before the old one goes.
class ElementText
{
public:
    ElementText() = default;
    // The element reading a long text has to be gone before this runs.
    ~ElementText() { delete[] longText(); }

    const char* data() const { return isLong() ? longText() : m_bytes; }

    // Replaces the text and points the element at it; element may be null. The text passed must
    // not lie in this object, since the copy would overlap its source.
    void set(const char* text, size_t n, tse* element)
    {
        // Read before anything is written: the pointer to the old long text lies in the same bytes
        // that a new short text overwrites.
        char* const old = longText();
        if (n < Short) {
            std::memcpy(m_bytes, text, n);
            // The zeros end the text and also clear the last byte, which marks the text as a short
            // one.
            std::memset(m_bytes + n, 0, sizeof m_bytes - n);
            if (element)
                element->updateText(m_bytes);
            delete[] old;
            return;
        }
        char* next = new char[n + 1];
        std::memcpy(next, text, n);
        next[n] = 0;
        if (element)
            element->updateText(next);
        // Done after the element has moved to the new text, because until then it may still be
        // reading a short text from these bytes. A text of 20 characters thus ends up on the heap,
        // with its address in the first bytes and 1 in the last.
        std::memcpy(m_bytes, &next, sizeof next);
        m_bytes[Short] = 1;
        delete[] old;
    }

private:
    // A copy would share the heap text and delete it a second time.
    Q_DISABLE_COPY(ElementText)
    // The last byte tells a long text; a short one has room for Short - 1 characters, enough
    // for a sign column and most values with their decimals.
    static constexpr size_t Short = 15;

    bool isLong() const { return m_bytes[Short] != 0; }
    char* longText() const
    {
        if (!isLong())
            return nullptr;
        char* p = nullptr;
        // Copied out bytewise because a char array need not be aligned for a pointer.
        std::memcpy(&p, m_bytes, sizeof p);
        return p;
    }

    char m_bytes[Short + 1] = {};
};

class NumberField : public Field
{
public:
    NumberField(RowSlot* slot, const Prepared& p)
        : Field(slot, p.storedKey, p.decl->kind), m_format(p.sharedNumber)
    {
        store(p.value);
    }

    void attach() override
    {
        m_edit = add(kind == Kind::Integer ? tse::tsNumEditInt : tse::tsNumEditFloat);
        if (*m_format->unit) {
            if ((m_unit = add(tse::tsStaticText)))
                m_unit->updateText(m_format->unit);
        }
        showValue();
    }
    QByteArray shownText() const override
    {
        const QByteArray value = QByteArray(text(m_value).data()).trimmed();
        return *m_format->unit ? value + ' ' + m_format->unit : value;
    }

    void detach() override
    {
        m_edit = nullptr;
        m_unit = nullptr;
    }

    int place(int x) override
    {
        const Metrics& m = panel()->metrics();
        int width = m.numberWidth;
        if (!panel()->fixedMetrics()) {
            for (const double v : {m_format->minimum, m_format->maximum, m_value}) {
                if (std::fabs(v) < 1e15)
                    width = qMax(width,
                        textWidth(panel(), text(v).data()) + panel()->chrome().edit + 2 * m.border);
            }
        }
        if (m_edit)
            m_edit->setGeometry(short(x), 0, ushort(width), ushort(m.rowHeight));
        if (!*m_format->unit)
            return width;
        const int unitWidth = panel()->fixedMetrics()
            ? m.unitWidth
            : qMax(m.unitWidth, textWidth(panel(), m_format->unit) + 2 * m.gap);
        // The unit's text starts a space after the field.
        if (m_unit)
            m_unit->setGeometry(
                short(x + width + m.gap / 2), 0, ushort(unitWidth), ushort(m.rowHeight));
        return width + m.gap / 2 + unitWidth;
    }

    // Hands over the text already made and does not look at m_value; escapePressed() uses it to
    // bring the stored text back.
    void show() override
    {
        if (m_edit)
            m_edit->updateText(m_text.data());
    }
    // The unit counts too, so that Row::fieldOf() finds the field from either element.
    bool owns(const tse* e) const override { return e && (e == m_edit || e == m_unit); }
    tse* primary() const override { return m_edit; }
    tse* element(int index) const override { return index == 0 ? m_edit : nullptr; }
    QVariant get() const override
    {
        return kind == Kind::Integer ? QVariant(int(m_value)) : QVariant(m_value);
    }

    bool normalize(QVariant& value, QString& why) const override
    {
        const NumberFormat& f = *m_format;
        return numberValue(kind, f.minimum, f.maximum, f.decimals, f.format, f.unit, value, why);
    }

    void store(const QVariant& value) override
    {
        // Normalized: a double, or an int for an integer field.
        m_value = value.typeId() == QMetaType::Double
            ? *static_cast<const double*>(value.constData())
            : value.toDouble();
        // The text waits for the element: most rows of a long panel are never shown.
        if (m_edit)
            showValue();
    }

    void activated(tse* e) override
    {
        // The whole value selected: typing replaces it.
        if (e == m_edit && e)
            e->setInputMode(tse::imSelectAll);
    }

    void textChanged(const QString& text) override
    {
        // Digit steps change the value at once; typed entries wait for Return.
        if (m_edit && m_edit->inputMode() == tse::imDigit && liveEdit(m_edit))
            panel()->apply(this, text, Source::Step);
    }

    void returnPressed() override
    {
        if (QLineEdit* edit = liveEdit(m_edit))
            confirm(edit->text());
    }

    bool keyPressed(QKeyEvent* event) override
    {
        QLineEdit* edit = liveEdit(m_edit);
        // Under remote operation the library refuses the key; digit mode has no entry to scale.
        if (!edit || MessageService::isInRemote() || m_edit->inputMode() == tse::imDigit)
            return false;
        // The edit confirms no text with an exponent, on Return nor on the keys that move on;
        // the field reads exponents itself.
        if (edit->isModified() && !isDirectValid(edit->text()) && confirmsEntry(event)) {
            const QPointer<QLineEdit> live(edit);
            confirm(edit->text());
            const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
            // The navigation goes on unless the host's slot moved the activation itself.
            return returnKey || !live || live != liveEdit(m_edit);
        }
        // An entry that lost a "," is refused by the same keys, told in the panel; it stays for
        // the operator to correct.
        if (edit->isModified() && confirmsEntry(event) && hasDroppedSeparator(edit)) {
            panel()->refuseEntry(this, droppedSeparatorRefusal(edit), true);
            return true;
        }
        // Shift+Insert switches the overwrite mode instead, as in the edit.
        if (event->matches(QKeySequence::Paste)
            && event->modifiers().testFlag(Qt::ControlModifier)) {
            // A number with its unit or an exponent, which the edit cannot hold, is an entry
            // of its own; plain numbers paste as the edit pastes them.
            QString pasted = QGuiApplication::clipboard()->text();
            const QString mark = edit->locale().decimalPoint();
            if (mark != QLatin1String("."))
                pasted.replace(mark, QLatin1String("."));
            if (std::all_of(pasted.cbegin(), pasted.cend(), typedByNumberKeys))
                return false;
            confirm(pasted);
            return true;
        }
        // A prefix key scales the typed entry and confirms it, as an instrument's unit key
        // does. Any other letter after an entry is refused with it, with the units the field
        // takes: dropped, it could change the magnitude ("250m" in a field in Hz). Without an
        // entry a letter is dropped by the edit, as the keys of shortcuts are.
        const Qt::KeyboardModifiers held = event->modifiers();
        const bool altGr = held.testFlag(Qt::ControlModifier) && held.testFlag(Qt::AltModifier);
        if (!altGr && (held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        const QString typed = event->text();
        if (typed.size() != 1 || !typed.at(0).isLetter() || !edit->isModified())
            return false;
        // "2,5" then k is no 25 kHz.
        if (hasDroppedSeparator(edit)) {
            panel()->refuseEntry(this, droppedSeparatorRefusal(edit));
            return true;
        }
        const FieldUnit unit(m_format->unit);
        confirm(edit->text() + typed + (unit.takesPrefix(typed.at(0)) ? unit.symbol() : QString()));
        return true;
    }

    void confirm(const QString& text)
    {
        const QPointer<QObject> alive(row());
        panel()->confirmEntry(this, text);
        // The host may have made the row again, or taken the field away, in its signal.
        if (!alive || !liveEdit(m_edit))
            return;
        // The value, or an entry Tab could not confirm, is selected again, so that typing
        // replaces it.
        if (m_edit->inputMode() != tse::imSelectAll)
            m_edit->setInputMode(tse::imSelectAll);
        else if (QLineEdit* kept = liveEdit(m_edit); kept->isModified())
            kept->selectAll();
    }

    void escapePressed() override { panel()->restoreEntry(this); }

    void leaving() override
    {
        // An entry typed but not confirmed is kept rather than lost, unless it lost a comma
        // that is no decimal mark here, as Return refuses it.
        QLineEdit* edit = liveEdit(m_edit);
        if (!edit || !edit->isModified() || m_edit->inputMode() == tse::imDigit)
            return;
        if (hasDroppedSeparator(edit)) {
            panel()->refuseEntry(this, droppedSeparatorRefusal(edit));
            return;
        }
        panel()->apply(this, edit->text(), Source::User);
    }

    bool isNumber() const override { return true; }
    const NumberFormat* numberFormat() const override { return m_format; }
    void setNumberFormat(const NumberFormat* format) override
    {
        m_format = format;
        if (m_edit)
            showValue();
    }
    QString formatted(double value) const override { return text(value).view().toString(); }

private:
    NumberText text(double value) const
    {
        return NumberText(kind, value, m_format->format, m_format->decimals);
    }
    QString droppedSeparatorRefusal(const QLineEdit* edit) const
    {
        return FormPanel::tr("%1: \"%2\" is not taken: a \",\" typed in it was left out, and "
                             "the decimal mark is \".\"")
            .arg(name(), edit->text().trimmed());
    }
    void showValue()
    {
        const NumberText shown = text(m_value);
        m_text.set(shown.data(), shown.size(), m_edit);
    }

    tse* m_edit = nullptr;
    tse* m_unit = nullptr;
    ElementText m_text;
    // Shared by the panel.
    const NumberFormat* m_format;
    double m_value = 0;
};

class TextField : public Field
{
public:
    TextField(RowSlot* slot, const Prepared& p, QValidator* validator)
        : Field(slot, p.storedKey, p.decl->kind)
        , m_validator(validator)
        , m_maxLength(p.decl->maxLength)
    {
        store(p.value);
    }

    void attach() override
    {
        m_edit = add(tse::tsTextEdit);
        show();
    }
    QByteArray shownText() const override { return m_bytes; }

    void detach() override { m_edit = nullptr; }

    int place(int x) override
    {
        if (m_edit)
            m_edit->setGeometry(short(x), 0, ushort(panel()->metrics().textWidth),
                ushort(panel()->metrics().rowHeight));
        return panel()->metrics().textWidth;
    }
    void show() override
    {
        if (m_edit)
            m_edit->updateText(m_bytes.constData());
    }
    bool owns(const tse* e) const override { return e && e == m_edit; }
    tse* primary() const override { return m_edit; }
    QVariant get() const override { return QString::fromLatin1(m_bytes); }

    bool normalize(QVariant& value, QString& why) const override
    {
        return textValue(m_maxLength, m_validator, value, why);
    }

    void store(const QVariant& value) override
    {
        QByteArray next;
        CodeSet::encode(value.toString(), CodeSet::Reading::Both, &next, nullptr);
        // The element gets the new bytes before the old ones go. The swap exchanges the buffers
        // without moving their contents, so the address just handed over stays good, and the old
        // bytes are freed when next ends.
        if (m_edit)
            m_edit->updateText(next.constData());
        m_bytes.swap(next);
    }

    void activated(tse* e) override
    {
        if (e != m_edit || !e)
            return;
        // The line edit is there only while the element is active, so the limits have to be set
        // again on activation.
        if (QLineEdit* edit = liveEdit(e)) {
            if (m_maxLength > 0)
                edit->setMaxLength(m_maxLength);
            if (m_validator)
                edit->setValidator(m_validator);
        }
        // After the limits, which would drop the selection.
        e->setInputMode(tse::imSelectAll);
    }

    void returnPressed() override
    {
        if (QLineEdit* edit = liveEdit(m_edit))
            panel()->confirmEntry(this, edit->text());
    }

    void escapePressed() override { panel()->restoreEntry(this); }

    void leaving() override
    {
        QLineEdit* edit = liveEdit(m_edit);
        if (edit && edit->isModified())
            panel()->apply(this, edit->text(), Source::User);
    }

private:
    tse* m_edit = nullptr;
    QByteArray m_bytes;
    // The validator may belong to the declaration and be destroyed before the field; the pointer
    // then turns null and the text is checked without it.
    QPointer<QValidator> m_validator;
    int m_maxLength;
};

// A choice as a choice field or as a row of radio or tool buttons, one per entry.
class ChoiceField : public Field
{
public:
    ChoiceField(RowSlot* slot, const Prepared& p)
        : Field(slot, p.storedKey, p.decl->kind), m_look(p.decl->look), m_entries(p.sharedChoices)
    {
        store(p.value);
    }

    void attach() override
    {
        ushort first = 0;
        if (m_look == ChoiceLook::Field) {
            m_combo = add(tse::tsEnum, &first);
            m_count = m_combo ? 1 : 0;
        } else {
            m_members = new tse*[size_t(m_entries->size())];
            for (int i = 0; i < m_entries->size(); ++i) {
                ushort number = 0;
                tse* member = add(
                    m_look == ChoiceLook::Radio ? tse::tsRadioButton : tse::tsToolButton, &number);
                if (!member)
                    break;
                if (i == 0)
                    first = number;
                member->setGroup(true);
                if (m_look == ChoiceLook::Tool)
                    member->setTextAlignment(Qt::AlignCenter);
                m_members[m_count++] = member;
            }
        }
        if (m_count > 0)
            row()->updateEnumParams(first, m_entries);
        show();
    }
    QByteArray shownText() const override { return m_entries->value(m_index); }

    void detach() override
    {
        if (m_look == ChoiceLook::Field)
            m_combo = nullptr;
        else
            delete[] std::exchange(m_members, nullptr);
        m_count = 0;
    }

    ~ChoiceField() override
    {
        // With ChoiceLook::Field the union holds an element, not an array, and there is nothing to
        // free.
        if (m_look != ChoiceLook::Field)
            delete[] m_members;
    }

    int place(int x) override
    {
        const Metrics& m = panel()->metrics();
        if (m_look == ChoiceLook::Field) {
            int width = m.choiceWidth;
            if (!panel()->fixedMetrics()) {
                for (const QByteArray& entry : std::as_const(*m_entries))
                    width = qMax(width,
                        textWidth(panel(), entry.constData()) + panel()->chrome().combo
                            + 2 * m.border);
            }
            if (m_combo)
                m_combo->setGeometry(short(x), 0, ushort(width), ushort(m.rowHeight));
            return width;
        }
        int width = m.buttonWidth;
        if (!panel()->fixedMetrics()) {
            const int chrome
                = m_look == ChoiceLook::Radio ? panel()->chrome().radio : panel()->chrome().tool;
            for (const QByteArray& entry : std::as_const(*m_entries))
                width = qMax(width, textWidth(panel(), entry.constData()) + chrome + 2 * m.border);
        }
        for (int i = 0; i < m_count; ++i)
            m_members[size_t(i)]->setGeometry(
                short(x + i * width), 0, ushort(width), ushort(m.rowHeight));
        // As many buttons as entries, unless the row ran out of room for elements.
        return (row() && m_count > 0 ? m_count : int(m_entries->size())) * width;
    }

    void show() override
    {
        // m_count rises above 0 only in attach(), so there is a row whenever this calls it. The
        // store() in the constructor therefore shows nothing.
        if (m_count > 0)
            row()->updateEnumSelect(m_index);
    }
    bool owns(const tse* e) const override
    {
        for (int i = 0; e && i < m_count; ++i) {
            if (element(i) == e)
                return true;
        }
        return false;
    }
    tse* primary() const override
    {
        if (m_count == 0)
            return nullptr;
        // The row may have fewer buttons than entries: with index 4 and three buttons the last
        // one, 2, stands in.
        return element(m_look == ChoiceLook::Field ? 0 : qMin(int(m_index), m_count - 1));
    }
    tse* element(int index) const override
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        return m_look == ChoiceLook::Field ? m_combo : m_members[size_t(index)];
    }
    QVariant get() const override { return int(m_index); }

    bool normalize(QVariant& value, QString& why) const override
    {
        return choiceValue(*m_entries, value, why);
    }

    void store(const QVariant& value) override
    {
        // Normalized: an int.
        m_index
            = ushort(value.typeId() == QMetaType::Int ? *static_cast<const int*>(value.constData())
                                                      : value.toInt());
        show();
    }

    void reported(tse*, int value) override { panel()->apply(this, value, Source::User); }

    QString entryText(int index) const override
    {
        return QString::fromLatin1(m_entries->value(index));
    }
    const QByteArrayList* entries() const override { return m_entries; }
    void setEntries(QByteArrayList* entries) override { m_entries = entries; }

private:
    // The small members first, where they fill the padding after the field's own.
    int m_count = 0;
    ushort m_index = 0;
    ChoiceLook m_look;
    // Shared by the panel with the rows that list the same entries.
    QByteArrayList* m_entries;
    // The choice field, or the buttons of a radio or tool row (owned).
    union {
        tse* m_combo = nullptr;
        tse** m_members;
    };
};

// A field of one element that shows a boolean: the check box and the radio pair.
class BoolField : public Field
{
public:
    void show() override
    {
        if (m_element)
            m_element->setButtonOnChecked(m_on);
    }
    bool owns(const tse* e) const override { return e && e == m_element; }
    tse* primary() const override { return m_element; }
    void detach() override { m_element = nullptr; }
    QVariant get() const override { return m_on; }
    bool normalize(QVariant& value, QString& why) const override { return boolValue(value, why); }
    void store(const QVariant& value) override
    {
        // Normalized: a bool.
        m_on = value.typeId() == QMetaType::Bool ? *static_cast<const bool*>(value.constData())
                                                 : value.toBool();
        show();
    }
    void reported(tse*, int value) override { panel()->apply(this, value != 0, Source::User); }

protected:
    BoolField(RowSlot* slot, const Prepared& p) : Field(slot, p.storedKey, p.decl->kind)
    {
        // A virtual call from this constructor stays in BoolField, and m_element is still null, so
        // store() sets m_on and touches nothing on the screen. The derived classes show the value
        // in attach().
        store(p.value);
    }

    // First, where it fills the padding after the field's own members.
    bool m_on = false;
    tse* m_element = nullptr;
};

class CheckField : public BoolField
{
public:
    CheckField(RowSlot* slot, const Prepared& p)
        : BoolField(slot, p), m_text(p.text.constData()) { }

    void attach() override
    {
        if ((m_element = add(tse::tsCheckBox)))
            m_element->updateText(m_text);
        show();
    }

    int place(int x) override
    {
        const Metrics& m = panel()->metrics();
        int width = m.checkWidth;
        if (!panel()->fixedMetrics())
            width
                = qMax(width, textWidth(panel(), m_text) + panel()->chrome().check + 2 * m.border);
        if (m_element)
            m_element->setGeometry(short(x), 0, ushort(width), ushort(m.rowHeight));
        return width;
    }

    QByteArray shownText() const override { return QByteArray(m_on ? "[x] " : "[ ] ") + m_text; }

private:
    // Shared by the panel.
    const char* m_text;
};

class SwitchField : public BoolField
{
public:
    SwitchField(RowSlot* slot, const Prepared& p) : BoolField(slot, p), m_captions(p.sharedChoices)
    { }

    // Caption 0 goes to the first text and caption 1 to the second; value() gives an empty text
    // where a caption is lacking.
    void attach() override
    {
        // The pair keeps translated copies of its texts.
        if ((m_element = add(tse::tsRadioPair)))
            m_element->updateText(
                m_captions->value(0).constData(), m_captions->value(1).constData());
        show();
    }

    int place(int x) override
    {
        const Metrics& m = panel()->metrics();
        // Two radio buttons side by side, one pixel in from each half's corner.
        int width = 2 * m.buttonWidth;
        if (!panel()->fixedMetrics()) {
            int widest = 0;
            for (const QByteArray& caption : *m_captions)
                widest = qMax(widest, textWidth(panel(), caption.constData()));
            width = qMax(width, 2 * (widest + panel()->chrome().radio + 2) + 2 * m.border);
        }
        if (m_element)
            m_element->setGeometry(short(x), 0, ushort(width), ushort(m.rowHeight));
        return width;
    }

    QByteArray shownText() const override { return m_captions->value(m_on ? 1 : 0); }
    const QByteArrayList* entries() const override { return m_captions; }
    void setEntries(QByteArrayList* entries) override { m_captions = entries; }

private:
    // Shared by the panel.
    const QByteArrayList* m_captions;
};

class ButtonsField : public Field
{
public:
    ButtonsField(RowSlot* slot, const Prepared& p)
        : Field(slot, p.storedKey, p.decl->kind), m_captions(p.sharedChoices)
    { }

    void attach() override
    {
        for (const QByteArray& caption : *m_captions) {
            tse* button = add(tse::tsToolButton);
            // Going on after a failure would shift the later buttons against their captions, and
            // place() and reported() both take the two positions as equal.
            if (!button)
                break;
            button->setTextAlignment(Qt::AlignCenter);
            button->updateText(caption.constData());
            m_buttons.push_back(button);
        }
    }

    void detach() override { m_buttons.clear(); }

    int place(int x) override
    {
        const Metrics& m = panel()->metrics();
        int left = x;
        // As many buttons as captions, unless the row ran out of room for elements.
        const size_t count
            = row() && !m_buttons.empty() ? m_buttons.size() : size_t(m_captions->size());
        for (size_t i = 0; i < count; ++i) {
            int width = m.buttonWidth;
            if (!panel()->fixedMetrics())
                width = qMax(width,
                    textWidth(panel(), m_captions->at(qsizetype(i)).constData())
                        + panel()->chrome().tool + 2 * m.border);
            if (i < m_buttons.size())
                m_buttons[i]->setGeometry(short(left), 0, ushort(width), ushort(m.rowHeight));
            left += width;
        }
        return left - x;
    }
    void show() override { }
    QByteArray shownText() const override { return m_captions->join(' '); }
    const QByteArrayList* entries() const override { return m_captions; }
    void setEntries(QByteArrayList* entries) override { m_captions = entries; }
    bool owns(const tse* e) const override
    {
        return e && std::find(m_buttons.begin(), m_buttons.end(), e) != m_buttons.end();
    }
    tse* primary() const override { return m_buttons.empty() ? nullptr : m_buttons.front(); }
    tse* element(int index) const override
    {
        return index >= 0 && size_t(index) < m_buttons.size() ? m_buttons[size_t(index)] : nullptr;
    }
    QVariant get() const override { return QVariant(); }
    bool normalize(QVariant&, QString& why) const override
    {
        why = FormPanel::tr("buttons have no value");
        return false;
    }
    void store(const QVariant&) override { }
    void reported(tse* e, int value) override
    {
        const auto it = std::find(m_buttons.begin(), m_buttons.end(), e);
        if (value == 1 && it != m_buttons.end())
            panel()->buttonClicked(this, int(it - m_buttons.begin()));
    }

private:
    // Shared by the panel.
    const QByteArrayList* m_captions;
    std::vector<tse*> m_buttons;
};

class ReadOnlyField : public Field
{
public:
    ReadOnlyField(RowSlot* slot, const Prepared& p)
        : Field(slot, p.storedKey, p.decl->kind), m_unit(p.unit)
    {
        store(p.value);
    }

    void attach() override
    {
        m_text = add(tse::tsStaticText);
        show();
    }

    QByteArray shownText() const override { return shown(); }
    void setUnit(const QByteArray& unit) override
    {
        m_unit = unit;
        show();
    }

    void detach() override { m_text = nullptr; }

    int place(int x) override
    {
        const Metrics& m = panel()->metrics();
        const int width = panel()->fixedMetrics()
            ? m.textWidth
            : qMax(m.textWidth,
                textWidth(panel(), shown().constData()) + panel()->chrome().edit + 2 * m.border);
        // Static texts are not inset: line the text up with the edits' texts.
        if (m_text)
            m_text->setGeometry(short(x + m.border + (panel()->chrome().edit - 1) / 2), 0,
                ushort(width), ushort(m.rowHeight));
        return width;
    }
    // A static text keeps a copy of its text.
    void show() override
    {
        if (m_text)
            m_text->updateText(shown().constData());
    }
    bool owns(const tse* e) const override { return e && e == m_text; }
    tse* primary() const override { return nullptr; }
    tse* element(int index) const override { return index == 0 ? m_text : nullptr; }
    QVariant get() const override { return CodeSet::decode(m_value); }
    bool normalize(QVariant& value, QString& why) const override
    {
        return readOnlyValue(value, why);
    }
    void store(const QVariant& value) override
    {
        CodeSet::encode(value.toString(), CodeSet::Reading::Translated, &m_value, nullptr);
        show();
    }

private:
    // Used for measuring and for showing alike, so the width fits the value together with its
    // unit.
    QByteArray shown() const { return m_unit.isEmpty() ? m_value : m_value + ' ' + m_unit; }

    tse* m_text = nullptr;
    QByteArray m_value;
    QByteArray m_unit;
};

} // namespace

Field::Field(RowSlot* slot, const char* key, Kind kind) : slot(slot), m_key(key), kind(kind) { }

Field::~Field() = default;

Field* Field::create(FormPanelPrivate* panel, RowSlot* slot, const Prepared& p)
{
    FieldArena& arena = panel->arena();
    switch (p.decl->kind) {
    case Kind::Number:
    case Kind::Integer:
        return arena.make<NumberField>(slot, p);
    case Kind::Text: {
        QValidator* validator = p.decl->validator;
        if (!p.pattern.isEmpty())
            validator
                = new QRegularExpressionValidator(QRegularExpression(p.pattern), panel->widget());
        return arena.make<TextField>(slot, p, validator);
    }
    case Kind::Choice:
        return arena.make<ChoiceField>(slot, p);
    case Kind::Check:
        return arena.make<CheckField>(slot, p);
    case Kind::Switch:
        return arena.make<SwitchField>(slot, p);
    case Kind::Buttons:
        return arena.make<ButtonsField>(slot, p);
    case Kind::ReadOnly:
        return arena.make<ReadOnlyField>(slot, p);
    case Kind::Invalid:
        break;
    }
    return nullptr;
}

// Enough for a field with one main element; fields with several, or with none to edit, override
// it.
tse* Field::element(int index) const
{
    return index == 0 ? primary() : nullptr;
}

bool Field::checkValue(const Prepared& p, QVariant& value, QString& why)
{
    const FieldDeclaration& s = *p.decl;
    switch (s.kind) {
    case Kind::Number:
    case Kind::Integer:
        return numberValue(
            s.kind, p.minimum, p.maximum, p.decimals, s.format, p.unit.constData(), value, why);
    case Kind::Text: {
        if (p.pattern.isEmpty())
            return textValue(s.maxLength, s.validator, value, why);
        QRegularExpressionValidator pattern {QRegularExpression(p.pattern)};
        return textValue(s.maxLength, &pattern, value, why);
    }
    case Kind::Choice:
        return choiceValue(p.choices, value, why);
    case Kind::Check:
    case Kind::Switch:
        return boolValue(value, why);
    case Kind::ReadOnly:
        return readOnlyValue(value, why);
    case Kind::Buttons:
    case Kind::Invalid:
        break;
    }
    why = FormPanel::tr("buttons have no value");
    return false;
}

// The event hooks do nothing by default, and a field overrides those it has a use for.
void Field::activated(tse*) { }

void Field::reported(tse*, int) { }

void Field::textChanged(const QString&) { }

void Field::returnPressed() { }

bool Field::keyPressed(QKeyEvent*)
{
    return false;
}

void Field::escapePressed() { }

void Field::leaving() { }

QString Field::entryText(int) const
{
    return QString();
}

QString Field::formatted(double value) const
{
    // The default conversion has six significant digits, so 1234567 gives "1.23457e+06";
    // NumberField replaces it.
    return QString::number(value);
}

QString Field::name() const
{
    // The caption names the slot's first field; the others, and a first field without a caption,
    // go by their key.
    if (slot->firstField() == this && *slot->caption)
        return CodeSet::decode(slot->captionBytes());
    return key();
}

// Needs a row, so it is for use in attach(). A null from tseCreate() is passed on for the caller
// to test; number is optional and gets the number that was assigned.
tse* Field::add(tse::tsetype type, ushort* number)
{
    ushort n = 0;
    tse* e = row()->tseCreate(type, n);
    if (number)
        *number = n;
    return e;
}

QLineEdit* Field::liveEdit(const tse* e) const
{
    Row* r = row();
    // Gives the line edit only while e is the active element and its widget exists. Null therefore
    // means that the user is not editing here, and callers then leave the input alone.
    return r && e && r->activeTSE() == e && r->activeWidget() ? r->activeEdit() : nullptr;
}

FieldRange RowSlot::fields() const
{
    // A heading has no fields, and may come before the panel's first.
    if (fieldCount == 0)
        return FieldRange(nullptr, nullptr);
    return panel()->fieldsAt(firstPlace, int(fieldCount));
}

Field* RowSlot::firstField() const
{
    return fieldCount > 0 ? panel()->fieldAt(firstPlace) : nullptr;
}

FormPanelPrivate* RowSlot::panel() const
{
    return chunk->panel();
}

Row::Row(RowSlot* slot) : m_slot(slot) { }

void Row::build()
{
    FormPanelPrivate* p = panel();
    if (*m_slot->caption || m_slot->focusCaption) {
        ushort n = 0;
        m_captionElement = tseCreate(m_slot->focusCaption ? tse::tsLabel : tse::tsStaticText, n);
        if (m_captionElement) {
            m_captionElement->updateText(m_slot->caption);
            headingColorChanged();
        }
    }
    bool usable = false;
    bool shown = m_slot->fieldCount == 0;
    for (const Field* f : fields()) {
        usable = usable || p->isUsable(f);
        shown = shown || p->isShown(f);
    }
    for (Field* f : fields()) {
        if (!p->isShown(f))
            continue;
        if (usable && !p->isUsable(f)) {
            ushort n = 0;
            tse* text = tseCreate(tse::tsStaticText, n);
            if (text) {
                text->setLabelColor(
                    p->widget()->palette().color(QPalette::Disabled, QPalette::Text));
                text->updateText(f->shownText().constData());
            }
            p->extrasFor(f).inert = text;
            continue;
        }
        f->attach();
    }
    setEnabled(usable || m_slot->fieldCount == 0);
    setVisible(shown);
}

void Row::rebuild()
{
    FormPanelPrivate* p = panel();
    // The live widget goes first: the elements it belongs to go next.
    if (parentContainer() && parentContainer()->tsGroupActive() == this) {
        const QPointer<QObject> alive(this);
        p->canvas()->resetTabFocus();
        if (!alive)
            return;
    }
    tseDeleteAll();
    m_captionElement = nullptr;
    for (Field* f : fields())
        f->detach();
    forgetInert();
    build();
}

// The panel destroys the fields after the rows, whose hooks may ask for them until the end.
Row::~Row() = default;

void Row::forgetInert()
{
    FormPanelPrivate* p = panel();
    for (Field* f : fields()) {
        if (p->extrasOf(f))
            p->extrasFor(f).inert = nullptr;
    }
}

void Row::headingColorChanged()
{
    if (isHeading() && m_captionElement)
        m_captionElement->setLabelColor(panel()->colors().heading);
}

Field* Row::fieldOf(const tse* e) const
{
    if (!e)
        return nullptr;
    // The caption belongs to no field, so for it the search ends with null and the row's events on
    // it go nowhere.
    for (Field* f : fields()) {
        if (f->owns(e))
            return f;
    }
    return nullptr;
}

int Row::place(const RowSlot& slot, int y)
{
    FormPanelPrivate* panel = slot.panel();
    const Metrics& m = panel->metrics();
    Row* row = slot.row;
    const bool heading = slot.heading != 0;
    int x = m.indent;
    if (*slot.caption || slot.focusCaption) {
        // Static texts are not inset by the border: start where the fields' texts start.
        const int inset = heading ? m.border : 0;
        const int width = heading
            ? qMax(m.captionWidth,
                panel->fontMetrics().horizontalAdvance(CodeSet::decode(slot.captionBytes()))
                    + 2 * m.border)
            : m.captionWidth;
        if (row && row->m_captionElement)
            row->m_captionElement->setGeometry(
                short(x + inset), 0, ushort(qMax(1, width)), ushort(m.rowHeight));
        if (heading)
            x += width;
    }
    if (!heading)
        x += m.captionWidth;
    bool first = true;
    for (Field* f : slot.fields()) {
        if (!panel->isShown(f))
            continue;
        if (!first)
            x += m.gap;
        const int width = f->place(x);
        if (const FieldExtras* extras = panel->extrasOf(f); extras && extras->inert)
            extras->inert->setGeometry(short(x), 0, ushort(width), ushort(m.rowHeight));
        x += width;
        first = false;
    }
    const int width = x + m.indent;
    if (row)
        row->m_area = {0, short(y), ushort(qMax(width, panel->columnWidth())), ushort(m.rowHeight)};
    return width;
}

Field* Row::activeField() const
{
    return fieldOf(activeTSE());
}

void Row::tseActivated(tse* element, tesselContainer::te_ActivationType type)
{
    panel()->activated(this, element, type == tesselContainer::atResume);
}

ushort Row::borderWidth()
{
    return ushort(panel()->metrics().border);
}

const QColor& Row::inputModeColor(tse::te_inputmode mode)
{
    // The mode mark beside the field follows the frame's colour; the library asks for the colour
    // of an unchanged mode too, which needs no repaint.
    if (qBound(1, int(mode), 3) != m_markedMode)
        redraw();
    return panel()->colors().mode[int(mode) & 3];
}

void Row::ctlEvtEscapePressed(QLineEdit*)
{
    if (Field* f = activeField())
        f->escapePressed();
}

void Row::formatValue(QString& text, double value)
{
    // Without a field the text stays as it came in.
    if (Field* f = activeField())
        text = f->formatted(value);
}

void Row::drawFocus(QPainter* painter, int focusStyle)
{
    if (!painter || focusStyle < 0)
        return;
    const Metrics& m = panel()->metrics();
    const QRect area(0, 0, m_area.width, m_area.height);
    m_markedMode = 0;
    if (focusStyle == tesselContainer::fsGroupSelected) {
        // A group selected as a whole has no element frame: the row gets one.
        const int w = m.border;
        painter->setPen(
            QPen(panel()->colors().focus, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(area).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
        return;
    }
    // The input mode, told by the number of bars as well as by the colour.
    const tse* e = activeTSE();
    const int mode = e ? qBound(1, int(e->inputMode()), 3) : 1;
    m_markedMode = mode;
    const int bar = qMax(1, (m.indent - 4) / 5);
    for (int i = 0; i < mode; ++i)
        painter->fillRect(
            QRect(1 + 2 * i * bar, 4, bar, m_area.height - 8), panel()->colors().mode[mode]);
}

void Row::ctlEvtInt(int value)
{
    Field* f = activeField();
    if (!f)
        return;
    if (value == -1) {
        FormPanelPrivate* p = panel();
        const QPointer<FormPanel> alive(p->widget());
        p->setLeaving(f);
        f->leaving();
        if (alive)
            p->setLeaving(nullptr);
    } else if (value >= 0)
        f->reported(activeTSE(), value);
}

void Row::ctlEvtReturnPressed()
{
    // Return on a caption finds no field and has no effect.
    if (Field* f = activeField())
        f->returnPressed();
}

void Row::ctlEvtTextChanged(const QString& value)
{
    // Of the fields here only NumberField acts on this, and only in digit mode.
    if (Field* f = activeField())
        f->textChanged(value);
}

} // namespace tesselforms
