#include "figures.h"

#include <cstring>

namespace {

const FigureInfo infos[FigureCount] = {
    {"construct", "Construction", "ms"},
    {"show", "Showing and first exposure", "ms"},
    {"construct_show", "Construction plus showing and first exposure", "ms"},
    {"viewport", "First paint of the 1920 x 1080 viewport into a QImage", "ms"},
    {"whole", "Paint of the whole panel into a QImage, tile by tile", "ms"},
    {"value_repaint", "Value change of a number field until it is repainted", "ms"},
    {"click", "Click on a number field until its editor has the focus", "ms"},
    {"click_repaint", "Click on a number field plus the repaint it causes", "ms"},
    {"tab", "Tab from a number field until the choice field's editor has the focus", "ms"},
    {"tab_repaint", "Tab from a number field plus the repaint it causes", "ms"},
    {"bytes_per_field", "Heap per field", "bytes"},
    {"blocks_per_field", "Live operator-new blocks per field", "blocks"},
    {"peak_resident", "Peak resident size of the run (VmHWM)", "MiB"},
};

} // namespace

const FigureInfo& figureInfo(Figure figure)
{
    return infos[int(figure)];
}

bool figureFromKey(const char* key, Figure* figure)
{
    for (int i = 0; i < FigureCount; ++i) {
        if (std::strcmp(infos[i].key, key) == 0) {
            *figure = Figure(i);
            return true;
        }
    }
    return false;
}
