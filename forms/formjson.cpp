// SPDX-License-Identifier: BSD-3-Clause
// Descriptions and settings as JSON. A description is checked whole before anything is built;
// a settings file loads what is valid and reports the rest.
#include "codeset.h"
#include "formpanel_p.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>

#include <cmath>
#include <utility>

namespace tesselforms {

namespace {

// Turns JSON text into fields and settings, and settings back into JSON text. addDescription
// parses a text, scans it again for repeated members, then reads each row through Reader into a
// FieldDeclaration and has prepare() check it; the plans gathered on the way are built only after
// the last row has passed. save() writes the fields' values as one flat object, and load() takes
// such an object apart key by key through apply(). loadAsStep wraps load() so that its changes are
// pushed together, and presetPath turns a preset's name into a file path. A failure leaves through
// fail() with a message that names the place in the text or the path of the member.
struct SectionPlan
{
    // Encoded already by CodeSet while the description was checked, so building has no text left
    // to refuse.
    QByteArray title;
    // Stays 0, the first column, when the section names none.
    int column = 0;
    // In the order of the description, which counts: a row marked sameLine joins the one before
    // it.
    std::vector<Prepared> rows;
};

// Where a byte of a JSON text is, as a person counts: line and column from 1.
struct Place
{
    int line = 1;
    int column = 1;
};

Place placeOf(const QByteArray& json, qsizetype offset)
{
    // The loop and the slice below index the text up to the offset, so it must not lie beyond
    // either end.
    offset = qBound(qsizetype(0), offset, json.size());
    Place at;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        if (json.at(i) == '\n') {
            ++at.line;
            lineStart = i + 1;
        }
    }
    // The bytes are decoded before they are counted, so that an é, two bytes in UTF-8, moves the
    // column by one.
    at.column = int(QString::fromUtf8(json.constData() + lineStart, offset - lineStart).size()) + 1;
    return at;
}

// A syntax error with its line, its column and the text around it.
QString syntaxError(const QByteArray& json, const QJsonParseError& parsed)
{
    const Place at = placeOf(json, parsed.offset);
    const qsizetype offset = qBound(qsizetype(0), qsizetype(parsed.offset), json.size());
    const qsizetype lineStart = json.lastIndexOf('\n', offset - 1) + 1;
    qsizetype lineEnd = json.indexOf('\n', offset);
    // The last line may have no newline after it; the excerpt then runs to the end of the text.
    if (lineEnd < 0)
        lineEnd = json.size();
    // At most 24 characters of the line on either side of the error.
    const QString before = QString::fromUtf8(json.mid(lineStart, offset - lineStart)).right(24);
    // Cut after decoding, so that the limit counts characters and splits no UTF-8 sequence.
    const QString after = QString::fromUtf8(json.mid(offset, lineEnd - offset)).left(24);
    const QString text = (before + after).trimmed();
    // The parser's message and the excerpt go in by one arg call, which fills both markers at
    // once: a "%4" inside either text is not taken for a marker.
    return FormPanel::tr("line %1, column %2: %3 at \"%4\"")
        .arg(at.line)
        .arg(at.column)
        .arg(parsed.errorString(), text);
}

// A member named twice in one object of a JSON text (which the parser accepts, keeping the
// last), with where the second one is.
struct Duplicate
{
    QString name;
    Place at;
    // 1 for a member of the outermost object.
    int depth = 0;
};

// Scans a text that parsed as JSON for members given twice.
std::vector<Duplicate> duplicatesIn(const QByteArray& json)
{
    // One entry for each repeat after the first, so a name given three times appears twice here.
    std::vector<Duplicate> found;
    // One entry per open object or array: the names seen in an object; arrays have none.
    struct Open
    {
        // Decides what a comma announces: another name in an object, another value in an array.
        bool object;
        QSet<QString> names;
    };
    // Innermost last. Each object has its own set of names, so {"a":1,"b":{"a":2}} holds no
    // duplicate.
    std::vector<Open> open;
    // True just where the next string is a member's name: after the opening brace of an object or
    // a comma in one. It tells names from string values without looking for the colon.
    bool expectName = false;
    Place at;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        switch (c) {
        case '\n':
            ++at.line;
            // Zero, as the step after the switch adds one for the newline itself and so brings the
            // next line to column 1.
            at.column = 0;
            break;
        case '{':
            open.push_back({true, {}});
            expectName = true;
            break;
        case '[':
            open.push_back({false, {}});
            expectName = false;
            break;
        case '}':
        case ']':
            if (!open.empty())
                open.pop_back();
            // What follows is a comma or another closing bracket; the comma asks the enclosing
            // level again.
            expectName = false;
            break;
        case ',':
            expectName = !open.empty() && open.back().object;
            break;
        case '"': {
            // The place is taken before the string is skipped, as i moves on to the closing quote.
            const qsizetype start = i;
            const Place where = at;
            bool escaped = false;
            // Strings are skipped whole, values too, so that braces, brackets and commas inside
            // them do not disturb the stack.
            for (++i; i < json.size() && json.at(i) != '"'; ++i) {
                if (json.at(i) == '\\') {
                    escaped = true;
                    // Steps over the escaped character: in "a\"b" the inner quote does not end the
                    // string.
                    ++i;
                }
            }
            if (!expectName || open.empty() || !open.back().object)
                break;
            expectName = false;
            // With both quotes, as the parser needs them below; the plain case strips them.
            const QByteArray raw = json.mid(start, i - start + 1);
            QString name;
            if (escaped)
                name = QJsonDocument::fromJson('[' + raw + ']').array().at(0).toString();
            else
                name = QString::fromUtf8(raw.mid(1, raw.size() - 2));
            // The size of the stack is the depth, as the object that holds the name is itself on
            // it: 1 in the outermost object.
            if (open.back().names.contains(name))
                found.push_back({name, where, int(open.size())});
            else
                open.back().names.insert(name);
            break;
        }
        default:
            break;
        }
        // Columns count characters, not the bytes that follow a UTF-8 lead byte.
        if ((uchar(c) & 0xC0) != 0x80)
            ++at.column;
    }
    return found;
}

