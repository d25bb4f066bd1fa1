// SPDX-License-Identifier: BSD-3-Clause
// ScpiServer: an instrument's raw-socket SCPI port. Each client sends newline-terminated program
// messages ("\r\n" accepted) and reads each message's answers on its own socket. All clients'
// messages run on the thread the server lives in, one line at a time in the order they arrive.
#ifndef TESSEL_REMOTE_SCPISERVER_H
#define TESSEL_REMOTE_SCPISERVER_H

#include <tessel/tesselremote_export.h>

#include <QtCore/QObject>
#include <QtNetwork/QHostAddress>

#include <memory>

class QWidget;

namespace tesselremote {

class ScpiInstrument;
class ScpiServerPrivate;

class TESSELREMOTE_EXPORT ScpiServer : public QObject
{
    Q_OBJECT

public:
    // Conventional port of raw SCPI sockets.
    static constexpr quint16 defaultPort = 5025;

    // The instrument must outlive the server, or the server stops answering when it goes.
    explicit ScpiServer(ScpiInstrument* instrument, QObject* parent = nullptr);
    ~ScpiServer() override;

    // Listens on the address (the loopback address unless the host gives another) and the port;
    // port 0 picks a free one (serverPort() tells which). False with errorString() on failure.
    bool listen(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost),
        quint16 port = defaultPort);
    void close();
    bool isListening() const;
    quint16 serverPort() const;
    QString errorString() const;

    // Clients beyond this many (16 by default, at least 1) are disconnected at once.
    void setMaxClients(int clients);
    int maxClients() const;
    int clientCount() const;

    // A line longer than this (64 KiB by default) is dropped up to its newline; the client gets
    // -363. Answers a client has not read are kept up to this many bytes (1 MiB by default):
    // beyond, the answer waits, and a message that arrives while it waits interrupts it (-410).
    void setMaxLineLength(qsizetype bytes);
    void setMaxPendingOutput(qsizetype bytes);

    // While clients' commands run, the window of the widget repaints at most once per interval:
    // the values change at once, the picture follows once a frame. Set it once the widget is in
    // its window. None by default.
    void setRepaintThrottle(QWidget* widget, int intervalMs = 16);

    // Returns the instrument to Local when the last client disconnects; on by default.
    void setLocalOnLastDisconnect(bool on);
    bool localOnLastDisconnect() const;

Q_SIGNALS:
    void clientCountChanged(int clients);

private:
    Q_DISABLE_COPY(ScpiServer)
    std::unique_ptr<ScpiServerPrivate> const d;
};

} // namespace tesselremote

#endif
