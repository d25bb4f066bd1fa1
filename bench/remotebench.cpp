// SPDX-License-Identifier: BSD-3-Clause
// tessel-bench-remote: the SCPI server's speed over loopback, and what a stream of remote sets
// costs the panel. Query round trips a second for one client and for eight at once, each the
// median of several rounds, with the ratio of the two; then the panel's frame times (the gaps
// between the ticks of a 16 ms timer, and the time of each paint) while one client sets 10,000
// values a second, beside the same measured with no client. Pin it to idle cores:
//   taskset -c 11-14 build/bench/tessel-bench-remote
#include <tessel/formpanel.h>
#include <tessel/formsbinding.h>
#include <tessel/scpiinstrument.h>
#include <tessel/scpiserver.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace tesselremote;

namespace {

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Keeps the GUI thread's event loop turning until done is set.
void serveUntil(const std::atomic<bool>& done)
{
    while (!done.load())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Round trips a second of clients that each ask FREQ? and wait for the answer, for seconds.
double roundTrips(ScpiServer& server, int clients, double seconds)
{
    std::atomic<long> trips {0};
    std::atomic<int> finished {0};
    std::atomic<bool> done {false};
    std::vector<std::thread> threads;
    const quint16 port = server.serverPort();
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&, port] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            if (socket.waitForConnected(5000)) {
                QElapsedTimer clock;
                clock.start();
                while (clock.elapsed() < seconds * 1000) {
                    socket.write("FREQ?\n");
                    socket.waitForBytesWritten(1000);
                    while (!socket.canReadLine() && socket.waitForReadyRead(1000)) { }
                    if (!socket.canReadLine())
                        break;
                    socket.readLine();
                    ++trips;
                }
            }
            if (++finished == clients)
                done = true;
        });
    }
    QElapsedTimer clock;
    clock.start();
    serveUntil(done);
    const double elapsed = clock.elapsed() / 1000.0;
    for (std::thread& t : threads)
        t.join();
    QCoreApplication::processEvents();
    return trips / elapsed;
}

struct Frames
{
    std::vector<double> gaps; // ms between timer ticks
    std::vector<double> paints; // ms per paint of the panel
    long sets = 0;
};

// Times every paint of the panel and of the widgets in it: an application-wide filter, as the
// live field's widget comes and goes.
class PaintTimer : public QObject
{
public:
    PaintTimer(Frames& frames, QWidget& panel) : m_frames(frames), m_panel(panel) { }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_inside || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != &m_panel && !m_panel.isAncestorOf(widget))
            return false;
        QElapsedTimer clock;
        clock.start();
        m_inside = true;
        QCoreApplication::sendEvent(watched, event);
        m_inside = false;
        m_frames.paints.push_back(clock.nsecsElapsed() / 1e6);
        return true;
    }

private:
    Frames& m_frames;
    QWidget& m_panel;
    bool m_inside = false;
};

// Frame times of the panel for seconds, while a client sets rate values a second (0: none).
Frames frames(ScpiServer& server, QWidget& panel, int rate, double seconds)
{
    Frames out;
    PaintTimer painter(out, panel);
    qApp->installEventFilter(&painter);
    std::atomic<bool> done {false};
    std::atomic<long> sets {0};
    std::thread client;
    if (rate > 0) {
        client = std::thread([&, port = server.serverPort()] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            if (!socket.waitForConnected(5000))
                return;
            QElapsedTimer clock;
            clock.start();
            long sent = 0;
            // Batches every millisecond, as many as the rate asks for by now.
            while (!done.load()) {
                const long due = long(clock.nsecsElapsed() / 1e9 * rate);
                QByteArray lines;
                for (; sent < due; ++sent)
                    lines += "FREQ " + QByteArray::number(100 + sent % 5000) + " KHZ\n";
                if (!lines.isEmpty()) {
                    socket.write(lines);
                    socket.waitForBytesWritten(100);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            sets = sent;
            socket.disconnectFromHost();
        });
    }
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(16);
    QElapsedTimer since;
    since.start();
    QObject::connect(&tick, &QTimer::timeout, [&] {
        out.gaps.push_back(since.nsecsElapsed() / 1e6);
        since.restart();
    });
    tick.start();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    done = true;
    if (client.joinable())
        client.join();
    tick.stop();
    qApp->removeEventFilter(&painter);
    out.sets = sets;
    if (!out.gaps.empty())
        out.gaps.erase(out.gaps.begin()); // the first tick measures the start
    return out;
}

void printFrames(const char* name, const Frames& f)
{
    const double gapMax = f.gaps.empty() ? 0 : *std::max_element(f.gaps.begin(), f.gaps.end());
    const double paintMax
        = f.paints.empty() ? 0 : *std::max_element(f.paints.begin(), f.paints.end());
    std::printf("%-22s frame gap median %6.2f ms, max %6.2f ms; paints %5zu, median %6.3f ms, "
                "max %6.3f ms; sets %ld\n",
        name, median(f.gaps), gapMax, f.paints.size(), median(f.paints), paintMax, f.sets);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const int rounds = quick ? 1 : 5;
    const double seconds = quick ? 0.2 : 1.0;

    tesselforms::FormPanel panel;
    QFile description(QStringLiteral(TESSEL_BENCH_FORM_DESCRIPTION));
    if (!description.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tessel-bench-remote: no %s\n", TESSEL_BENCH_FORM_DESCRIPTION);
        return 1;
    }
    const QByteArray json = description.readAll();
    ScpiInstrument instrument;
    FormsBinding binding(&panel, &instrument);
    if (!binding.addDescription(json)) {
        std::fprintf(stderr, "tessel-bench-remote: the description does not bind\n");
        return 1;
    }
    panel.resize(1000, 700);
    panel.show();
    // The field being set is live, as when the operator watches it.
    panel.activate(QStringLiteral("frequency"));
    ScpiServer server(&instrument);
    server.setRepaintThrottle(&panel);
    if (!server.listen(QHostAddress(QHostAddress::LocalHost), 0)) {
        std::fprintf(stderr, "tessel-bench-remote: %s\n", qPrintable(server.errorString()));
        return 1;
    }

    std::vector<double> one, eight;
    for (int r = 0; r < rounds; ++r) {
        one.push_back(roundTrips(server, 1, seconds));
        eight.push_back(roundTrips(server, 8, seconds));
    }
    std::printf(
        "query round trips over loopback, median of %d rounds of %.1f s:\n", rounds, seconds);
    std::printf("  1 client   %9.0f a second\n", median(one));
    std::printf("  8 clients  %9.0f a second (%.2fx one client)\n", median(eight),
        median(eight) / median(one));

    const double frameSeconds = quick ? 0.5 : 3.0;
    const Frames idle = frames(server, panel, 0, frameSeconds);
    const Frames loaded = frames(server, panel, 10000, frameSeconds);
    std::printf("panel frames over %.1f s (16 ms timer):\n", frameSeconds);
    printFrames("  no client", idle);
    printFrames("  10,000 sets a second", loaded);
    if (!idle.paints.empty() && !loaded.paints.empty())
        std::printf(
            "  median paint under load: %.2fx idle\n", median(loaded.paints) / median(idle.paints));
    return 0;
}
