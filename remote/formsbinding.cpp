// SPDX-License-Identifier: BSD-3-Clause
#include <tessel/formsbinding.h>
#include <tessel/scpiinstrument.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>

#include <cmath>

namespace tesselremote {

using tesselforms::FieldDeclaration;
using tesselforms::FormPanel;
using tesselforms::Kind;

namespace {

// What the instrument's commands share with the binding; they may outlive it.
struct Shared
{
    // Guarded, because the panel may be deleted while the commands are still registered; the
    // handlers test it before they use it.
    QPointer<FormPanel> panel;
    FormPanel::EditCheck editCheck;
    QString folder;
    // Empty stands for the panel's own defaults on *RST.
    std::function<void()> reset;
};

// A choice's mnemonic from its caption when the declaration names none: its letters and digits
// in upper case, at most twelve.
QString mnemonicOf(const QString& caption)
{
    // "Sine wave 2" gives "SINEWAVE2". Non-ASCII letters are dropped, so a caption without ASCII
    // letters or digits gives an empty mnemonic.
    QString out;
    for (const QChar c : caption) {
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            out.append(c.toUpper());
    }
    return out.left(12);
}

// Reads one row of the JSON description. Nothing is refused here: a missing or unknown kind
// becomes Number, and an absent limit keeps the value a fresh FieldDeclaration has.
FieldDeclaration declarationOf(const QJsonObject& o)
{
    static const QHash<QString, Kind> kinds = {{QStringLiteral("number"), Kind::Number},
        {QStringLiteral("integer"), Kind::Integer}, {QStringLiteral("text"), Kind::Text},
        {QStringLiteral("choice"), Kind::Choice}, {QStringLiteral("check"), Kind::Check},
        {QStringLiteral("switch"), Kind::Switch}, {QStringLiteral("buttons"), Kind::Buttons},
        {QStringLiteral("readonly"), Kind::ReadOnly}};
    FieldDeclaration decl;
    decl.key = o.value(QStringLiteral("key")).toString();
    decl.kind = kinds.value(o.value(QStringLiteral("kind")).toString(), Kind::Number);
    decl.unit = o.value(QStringLiteral("unit")).toString();
    decl.minimum = o.value(QStringLiteral("minimum")).toDouble(decl.minimum);
    decl.maximum = o.value(QStringLiteral("maximum")).toDouble(decl.maximum);
    decl.decimals = o.value(QStringLiteral("decimals")).toInt(0);
    // 'f' also stands for a missing or unknown format; bindOne limits the decimals of a Number on
    // the strength of it.
    decl.format
        = o.value(QStringLiteral("format")).toString() == QLatin1String("exponent") ? 'e' : 'f';
    for (const QJsonValue v : o.value(QStringLiteral("choices")).toArray())
        decl.choices.append(v.toString());
    decl.scpi = o.value(QStringLiteral("scpi")).toString();
    return decl;
}

} // namespace

class FormsBindingPrivate
{
public:
    // Returns false exactly when it has added an entry to problems; a field that is left out
    // counts as success.
    bool bindOne(const FieldDeclaration& decl);

    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    QPointer<ScpiInstrument> instrument;
    QStringList problems;
};

bool FormsBindingPrivate::bindOne(const FieldDeclaration& decl)
{
    FormPanel* panel = shared->panel;
    // With no header, a button row, no panel or no instrument there is nothing to add, and that is
    // not a problem to report.
    if (decl.scpi.trimmed().isEmpty() || decl.kind == Kind::Buttons || !panel || !instrument)
        return true;
    const QString key = decl.key;
    const auto fail = [&](const QString& why) {
        problems.append(QStringLiteral("%1: %2").arg(key, why));
        return false;
    };
    if (!panel->contains(key))
        return fail(QStringLiteral("not a field of the panel"));
    // The first word is the header; the second, if there is one, depends on the kind. "FREQuency
    // HZ" names the SCPI unit of a number, "FUNCtion SIN|SQU" the mnemonics of a choice.
    // simplified() makes runs of blanks count as one separator.
    const QStringList words = decl.scpi.simplified().split(QLatin1Char(' '));
    if (words.size() > 2)
        return fail(QStringLiteral("the header is followed by more than one word"));
    ScpiParameter p;
    p.header = words.first();
    p.unit = decl.unit;
    switch (decl.kind) {
    case Kind::Number:
    case Kind::Integer: {
        p.kind = decl.kind == Kind::Number ? ScpiKind::Number : ScpiKind::Integer;
        // The panel's range, decimals, default and unit as they are at each command: the host
        // may change them at run time.
        const bool fixed = decl.kind == Kind::Number && decl.format == 'f';
        const bool integer = decl.kind == Kind::Integer;
        const std::shared_ptr<Shared> s = shared;
        // Captures the shared record rather than the binding, so it stays valid after the binding
        // is destroyed. With the panel gone, the last known limits stay.
        p.update = [s, key, fixed, integer](ScpiParameter& now) {
            FormPanel* panel = s->panel;
            if (!panel)
                return;
            now.minimum = panel->minimum(key);
            now.maximum = panel->maximum(key);
            // An exponent field gets -1, no limit on the digits, since its decimals do not bound
            // the value's resolution.
            now.decimals = integer ? 0 : fixed ? panel->decimals(key) : -1;
            // Three decimals give a step of 0.001; none, or no limit, gives 1.
            now.step = now.decimals > 0 ? std::pow(10.0, -now.decimals) : 1.0;
            now.defaultValue = panel->defaultValue(key).toDouble();
            now.unit = panel->unit(key);
        };
        // Run once now, so that the parameter already carries the panel's limits and unit when it
        // is added. The function writes to p but leaves p.update itself alone.
        p.update(p);
        if (words.size() == 2)
            p.scpiUnit = words.at(1);
        break;
    }
    case Kind::Choice:
        p.kind = ScpiKind::Choice;
        if (words.size() == 2) {
            p.mnemonics = words.at(1).split(QLatin1Char('|'));
            // A choice's value is its index into the mnemonics, so the two lists must match one to
            // one: "SIN|SQU" for three choices is refused. split keeps empty parts, so "SIN||SQU"
            // counts as three.
            if (p.mnemonics.size() != decl.choices.size())
                return fail(QStringLiteral("%1 mnemonics for %2 choices")
                                .arg(p.mnemonics.size())
                                .arg(decl.choices.size()));
        } else {
            for (const QString& c : decl.choices)
                p.mnemonics.append(mnemonicOf(c));
        }
        break;
    case Kind::Check:
    case Kind::Switch:
        p.kind = ScpiKind::Boolean;
        break;
    case Kind::Text:
        p.kind = ScpiKind::Text;
        break;
    case Kind::ReadOnly:
        p.kind = ScpiKind::ReadOnly;
        break;
    // Already left out at the top of the function; the case keeps the switch complete.
    case Kind::Buttons:
        return true;
    case Kind::Invalid:
        return fail(QStringLiteral("not a kind of field"));
    }
    // Tested before addParameter, so a refused field leaves no command behind.
    if (words.size() == 2 && decl.kind != Kind::Number && decl.kind != Kind::Integer
        && decl.kind != Kind::Choice)
        return fail(QStringLiteral("only numbers and choices take a word after the header"));
    const std::shared_ptr<Shared> s = shared;
    p.get = [s, key]() { return s->panel ? s->panel->value(key) : QVariant(); };
    p.set = [s, key](const QVariant& value, QString& message) {
        if (!s->panel) {
            message = QStringLiteral("the panel has gone");
            return false;
        }
        // The check is handed this copy, and the copy is what goes to the panel afterwards.
        QVariant checked = value;
        if (s->editCheck) {
            // The check is the host's code: it may delete the panel or call setEditCheck. The
            // guarded pointer notices the first, and the copied function keeps the running one
            // alive through the second.
            const QPointer<FormPanel> panel = s->panel;
            const auto check = s->editCheck;
            if (!check(key, checked, message)) {
                if (message.isEmpty())
                    message = QStringLiteral("%1: refused").arg(key);
                return false;
            }
            if (!panel) {
                message = QStringLiteral("the panel has gone");
                return false;
            }
        }
        if (!s->panel->setValue(key, checked)) {
            // The panel is tested again because setting a value can run host code that deletes it.
            message = s->panel ? s->panel->errorString() : QString();
            return false;
        }
        return true;
    };
    if (!instrument->addParameter(p))
        return fail(QStringLiteral("the header \"%1\" is malformed or taken").arg(p.header));
    return true;
}

// The handlers installed here hold the shared record and not this object, so they keep working
// after the binding is gone. Without an instrument, bind adds nothing, but addDescription still
// declares fields in the panel.
FormsBinding::FormsBinding(FormPanel* panel, ScpiInstrument* instrument, QObject* parent)
    : QObject(parent), d(std::make_unique<FormsBindingPrivate>())
{
    d->shared->panel = panel;
    d->instrument = instrument;
    if (!instrument)
        return;
    const std::shared_ptr<Shared> s = d->shared;
    instrument->setResetHandler([s] {
        if (s->reset) {
            // Copied so that a handler that calls setResetHandler does not destroy the function it
            // is running in.
            const auto reset = s->reset;
            reset();
            return;
        }
        if (s->panel)
            s->panel->resetAllToDefaults();
    });
    // The folder is read at each command, so a later setSettingsFolder applies at once. Slot 3
    // gives settings-3.json; an empty path means failure, with the message set.
    const auto slotPath = [s](int slot, QString& message) {
        if (s->folder.isEmpty()) {
            message = QStringLiteral("no settings folder");
            return QString();
        }
        return QDir(s->folder).filePath(QStringLiteral("settings-%1.json").arg(slot));
    };
    instrument->setSaveHandler([s, slotPath](int slot, QString& message) {
        const QString path = slotPath(slot, message);
        if (path.isEmpty() || !s->panel)
            return false;
        // The folder is created first, with its parents, as the first *SAV may come before it
        // exists.
        if (!QDir().mkpath(s->folder) || !s->panel->saveSettings(path)) {
            message = s->panel ? s->panel->errorString() : QString();
            return false;
        }
        return true;
    });
    instrument->setRecallHandler([s, slotPath](int slot, QString& message) {
        const QString path = slotPath(slot, message);
        if (path.isEmpty() || !s->panel)
            return false;
        // Tested apart from loading, so that the client can tell an unused slot from a file that
        // fails to load.
        if (!QFileInfo::exists(path)) {
            message = QStringLiteral("slot %1 is empty").arg(slot);
            return false;
        }
        QStringList problems;
        if (!s->panel->loadSettings(path, &problems)) {
            message = s->panel ? s->panel->errorString() : QString();
            return false;
        }
        // A file that loads but leaves problems still fails the command, and the client gets them
        // all in one message.
        if (!problems.isEmpty()) {
            message = problems.join(QStringLiteral("; "));
            return false;
        }
        return true;
    });
}

// Defined here, where FormsBindingPrivate is complete, as the unique_ptr needs it to delete the
// object.
FormsBinding::~FormsBinding() = default;

bool FormsBinding::bind(const QList<FieldDeclaration>& declarations)
{
    d->problems.clear();
    bool ok = true;
    // bindOne stands before ok: the other way round, && would skip the remaining fields after the
    // first failure.
    for (const FieldDeclaration& decl : declarations)
        ok = d->bindOne(decl) && ok;
    return ok;
}

bool FormsBinding::bindDescription(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Covers text that does not parse as well as valid JSON with another top level, such as an
    // array. An object without sections passes and binds nothing.
    if (!doc.isObject()) {
        d->problems = {QStringLiteral("the description is not a JSON object")};
        return false;
    }
    QList<FieldDeclaration> declarations;
    for (const QJsonValue section : doc.object().value(QStringLiteral("sections")).toArray()) {
        for (const QJsonValue row : section.toObject().value(QStringLiteral("rows")).toArray())
            declarations.append(declarationOf(row.toObject()));
    }
    return bind(declarations);
}

bool FormsBinding::addDescription(const QByteArray& json)
{
    FormPanel* panel = d->shared->panel;
    // The panel comes first, because bindOne refuses a key the panel does not contain.
    if (!panel || !panel->addDescription(json)) {
        d->problems = {panel ? panel->errorString() : QStringLiteral("no panel")};
        return false;
    }
    return bindDescription(json);
}

QStringList FormsBinding::problems() const
{
    return d->problems;
}

void FormsBinding::setEditCheck(FormPanel::EditCheck check)
{
    // Commands already added read the check from the shared record at each set, so a new one
    // applies to them too.
    d->shared->editCheck = std::move(check);
}

void FormsBinding::setSettingsFolder(const QString& folder)
{
    d->shared->folder = folder;
}

QString FormsBinding::settingsFolder() const
{
    return d->shared->folder;
}

void FormsBinding::setResetHandler(std::function<void()> reset)
{
    d->shared->reset = std::move(reset);
}

} // namespace tesselremote
