// SPDX-License-Identifier: BSD-3-Clause
// The demo's remote interface: the signal generator's parameters as SCPI commands on a raw
// socket. The host binds its own model: every parameter with a header in the table becomes a
// command, read and written through the model's getters and setters, which the panel follows.
// The instrument's remote state drives the message service that locks the panel.
#ifndef TESSEL_DEMO_REMOTECONTROL_H
#define TESSEL_DEMO_REMOTECONTROL_H

#include <tessel/scpiinstrument.h>
#include <tessel/scpiserver.h>

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QString>

class ParameterModel;

class RemoteControl : public QObject
{
    Q_OBJECT
public:
    // Settings slots of *SAV and *RCL are files in the folder.
    RemoteControl(ParameterModel& model, const QString& settingsFolder, QObject* parent = nullptr);
    ~RemoteControl() override;

    // Port 0 leaves the server off. False, after a message, when the port cannot be opened.
    bool listen(quint16 port);

    tesselremote::ScpiInstrument& instrument() { return m_instrument; }
    tesselremote::ScpiServer& server() { return m_server; }

private:
    Q_DISABLE_COPY(RemoteControl)
    void bind();
    // Every value but the read-only ones, by key.
    QJsonObject snapshot() const;
    void apply(const QJsonObject& values);
    QString slotPath(int slot) const;
    bool save(int slot, QString& message) const;
    bool recall(int slot, QString& message);

    ParameterModel& m_model;
    QString m_folder;
    tesselremote::ScpiInstrument m_instrument;
    tesselremote::ScpiServer m_server;
    // The values the program started with, which *RST restores.
    QJsonObject m_defaults;
};

#endif
