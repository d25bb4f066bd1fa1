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

// Runs the benchmark as a series of child processes of this same program and turns their standard
// output into tables, goals and a CSV file. The run loop starts a child for each round, panel size
// and way, and the numbers it prints are appended to one shared store keyed by way, then rows,
// then slot. The printing and the CSV code read that store through a median that gives NaN for
// what was not measured, and NaN passes through the ratios to end as a dash or a missed goal. So
// the run has to come before the printing.
const QString Tessel = QStringLiteral("tessel");
constexpr int Column = 13;

// Groups thousands by the English rules whatever the user's locale, so 10000 reads 10,000 in each
// report.
QString rowsText(int rows)
{
    return QLocale(QLocale::English).toString(rows);
}

// Three significant digits, without exponents.
QString valueText(double v)
{
    // NaN stands for a figure that was not measured, and the tables show it as a dash.
    if (std::isnan(v))
        return QStringLiteral("-");
    const double a = std::fabs(v);
    // The count of decimals follows from the size before rounding: 12.34 gets one decimal and
    // reads 12.3, while 9.996 gets two and reads 10.00. From 1,000 up all whole digits stay, and
    // below 0.1 the text stops at four decimals.
    const int decimals = a >= 100 ? 0 : a >= 10 ? 1 : a >= 1 ? 2 : a >= 0.1 ? 3 : 4;
    return QString::number(v, 'f', decimals);
}

// As valueText, with as many more decimals as it takes for the text to stand on the same side
// of the bound as the value: 1.2965 against 1.3 is 1.297, never 1.30.
QString preciseText(double v, double bound)
{
    // Starts from the short text and lengthens it only while it misleads: 0.99996 against 1 goes
    // from 1.000 through 1.0000 to 0.99996.
    QString text = valueText(v);
    if (std::isnan(v))
        return text;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // The first count of decimals is read off the text itself, 0 when it has no point. The search
    // ends at nine decimals, even if a value that close to the bound still reads as the bound.
    for (int decimals = point < 0 ? 0 : int(text.size() - point - 1); decimals < 9;) {
        const double shown = text.toDouble();
        // Both comparisons are needed to tell below, equal and above apart. 500.2 against 500
        // first reads 500, which passes the test for less but fails the one for less or equal, so
        // it becomes 500.2.
        if ((shown < bound) == (v < bound) && (shown <= bound) == (v <= bound))
            break;
        text = QString::number(v, 'f', ++decimals);
    }
    return text;
}

QString ratioText(double v)
{
    // A ratio is NaN as soon as either of its figures is, so one missing measurement is enough for
    // a dash.
    return std::isnan(v) ? QStringLiteral("-") : valueText(v) + QLatin1Char('x');
}

// One line of the goal list: a measured value, the limit it is held to and the texts that go with
// it. The goals are built from brace lists in the order of these fields, so a reordering has to be
// made there as well.
struct Goal
{
    // AtMost and AtLeast are met by a value equal to the limit, Under is not.
    enum Kind { AtMost, AtLeast, Under };
    // Names the figure and the way it is measured against.
    QString what;
    int rows;
    // NaN when the run did not measure one of its figures.
    double value;
    // The number that decides the goal; bound is the same limit as text and is only printed.
    double limit;
    Kind kind;
    QString bound;
    // After the value: "x", " ms", " bytes".
    QString unit;
};