// Built once, at the first call. Kind::Invalid has no name here, so a description cannot ask for
// it.
const QHash<QString, Kind>& kindNames()
{
    static const QHash<QString, Kind> names = {{QStringLiteral("number"), Kind::Number},
        {QStringLiteral("integer"), Kind::Integer}, {QStringLiteral("text"), Kind::Text},
        {QStringLiteral("choice"), Kind::Choice}, {QStringLiteral("check"), Kind::Check},
        {QStringLiteral("switch"), Kind::Switch}, {QStringLiteral("buttons"), Kind::Buttons},
        {QStringLiteral("readonly"), Kind::ReadOnly}};
    return names;
}

// Reads a description's members into a declaration, checking each one's JSON type.
class Reader
{
public:
    // The member that failed last and the reason, valid after a method returned false. The member
    // is relative to the object being read; the caller puts the path in front.
    QString where;
    QString why;

    // Returns false so that a check can record its failure and leave in one statement.
    bool fail(const QString& member, const QString& reason)
    {
        where = member;
        why = reason;
        return false;
    }

    // Makes a misspelt member an error instead of a setting silently ignored.
    bool only(const QJsonObject& o, const QStringList& allowed)
    {
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!allowed.contains(it.key()))
                return fail(it.key(), FormPanel::tr("is not a known member"));
        }
        return true;
    }

    // An absent member is no error and leaves *out alone, so the caller's initial value is the
    // default. The other typed readers keep the same rule, which is why a member that must be
    // there needs a check of its own.
    bool string(const QJsonObject& o, const QString& name, QString* out)
    {
        const QJsonValue v = o.value(name);
        if (v.isUndefined())
            return true;
        if (!v.isString())
            return fail(name, FormPanel::tr("must be a string"));
        *out = v.toString();
        return true;
    }

    bool number(const QJsonObject& o, const QString& name, double* out)
    {
        const QJsonValue v = o.value(name);
        if (v.isUndefined())
            return true;
        if (!v.isDouble())
            return fail(name, FormPanel::tr("must be a number"));
        *out = v.toDouble();
        return true;
    }

    bool integer(const QJsonObject& o, const QString& name, int least, int most, int* out)
    {
        const QJsonValue v = o.value(name);
        if (v.isUndefined())
            return true;
        // JSON has one number type, so 3.0 passes as 3 and 3.5 is refused. The range is checked on
        // the double, before the conversion to int, which is undefined for a value that int cannot
        // hold.
        const double x = v.toDouble(0.5);
        if (!v.isDouble() || x != std::floor(x) || x < least || x > most)
            return fail(
                name, FormPanel::tr("must be an integer from %1 to %2").arg(least).arg(most));
        *out = int(x);
        return true;
    }

    bool strings(const QJsonObject& o, const QString& name, QStringList* out)
    {
        const QJsonValue v = o.value(name);
        if (v.isUndefined())
            return true;
        if (!v.isArray())
            return fail(name, FormPanel::tr("must be an array of strings"));
        const QJsonArray a = v.toArray();
        // A failure names the element, as in choices[2]; the strings before it have been appended
        // by then.
        for (int i = 0; i < a.size(); ++i) {
            if (!a.at(i).isString())
                return fail(
                    QStringLiteral("%1[%2]").arg(name).arg(i), FormPanel::tr("must be a string"));
            out->append(a.at(i).toString());
        }
        return true;
    }

    // Fills the declaration from one row object and stops at the first failure, with s partly
    // filled; the caller must then drop it. The pattern is handed out apart from the declaration.
    // Limits that depend on several members are not compared here: only JSON types, fixed ranges
    // and fixed words are.
    bool row(const QJsonObject& o, FieldDeclaration* s, QString* pattern)
    {
        if (!only(o,
                {QStringLiteral("key"), QStringLiteral("kind"), QStringLiteral("caption"),
                    QStringLiteral("unit"), QStringLiteral("minimum"), QStringLiteral("maximum"),
                    QStringLiteral("decimals"), QStringLiteral("format"),
                    QStringLiteral("maxLength"), QStringLiteral("pattern"),
                    QStringLiteral("choices"), QStringLiteral("look"), QStringLiteral("text"),
                    QStringLiteral("value"), QStringLiteral("defaultValue"),
                    QStringLiteral("sameLine"), QStringLiteral("enabled"),
                    QStringLiteral("visible"), QStringLiteral("toolTip"),
                    QStringLiteral("statusTip"), QStringLiteral("help"), QStringLiteral("scpi")}))
            return false;
        // Required, unlike the members below: string() would let an absent key pass.
        if (!o.value(QStringLiteral("key")).isString())
            return fail(QStringLiteral("key"), FormPanel::tr("must be a string"));
        QString kind;
        if (!string(o, QStringLiteral("kind"), &kind))
            return false;
        // Also catches an absent kind, since the name left unset is not in the table.
        if (!kindNames().contains(kind))
            return fail(QStringLiteral("kind"),
                FormPanel::tr("must be one of number, integer, text, choice, check, switch, "
                              "buttons, readonly"));
        s->kind = kindNames().value(kind);
        // These defaults stand when the member is absent, and go through the same comparisons
        // below as given words.
        QString format = QStringLiteral("fixed");
        QString look = QStringLiteral("field");
        if (!string(o, QStringLiteral("key"), &s->key)
            || !string(o, QStringLiteral("caption"), &s->caption)
            || !string(o, QStringLiteral("unit"), &s->unit)
            || !number(o, QStringLiteral("minimum"), &s->minimum)
            || !number(o, QStringLiteral("maximum"), &s->maximum)
            || !integer(o, QStringLiteral("decimals"), 0, 15, &s->decimals)
            || !string(o, QStringLiteral("format"), &format)
            || !integer(o, QStringLiteral("maxLength"), 0, 1 << 20, &s->maxLength)
            || !string(o, QStringLiteral("pattern"), pattern)
            || !strings(o, QStringLiteral("choices"), &s->choices)
            || !string(o, QStringLiteral("look"), &look)
            || !string(o, QStringLiteral("text"), &s->text)
            || !string(o, QStringLiteral("toolTip"), &s->toolTip)
            || !string(o, QStringLiteral("statusTip"), &s->statusTip)
            || !string(o, QStringLiteral("help"), &s->help)
            || !string(o, QStringLiteral("scpi"), &s->scpi)
            || !boolean(o, QStringLiteral("sameLine"), &s->sameLine)
            || !boolean(o, QStringLiteral("enabled"), &s->enabled)
            || !boolean(o, QStringLiteral("visible"), &s->visible))
            return false;
        if (format != QLatin1String("fixed") && format != QLatin1String("exponent"))
            return fail(QStringLiteral("format"), FormPanel::tr("must be fixed or exponent"));
        // The format letters of printf and QString::number: 'f' writes 1500.0, 'e' writes 1.5e+03.
        s->format = format == QLatin1String("fixed") ? 'f' : 'e';
        if (look == QLatin1String("field"))
            s->look = ChoiceLook::Field;
        else if (look == QLatin1String("radio"))
            s->look = ChoiceLook::Radio;
        else if (look == QLatin1String("tool"))
            s->look = ChoiceLook::Tool;
        else
            return fail(QStringLiteral("look"), FormPanel::tr("must be field, radio or tool"));
        // Last, as the type a value must have follows from s->kind, which has been set above.
        return value(o, QStringLiteral("value"), s->kind, &s->value)
            && value(o, QStringLiteral("defaultValue"), s->kind, &s->defaultValue);
    }

    bool boolean(const QJsonObject& o, const QString& name, bool* out)
    {
        const QJsonValue v = o.value(name);
        if (v.isUndefined())
            return true;
        if (!v.isBool())
            return fail(name, FormPanel::tr("must be true or false"));
        *out = v.toBool();
        return true;
    }

    bool value(const QJsonObject& o, const QString& name, Kind kind, QVariant* out)
    {
        const QJsonValue v = o.value(name);
        if (v.isUndefined())
            return true;
        if (!matches(v, kind))
            return fail(name, expected(kind));
        *out = v.toVariant();
        return true;
    }

    // Compares the JSON type alone: 2.5 passes for an Integer, and a choice passes whether or not
    // it is in the list. Null, arrays and objects match no kind. Static, as load() uses it without
    // a Reader; expected() must be kept in step with it.
    static bool matches(const QJsonValue& v, Kind kind)
    {
        switch (kind) {
        case Kind::Number:
        case Kind::Integer:
            return v.isDouble();
        case Kind::Text:
        case Kind::ReadOnly:
            return v.isString();
        case Kind::Choice:
            return v.isString() || v.isDouble();
        case Kind::Check:
        case Kind::Switch:
            return v.isBool();
        // Buttons match nothing, so a value given for them is refused whatever its type.
        case Kind::Buttons:
        case Kind::Invalid:
            break;
        }
        return false;
    }

    static QString expected(Kind kind)
    {
        switch (kind) {
        case Kind::Number:
        case Kind::Integer:
            return FormPanel::tr("must be a number");
        case Kind::Text:
        case Kind::ReadOnly:
            return FormPanel::tr("must be a string");
        case Kind::Choice:
            return FormPanel::tr("must be one of the choices or its index");
        case Kind::Check:
        case Kind::Switch:
            return FormPanel::tr("must be true or false");
        case Kind::Buttons:
        case Kind::Invalid:
            break;
        }
        return FormPanel::tr("buttons have no value");
    }
};

} // namespace

