// SPDX-License-Identifier: BSD-3-Clause
// ScpiInstrument: the remote-control side of a panel. It keeps the command tree, executes SCPI
// program messages (IEEE 488.2 syntax, SCPI-99 tree rules), keeps the error queue and the status
// registers, and owns the remote/local state that drives the panel's remote lock.
#ifndef TESSEL_REMOTE_SCPIINSTRUMENT_H
#define TESSEL_REMOTE_SCPIINSTRUMENT_H

#include <tessel/tesselremote_export.h>

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>
#include <limits>
#include <memory>

namespace tesselremote {

class ScpiInstrumentPrivate;

enum class RemoteState {
    Local, // local keys work
    Remote, // local keys are refused; the Local key returns to Local
    RemoteWithLockout // local keys and the Local key are refused
};

// The type a parameter's get and set exchange.
enum class ScpiKind {
    Number, // double, in the parameter's unit
    Integer, // int, in the parameter's unit
    Boolean, // bool: ON|OFF|1|0, answered 1|0
    Choice, // int, the index into mnemonics
    Text, // QString, a quoted string
    ReadOnly // QString or a number; answers queries only
};

// One parameter of the command tree.
struct ScpiParameter
{
    // The header with optional nodes in brackets and the short form in upper case, for example
    // "[SOURce:]FREQuency[:CW]" or "OUTPut2[:STATe]".
    QString header;
    ScpiKind kind = ScpiKind::Number;
    // The unit the values of get and set are in, as the panel shows it ("MHz", "mV", "dBm",
    // "%"). Numbers are set and answered in its SCPI unit: the base unit for SI units (HZ for
    // MHz), the unit itself for logarithmic and relative ones (DBM, DB, PCT). Empty or unknown:
    // the parameter takes no unit suffix.
    QString unit;
    // The SCPI unit by its name ("HZ", "DBM") when the shown unit does not tell it.
    QString scpiUnit;
    double minimum = std::numeric_limits<double>::lowest();
    double maximum = std::numeric_limits<double>::max();
    // What UP and DOWN add and subtract, in the parameter's unit.
    double step = 1;
    // Digits after the point a value may have; a finer value is refused. -1 for no limit.
    int decimals = -1;
    // What DEFault sets; NaN for no default.
    double defaultValue = std::numeric_limits<double>::quiet_NaN();
    // Choice: one mnemonic per index, long form with the short form in upper case ("SINusoid").
    QStringList mnemonics;
    std::function<QVariant()> get;
    // Returns false with a message when the value is refused; the parameter is unchanged then.
    std::function<bool(const QVariant& value, QString& message)> set;
    // For a number whose limits change at run time: called before each command of the
    // parameter to bring minimum, maximum, decimals, step, defaultValue and unit up to date. The
    // rest stays as it was added.
    std::function<void(ScpiParameter& now)> update;
};

class TESSELREMOTE_EXPORT ScpiInstrument : public QObject
{
    Q_OBJECT

public:
    // Depth of the error queue: on overflow its last entry becomes -350.
    static constexpr int errorQueueDepth = 16;

    explicit ScpiInstrument(QObject* parent = nullptr);
    ~ScpiInstrument() override;

    // The answer to *IDN?: maker, model, serial number, firmware version. Commas, semicolons
    // and line ends in a part are dropped.
    void setIdentity(
        const QString& maker, const QString& model, const QString& serial, const QString& version);

    // False, with nothing added, when the header cannot be parsed, has no get, or is taken.
    bool addParameter(const ScpiParameter& parameter);
    // Removes every parameter; the common and SYSTem commands stay.
    void clearParameters();

    // *RST sets the panel's defaults through it; without one *RST changes nothing. Neither
    // clears the error queue or the status registers (*CLS does).
    void setResetHandler(std::function<void()> reset);
    // *SAV n and *RCL n, for n from 0 to slotCount - 1 (10 slots by default). A handler returns
    // false with a message when it fails: the client gets -200 with that message.
    using SlotHandler = std::function<bool(int slot, QString& message)>;
    void setSaveHandler(SlotHandler save, int slotCount = 10);
    void setRecallHandler(SlotHandler recall);
    // The answer to *TST?; 0 (passed) by default.
    void setSelfTest(std::function<int()> test);

    // Executes one program message (a line without its terminator) and returns the answers of
    // its queries, joined by ';', or an empty array when it has none.
    QByteArray execute(const QByteArray& message);
    // Adds an error to the queue, as the parser does; info is appended after a ';'.
    void pushError(int code, const QString& info = QString());
    int errorCount() const;

    RemoteState remoteState() const;
    // SYSTem:REMote, SYSTem:RWLock and SYSTem:LOCal do this; so does the host.
    void setRemoteState(RemoteState state);
    // The Local key: returns to Local from Remote. False, and nothing changes, under lockout.
    bool pressLocalKey();
    // Whether a command (not a query) from a client enters Remote from Local. On by default.
    void setRemoteOnCommand(bool on);
    bool remoteOnCommand() const;
    // Told every change of the state, before remoteStateChanged: a host forwards it to its
    // message service.
    void setRemoteStateHandler(std::function<void(RemoteState)> handler);

Q_SIGNALS:
    void remoteStateChanged(tesselremote::RemoteState state);

private:
    Q_DISABLE_COPY(ScpiInstrument)
    std::unique_ptr<ScpiInstrumentPrivate> const d;
};

} // namespace tesselremote

#endif
