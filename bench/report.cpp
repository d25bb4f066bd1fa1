#include "report.h"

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
                if (!runChild(round, way, rows))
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
        Figure figure;
        if (parts.size() < 2 || !figureFromKey(parts.first().constData(), &figure))
            continue;
        for (int i = 1; i < parts.size(); ++i)
            samples[std::size_t(figure)].append(parts.at(i).toDouble());
    }
    return true;
}

double Report::median(const QString& way, int rows, Figure figure) const
{
    const auto byWay = m_results.constFind(way);
    if (byWay == m_results.constEnd())
        return std::numeric_limits<double>::quiet_NaN();
    const auto byRows = byWay->constFind(rows);
    if (byRows == byWay->constEnd() || (*byRows)[std::size_t(figure)].isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    QList<double> v = (*byRows)[std::size_t(figure)];
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
}

void Report::print(QTextStream& out) const
{
    printHeader(out);
    for (int i = 0; i < FigureCount; ++i)
        printTable(out, Figure(i));
    printGoals(out);
}

void Report::printHeader(QTextStream& out) const
{
    out << "tessel-bench: one settings panel of N rows x 4 fields (label, number, choice of 4, "
           "check box), made four ways\n";
    out << "  tessel    one panel widget, root container of N composite controls\n";
    out << "  widgets   QLabel, QLineEdit, QComboBox, QCheckBox per row on one widget\n";
    out << "  itemview  QTableView over QStandardItemModel, editors from a delegate\n";
    out << "  style     bare QStyle calls on one widget (lower bound); one QLineEdit on "
           "activation\n";
    out << "Rows run down 8 columns one viewport apart; the 1920 x 1080 viewport shows 45 rows.\n";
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

void Report::printTable(QTextStream& out, Figure figure) const
{
    const FigureInfo& info = figureInfo(figure);
    const QStringList& ways = m_options.ways;
    QStringList peers = ways;
    peers.removeAll(Tessel);
    const bool ratios = ways.contains(Tessel);

    out << '\n' << info.title << " [" << info.unit << "]\n";
    out << QStringLiteral("rows").rightJustified(8);
    for (const QString& way : ways)
        out << way.rightJustified(Column);
    if (ratios) {
        for (const QString& peer : qAsConst(peers))
            out << (QStringLiteral("t/") + peer).rightJustified(Column + 2);
    }
    out << '\n';
    for (int rows : qAsConst(m_options.rows)) {
        out << rowsText(rows).rightJustified(8);
        for (const QString& way : ways)
            out << valueText(median(way, rows, figure)).rightJustified(Column);
        if (ratios) {
            const double t = median(Tessel, rows, figure);
            for (const QString& peer : qAsConst(peers))
                out << ratioText(t / median(peer, rows, figure)).rightJustified(Column + 2);
        }
        out << '\n';
    }
    const qsizetype n = m_options.rows.size();
    if (n >= 2) {
        const int from = m_options.rows.at(n - 2);
        const int to = m_options.rows.at(n - 1);
        out << "  growth from " << rowsText(from) << " to " << rowsText(to) << " rows:";
        for (const QString& way : ways) {
            out << ' ' << way << ' '
                << ratioText(median(way, to, figure) / median(way, from, figure));
        }
        out << '\n';
    }
}

void Report::printGoals(QTextStream& out) const
{
    const qsizetype n = m_options.rows.size();
    if (n == 0 || !m_options.ways.contains(Tessel))
        return;
    const int at = m_options.rows.at(n - 1);
    const QString widgets = QStringLiteral("widgets");
    const QString itemview = QStringLiteral("itemview");
    const QString style = QStringLiteral("style");
    out << "\nGoals at " << rowsText(at) << " rows\n";

    struct Goal
    {
        QString what;
        QString measured;
        QString goal;
        bool met;
    };
    QList<Goal> goals;
    auto speedup = [&](const QString& peer, double least) {
        const double s
            = median(peer, at, Figure::ConstructShow) / median(Tessel, at, Figure::ConstructShow);
        goals.append({QStringLiteral("construction + showing, faster than ") + peer, ratioText(s),
            QStringLiteral("at least %1x").arg(least), s >= least});
    };
    auto ratio = [&](Figure figure, const QString& peer, double most, const QString& what) {
        const double r = median(Tessel, at, figure) / median(peer, at, figure);
        goals.append({what + QStringLiteral(", tessel/") + peer, ratioText(r),
            QStringLiteral("at most %1x").arg(most), r <= most});
    };
    if (m_options.ways.contains(widgets))
        speedup(widgets, 50);
    if (m_options.ways.contains(itemview))
        speedup(itemview, 2);
    const double bytes = median(Tessel, at, Figure::BytesPerField);
    goals.append({QStringLiteral("heap per field"), valueText(bytes) + QStringLiteral(" bytes"),
        QStringLiteral("at most 200 bytes"), bytes <= 200});
    if (m_options.ways.contains(style))
        ratio(Figure::Viewport, style, 1.5, QStringLiteral("viewport paint"));
    if (m_options.ways.contains(itemview)) {
        ratio(Figure::Click, itemview, 1, QStringLiteral("click to focused editor"));
        ratio(Figure::ClickRepaint, itemview, 0.2, QStringLiteral("click plus repaint"));
    }
    const double tab = median(Tessel, at, Figure::Tab);
    goals.append({QStringLiteral("Tab step"), valueText(tab) + QStringLiteral(" ms"),
        QStringLiteral("under 1 ms"), tab < 1});
    if (n >= 2) {
        const int from = m_options.rows.at(n - 2);
        const Figure grown[] = {Figure::BytesPerField, Figure::Viewport, Figure::Click,
            Figure::ClickRepaint, Figure::Tab};
        for (Figure figure : grown) {
            const double g = median(Tessel, at, figure) / median(Tessel, from, figure);
            goals.append({QStringLiteral("growth of %1 from %2 rows")
                              .arg(QString::fromLatin1(figureInfo(figure).key), rowsText(from)),
                ratioText(g), QStringLiteral("under 1.5x"), g < 1.5});
        }
    }
    for (const Goal& g : qAsConst(goals)) {
        out << "  " << g.what.leftJustified(48) << g.measured.rightJustified(12) << "   goal "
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
    for (int i = 0; i < FigureCount; ++i) {
        const FigureInfo& info = figureInfo(Figure(i));
        for (const QString& way : qAsConst(m_options.ways)) {
            for (int rows : qAsConst(m_options.rows)) {
                const double m = median(way, rows, Figure(i));
                if (std::isnan(m))
                    continue;
                out << info.key << ',' << info.unit << ',' << way << ',' << rows << ','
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