// Returns false at the first problem, before any section or field of the description has been
// made.
bool FormPanelPrivate::addDescription(const QByteArray& json)
{
    QJsonParseError parsed;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parsed);
    if (parsed.error != QJsonParseError::NoError)
        return fail(syntaxError(json, parsed));
    if (!doc.isObject())
        return fail(FormPanel::tr("the description must be a JSON object"));
    // Done on the text, since the parsed object has already dropped all but the last of the
    // repeated members. A repeat at any depth refuses the description; only the first one is
    // reported.
    if (const std::vector<Duplicate> twice = duplicatesIn(json); !twice.empty())
        return fail(FormPanel::tr("line %1, column %2: \"%3\" is given twice")
                        .arg(twice.front().at.line)
                        .arg(twice.front().at.column)
                        .arg(twice.front().name));
    const QJsonObject root = doc.object();
    Reader r;
    const auto failAt
        = [&](const QString& path) { return fail(QStringLiteral("%1: %2").arg(path, r.why)); };
    const auto join = [](const QString& path, const QString& member) {
        return path.isEmpty() ? member : path + QLatin1Char('.') + member;
    };
    if (!r.only(root, {QStringLiteral("columns"), QStringLiteral("sections")}))
        return failAt(r.where);
    // Starts from the panel's present count, which stays when the member is absent.
    int wantedColumns = columns;
    if (!r.integer(root, QStringLiteral("columns"), 1, 16, &wantedColumns))
        return failAt(r.where);
    const QJsonValue sectionsValue = root.value(QStringLiteral("sections"));
    // An absent member is undefined, not an array, and so fails here too.
    if (!sectionsValue.isArray() || sectionsValue.toArray().isEmpty())
        return fail(FormPanel::tr("sections: must be an array of at least one section"));
    // A description can add columns but not take any away: with 2 in the panel, a wish for 1
    // leaves 2 and a wish for 3 gives 3. A section's column may then be 0 to 2.
    const int useColumns = qMax(columns, wantedColumns);

    std::vector<SectionPlan> plans;
    // The keys of the rows checked so far. None of them is a field of the panel yet, so prepare()
    // is given them separately.
    QHash<QString, int> taken;
    const QJsonArray sectionArray = sectionsValue.toArray();
    for (int si = 0; si < sectionArray.size(); ++si) {
        const QString path = QStringLiteral("sections[%1]").arg(si);
        if (!sectionArray.at(si).isObject())
            return fail(FormPanel::tr("%1: must be an object").arg(path));
        const QJsonObject so = sectionArray.at(si).toObject();
        SectionPlan plan;
        QString title;
        if (!r.only(so, {QStringLiteral("title"), QStringLiteral("column"), QStringLiteral("rows")})
            || !r.string(so, QStringLiteral("title"), &title)
            || !r.integer(so, QStringLiteral("column"), 0, useColumns - 1, &plan.column))
            return failAt(join(path, r.where));
        QString why;
        if (!CodeSet::encode(title, CodeSet::Reading::Translated, &plan.title, &why))
            return fail(FormPanel::tr("%1.title: %2").arg(path, why));
        const QJsonValue rowsValue = so.value(QStringLiteral("rows"));
        // A section may leave out its rows; toArray() then gives an empty array and the section
        // has only its title.
        if (!rowsValue.isUndefined() && !rowsValue.isArray())
            return fail(FormPanel::tr("%1.rows: must be an array").arg(path));
        const QJsonArray rows = rowsValue.toArray();
        // Whether the line being gathered already has a choice. Starts anew with each section,
        // whose first row cannot be sameLine.
        bool lineHasChoice = false;
        for (int ri = 0; ri < rows.size(); ++ri) {
            const QString rowPath = QStringLiteral("%1.rows[%2]").arg(path).arg(ri);
            if (!rows.at(ri).isObject())
                return fail(FormPanel::tr("%1: must be an object").arg(rowPath));
            FieldDeclaration decl;
            QString pattern;
            if (!r.row(rows.at(ri).toObject(), &decl, &pattern))
                return failAt(join(rowPath, r.where));
            if (decl.sameLine && plan.rows.empty())
                return fail(FormPanel::tr("%1.sameLine: there is no row before it in the section")
                                .arg(rowPath));
            if (decl.sameLine && decl.kind == Kind::Choice && lineHasChoice)
                return fail(
                    FormPanel::tr("%1.sameLine: a row holds one choice at most").arg(rowPath));
            Prepared p;
            // On the heap, so that the declaration keeps its address while p moves into the plan
            // and the plan into the list. decl is empty-handed after the move; the lines below
            // read kept.
            p.owned = std::make_unique<FieldDeclaration>(std::move(decl));
            const FieldDeclaration& kept = *p.owned;
            QString where;
            if (!prepare(kept, kept.key, kept.caption, &p, &where, &why, &taken, pattern))
                return fail(QStringLiteral("%1: %2").arg(join(rowPath, where), why));
            // A sameLine row carries the mark on, any other row starts it afresh. For a choice,
            // then a text and a second choice both sameLine, the mark goes true, stays true at the
            // text, and the second choice is refused.
            lineHasChoice = (kept.sameLine && lineHasChoice) || kept.kind == Kind::Choice;
            taken.insert(kept.key, 0);
            plan.rows.push_back(std::move(p));
        }
        plans.push_back(std::move(plan));
    }

    // Everything checked: build.
    if (useColumns != columns)
        q->setColumns(useColumns);
    // The columns were widened first, as a plan's column may be as high as useColumns - 1.
    for (SectionPlan& plan : plans) {
        makeSection(plan.title, plan.column);
        for (Prepared& p : plan.rows)
            build(p);
    }
    return succeed();
}

