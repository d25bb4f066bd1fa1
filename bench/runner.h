// SPDX-License-Identifier: BSD-3-Clause
// Measures one way of making the panel at one panel size, in this process: every figure over
// the repetitions, each repetition on a new panel.
#ifndef TESSEL_BENCH_RUNNER_H
#define TESSEL_BENCH_RUNNER_H

#include "figures.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>

class BenchWay;
class PaintProbe;
class QTextStream;

class Runner
{
public:
    // samples: interactions measured on each panel. snapshotDir, when not empty, receives the
    // first viewport image of the run.
    Runner(BenchWay& way, int rows, int repetitions, int samples, const QString& snapshotDir);

    // False, with error() set, when a figure could not be measured.
    bool run();
    QString error() const { return m_error; }
    // One line per measured figure: its key, then its samples.
    void write(QTextStream& out) const;

private:
    bool fail(const QString& message);
    bool measureMemory();
    bool measureRepetition(bool first);
    bool showWindow(double* ms);
    bool measureValueChanges(PaintProbe& probe, int position);
    bool measureClicks(PaintProbe& probe, int position);
    bool measureTabs(PaintProbe& probe, int position);
    bool measureTabScrolls(PaintProbe& probe, int position);
    // Scrolls to the start, the middle or the end of the panel.
    bool scrollToPosition(int position);
    // ms and repaintMs receive the wall and the thread CPU time.
    bool click(PaintProbe& probe, int row, int field, double ms[2], double repaintMs[2]);
    // The row of sample k among the rows that the viewport shows, other than avoid.
    int sampleRow(int k, int salt, int avoid) const;
    QPoint toWindow(const QPoint& panelPoint) const;
    bool hasEditorAt(const QPoint& windowPoint) const;
    void add(Figure figure, double value) { m_samples[int(figure)].append(value); }
    void add(Figure figure, double wallMs, double cpuMs)
    {
        add(figure, wallMs);
        m_samples[int(figure) + FigureCount].append(cpuMs);
    }

    Q_DISABLE_COPY(Runner)

    BenchWay& m_way;
    const int m_rows;
    const int m_repetitions;
    const int m_sampleCount;
    const QString m_snapshotDir;
    QString m_error;
    // The row whose number field has the editor, -1 for none: a click there would change nothing.
    int m_activeNumber = -1;
    QList<double> m_samples[SampleCount];
    int m_scrollLine = 0;
};

#endif
