// SPDX-License-Identifier: BSD-3-Clause
// The raw-socket server with real QTcpSocket clients on the loopback interface.
#include <tessel/scpiinstrument.h>
#include <tessel/scpiserver.h>

#include <QtNetwork/QTcpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>
#include <vector>

using namespace tesselremote;

namespace {

// The instrument is declared before the server that holds a pointer to it, so it is destroyed
// after the server. Both callbacks of the parameter capture this, so a fixture has to stay where
// it was constructed.
struct Fixture
{
    ScpiInstrument instrument;
    ScpiServer server {&instrument};
    QString name;

    // The capitals in the header mark its SCPI short form, which is why the tests can write
    // SYST:NAME.
    Fixture()
    {
        ScpiParameter p;
        p.header = QStringLiteral("SYSTem:NAME");
        p.kind = ScpiKind::Text;
        p.get = [this] { return name; };
        p.set = [this](const QVariant& v, QString&) {
            name = v.toString();
            return true;
        };
        instrument.addParameter(p);
        // Port 0 lets the system pick a free port, which connect() reads back. The call stands
        // outside Q_ASSERT because a release build drops the macro's argument.
        const bool listening = server.listen(QHostAddress::LocalHost, 0);
        Q_ASSERT(listening);
    }

    // Null after five seconds without a connection. A returned socket only means that the TCP
    // handshake is done; the server may not have counted the client yet, so tests wait on
    // clientCount() where the number matters.
    std::unique_ptr<QTcpSocket> connect()
    {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, server.serverPort());
        if (!s->waitForConnected(5000))
            return nullptr;
        return s;
    }
};

// Sends a line and waits for its answer; empty after five seconds without one.
QByteArray query(QTcpSocket& s, const QByteArray& line)
{
    // The first line available is taken as the answer, so nothing from an earlier command may
    // still be unread on this socket.
    s.write(line + '\n');
    QDeadlineTimer deadline(5000);
    // qWait runs the event loop, so the other sockets of the test keep moving while this one
    // waits.
    while (!s.canReadLine() && !deadline.hasExpired())
        QTest::qWait(1);
    return s.readLine().trimmed();
}

} // namespace

class tst_ScpiServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listensOnLoopbackByDefault();
    void eightClientsEachAnsweredOnItsOwnSocket();
    void crlfAndPipelinedLines();
    void overlongLineDoesNotStallOthers();
    void clientThatNeverReadsDoesNotStallOthers();
    void lastDisconnectReturnsToLocal();
    void clientsBeyondTheLimitAreRefused();
    void unterminatedQueryAtDisconnect();
    void linesSentBeforeClosingAllRun();
};

void tst_ScpiServer::listensOnLoopbackByDefault()
{
    ScpiInstrument instrument;
    ScpiServer server(&instrument);

    QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));

    QVERIFY(server.isListening());
    QVERIFY(server.serverPort() != 0);
}

void tst_ScpiServer::eightClientsEachAnsweredOnItsOwnSocket()
{
    Fixture f;
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < 8; ++i) {
        clients.push_back(f.connect());
        QVERIFY(clients.back());
    }
    QTRY_COMPARE(f.server.clientCount(), 8);

    // Each sets the name and reads it back in one message: lines run whole, one at a time
    for (int round = 0; round < 20; ++round) {
        // All clients write before the first answer is read, so eight messages are pending
        // together on one shared name. Client 3 sends SYST:NAME "c3";NAME? and must read "c3";
        // another number would mean that a message ran between its set and its query.
        for (size_t i = 0; i < clients.size(); ++i)
            clients[i]->write(
                QByteArray("SYST:NAME \"c") + QByteArray::number(qulonglong(i)) + "\";NAME?\n");
        for (size_t i = 0; i < clients.size(); ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(clients[i]->canReadLine(), 5000);
            QCOMPARE(clients[i]->readLine().trimmed(),
                QByteArray("\"c") + QByteArray::number(qulonglong(i)) + '"');
        }
    }
}

void tst_ScpiServer::crlfAndPipelinedLines()
{
    Fixture f;
    auto c = f.connect();
    QVERIFY(c);

    // Four lines give three answers, since setting the name returns nothing. The error query comes
    // last to show that the carriage returns raised no error.
    c->write("SYST:NAME \"a\"\r\nSYST:NAME?\r\n*OPC?\nSYST:ERR?\r\n");

    for (const QByteArray& expected :
        {QByteArray("\"a\""), QByteArray("1"), QByteArray("0,\"No error\"")}) {
        QTRY_VERIFY(c->canReadLine());
        QCOMPARE(c->readLine().trimmed(), expected);
    }
}