// With ChangedOnly, fields at their default are left out of the file; as load() touches only the
// keys it finds, loading such a file does not set those fields back.
bool FormPanelPrivate::save(const QString& path, FormPanel::SettingsScope scope)
{
    QJsonObject values;
    for (const Field* f : order) {
        if (scope == FormPanel::SettingsScope::ChangedOnly && isDefault(f))
            continue;
        switch (f->kind) {
        case Kind::Number:
            values.insert(f->key(), f->get().toDouble());
            break;
        case Kind::Integer:
            values.insert(f->key(), f->get().toInt());
            break;
        case Kind::Text:
            values.insert(f->key(), f->get().toString());
            break;
        case Kind::Choice:
            // The entry's text, not its index, so the file does not depend on the order of the
            // choices.
            values.insert(f->key(), f->entryText(f->get().toInt()));
            break;
        case Kind::Check:
        case Kind::Switch:
            values.insert(f->key(), f->get().toBool());
            break;
        // Not settings: load() reports the keys of buttons and read-only fields instead of
        // applying them.
        case Kind::Buttons:
        case Kind::ReadOnly:
        case Kind::Invalid:
            break;
        }
    }
    // Writes to a temporary file that takes the place of the old one at commit(), so a failed save
    // leaves the earlier settings as they were.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    file.write(QJsonDocument(values).toJson());
    // Also fails when the write before it did, which is why that result is not looked at
    // separately.
    if (!file.commit())
        return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return true;
}

