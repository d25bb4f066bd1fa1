// SPDX-License-Identifier: BSD-3-Clause
// tessel-bench: makes the same settings panel with tessel and with the peers that a user would
// pick instead, measures them side by side in one run and prints the ratios.
#include "benchway.h"
#include "panellayout.h"
#include "report.h"
#include "runner.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QTextStream>
#include <QtGui/QFont>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Reads the command line and then works in one of two roles. Without --child the process lets
// Report run the measurements and prints the result, with a CSV file on request. With --child it
// measures a single way at a single size through Runner and writes the figures to standard output.
// The parsed settings are passed on to whichever role runs. Bad arguments end with exit code 1,
// failed runs with 2.
struct Settings
{
    Report::Options options;
    QString child;
    QString csv;
};

// Looks at the raw arguments because the kind of application object must be chosen before Qt can
// parse them. It needs --child as an argument of its own, with the way's name in the next one.
bool hasChildArgument(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--child") == 0)
            return true;
    }
    return false;
}

// Both bounds are allowed values. On failure *value stays as it was, so a caller's default is not
// overwritten by half-read input.
bool parseCount(const QString& text, int least, int most, int* value)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    // toInt also reports failure for empty text and for numbers that do not fit an int.
    if (!ok || v < least || v > most)
        return false;
    *value = v;
    return true;
}

// Returns an error message, empty when the arguments are good.
QString parse(const QStringList& arguments, Settings* settings)
{
    QCommandLineParser parser;
    QString description = QStringLiteral(
        "Measures one settings panel made several ways, side by side in one run. The ways:\n");
    // The width of -12 pads each name on the right to 12 characters, which lines up the
    // descriptions.
    for (const QString& name : BenchWay::names())
        description += QStringLiteral("  %1 %2\n").arg(name, -12).arg(BenchWay::description(name));
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    const QCommandLineOption quick(QStringLiteral("quick"),
        QStringLiteral("A reduced run of a few seconds: 100 and 1,000 rows, one round."));
    const QCommandLineOption csv(QStringLiteral("csv"),
        QStringLiteral("Writes the medians to <file> as CSV."), QStringLiteral("file"));
    const QCommandLineOption rows(QStringLiteral("rows"),
        QStringLiteral("Comma-separated panel sizes (default 1000,10000,100000,1000000)."),
        QStringLiteral("list"));
    const QCommandLineOption ways(QStringLiteral("ways"),
        QStringLiteral("Comma-separated ways (default all of them)."), QStringLiteral("list"));
    const QCommandLineOption rounds(QStringLiteral("rounds"),
        QStringLiteral("Runs of every way and size, taken in turns so that a busy moment of the "
                       "machine falls on all ways alike (default 3, quick 1)."),
        QStringLiteral("n"));
    const QCommandLineOption repetitions(QStringLiteral("repetitions"),
        QStringLiteral("Panels made per way and size in each round (default 3)."),
        QStringLiteral("n"));
    const QCommandLineOption samples(QStringLiteral("samples"),
        QStringLiteral("Interactions measured per panel (default 12, quick 4)."),
        QStringLiteral("n"));
    const QCommandLineOption snapshots(QStringLiteral("snapshots"),
        QStringLiteral("Saves the first viewport image of each way and size into <dir>."),
        QStringLiteral("dir"));
    QCommandLineOption child(QStringLiteral("child"),
        QStringLiteral("Measures one way in this process (used by the run)."),
        QStringLiteral("way"));
    child.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({quick, csv, rows, ways, rounds, repetitions, samples, snapshots, child});
    // Handles --help and unknown options itself by printing a message and ending the process, so
    // the code below sees only known options.
    parser.process(arguments);
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first());

    Report::Options& o = settings->options;
    const bool isQuick = parser.isSet(quick);
    // Defaults are set first and explicit options override them below, in whatever order they were
    // typed: --quick --rounds 5 makes five rounds with the other values of the quick run.
    o.rounds = isQuick ? 1 : 3;
    o.repetitions = 3;
    o.samples = isQuick ? 4 : 12;
    o.rows = isQuick ? QList<int> {100, 1000} : QList<int> {1000, 10000, 100000, 1000000};
    o.ways = BenchWay::names();
    o.snapshotDir = parser.value(snapshots);
    settings->csv = parser.value(csv);
    settings->child = parser.value(child);

    if (parser.isSet(rows)) {
        o.rows.clear();
        const QStringList sizes = parser.value(rows).split(QLatin1Char(','));
        for (const QString& size : sizes) {
            int n = 0;
            // Blanks around a size are ignored, but an empty entry, as in "100,,1000", is refused.
            if (!parseCount(size.trimmed(), PanelLayout::MinRows, PanelLayout::MaxRows, &n))
                return QStringLiteral("a panel size is a number of rows from %1 to %2, not \"%3\"")
                    .arg(PanelLayout::MinRows)
                    .arg(PanelLayout::MaxRows)
                    .arg(size);
            o.rows.append(n);
        }
        // std::unique removes only neighbouring duplicates, so the sizes are sorted first:
        // "1000,100,1000" becomes 100 and 1000.
        std::sort(o.rows.begin(), o.rows.end());
        o.rows.erase(std::unique(o.rows.begin(), o.rows.end()), o.rows.end());
    }
    if (parser.isSet(ways)) {
        o.ways.clear();
        QStringList names = parser.value(ways).split(QLatin1Char(','));
        for (QString& name : names)
            name = name.trimmed();
        // Walks the known names instead of the given ones, so the ways keep their usual order and
        // a name given twice is taken once.
        for (const QString& name : BenchWay::names()) {
            if (names.contains(name))
                o.ways.append(name);
        }
        // The loop above passes over names it does not know, so they are looked for here and
        // reported.
        for (const QString& name : names) {
            if (!BenchWay::names().contains(name))
                return QStringLiteral("unknown way \"%1\"").arg(name);
        }
    }
    // Checked here because runChild uses the way it creates without testing for null.
    if (!settings->child.isEmpty() && !BenchWay::names().contains(settings->child))
        return QStringLiteral("unknown way \"%1\"").arg(settings->child);
    if (parser.isSet(rounds) && !parseCount(parser.value(rounds), 1, 100, &o.rounds))
        return QStringLiteral("rounds are a number from 1 to 100");
    if (parser.isSet(repetitions)
        && !parseCount(parser.value(repetitions), 1, 1000, &o.repetitions))
        return QStringLiteral("repetitions are a number from 1 to 1000");
    if (parser.isSet(samples) && !parseCount(parser.value(samples), 1, 1000, &o.samples))
        return QStringLiteral("samples are a number from 1 to 1000");
    return QString();
}

