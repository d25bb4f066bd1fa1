// SPDX-License-Identifier: BSD-3-Clause
#include "report.h"

#include "benchway.h"
#include "heapcounter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtCore/QThread>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString Tessel = QStringLiteral("tessel");
constexpr int Column = 11;

QString rowsText(int rows)
{
    return QLocale(QLocale::English).toString(rows);
}

// Three significant digits, without exponents.
QString valueText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("-");
    const double a = std::fabs(v);
    const int decimals = a >= 100 ? 0 : a >= 10 ? 1 : a >= 1 ? 2 : a >= 0.1 ? 3 : 4;
    return QString::number(v, 'f', decimals);
}

QString ratioText(double v)
{
    return std::isnan(v) ? QStringLiteral("-") : valueText(v) + QLatin1Char('x');
}

// The one-minute load average, empty where the system does not tell.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromLatin1(file.readAll().split(' ').value(0));
}

QString cpuModel()
{
    // Files under /proc report no size, so they are read whole rather than up to their end.
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (!info.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QList<QByteArray> lines = info.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("model name"))
            return QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed());
    }
    return QString();
}

} // namespace

Report::Report(const Options& options) : m_options(options) { }

Report::~Report() = default;

bool Report::run()
{
    m_loadBefore = loadAverage();
    for (int round = 0; round < m_options.rounds; ++round) {
        for (int rows : qAsConst(m_options.rows)) {
            for (const QString& way : qAsConst(m_options.ways)) {
                if (rows <= BenchWay::maxRowsOf(way) && !runChild(round, way, rows))
                    return false;
            }
        }
    }
    m_loadAfter = loadAverage();
    return true;
}

bool Report::runChild(int round, const QString& way, int rows)
{
    QTextStream err(stderr);
    err << "tessel-bench: ";
    if (m_options.rounds > 1)
        err << "round " << round + 1 << '/' << m_options.rounds << ", ";
    err << way << ", " << rowsText(rows) << " rows ..." << Qt::flush;
    QElapsedTimer timer;
    timer.start();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!env.contains(QStringLiteral("XDG_RUNTIME_DIR"))) {
        if (!m_runtimeDir)
            m_runtimeDir = std::make_unique<QTemporaryDir>();
        if (m_runtimeDir->isValid())
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir->path());
    }
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args {QStringLiteral("--child"), way, QStringLiteral("--rows"),
        QString::number(rows), QStringLiteral("--repetitions"),
        QString::number(m_options.repetitions), QStringLiteral("--samples"),
        QString::number(m_options.samples)};
    if (!m_options.snapshotDir.isEmpty())
        args << QStringLiteral("--snapshots") << m_options.snapshotDir;
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0) {
        err << " failed\n";
        m_error = QStringLiteral("the run of %1 at %2 rows failed").arg(way, rowsText(rows));
        return false;
    }
    err << ' ' << QString::number(double(timer.elapsed()) / 1000.0, 'f', 1) << " s\n";

    Samples& samples = m_results[way][rows];
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        int slot = 0;
        if (parts.size() < 2 || !slotFromKey(parts.first().constData(), &slot))
            continue;
        for (int i = 1; i < parts.size(); ++i)
            samples[std::size_t(slot)].append(parts.at(i).toDouble());
    }
    return true;
}

double Report::median(const QString& way, int rows, Figure figure, bool cpu) const
{
    return median(way, rows, int(figure) + (cpu ? FigureCount : 0));
}

