// SPDX-License-Identifier: BSD-3-Clause
// Runs every way at every panel size, each in a child process of its own, and reports the
// medians side by side with the ratios of tessel to its peers.
#ifndef TESSEL_BENCH_REPORT_H
#define TESSEL_BENCH_REPORT_H

#include "figures.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <memory>

class QTemporaryDir;

class QTextStream;

class Report
{
public:
    struct Options
    {
        QList<int> rows;
        QStringList ways;
        int rounds = 1;
        int repetitions = 0;
        int samples = 0;
        QString snapshotDir;
    };

    explicit Report(const Options& options);
    ~Report();

    // False, with error() set, when a child failed.
    bool run();
    QString error() const { return m_error; }
    void print(QTextStream& out) const;
    bool writeCsv(const QString& path, QString* error) const;

private:
    Q_DISABLE_COPY(Report)
    using Samples = std::array<QList<double>, SampleCount>;

    bool runChild(int round, const QString& way, int rows);
    // NaN when the figure was not measured.
    double median(const QString& way, int rows, Figure figure, bool cpu = false) const;
    double median(const QString& way, int rows, int slot) const;
    void printHeader(QTextStream& out) const;
    void printTable(QTextStream& out, int slot) const;
    void printGoals(QTextStream& out) const;

    Options m_options;
    // Where the children keep their runtime files when the environment names no place.
    std::unique_ptr<QTemporaryDir> m_runtimeDir;
    QString m_error;
    QString m_loadBefore;
    QString m_loadAfter;
    QHash<QString, QMap<int, Samples>> m_results;
};

#endif