int runChild(const Settings& settings)
{
    // Style, font and pixel size are fixed, so that the measurements do not depend on the
    // desktop's settings.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    // A blinking cursor would repaint the editors while they are measured.
    QApplication::setCursorFlashTime(0);

    QTextStream err(stderr);
    const Report::Options& o = settings.options;
    // The default is a list of several sizes, so a child has to be started with --rows and one
    // number.
    if (o.rows.size() != 1) {
        err << "tessel-bench: --child measures one panel size\n";
        return 1;
    }
    // Declared before the runner that is given a reference to it, so the way is destroyed after
    // the runner.
    std::unique_ptr<BenchWay> way = BenchWay::create(settings.child);
    Runner runner(*way, o.rows.first(), o.repetitions, o.samples, o.snapshotDir);
    if (!runner.run()) {
        // Messages go to standard error, which leaves standard output to the figures from
        // runner.write.
        err << "tessel-bench: " << settings.child << " at " << o.rows.first()
            << " rows: " << runner.error() << '\n';
        return 2;
    }
    QTextStream out(stdout);
    runner.write(out);
    return 0;
}

int runAll(const Settings& settings)
{
    QTextStream err(stderr);
    Report report(settings.options);
    if (!report.run()) {
        err << "tessel-bench: " << report.error() << '\n';
        return 2;
    }
    QTextStream out(stdout);
    report.print(out);
    // Flushed before the CSV file is tried, so the printed report is out even when writing the
    // file fails.
    out.flush();
    QString error;
    // Without --csv the file name is empty and writeCsv is not called.
    if (!settings.csv.isEmpty() && !report.writeCsv(settings.csv, &error)) {
        err << "tessel-bench: cannot write " << settings.csv << ": " << error << '\n';
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the application object is made, since QApplication loads its platform
    // plugin on construction. A platform chosen by the user is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the measuring children need the widgets; the run itself only starts them.
    std::unique_ptr<QCoreApplication> app;
    if (hasChildArgument(argc, argv))
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);

    Settings settings;
    // QCoreApplication::arguments() needs the application object, which is why parsing waits until
    // here.
    const QString error = parse(QCoreApplication::arguments(), &settings);
    if (!error.isEmpty()) {
        QTextStream(stderr) << "tessel-bench: " << error << '\n';
        return 1;
    }
    return settings.child.isEmpty() ? runAll(settings) : runChild(settings);
}