// "<what> at <rows> <measured> goal <bound> met|MISSED"; a goal not measured is missed.
QString goalLine(const Goal& g)
{
    // Kept apart from met because a missing value also needs its own text in place of a number.
    const bool measured = !std::isnan(g.value);
    const bool met = measured
        && (g.kind == Goal::AtMost        ? g.value <= g.limit
                : g.kind == Goal::AtLeast ? g.value >= g.limit
                                          : g.value < g.limit);
    // The limit goes in as the bound, so the printed number cannot seem to contradict the verdict
    // through rounding to three digits.
    const QString value
        = measured ? preciseText(g.value, g.limit) + g.unit : QStringLiteral("not measured");
    // The padding lines up the columns but does not cut: a name longer than 76 characters pushes
    // the rest of its line to the right.
    return (g.what + QStringLiteral(" at ") + rowsText(g.rows)).leftJustified(76)
        + value.rightJustified(14) + QStringLiteral("   goal ") + g.bound.leftJustified(20)
        + (met ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

// The one-minute load average, empty where the system does not tell.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // The file is one line of fields parted by spaces, and the first is the one-minute average.
    return QString::fromLatin1(file.readAll().split(' ').value(0));
}

// Takes the first line that starts with "model name", as the file repeats it for each processor.
// The result is empty where the file cannot be opened or has no such line, and the header then
// leaves the model out.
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

// Defined here because the header only declares QTemporaryDir, and the unique_ptr needs the
// complete type to delete it. The directory is removed with the report, after the children that
// used it have ended.
Report::~Report() = default;

// Stops at the first child that fails; the samples gathered until then stay in the store, but the
// load after the run is not taken.
bool Report::run()
{
    m_loadBefore = loadAverage();
    // The rounds are the outer loop, so the samples of one way are spread over the whole run and a
    // slow spell of the machine does not fall on a single way.
    for (int round = 0; round < m_options.rounds; ++round) {
        for (int rows : qAsConst(m_options.rows)) {
            for (const QString& way : qAsConst(m_options.ways)) {
                // A size beyond what the way supports is skipped without an error. It leaves no
                // samples, so its cells show a dash.
                if (rows <= BenchWay::maxRowsOf(way) && !runChild(round, way, rows))
                    return false;
            }
        }
    }
    m_loadAfter = loadAverage();
    return true;
}

// Runs one way at one size in a fresh process, waits for it to end and appends the numbers it
// printed to the samples of earlier rounds. Progress goes to standard error, which leaves standard
// output to the report.
bool Report::runChild(int round, const QString& way, int rows)
{
    QTextStream err(stderr);
    err << "tessel-bench: ";
    if (m_options.rounds > 1)
        err << "round " << round + 1 << '/' << m_options.rounds << ", ";
    // The line is left open for the time taken or the word failed, and has to be flushed to be
    // seen while the child runs.
    err << way << ", " << rowsText(rows) << " rows ..." << Qt::flush;
    QElapsedTimer timer;
    timer.start();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Replaces a platform set by the user, so the children open no windows and need no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!env.contains(QStringLiteral("XDG_RUNTIME_DIR"))) {
        // Made when first needed and then shared by the later children.
        if (!m_runtimeDir)
            m_runtimeDir = std::make_unique<QTemporaryDir>();
        // If the directory could not be made, the child is started without the variable rather
        // than with a bad path.
        if (m_runtimeDir->isValid())
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir->path());
    }
    child.setProcessEnvironment(env);
    // Only standard error is passed through to the terminal; standard output is kept, as it
    // carries the results.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args {QStringLiteral("--child"), way, QStringLiteral("--rows"),
        QString::number(rows), QStringLiteral("--repetitions"),
        QString::number(m_options.repetitions), QStringLiteral("--samples"),
        QString::number(m_options.samples)};
    if (!m_options.snapshotDir.isEmpty())
        args << QStringLiteral("--snapshots") << m_options.snapshotDir;
    // Starts this same executable again, with --child as its first argument.
    child.start(QCoreApplication::applicationFilePath(), args);
    // Waits without a time limit, as a large panel may take long. The three tests cover a child
    // that did not start, one that crashed and one that ended with an error code; in each case its
    // output is dropped.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0) {
        err << " failed\n";
        m_error = QStringLiteral("the run of %1 at %2 rows failed").arg(way, rowsText(rows));
        return false;
    }
    err << ' ' << QString::number(double(timer.elapsed()) / 1000.0, 'f', 1) << " s\n";

    // The first round creates the entry and later rounds find it again, so the rounds add up in
    // the same lists.
    Samples& samples = m_results[way][rows];
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        // A result line is a key followed by its numbers, parted by spaces. Lines with fewer than
        // two parts or an unknown key are passed over, so other output of the child does no harm
        // to the samples.
        const QList<QByteArray> parts = line.simplified().split(' ');
        int slot = 0;
        if (parts.size() < 2 || !slotFromKey(parts.first().constData(), &slot))
            continue;
        for (int i = 1; i < parts.size(); ++i)
            samples[std::size_t(slot)].append(parts.at(i).toDouble());
    }
    return true;
}

