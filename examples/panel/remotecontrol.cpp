// SPDX-License-Identifier: BSD-3-Clause
#include "remotecontrol.h"

#include "parametermodel.h"

#include <messageservice.h>

#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>

#include <cmath>
#include <cstdio>

using tesselremote::ScpiKind;
using tesselremote::ScpiParameter;

namespace {

// Makes a model's parameters available as SCPI commands and gives the instrument its reset, save
// and recall actions. A static table pairs model keys with SCPI headers; bind() looks each key up
// and registers a parameter whose getter and setter reach the model by id. snapshot() and apply()
// turn the writable values into a JSON object and back, and both *RST and the slot files go
// through that pair. Values the model holds when the object is built become the reset values, so
// the model has to be filled before that.
struct Command
{
    const char* key;
    const char* header;
    // Choices: one mnemonic per entry, separated by '|'.
    const char* mnemonics = nullptr;
};

// The standard source commands where SCPI has them.
const Command commands[] = {
    {"frequency", "[SOURce:]FREQuency[:CW]"},
    {"reference", "[SOURce:]ROSCillator:SOURce", "INTernal|EXT10|EXT100"},
    {"frequency_step", "[SOURce:]FREQuency:STEP[:INCRement]"},
    {"phase", "[SOURce:]PHASe[:ADJust]"},
    {"level", "[SOURce:]POWer[:LEVel][:IMMediate][:AMPLitude]"},
    {"rf_output", "OUTPut[:STATe]"},
    {"alc", "[SOURce:]POWer:ALC[:STATe]"},
    {"attenuator", "[SOURce:]POWer:ATTenuation:MODE", "AUTO|FIXed"},
    {"impedance", "OUTPut:IMPedance", "R50|R75"},
    {"modulation", "[SOURce:]MODulation:TYPE", "AM|FM|PULSe"},
    {"modulator", "[SOURce:]MODulation[:STATe]"},
    {"am_depth", "[SOURce:]AM[:DEPTh]"},
    {"fm_deviation", "[SOURce:]FM[:DEViation]"},
    {"pulse_width", "[SOURce:]PULSe:WIDTh"},
    {"pulse_period", "[SOURce:]PULSe:PERiod"},
    {"sweep_mode", "[SOURce:]SWEep:MODE", "OFF|SINGle|CONTinuous"},
    {"sweep_start", "[SOURce:]FREQuency:STARt"},
    {"sweep_stop", "[SOURce:]FREQuency:STOP"},
    {"sweep_points", "[SOURce:]SWEep:POINts"},
    {"sweep_dwell", "[SOURce:]SWEep:DWELl"},
    {"sweep_spacing", "[SOURce:]SWEep:SPACing", "LINear|LOGarithmic"},
    {"sweep_time", "[SOURce:]SWEep:TIME"},
    {"name", "SYSTem:NAME"},
    {"interface", "SYSTem:COMMunicate:INTerface", "GPIB|LAN|USB"},
    {"gpib_address", "SYSTem:COMMunicate:GPIB[:SELF]:ADDRess"},
    {"brightness", "DISPlay:BRIGhtness"},
    {"key_click", "SYSTem:KCLick[:STATe]"},
    {"temperature", "SYSTem:TEMPerature"},
};

} // namespace

// The server gets a pointer to the instrument. The class declares m_instrument before m_server, so
// the instrument is built first and destroyed last; swapping the two members would break that.
RemoteControl::RemoteControl(ParameterModel& model, const QString& settingsFolder, QObject* parent)
    : QObject(parent), m_model(model), m_folder(settingsFolder), m_server(&m_instrument)
{
    m_instrument.setIdentity(QStringLiteral("tessel"), QStringLiteral("demo signal generator"),
        QStringLiteral("0"), QStringLiteral(TESSEL_DEMO_VERSION));
    // The panel's lock follows the instrument's state.
    m_instrument.setRemoteStateHandler([](tesselremote::RemoteState state) {
        // Every state other than Local counts as remote for the message service.
        MessageService::setInRemote(state != tesselremote::RemoteState::Local);
    });
    bind();
    // bind() has only read the model so far, so this holds its starting values. The reset handler
    // reads m_defaults when it is called, not when it is installed.
    m_defaults = snapshot();
    m_instrument.setResetHandler([this] { apply(m_defaults); });
    m_instrument.setSaveHandler([this](int slot, QString& message) { return save(slot, message); });
    m_instrument.setRecallHandler(
        [this](int slot, QString& message) { return recall(slot, message); });
}

