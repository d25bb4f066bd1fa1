// SPDX-License-Identifier: BSD-3-Clause
#include <tessel/scpiinstrument.h>
#include <tessel/scpiserver.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QWidget>

#include <list>

namespace tesselremote {

namespace {

// Lines a client may have executed before the other clients get their turn.
constexpr int linesPerTurn = 64;
// What is read from a socket at once; the socket keeps no more than this either, so that a
// client that sends faster than its lines run is held back by TCP, not by memory.
constexpr qint64 readChunk = 64 * 1024;

// The state of one connection. It is erased in drop(), so code that may have let an event loop run
// must look it up again by its socket before using it.
struct Client
{
    QPointer<QTcpSocket> socket;
    // Input not yet run: the start of a line, or whole lines left over when a turn ended.
    QByteArray partial;
    // An answer that did not fit the pending output.
    QByteArray held;
    // Set while the rest of an overlong line is being thrown away, until its newline arrives.
    bool discarding = false;
    bool scheduled = false;
};

// Paces the repaints of a window while clients' lines run: a window that painted less than an
// interval ago paints again at the interval's end, with everything that changed meanwhile.
// Repaints that come with no remote line nearby are not held.
class RepaintPacer : public QObject
{
public:
    RepaintPacer(QWidget* widget, int interval) : m_widget(widget), m_interval(interval)
    {
        // The timer posts the repaint that eventFilter swallowed. By then the interval since the
        // last paint is over, so the filter lets it through.
        m_release.setSingleShot(true);
        m_release.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_release, &QTimer::timeout, this, [this] {
            if (QWidget* w = window())
                QCoreApplication::postEvent(w, new QEvent(QEvent::UpdateRequest));
        });
        if (QWidget* w = window())
            w->installEventFilter(this);
    }
    ~RepaintPacer() override
    {
        // A repaint still held back is posted now; otherwise the window would keep showing old
        // content until something else updated it.
        if (m_release.isActive()) {
            if (QWidget* w = window())
                QCoreApplication::postEvent(w, new QEvent(QEvent::UpdateRequest));
        }
    }

    // A client's line is about to run.
    void remoteLine() { m_remote.start(); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest || watched != window())
            return false;
        const bool remote = m_remote.isValid() && m_remote.elapsed() < m_interval;
        if (remote && m_painted.isValid() && m_painted.elapsed() < m_interval) {
            // A running timer is not restarted, so a steady stream of lines cannot push the
            // repaint back. The minimum of 1 covers the interval running out between the two
            // readings of the clock.
            if (!m_release.isActive())
                m_release.start(int(qMax<qint64>(1, m_interval - m_painted.elapsed())));
            return true;
        }
        m_painted.start();
        return false;
    }

private:
    QWidget* window() const { return m_widget ? m_widget->window() : nullptr; }

    QPointer<QWidget> m_widget;
    const int m_interval;
    QElapsedTimer m_painted;
    QElapsedTimer m_remote;
    QTimer m_release;
};

} // namespace

// Each connection gets a Client in accept(). Incoming data leads to serve(), which cuts it into
// lines, executes them and passes the results to answer(); an answer that has to wait goes out in
// flush() as the socket drains. drop() ends the connection.
class ScpiServerPrivate
{
public:
    ScpiServerPrivate(ScpiServer* q, ScpiInstrument* instrument) : q(q), instrument(instrument) { }

    void accept();
    // The client of a socket; null once it has gone.
    Client* find(const QTcpSocket* socket);
    void serve(Client* client);
    void answer(Client* client, const QByteArray& text);
    void flush(Client* client);
    void drop(Client* client);

    ScpiServer* const q;
    QPointer<ScpiInstrument> instrument;
    QTcpServer server;
    // A list, so that a Client keeps its address while others come and go; serve() holds such a
    // pointer while the instrument runs a line.
    std::list<Client> clients;
    int maxClients = 16;
    qsizetype maxLine = 64 * 1024;
    qsizetype maxPending = 1024 * 1024;
    bool localOnLastDisconnect = true;
    std::unique_ptr<RepaintPacer> pacer;
};