// The slots hold the wall times first and the thread CPU times FigureCount places later, in the
// same order, so figure 3 has its CPU time in slot 3 + FigureCount.
double Report::median(const QString& way, int rows, Figure figure, bool cpu) const
{
    return median(way, rows, int(figure) + (cpu ? FigureCount : 0));
}

double Report::median(const QString& way, int rows, int slot) const
{
    // Looks up without inserting. An entry can exist and still have an empty slot, when the child
    // printed no line for that figure, so the list is tested too.
    const auto byWay = m_results.constFind(way);
    if (byWay == m_results.constEnd())
        return std::numeric_limits<double>::quiet_NaN();
    const auto byRows = byWay->constFind(rows);
    if (byRows == byWay->constEnd() || (*byRows)[std::size_t(slot)].isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    // Sorts a copy; the stored samples keep the order in which they came.
    QList<double> v = (*byRows)[std::size_t(slot)];
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    // An even count has no middle value and takes the mean of the two around it: 1, 2, 3, 4 gives
    // 2.5, while 1, 2, 9 gives 2.
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
}

void Report::print(QTextStream& out) const
{
    printHeader(out);
    // Walks the wall time slots; a timed figure is followed at once by its CPU table, so the two
    // can be compared.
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
    for (const QString& way : m_options.ways)
        out << "  " << way.leftJustified(12) << BenchWay::description(way) << '\n';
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
    // Each child makes as many panels as there are repetitions, and each round starts it anew: 5
    // rounds of 3 repetitions make 15 panels.
    const int panels = m_options.rounds * m_options.repetitions;
    out << "\nEach way runs in a child process of its own, " << m_options.rounds
        << " round(s) taken in turns. Medians of " << panels << " panels; interactions " << panels
        << " x " << m_options.samples << " samples; heap counted through "
        << HeapCounter::heapSource() << ". Ratios below 1 mean that tessel is faster or smaller.\n";
    // An empty text means that the system gave no load average, and the line is left out.
    if (!m_loadBefore.isEmpty())
        out << "Load average " << m_loadBefore << " before the run, " << m_loadAfter << " after.\n";
    const QString config = QStringLiteral(TESSEL_BENCH_CONFIG);
    out << "Library built as " << (config.isEmpty() ? QStringLiteral("(no build type)") : config);
    // Any other build type, an empty one included, gets a warning beside the figures.
    if (config != QLatin1String("Release") && config != QLatin1String("RelWithDebInfo"))
        out << ", without full optimisation: tessel's figures here are not the library's";
    out << ".\n";
}

// Prints one slot: a row for each panel size, a column for each way, then the ratios of tessel to
// the others. A slot from FigureCount up is the CPU time of the figure at the remainder, which
// supplies the title and the unit.
void Report::printTable(QTextStream& out, int slot) const
{
    const FigureInfo& info = figureInfo(Figure(slot % FigureCount));
    const QStringList& ways = m_options.ways;
    QStringList peers = ways;
    peers.removeAll(Tessel);
    // Without tessel among the ways there is nothing to divide, and the ratio columns are left out
    // of both the heading and the rows.
    const bool ratios = ways.contains(Tessel);
    bool any = false;
    for (const QString& way : ways) {
        for (int rows : qAsConst(m_options.rows))
            any = any || !std::isnan(median(way, rows, slot));
    }
    // A figure that no way measured at any size gets no table, not even a heading.
    if (!any)
        return;

    out << '\n'
        << info.title << " [" << info.unit << (slot >= FigureCount ? ", thread CPU" : "") << "]\n";
    out << QStringLiteral("rows").rightJustified(9);
    for (const QString& way : ways)
        out << way.rightJustified(Column);
    if (ratios) {
        // Two characters wider than the other columns, for the "t/" before the name.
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
            // The first measured size is taken for a start and gives way once, to the first of at
            // least 1,000. Sizes 100, 1,000 and 10,000 give 1,000 to 10,000; 100 and 500 give 100
            // to 500. The sizes are taken in the order of the options, so this counts on them
            // ascending.
            if (from < 0 || (from < 1000 && rows >= 1000))
                from = rows;
            to = rows;
        }
        // A way measured at a single size has no growth to show.
        if (from > 0 && to > from)
            out << ' ' << way << ' '
                << preciseText(median(way, to, slot) / median(way, from, slot), 1.3) << 'x' << " ("
                << rowsText(from) << " to " << rowsText(to) << ')';
    }
    out << '\n';
}