void tst_ScpiServer::overlongLineDoesNotStallOthers()
{
    Fixture f;
    f.server.setMaxLineLength(1024 * 1024);
    auto flood = f.connect();
    auto other = f.connect();
    QVERIFY(flood && other);

    // 100 MB without a newline, sent while the other client keeps asking
    const QByteArray chunk(1024 * 1024, 'A');
    for (int i = 0; i < 100; ++i) {
        flood->write(chunk);
        if (i % 10 == 0)
            QCOMPARE(query(*other, "*OPC?"), QByteArray("1"));
        // Holds at most 4 MiB unsent in the client before the next chunk.
        while (flood->bytesToWrite() > 4 * chunk.size())
            QTest::qWait(1);
    }
    // The newline ends the overlong line. The next answer must belong to *OPC?, so reading has to
    // resume exactly behind that newline.
    flood->write("\n*OPC?\n");

    QTRY_VERIFY_WITH_TIMEOUT(flood->canReadLine(), 20000);
    QCOMPARE(flood->readLine().trimmed(), QByteArray("1"));
    // The error queue belongs to the instrument, so the other client can read what the flood
    // caused. The empty queue afterwards shows one entry for the whole line.
    QCOMPARE(query(*other, "SYST:ERR?"), QByteArray("-363,\"Input buffer overrun;line too long\""));
    QCOMPARE(query(*other, "SYST:ERR?"), QByteArray("0,\"No error\""));
}

void tst_ScpiServer::clientThatNeverReadsDoesNotStallOthers()
{
    Fixture f;
    f.server.setMaxPendingOutput(4096);
    auto deaf = f.connect();
    auto other = f.connect();
    QVERIFY(deaf && other);
    // Reads nothing beyond a kilobyte, like a client that never reads.
    deaf->setReadBufferSize(1024);
    QByteArray line;
    // With the final one, 4001 queries in 24,006 bytes per line.
    for (int i = 0; i < 4000; ++i)
        line += "*IDN?;";
    line += "*IDN?\n";

    // Far more answers than the socket buffers hold
    for (int i = 0; i < 400; ++i) {
        deaf->write(line);
        while (deaf->bytesToWrite() > 1024 * 1024)
            QTest::qWait(1);
        if (i % 50 == 0)
            QCOMPARE(query(*other, "*OPC?"), QByteArray("1"));
    }

    // Then the deaf client's unread answers were interrupted, and the others were answered
    QTRY_VERIFY_WITH_TIMEOUT(query(*other, "SYST:ERR?").startsWith("-410,"), 20000);
}

void tst_ScpiServer::lastDisconnectReturnsToLocal()
{
    Fixture f;
    auto a = f.connect();
    auto b = f.connect();
    QVERIFY(a && b);
    QTRY_COMPARE(f.server.clientCount(), 2);

    a->write("SYST:RWL\n");
    QTRY_COMPARE(f.instrument.remoteState(), RemoteState::RemoteWithLockout);
    a->disconnectFromHost();
    QTRY_COMPARE(f.server.clientCount(), 1);
    // One client is still connected, so the lockout must survive the first disconnect.
    QCOMPARE(f.instrument.remoteState(), RemoteState::RemoteWithLockout);
    b->disconnectFromHost();

    QTRY_COMPARE(f.server.clientCount(), 0);
    // Compared without retry: the state must already be Local once the count is seen as 0.
    QCOMPARE(f.instrument.remoteState(), RemoteState::Local);

    // Unless the host keeps the state
    f.server.setLocalOnLastDisconnect(false);
    auto c = f.connect();
    QVERIFY(c);
    c->write("SYST:REM\n");
    QTRY_COMPARE(f.instrument.remoteState(), RemoteState::Remote);
    c->disconnectFromHost();
    QTRY_COMPARE(f.server.clientCount(), 0);
    QCOMPARE(f.instrument.remoteState(), RemoteState::Remote);
}

void tst_ScpiServer::clientsBeyondTheLimitAreRefused()
{
    Fixture f;
    f.server.setMaxClients(2);
    auto a = f.connect();
    auto b = f.connect();
    QVERIFY(a && b);
    // Both places must be taken before the third client arrives, or it would not exceed the limit.
    QTRY_COMPARE(f.server.clientCount(), 2);

    // The handshake still succeeds; the refusal shows afterwards, when the server closes the
    // socket.
    auto c = f.connect();
    QVERIFY(c);

    QTRY_COMPARE(c->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(f.server.clientCount(), 2);
    QCOMPARE(query(*a, "*OPC?"), QByteArray("1"));
}

void tst_ScpiServer::unterminatedQueryAtDisconnect()
{
    Fixture f;
    auto a = f.connect();
    QVERIFY(a);

    a->write("SYST:NAME?");
    // Gives the unfinished line time to arrive before the connection closes.
    QTest::qWait(50);
    a->disconnectFromHost();
    QTRY_COMPARE(f.server.clientCount(), 0);

    // No client is left to ask, so the instrument is queried directly.
    QCOMPARE(f.instrument.execute("SYST:ERR?"), QByteArray("-420,\"Query UNTERMINATED\""));
}

void tst_ScpiServer::linesSentBeforeClosingAllRun()
{
    Fixture f;
    auto a = f.connect();
    QVERIFY(a);
    QTRY_COMPARE(f.server.clientCount(), 1);

    // More lines than one turn runs, then the client goes at once
    QByteArray lines;
    for (int i = 0; i < 500; ++i)
        lines += "SYST:NAME \"n" + QByteArray::number(i) + "\"\n";
    a->write(lines);
    // disconnectFromHost() sends the buffered lines before it closes the socket.
    a->disconnectFromHost();
    QTRY_COMPARE(f.server.clientCount(), 0);

    // The last of the 500 values is n499, so the count may only reach 0 after the final line has
    // run.
    QCOMPARE(f.name, QStringLiteral("n499"));
}

QTEST_GUILESS_MAIN(tst_ScpiServer)
#include "tst_scpiserver.moc"