void ScpiServerPrivate::accept()
{
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        if (int(clients.size()) >= maxClients) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(readChunk);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        clients.push_back(Client());
        clients.back().socket = socket;
        // The slots capture the socket, not the Client, and look the Client up on each signal; a
        // signal arriving after the Client was erased then does nothing.
        const auto with = [this, socket](void (ScpiServerPrivate::*step)(Client*)) {
            return [this, socket, step] {
                if (Client* c = find(socket))
                    (this->*step)(c);
            };
        };
        QObject::connect(socket, &QTcpSocket::readyRead, q, with(&ScpiServerPrivate::serve));
        QObject::connect(socket, &QTcpSocket::bytesWritten, q, with(&ScpiServerPrivate::flush));
        // Queued, because a disconnect can be noticed in the middle of a read or write in serve(),
        // and drop() would erase the Client that is still in use there.
        QObject::connect(socket, &QTcpSocket::disconnected, q, with(&ScpiServerPrivate::drop),
            Qt::QueuedConnection);
        Q_EMIT q->clientCountChanged(int(clients.size()));
    }
}

Client* ScpiServerPrivate::find(const QTcpSocket* socket)
{
    for (Client& c : clients) {
        if (c.socket == socket)
            return &c;
    }
    return nullptr;
}

void ScpiServerPrivate::serve(Client* client)
{
    client->scheduled = false;
    const QPointer<ScpiServer> alive(q);
    // Kept as a key for find(), since client itself may dangle once execute() returns. It is
    // compared, not dereferenced.
    const QTcpSocket* const socket = client->socket;
    int lines = 0;
    while (client->socket && lines < linesPerTurn) {
        // Lines already buffered are used up before more is read, so partial grows just when it
        // has no complete line. After a read, the search starts at the new bytes, as the older
        // ones hold no newline.
        qsizetype newline = client->partial.indexOf('\n');
        if (newline < 0) {
            const QByteArray more = client->socket->read(readChunk);
            if (more.isEmpty())
                break;
            const qsizetype old = client->partial.size();
            client->partial.append(more);
            newline = client->partial.indexOf('\n', old);
        }
        if (newline < 0) {
            // The buffer is emptied while discarding is set, so an endless line takes no more
            // memory than the limit plus one read.
            if (client->partial.size() > maxLine) {
                // Too long: dropped up to its newline, reported once.
                if (!client->discarding && instrument)
                    instrument->pushError(-363, QStringLiteral("line too long"));
                client->discarding = true;
                client->partial.clear();
            }
            continue;
        }
        QByteArray line = client->partial.left(newline);
        client->partial.remove(0, newline + 1);
        if (client->discarding) {
            client->discarding = false;
            continue;
        }
        // Catches an overlong line whose newline came with the same read: with a limit of 100, a
        // line of 150 bytes arriving at once does not pass through the check above.
        if (line.size() > maxLine) {
            if (instrument)
                instrument->pushError(-363, QStringLiteral("line too long"));
            continue;
        }
        if (line.endsWith('\r'))
            line.chop(1);
        ++lines;
        if (!client->held.isEmpty()) {
            // The client sent a new message before reading the last answer.
            client->held.clear();
            if (instrument)
                instrument->pushError(-410, QString());
        }
        if (!instrument)
            continue;
        if (pacer)
            pacer->remoteLine();
        // alive must be tested before find(), which would otherwise walk the list of a server that
        // is already destroyed.
        const QByteArray answers = instrument->execute(line);
        // The host may have run an event loop in which the client went.
        if (!alive || !(client = find(socket)))
            return;
        if (!answers.isEmpty())
            answer(client, answers);
    }
    // Lines left after a full turn, or bytes still in the socket, have to be asked for here,
    // because readyRead reports newly arrived data. The zero timer lets the event loop serve other
    // clients first.
    if (client->socket && !client->scheduled
        && (client->partial.contains('\n') || client->socket->bytesAvailable() > 0)) {
        client->scheduled = true;
        // With q as context the call is dropped if the server goes. The null test on next matters
        // too: find() with null would match a client whose socket is gone.
        QTimer::singleShot(0, q, [this, next = QPointer<QTcpSocket>(client->socket)] {
            if (Client* c = next ? find(next) : nullptr)
                serve(c);
        });
    }
}

