// SPDX-License-Identifier: BSD-3-Clause
// Descriptions and settings as JSON. A description is checked whole before anything is built;
// a settings file loads what is valid and reports the rest.
#include "codeset.h"
#include "formpanel_p.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>

#include <cmath>

namespace tesselforms {

namespace {

struct SectionPlan
{
    QByteArray title;
    int column = 0;
    std::vector<Prepared> rows;
};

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
    QString where;
    QString why;

    bool fail(const QString& member, const QString& reason)
    {
        where = member;
        why = reason;
        return false;
    }

    bool only(const QJsonObject& o, const QStringList& allowed)
    {
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!allowed.contains(it.key()))
                return fail(it.key(), QStringLiteral("is not a known member"));
        }
        return true;
    }

    bool string(const QJsonObject& o, const QString& name, QString* out)
    {
        const QJsonValue v = o.value(name);
        if (v.isUndefined())
            return true;
        if (!v.isString())
            return fail(name, QStringLiteral("must be a string"));
        *out = v.toString();
        return true;
    }

    bool number(const QJsonObject& o, const QString& name, double* out)
    {
        const QJsonValue v = o.value(name);
        if (v.isUndefined())
            return true;
        if (!v.isDouble())
            return fail(name, QStringLiteral("must be a number"));
        *out = v.toDouble();
        return true;
    }

    bool integer(const QJsonObject& o, const QString& name, int least, int most, int* out)
    {
        const QJsonValue v = o.value(name);
        if (v.isUndefined())
            return true;
        const double x = v.toDouble(0.5);
        if (!v.isDouble() || x != std::floor(x) || x < least || x > most)
            return fail(
                name, QStringLiteral("must be an integer from %1 to %2").arg(least).arg(most));
        *out = int(x);
        return true;
    }

    bool strings(const QJsonObject& o, const QString& name, QStringList* out)
    {
        const QJsonValue v = o.value(name);
        if (v.isUndefined())
            return true;
        if (!v.isArray())
            return fail(name, QStringLiteral("must be an array of strings"));
        const QJsonArray a = v.toArray();
        for (int i = 0; i < a.size(); ++i) {
            if (!a.at(i).isString())
                return fail(
                    QStringLiteral("%1[%2]").arg(name).arg(i), QStringLiteral("must be a string"));
            out->append(a.at(i).toString());
        }
        return true;
    }

    bool row(const QJsonObject& o, FieldDeclaration* s, QString* pattern)
    {
        if (!only(o,
                {QStringLiteral("key"), QStringLiteral("kind"), QStringLiteral("caption"),
                    QStringLiteral("unit"), QStringLiteral("minimum"), QStringLiteral("maximum"),
                    QStringLiteral("decimals"), QStringLiteral("format"),
                    QStringLiteral("maxLength"), QStringLiteral("pattern"),
                    QStringLiteral("choices"), QStringLiteral("look"), QStringLiteral("text"),
                    QStringLiteral("value"), QStringLiteral("sameLine"), QStringLiteral("scpi")}))
            return false;
        if (!o.value(QStringLiteral("key")).isString())
            return fail(QStringLiteral("key"), QStringLiteral("must be a string"));
        QString kind;
        if (!string(o, QStringLiteral("kind"), &kind))
            return false;
        if (!kindNames().contains(kind))
            return fail(QStringLiteral("kind"),
                QStringLiteral("must be one of number, integer, text, choice, check, switch, "
                               "buttons, readonly"));
        s->kind = kindNames().value(kind);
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
            || !string(o, QStringLiteral("scpi"), &s->scpi))
            return false;
        if (format != QLatin1String("fixed") && format != QLatin1String("exponent"))
            return fail(QStringLiteral("format"), QStringLiteral("must be fixed or exponent"));
        s->format = format == QLatin1String("fixed") ? 'f' : 'e';
        if (look == QLatin1String("field"))
            s->look = ChoiceLook::Field;
        else if (look == QLatin1String("radio"))
            s->look = ChoiceLook::Radio;
        else if (look == QLatin1String("tool"))
            s->look = ChoiceLook::Tool;
        else
            return fail(QStringLiteral("look"), QStringLiteral("must be field, radio or tool"));
        const QJsonValue same = o.value(QStringLiteral("sameLine"));
        if (!same.isUndefined() && !same.isBool())
            return fail(QStringLiteral("sameLine"), QStringLiteral("must be true or false"));
        s->sameLine = same.toBool();
        return value(o.value(QStringLiteral("value")), s);
    }

    bool value(const QJsonValue& v, FieldDeclaration* s)
    {
        if (v.isUndefined())
            return true;
        if (!matches(v, s->kind))
            return fail(QStringLiteral("value"), expected(s->kind));
        s->value = v.toVariant();
        return true;
    }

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
        case Kind::Buttons:
            break;
        }
        return false;
    }

    static QString expected(Kind kind)
    {
        switch (kind) {
        case Kind::Number:
        case Kind::Integer:
            return QStringLiteral("must be a number");
        case Kind::Text:
        case Kind::ReadOnly:
            return QStringLiteral("must be a string");
        case Kind::Choice:
            return QStringLiteral("must be one of the choices or its index");
        case Kind::Check:
        case Kind::Switch:
            return QStringLiteral("must be true or false");
        case Kind::Buttons:
            break;
        }
        return QStringLiteral("buttons have no value");
    }
};

} // namespace