RemoteControl::~RemoteControl() = default;

bool RemoteControl::listen(quint16 port)
{
    if (port == 0)
        return true;
    // Bound to the loopback address, so only programs on the same machine can connect.
    if (m_server.listen(QHostAddress(QHostAddress::LocalHost), port))
        return true;
    std::fprintf(stderr, "tessel-demo: cannot listen on port %u: %s\n", unsigned(port),
        qPrintable(m_server.errorString()));
    return false;
}

// Goes through the table, not the model: a key the model lacks is skipped, and a parameter without
// a table line gets no command. The lambdas capture the id and look the parameter up on each call,
// so they see the current value; the ids must therefore stay the same for as long as the
// instrument is used.
void RemoteControl::bind()
{
    for (const Command& c : commands) {
        const int id = m_model.find(c.key);
        if (id < 0)
            continue;
        const ParameterModel::Parameter& p = m_model.at(id);
        ScpiParameter s;
        s.header = QString::fromLatin1(c.header);
        // The model's units are in the code set, whose unit symbols are Latin-1's.
        s.unit = QString::fromLatin1(p.unit);
        switch (p.type) {
        case ParameterModel::Type::Real:
        case ParameterModel::Type::Integer:
            // Read-only goes before the type: a read-only Integer becomes ReadOnly, not Integer.
            s.kind = p.readOnly                        ? ScpiKind::ReadOnly
                : p.type == ParameterModel::Type::Real ? ScpiKind::Number
                                                       : ScpiKind::Integer;
            s.minimum = p.minimum;
            s.maximum = p.maximum;
            s.decimals = p.decimals;
            // One unit of the last decimal: 3 decimals give 10^-3 = 0.001, and no decimals give 1.
            s.step = p.decimals > 0 ? std::pow(10.0, -p.decimals) : 1.0;
            s.defaultValue = p.value;
            s.get = [this, id] { return m_model.at(id).value; };
            break;
        case ParameterModel::Type::Choice:
            s.kind = ScpiKind::Choice;
            // The getter returns an index and the setter takes one, so the mnemonics must stand in
            // the order of the model's entries: with "AUTO|FIXed", index 0 is AUTO and index 1 is
            // FIXed.
            s.mnemonics = QString::fromLatin1(c.mnemonics).split(QLatin1Char('|'));
            s.get = [this, id] { return m_model.at(id).index; };
            break;
        case ParameterModel::Type::Switch:
            s.kind = ScpiKind::Boolean;
            s.get = [this, id] { return m_model.isOn(id); };
            break;
        case ParameterModel::Type::Text:
            s.kind = ScpiKind::Text;
            s.get = [this, id] { return QString::fromLatin1(m_model.at(id).text); };
            break;
        }
        // A read-only parameter is registered without a setter.
        if (!p.readOnly) {
            s.set = [this, id](const QVariant& value, QString& message) {
                switch (m_model.at(id).type) {
                case ParameterModel::Type::Real:
                case ParameterModel::Type::Integer: {
                    // The instrument checked the range and the decimals with the model's own;
                    // a value the model still refuses is reported, never taken as set.
                    const double v = value.toDouble();
                    m_model.setNumber(id, v);
                    // Success is judged by the stored value, not by what setNumber() returns, so
                    // setting the value already held succeeds too. The comparison is exact: a
                    // model that stored a rounded number would count as refusing.
                    if (m_model.at(id).value != v) {
                        message = QStringLiteral("refused by the instrument");
                        return false;
                    }
                    break;
                }
                case ParameterModel::Type::Choice:
                    m_model.setIndex(id, value.toInt());
                    break;
                case ParameterModel::Type::Switch:
                    m_model.setOn(id, value.toBool());
                    break;
                case ParameterModel::Type::Text: {
                    const QString text = value.toString();
                    // The conversion leaves a '?' for a character it cannot map, so the counts
                    // differ when one was replaced. "a?" has one on both sides and passes; a '?'
                    // beside an unmappable character gives 2 against 1 and is refused.
                    const QByteArray bytes = ParameterModel::toCodeSet(text);
                    // A character the display cannot show is refused, not replaced.
                    if (bytes.count('?') != text.count(QLatin1Char('?'))) {
                        message = QStringLiteral("the display cannot show every character");
                        return false;
                    }
                    m_model.setText(id, bytes);
                    break;
                }
                }
                return true;
            };
        }
        // Called outside the assertion because Q_ASSERT does not evaluate its argument in release
        // builds, where the parameter would then never be added.
        const bool added = m_instrument.addParameter(s);
        Q_ASSERT(added);
        Q_UNUSED(added);
    }
}