void ScpiServerPrivate::answer(Client* client, const QByteArray& text)
{
    if (!client->socket)
        return;
    // An answer is held when it would overrun the limit, counting its newline: with the default of
    // 1048576, 1048000 bytes pending and 600 more make 1048601. With nothing pending it is written
    // whatever its size, or one larger than the limit could not be sent at all.
    if (client->socket->bytesToWrite() + text.size() + 1 > maxPending
        && client->socket->bytesToWrite() > 0) {
        client->held = text + '\n';
        return;
    }
    client->socket->write(text + '\n');
}

void ScpiServerPrivate::flush(Client* client)
{
    if (client->held.isEmpty() || !client->socket)
        return;
    // The reverse of the test in answer(); held already includes its newline, so nothing is added
    // for it.
    if (client->socket->bytesToWrite() + client->held.size() <= maxPending
        || client->socket->bytesToWrite() == 0) {
        client->socket->write(client->held);
        client->held.clear();
    }
}

void ScpiServerPrivate::drop(Client* client)
{
    // What the client sent before it went still runs, in full.
    const QPointer<ScpiServer> alive(q);
    const QTcpSocket* const socket = client->socket;
    // One call of serve() stops after linesPerTurn lines, so it is repeated until no whole line
    // and no unread byte is left.
    while (socket && client->socket
        && (client->partial.contains('\n') || client->socket->bytesAvailable() > 0)) {
        serve(client);
        if (!alive || !(client = find(socket)))
            return;
    }
    // What remains has no newline and is not executed; a '?' in it means a query was cut off.
    if (client->socket && client->partial.contains('?') && instrument)
        instrument->pushError(-420, QString());
    if (client->socket)
        client->socket->deleteLater();
    for (auto it = clients.begin(); it != clients.end(); ++it) {
        if (&*it == client) {
            clients.erase(it);
            break;
        }
    }
    if (clients.empty() && localOnLastDisconnect && instrument)
        instrument->setRemoteState(RemoteState::Local);
    // Asked again in case the change of remote state led to the deletion of the server.
    if (alive)
        Q_EMIT q->clientCountChanged(int(clients.size()));
}

ScpiServer::ScpiServer(ScpiInstrument* instrument, QObject* parent)
    : QObject(parent), d(std::make_unique<ScpiServerPrivate>(this, instrument))
{
    connect(&d->server, &QTcpServer::newConnection, this, [this] { d->accept(); });
}

ScpiServer::~ScpiServer()
{
    // The sockets are children of the listening server, which goes with d.
    for (Client& c : d->clients) {
        // A socket destroyed while connected can still emit signals, and the connected slots would
        // then reach into d while it is being torn down.
        if (c.socket)
            c.socket->disconnect(this);
    }
}

bool ScpiServer::listen(const QHostAddress& address, quint16 port)
{
    // Closing first allows a second call to move to another address or port, as QTcpServer does
    // not listen anew while it is listening. Clients already connected are kept.
    d->server.close();
    return d->server.listen(address, port);
}

void ScpiServer::close()
{
    d->server.close();
}

bool ScpiServer::isListening() const
{
    return d->server.isListening();
}

quint16 ScpiServer::serverPort() const
{
    return d->server.serverPort();
}

QString ScpiServer::errorString() const
{
    return d->server.errorString();
}

void ScpiServer::setMaxClients(int clients)
{
    // Lowering the limit disconnects nobody; it is compared when a new connection arrives.
    d->maxClients = qMax(1, clients);
}

int ScpiServer::maxClients() const
{
    return d->maxClients;
}

int ScpiServer::clientCount() const
{
    return int(d->clients.size());
}

void ScpiServer::setMaxLineLength(qsizetype bytes)
{
    d->maxLine = qMax<qsizetype>(64, bytes);
}

void ScpiServer::setMaxPendingOutput(qsizetype bytes)
{
    d->maxPending = qMax<qsizetype>(1024, bytes);
}

void ScpiServer::setRepaintThrottle(QWidget* widget, int intervalMs)
{
    // The old pacer goes before the new one is made, so a repaint it held is posted and two
    // filters do not work on the window at once. A null widget just turns pacing off.
    d->pacer.reset();
    if (widget)
        d->pacer = std::make_unique<RepaintPacer>(widget, qMax(1, intervalMs));
}

void ScpiServer::setLocalOnLastDisconnect(bool on)
{
    d->localOnLastDisconnect = on;
}

bool ScpiServer::localOnLastDisconnect() const
{
    return d->localOnLastDisconnect;
}

} // namespace tesselremote