bool FormPanelPrivate::addDescription(const QByteArray& json)
{
    QJsonParseError parsed;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parsed);
    if (parsed.error != QJsonParseError::NoError)
        return fail(QStringLiteral("offset %1: %2").arg(parsed.offset).arg(parsed.errorString()));
    if (!doc.isObject())
        return fail(QStringLiteral("the description must be a JSON object"));
    const QJsonObject root = doc.object();
    Reader r;
    const auto failAt
        = [&](const QString& path) { return fail(QStringLiteral("%1: %2").arg(path, r.why)); };
    const auto join = [](const QString& path, const QString& member) {
        return path.isEmpty() ? member : path + QLatin1Char('.') + member;
    };
    if (!r.only(root, {QStringLiteral("columns"), QStringLiteral("sections")}))
        return failAt(r.where);
    int wantedColumns = columns;
    if (!r.integer(root, QStringLiteral("columns"), 1, 16, &wantedColumns))
        return failAt(r.where);
    const QJsonValue sectionsValue = root.value(QStringLiteral("sections"));
    if (!sectionsValue.isArray() || sectionsValue.toArray().isEmpty())
        return fail(QStringLiteral("sections: must be an array of at least one section"));
    const int useColumns = qMax(columns, wantedColumns);

    std::vector<SectionPlan> plans;
    QHash<QString, int> taken;
    const QJsonArray sectionArray = sectionsValue.toArray();
    for (int si = 0; si < sectionArray.size(); ++si) {
        const QString path = QStringLiteral("sections[%1]").arg(si);
        if (!sectionArray.at(si).isObject())
            return fail(QStringLiteral("%1: must be an object").arg(path));
        const QJsonObject so = sectionArray.at(si).toObject();
        SectionPlan plan;
        QString title;
        if (!r.only(so, {QStringLiteral("title"), QStringLiteral("column"), QStringLiteral("rows")})
            || !r.string(so, QStringLiteral("title"), &title)
            || !r.integer(so, QStringLiteral("column"), 0, useColumns - 1, &plan.column))
            return failAt(join(path, r.where));
        QString why;
        if (!CodeSet::encode(title, CodeSet::Reading::Translated, &plan.title, &why))
            return fail(QStringLiteral("%1.title: %2").arg(path, why));
        const QJsonValue rowsValue = so.value(QStringLiteral("rows"));
        if (!rowsValue.isUndefined() && !rowsValue.isArray())
            return fail(QStringLiteral("%1.rows: must be an array").arg(path));
        const QJsonArray rows = rowsValue.toArray();
        bool lineHasChoice = false;
        for (int ri = 0; ri < rows.size(); ++ri) {
            const QString rowPath = QStringLiteral("%1.rows[%2]").arg(path).arg(ri);
            if (!rows.at(ri).isObject())
                return fail(QStringLiteral("%1: must be an object").arg(rowPath));
            FieldDeclaration decl;
            QString pattern;
            if (!r.row(rows.at(ri).toObject(), &decl, &pattern))
                return failAt(join(rowPath, r.where));
            if (decl.sameLine && plan.rows.empty())
                return fail(QStringLiteral("%1.sameLine: there is no row before it in the section")
                                .arg(rowPath));
            if (decl.sameLine && decl.kind == Kind::Choice && lineHasChoice)
                return fail(
                    QStringLiteral("%1.sameLine: a row holds one choice at most").arg(rowPath));
            Prepared p;
            p.owned = std::make_unique<FieldDeclaration>(std::move(decl));
            const FieldDeclaration& kept = *p.owned;
            QString where;
            if (!prepare(kept, kept.key, kept.caption, &p, &where, &why, &taken, pattern))
                return fail(QStringLiteral("%1: %2").arg(join(rowPath, where), why));
            lineHasChoice = (kept.sameLine && lineHasChoice) || kept.kind == Kind::Choice;
            taken.insert(kept.key, 0);
            plan.rows.push_back(std::move(p));
        }
        plans.push_back(std::move(plan));
    }

    // Everything checked: build.
    if (useColumns != columns)
        q->setColumns(useColumns);
    for (SectionPlan& plan : plans) {
        makeSection(plan.title, plan.column);
        for (Prepared& p : plan.rows)
            build(p);
    }
    return true;
}