// False means that the file could not be read as a JSON object, or that the panel went away
// meanwhile. Single values that are refused do not make it fail: they go to problems, which may be
// null.
bool FormPanelPrivate::load(const QString& path, QStringList* problems)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    QJsonParseError parsed;
    const QByteArray json = file.readAll();
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parsed);
    if (parsed.error != QJsonParseError::NoError)
        return fail(QStringLiteral("%1: %2").arg(path, syntaxError(json, parsed)));
    if (!doc.isObject())
        return fail(FormPanel::tr("%1: the settings must be a JSON object").arg(path));
    const QPointer<FormPanel> alive(q);
    QStringList found;
    // A value given twice is ambiguous: neither is loaded.
    QSet<QString> twice;
    for (const Duplicate& dup : duplicatesIn(json)) {
        // Only members of the outermost object are settings. The set keeps a name given three
        // times from being reported twice.
        if (dup.depth == 1 && !twice.contains(dup.name)) {
            twice.insert(dup.name);
            found.append(FormPanel::tr("%1: given twice (again at line %2), not loaded")
                             .arg(dup.name)
                             .arg(dup.at.line));
        }
    }
    const QJsonObject values = doc.object();
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (twice.contains(it.key()))
            continue;
        Field* f = find(it.key());
        if (!f) {
            found.append(FormPanel::tr("%1: no such key").arg(it.key()));
            continue;
        }
        if (f->kind == Kind::Buttons || f->kind == Kind::ReadOnly) {
            found.append(FormPanel::tr("%1: is not a setting").arg(it.key()));
            continue;
        }
        // Checked before apply(), so that it is handed only values of a JSON type that suits the
        // field.
        if (!Reader::matches(it.value(), f->kind)) {
            found.append(QStringLiteral("%1: %2").arg(it.key(), Reader::expected(f->kind)));
            continue;
        }
        if (!apply(f, it.value().toVariant(), Source::Host))
            found.append(QStringLiteral("%1: %2").arg(it.key(), error));
        // A slot of valueChanged may have deleted the panel.
        if (!alive)
            return false;
    }
    if (problems)
        *problems = found;
    // True even with problems found, as the valid values have been applied.
    return true;
}