// The keys and the number forms written here are what apply() reads back, so the two switches must
// be changed together.
QJsonObject RemoteControl::snapshot() const
{
    QJsonObject values;
    for (int id = 0; id < m_model.count(); ++id) {
        const ParameterModel::Parameter& p = m_model.at(id);
        if (p.readOnly)
            continue;
        const QString key = QString::fromLatin1(p.key);
        switch (p.type) {
        case ParameterModel::Type::Real:
        case ParameterModel::Type::Integer:
            values.insert(key, p.value);
            break;
        case ParameterModel::Type::Choice:
        case ParameterModel::Type::Switch:
            // A switch is kept as its index too; apply() takes any number but 0 as on.
            values.insert(key, p.index);
            break;
        // The code set's bytes, kept as they are.
        case ParameterModel::Type::Text:
            // Latin-1 maps each byte to the character of the same value, so toLatin1() in apply()
            // gives back exactly these bytes.
            values.insert(key, QString::fromLatin1(p.text));
            break;
        }
    }
    return values;
}

// Writes the values one at a time through the model's setters. Keys the model does not know and
// read-only parameters are passed over, and a parameter missing from the object keeps its present
// value, so a partial set of values can be applied.
void RemoteControl::apply(const QJsonObject& values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        const int id = m_model.find(it.key().toLatin1());
        if (id < 0 || m_model.at(id).readOnly)
            continue;
        switch (m_model.at(id).type) {
        case ParameterModel::Type::Real:
        case ParameterModel::Type::Integer:
            m_model.setNumber(id, it.value().toDouble());
            break;
        case ParameterModel::Type::Choice:
            m_model.setIndex(id, it.value().toInt());
            break;
        case ParameterModel::Type::Switch:
            m_model.setOn(id, it.value().toInt() != 0);
            break;
        case ParameterModel::Type::Text:
            m_model.setText(id, it.value().toString().toLatin1());
            break;
        }
    }
}

// Slot 3 becomes settings-3.json in the settings folder.
QString RemoteControl::slotPath(int slot) const
{
    return QDir(m_folder).filePath(QStringLiteral("settings-%1.json").arg(slot));
}

bool RemoteControl::save(int slot, QString& message) const
{
    // mkpath() also succeeds when the folder is already there.
    if (!QDir().mkpath(m_folder)) {
        message = QStringLiteral("cannot make the settings folder");
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the slot's file on commit(). When opening,
    // writing or committing fails, the settings saved there earlier stay as they were.
    QSaveFile file(slotPath(slot));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(snapshot()).toJson()) < 0
        || !file.commit()) {
        message = file.errorString();
        return false;
    }
    return true;
}

// Each check comes before apply(), so a recall that returns false has left the model untouched;
// the message then tells why.
bool RemoteControl::recall(int slot, QString& message)
{
    QFile file(slotPath(slot));
    if (!file.exists()) {
        message = QStringLiteral("slot %1 is empty").arg(slot);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        message = file.errorString();
        return false;
    }
    // Broken JSON gives a null document, which is no object either, so a damaged file and one
    // holding, say, an array end in the same message.
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject()) {
        message = QStringLiteral("slot %1 holds no settings").arg(slot);
        return false;
    }
    apply(doc.object());
    return true;
}