double Report::median(const QString& way, int rows, int slot) const
{
    const auto byWay = m_results.constFind(way);
    if (byWay == m_results.constEnd())
        return std::numeric_limits<double>::quiet_NaN();
    const auto byRows = byWay->constFind(rows);
    if (byRows == byWay->constEnd() || (*byRows)[std::size_t(slot)].isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    QList<double> v = (*byRows)[std::size_t(slot)];
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
}

void Report::print(QTextStream& out) const
{
    printHeader(out);
    for (int i = 0; i < FigureCount; ++i) {
        printTable(out, i);
        if (figureInfo(Figure(i)).timed)
            printTable(out, i + FigureCount);
    }
    printGoals(out);
}

void Report::printHeader(QTextStream& out) const
{
    out << "tessel-bench: one settings panel of N rows x 4 fields (label, number, choice of 4, "
           "check box), made several ways\n";
    out << "  tessel    viewport widget, root container of sections of N composite controls\n";
    out << "  widgets   QLabel, QLineEdit, QComboBox, QCheckBox per row on one widget\n";
    out << "  itemview  QTableView over QStandardItemModel, editors from a delegate\n";
    out << "  style     bare QStyle calls on one widget (lower bound); one QLineEdit on "
           "activation\n";
    out << "  forms     tessel::forms panel, each field declared with QString key and caption\n";
    out << "  formsview the same, declared from Latin-1 views with room reserved first\n";
    out << "  formsall  formsview with the rows of every chunk made while it is built\n";
    out << "Rows run down one column; the 1920 x 1080 viewport shows 45 rows. tessel and style "
           "paint a viewport-sized widget (tessel: sections of "
        << PanelLayout::SectionRows << " rows, each a nested container with a panel widget).\n";
    out << "Each way is measured up to:";
    for (const QString& way : m_options.ways)
        out << ' ' << way << ' ' << rowsText(BenchWay::maxRowsOf(way));
    out << " rows. Interactions at the start, the middle and the end of the panel.\n";
    out << "Qt " << qVersion() << ", Fusion, offscreen platform, DejaVu Sans 12 px; "
        << QThread::idealThreadCount() << " cores";
    const QString cpu = cpuModel();
    if (!cpu.isEmpty())
        out << " (" << cpu << ")";
    const int panels = m_options.rounds * m_options.repetitions;
    out << "\nEach way runs in a child process of its own, " << m_options.rounds
        << " round(s) taken in turns. Medians of " << panels << " panels; interactions " << panels
        << " x " << m_options.samples << " samples; heap counted through "
        << HeapCounter::heapSource() << ". Ratios below 1 mean that tessel is faster or smaller.\n";
    if (!m_loadBefore.isEmpty())
        out << "Load average " << m_loadBefore << " before the run, " << m_loadAfter << " after.\n";
    const QString config = QStringLiteral(TESSEL_BENCH_CONFIG);
    out << "Library built as " << (config.isEmpty() ? QStringLiteral("(no build type)") : config);
    if (config != QLatin1String("Release") && config != QLatin1String("RelWithDebInfo"))
        out << ", without full optimisation: tessel's figures here are not the library's";
    out << ".\n";
}

void Report::printTable(QTextStream& out, int slot) const
{
    const FigureInfo& info = figureInfo(Figure(slot % FigureCount));
    const QStringList& ways = m_options.ways;
    QStringList peers = ways;
    peers.removeAll(Tessel);
    const bool ratios = ways.contains(Tessel);
    bool any = false;
    for (const QString& way : ways) {
        for (int rows : qAsConst(m_options.rows))
            any = any || !std::isnan(median(way, rows, slot));
    }
    if (!any)
        return;

    out << '\n'
        << info.title << " [" << info.unit << (slot >= FigureCount ? ", thread CPU" : "") << "]\n";
    out << QStringLiteral("rows").rightJustified(9);
    for (const QString& way : ways)
        out << way.rightJustified(Column);
    if (ratios) {
        for (const QString& peer : qAsConst(peers))
            out << (QStringLiteral("t/") + peer).rightJustified(Column + 2);
    }
    out << '\n';
    for (int rows : qAsConst(m_options.rows)) {
        out << rowsText(rows).rightJustified(9);
        for (const QString& way : ways)
            out << valueText(median(way, rows, slot)).rightJustified(Column);
        if (ratios) {
            const double t = median(Tessel, rows, slot);
            for (const QString& peer : qAsConst(peers))
                out << ratioText(t / median(peer, rows, slot)).rightJustified(Column + 2);
        }
        out << '\n';
    }
    // From the smallest panel of at least 1,000 rows to the largest each way was measured at.
    out << "  growth:";
    for (const QString& way : ways) {
        int from = -1;
        int to = -1;
        for (int rows : qAsConst(m_options.rows)) {
            if (std::isnan(median(way, rows, slot)))
                continue;
            if (from < 0 || (from < 1000 && rows >= 1000))
                from = rows;
            to = rows;
        }
        if (from > 0 && to > from)
            out << ' ' << way << ' ' << ratioText(median(way, to, slot) / median(way, from, slot))
                << " (" << rowsText(from) << " to " << rowsText(to) << ')';
    }
    out << '\n';
}

void Report::printGoals(QTextStream& out) const
{
    if (!m_options.ways.contains(Tessel))
        return;
    const QString itemview = QStringLiteral("itemview");
    const QString style = QStringLiteral("style");
    struct Goal
    {
        QString what;
        QString measured;
        QString goal;
        bool met;
    };
    QList<Goal> goals;
    const auto has = [&](const QString& way, int rows) {
        return m_options.ways.contains(way) && m_options.rows.contains(rows)
            && rows <= BenchWay::maxRowsOf(way);
    };
    // The worst of the three positions, wall time.
    const auto worst = [&](const QString& way, int rows, Figure start) {
        double w = 0;
        for (int p = 0; p < 3; ++p)
            w = std::max(w, median(way, rows, at(start, p)));
        return w;
    };
    const Figure interactions[]
        = {Figure::ValueStart, Figure::ClickStart, Figure::ClickRepaintStart, Figure::TabStart,
            Figure::TabRepaintStart, Figure::TabScrollStart};
    for (int rows : {10000, 100000}) {
        if (!has(Tessel, rows))
            continue;
        const QString n = QStringLiteral(" at %1").arg(rowsText(rows));
        if (has(itemview, rows)) {
            const double sp = median(itemview, rows, Figure::ConstructShow)
                / median(Tessel, rows, Figure::ConstructShow);
            goals.append({QStringLiteral("construction + showing, faster than itemview") + n,
                ratioText(sp), QStringLiteral("at least 3x"), sp >= 3});
            const double c = worst(Tessel, rows, Figure::ClickStart)
                / worst(itemview, rows, Figure::ClickStart);
            goals.append({QStringLiteral("click to editor, tessel/itemview") + n, ratioText(c),
                QStringLiteral("at most 0.5x"), c <= 0.5});
            const double cr = worst(Tessel, rows, Figure::ClickRepaintStart)
                / worst(itemview, rows, Figure::ClickRepaintStart);
            goals.append({QStringLiteral("click + repaint, tessel/itemview") + n, ratioText(cr),
                QStringLiteral("at most 0.1x"), cr <= 0.1});
        }
        const double bytes = median(Tessel, rows, Figure::BytesPerField);
        goals.append(
            {QStringLiteral("heap per field") + n, valueText(bytes) + QStringLiteral(" bytes"),
                QStringLiteral("at most 150 bytes"), bytes <= 150});
        if (has(style, rows)) {
            const double v
                = median(Tessel, rows, Figure::Viewport) / median(style, rows, Figure::Viewport);
            goals.append({QStringLiteral("viewport paint, tessel/clipped style") + n, ratioText(v),
                QStringLiteral("at most 1.2x"), v <= 1.2});
        }
        const double ts = worst(Tessel, rows, Figure::TabScrollStart);
        goals.append({QStringLiteral("Tab + repaint + scroll, worst position") + n,
            valueText(ts) + QStringLiteral(" ms"), QStringLiteral("under 0.5 ms"), ts < 0.5});
    }
    if (has(Tessel, 1000000)) {
        for (Figure f : {Figure::Construct, Figure::Destroy}) {
            const double ms = median(Tessel, 1000000, f);
            goals.append({QString::fromLatin1(figureInfo(f).key) + QStringLiteral(" at 1,000,000"),
                valueText(ms) + QStringLiteral(" ms"), QStringLiteral("under 1000 ms"), ms < 1000});
        }
    }
    if (has(Tessel, 1000) && has(Tessel, 1000000)) {
        for (Figure start : interactions) {
            for (int p = 0; p < 3; ++p) {
                for (bool cpu : {false, true}) {
                    const Figure f = at(start, p);
                    const double g = median(Tessel, 1000000, f, cpu) / median(Tessel, 1000, f, cpu);
                    goals.append({QStringLiteral("growth of %1%2, 1,000 to 1,000,000")
                                      .arg(QString::fromLatin1(figureInfo(f).key),
                                          cpu ? QStringLiteral(" (CPU)") : QString()),
                        ratioText(g), QStringLiteral("under 1.3x"), g < 1.3});
                }
            }
        }
    }
    if (goals.isEmpty())
        return;
    out << "\nGoals\n";
    for (const Goal& g : qAsConst(goals)) {
        out << "  " << g.what.leftJustified(56) << g.measured.rightJustified(12) << "   goal "
            << g.goal.leftJustified(20) << (g.met ? "met" : "MISSED") << '\n';
    }
}

bool Report::writeCsv(const QString& path, QString* error) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        *error = file.errorString();
        return false;
    }
    QTextStream out(&file);
    out << "figure,unit,way,rows,median,samples\n";
    for (int i = 0; i < SampleCount; ++i) {
        const FigureInfo& info = figureInfo(Figure(i % FigureCount));
        for (const QString& way : qAsConst(m_options.ways)) {
            for (int rows : qAsConst(m_options.rows)) {
                const double m = median(way, rows, i);
                if (std::isnan(m))
                    continue;
                out << sampleKey(i) << ',' << info.unit << ',' << way << ',' << rows << ','
                    << QString::number(m, 'g', 6) << ','
                    << m_results.value(way).value(rows)[std::size_t(i)].size() << '\n';
            }
        }
    }
    out.flush();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
}
