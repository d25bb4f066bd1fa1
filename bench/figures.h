// The figures that the benchmark measures. Their keys name them between the processes of a run
// and in the CSV file.
#ifndef TESSEL_BENCH_FIGURES_H
#define TESSEL_BENCH_FIGURES_H

enum class Figure {
    Construct,
    Show,
    ConstructShow,
    Viewport,
    Whole,
    ValueRepaint,
    Click,
    ClickRepaint,
    Tab,
    TabRepaint,
    BytesPerField,
    BlocksPerField,
    PeakResident
};
constexpr int FigureCount = int(Figure::PeakResident) + 1;

struct FigureInfo
{
    const char* key;
    const char* title;
    const char* unit;
};

const FigureInfo& figureInfo(Figure figure);
// The figure with the key, or false.
bool figureFromKey(const char* key, Figure* figure);

#endif