// Gathers the goals in one list and prints them after that. The goals name fixed sizes and ways,
// whatever the options asked for, so a run that leaves some of them out reports those goals as not
// measured.
void Report::printGoals(QTextStream& out) const
{
    const QString itemview = QStringLiteral("itemview");
    const QString virtualview = QStringLiteral("virtualview");
    const QString style = QStringLiteral("style");
    const QString forms[] = {QStringLiteral("forms"), QStringLiteral("formsview")};
    const QString formsAll = QStringLiteral("formsall");
    const QString formsWays[] = {forms[0], forms[1], formsAll};

    QList<Goal> goals;
    // A ratio of two figures against a bound: at most (or, with atLeast, at least) bound.
    const auto ratioGoal
        = [&](const QString& what, int rows, double v, double bound, bool atLeast) {
              // The printed bound comes from the number that is compared, so the two cannot drift
              // apart: 0.5 reads "at most 0.5x".
              const QString b = QString::number(bound) + QLatin1Char('x');
              goals.append({what, rows, v, bound, atLeast ? Goal::AtLeast : Goal::AtMost,
                  (atLeast ? QStringLiteral("at least ") : QStringLiteral("at most ")) + b,
                  QStringLiteral("x")});
          };
    const auto limitGoal = [&](const QString& what, int rows, double v, double bound,
                               Goal::Kind kind, const QString& unit) {
        // Only Under and AtMost have a wording here; any other kind would be printed as "at most".
        const QString b = QString::number(bound) + QLatin1Char(' ') + unit;
        goals.append({what, rows, v, bound, kind,
            (kind == Goal::Under ? QStringLiteral("under ") : QStringLiteral("at most ")) + b,
            QLatin1Char(' ') + unit});
    };
    // Growth from a smaller panel to 1,000,000 rows, which must stay under 1.3x.
    const auto growthGoal = [&](const QString& what, double g) {
        // The size is fixed at 1,000,000 rows, so the growth passed in has to be measured up to
        // that size.
        goals.append({what, 1000000, g, 1.3, Goal::Under, QStringLiteral("under 1.3x"),
            QStringLiteral("x")});
    };
    // The worst of the three positions, wall time; NaN when one of them is missing.
    const auto worst = [&](const QString& way, int rows, Figure start) {
        double w = 0;
        for (int p = 0; p < 3; ++p) {
            const double v = median(way, rows, at(start, p));
            // Returned at once, because std::max(w, NaN) gives w and would hide the missing
            // position.
            if (std::isnan(v))
                return v;
            w = std::max(w, v);
        }
        return w;
    };
    // Each entry is the first of three positions, reached with at(start, 0) to at(start, 2).
    const Figure interactions[] = {Figure::ValueStart, Figure::ClickStart,
        Figure::ClickRepaintStart, Figure::ChoiceClickStart, Figure::TabStart,
        Figure::TabRepaintStart, Figure::TabScrollStart};

    for (int rows : {10000, 100000}) {
        // Here the peer is divided by tessel, so a larger ratio is better and the goal is a lower
        // bound: 90 ms against 20 ms gives 4.5x, which meets 3x. The ratios below are the other
        // way round.
        ratioGoal(QStringLiteral("construction + showing, itemview/tessel"), rows,
            median(itemview, rows, Figure::ConstructShow)
                / median(Tessel, rows, Figure::ConstructShow),
            3, true);
        limitGoal(QStringLiteral("heap per field, tessel"), rows,
            median(Tessel, rows, Figure::BytesPerField), 150, Goal::AtMost,
            QStringLiteral("bytes"));
        ratioGoal(QStringLiteral("viewport paint, tessel/clipped style"), rows,
            median(Tessel, rows, Figure::Viewport) / median(style, rows, Figure::Viewport), 1.2,
            false);
        // The two worst cases are taken separately, so they may come from different positions.
        ratioGoal(QStringLiteral("click to editor (worst position), tessel/itemview"), rows,
            worst(Tessel, rows, Figure::ClickStart) / worst(itemview, rows, Figure::ClickStart),
            0.5, false);
        ratioGoal(QStringLiteral("click to a choice field's editor (worst position), "
                                 "tessel/itemview"),
            rows,
            worst(Tessel, rows, Figure::ChoiceClickStart)
                / worst(itemview, rows, Figure::ChoiceClickStart),
            0.5, false);
        ratioGoal(QStringLiteral("click + repaint (worst position), tessel/itemview"), rows,
            worst(Tessel, rows, Figure::ClickRepaintStart)
                / worst(itemview, rows, Figure::ClickRepaintStart),
            0.1, false);
        ratioGoal(QStringLiteral("click + repaint (worst position), tessel/clipped style"), rows,
            worst(Tessel, rows, Figure::ClickRepaintStart)
                / worst(style, rows, Figure::ClickRepaintStart),
            1.5, false);
    }
    // An absolute limit in milliseconds, which needs no peer to have run.
    for (int rows : {10000, 1000000})
        limitGoal(QStringLiteral("Tab + repaint + scroll (worst position), tessel"), rows,
            worst(Tessel, rows, Figure::TabScrollStart), 0.5, Goal::Under, QStringLiteral("ms"));
    limitGoal(QStringLiteral("construction, tessel"), 1000000,
        median(Tessel, 1000000, Figure::Construct), 1000, Goal::Under, QStringLiteral("ms"));
    limitGoal(QStringLiteral("destruction, tessel"), 1000000,
        median(Tessel, 1000000, Figure::Destroy), 1000, Goal::Under, QStringLiteral("ms"));
    // Seven interactions at three positions by two clocks make 42 goals, so growth at one position
    // cannot hide behind another.
    for (Figure start : interactions) {
        for (int p = 0; p < 3; ++p) {
            for (bool cpu : {false, true}) {
                const Figure f = at(start, p);
                growthGoal(QStringLiteral("growth of %1%2 from 1,000 rows, tessel against itself")
                               .arg(QString::fromLatin1(figureInfo(f).key),
                                   cpu ? QStringLiteral(" (CPU)") : QString()),
                    median(Tessel, 1000000, f, cpu) / median(Tessel, 1000, f, cpu));
            }
        }
    }

    // Without nesting and without an index, the costs must still follow what is in view.
    const QString flat = QStringLiteral("tesselflat");
    for (Figure start : {Figure::Viewport, Figure::ClickStart, Figure::ClickRepaintStart,
             Figure::TabStart, Figure::TabScrollStart}) {
        // The viewport paint is a single figure without positions, so it is taken once.
        for (int p = 0; p < (start == Figure::Viewport ? 1 : 3); ++p) {
            const Figure f = at(start, p);
            growthGoal(QStringLiteral("growth of %1 from 1,000 rows, %2 against itself")
                           .arg(QString::fromLatin1(figureInfo(f).key), flat),
                median(flat, 1000000, f) / median(flat, 1000, f));
        }
    }

    for (const QString& way : forms)
        limitGoal(QStringLiteral("construction, %1").arg(way), 1000000,
            median(way, 1000000, Figure::Construct), 500, Goal::Under, QStringLiteral("ms"));
    for (int rows : {100000, 1000000})
        limitGoal(QStringLiteral("heap per field, formsall (scrolled end to end)"), rows,
            median(formsAll, rows, Figure::BytesPerField), 100, Goal::AtMost,
            QStringLiteral("bytes"));
    // Linear: the cost per row at 1,000,000 rows against that at 10,000.
    growthGoal(QStringLiteral("construction per row from 10,000 rows, formsall against itself"),
        median(formsAll, 1000000, Figure::Construct) / median(formsAll, 10000, Figure::Construct)
            / 100);
    // Wall time only, unlike the growth goals of tessel above.
    for (const QString& way : formsWays) {
        for (Figure start : interactions) {
            for (int p = 0; p < 3; ++p) {
                const Figure f = at(start, p);
                growthGoal(QStringLiteral("growth of %1 from 1,000 rows, %2 against itself")
                               .arg(QString::fromLatin1(figureInfo(f).key), way),
                    median(way, 1000000, f) / median(way, 1000, f));
            }
        }
    }

    out << "\nGoals (a goal whose figures this run did not measure is MISSED)\n";
    for (const Goal& g : qAsConst(goals))
        out << "  " << goalLine(g) << '\n';

    // No goal: how far tessel is from what a Qt developer would write for a huge table.
    out << "\nAgainst the virtual view (no goal), tessel/virtualview\n";
    for (int rows : qAsConst(m_options.rows)) {
        // The construction time tells whether the virtual view ran at this size. If only tessel is
        // missing, the line is printed with dashes.
        if (std::isnan(median(virtualview, rows, Figure::Construct)))
            continue;
        out << "  at " << rowsText(rows).leftJustified(10) << "construction + showing "
            << ratioText(median(Tessel, rows, Figure::ConstructShow)
                   / median(virtualview, rows, Figure::ConstructShow))
            << ", heap per field "
            << ratioText(median(Tessel, rows, Figure::BytesPerField)
                   / median(virtualview, rows, Figure::BytesPerField))
            << ", click "
            << ratioText(worst(Tessel, rows, Figure::ClickStart)
                   / worst(virtualview, rows, Figure::ClickStart))
            << ", click + repaint "
            << ratioText(worst(Tessel, rows, Figure::ClickRepaintStart)
                   / worst(virtualview, rows, Figure::ClickRepaintStart))
            << '\n';
    }
}

// Writes one line for each measured slot, way and size, replacing a file already there. On failure
// it returns false and stores the reason through error, which must therefore not be null.
bool Report::writeCsv(const QString& path, QString* error) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        *error = file.errorString();
        return false;
    }
    QTextStream out(&file);
    out << "figure,unit,way,rows,median,samples\n";
    // Runs over the wall and the CPU slots alike; the remainder below finds the figure that both
    // share, and the key tells them apart.
    for (int i = 0; i < SampleCount; ++i) {
        const FigureInfo& info = figureInfo(Figure(i % FigureCount));
        for (const QString& way : qAsConst(m_options.ways)) {
            for (int rows : qAsConst(m_options.rows)) {
                const double m = median(way, rows, i);
                // What was not measured gets no line, so a reader of the file meets no NaN.
                if (std::isnan(m))
                    continue;
                out << sampleKey(i) << ',' << info.unit << ',' << way << ',' << rows << ','
                    << QString::number(m, 'g', 6) << ','
                    << m_results.value(way).value(rows)[std::size_t(i)].size() << '\n';
            }
        }
    }
    // The stream holds text back, so without the flush a failed write, as on a full disk, could
    // come after the check and go unreported.
    out.flush();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
}
