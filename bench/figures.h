// SPDX-License-Identifier: BSD-3-Clause
// The figures that the benchmark measures. Their keys name them between the processes of a run
// and in the CSV file. Every timed figure has a twin in thread CPU time (Figure index plus
// FigureCount, key with "_cpu"), which moves far less than wall time on a shared machine.
#ifndef TESSEL_BENCH_FIGURES_H
#define TESSEL_BENCH_FIGURES_H

#include <QtCore/QByteArray>

enum class Figure {
    Construct,
    Show,
    ConstructShow,
    Destroy,
    Viewport,
    Whole,
    // Interactions, each at the start, in the middle and at the end of the panel.
    ValueStart,
    ValueMiddle,
    ValueEnd,
    ClickStart,
    ClickMiddle,
    ClickEnd,
    ClickRepaintStart,
    ClickRepaintMiddle,
    ClickRepaintEnd,
    ChoiceClickStart,
    ChoiceClickMiddle,
    ChoiceClickEnd,
    TabStart,
    TabMiddle,
    TabEnd,
    TabRepaintStart,
    TabRepaintMiddle,
    TabRepaintEnd,
    TabScrollStart,
    TabScrollMiddle,
    TabScrollEnd,
    BytesPerField,
    BlocksPerField,
    PeakResident
};
constexpr int FigureCount = int(Figure::PeakResident) + 1;
// Base figures and their thread-CPU twins.
constexpr int SampleCount = 2 * FigureCount;

struct FigureInfo
{
    const char* key;
    const char* title;
    const char* unit;
    bool timed;
};

const FigureInfo& figureInfo(Figure figure);
// The key of sample slot i (a figure or its CPU twin).
QByteArray sampleKey(int slot);
// The slot with the key, or false.
bool slotFromKey(const char* key, int* slot);
// The interaction figure at position 0 (start), 1 (middle) or 2 (end).
inline Figure at(Figure startFigure, int position)
{
    return Figure(int(startFigure) + position);
}

#endif