bool FormPanelPrivate::save(const QString& path)
{
    QJsonObject values;
    for (const Field* f : order) {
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
            values.insert(f->key(), f->entryText(f->get().toInt()));
            break;
        case Kind::Check:
        case Kind::Switch:
            values.insert(f->key(), f->get().toBool());
            break;
        case Kind::Buttons:
        case Kind::ReadOnly:
            break;
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    file.write(QJsonDocument(values).toJson());
    if (!file.commit())
        return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return true;
}

bool FormPanelPrivate::load(const QString& path, QStringList* problems)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    QJsonParseError parsed;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parsed);
    if (parsed.error != QJsonParseError::NoError)
        return fail(QStringLiteral("%1: offset %2: %3")
                        .arg(path)
                        .arg(parsed.offset)
                        .arg(parsed.errorString()));
    if (!doc.isObject())
        return fail(QStringLiteral("%1: the settings must be a JSON object").arg(path));
    const QPointer<FormPanel> alive(q);
    QStringList found;
    const QJsonObject values = doc.object();
    for (auto it = values.begin(); it != values.end(); ++it) {
        Field* f = find(it.key());
        if (!f) {
            found.append(QStringLiteral("%1: no such key").arg(it.key()));
            continue;
        }
        if (f->kind == Kind::Buttons || f->kind == Kind::ReadOnly) {
            found.append(QStringLiteral("%1: is not a setting").arg(it.key()));
            continue;
        }
        if (!Reader::matches(it.value(), f->kind)) {
            found.append(QStringLiteral("%1: %2").arg(it.key(), Reader::expected(f->kind)));
            continue;
        }
        if (!apply(f, it.value().toVariant(), false))
            found.append(QStringLiteral("%1: %2").arg(it.key(), error));
        // A slot of valueChanged may have deleted the panel.
        if (!alive)
            return false;
    }
    if (problems)
        *problems = found;
    error = found.join(QStringLiteral("; "));
    return true;
}

} // namespace tesselforms