// Loads with collecting pointed at a list of its own, then hands that list to pushChanges under
// the given text.
bool FormPanelPrivate::loadAsStep(const QString& path, QStringList* problems, const QString& text)
{
    const QPointer<FormPanel> alive(q);
    std::vector<Change> changes;
    // The former target is kept and put back, so that a collection already under way goes on
    // afterwards.
    std::vector<Change>* const outer = std::exchange(collecting, &changes);
    const bool loaded = load(path, problems);
    // collecting belongs to the panel's private part, so it must not be touched once the panel is
    // gone.
    if (!alive)
        return false;
    collecting = outer;
    // A load that failed with the panel alive did so before its first apply().
    pushChanges(text, std::move(changes), false);
    // succeed() is skipped after a failed load, so the failure that load() gave to fail() stays
    // the last outcome.
    return loaded && succeed();
}

// Only forms the path: whether the file exists is not looked at. ok must not be null; when it is
// set to false, the returned string is empty and fail() has the reason.
QString FormPanelPrivate::presetPath(const QString& name, bool* ok)
{
    *ok = false;
    if (presets.isEmpty()) {
        fail(FormPanel::tr("%1: no preset folder is set").arg(name));
        return QString();
    }
    // A file name of the folder's own, never a path that leads out of it.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9 ._-]{0,99}$"));
    // The pattern takes one first character and up to 99 more, the 100 of the message. A slash is
    // not among them and a leading dot is refused, so "a/b" and ".." both fail.
    if (!allowed.match(name).hasMatch()) {
        fail(FormPanel::tr("\"%1\": a preset name is 1 to 100 letters, digits, spaces, '.', "
                           "'-' and '_', not starting with a dot, a space or '-'")
                 .arg(name));
        return QString();
    }
    *ok = true;
    // The ending is added whatever the name holds: "lab 1" gives "lab 1.json", and "a.json" gives
    // "a.json.json".
    return QDir(presets).filePath(name + QStringLiteral(".json"));
}

} // namespace tesselforms
