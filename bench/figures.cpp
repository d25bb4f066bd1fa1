// SPDX-License-Identifier: BSD-3-Clause
#include "figures.h"

#include <cstring>

namespace {

// Describes the benchmark's figures in one table and converts between sample slots and their text
// keys. A slot below FigureCount is a figure itself; the same index plus FigureCount is its CPU
// twin, which has no entry of its own and borrows the figure's key. sampleKey() makes the key for
// a slot and slotFromKey() finds the slot again by comparing with those same keys, so the two stay
// in agreement when the table changes.
const FigureInfo infos[FigureCount] = {
    {"construct", "Construction", "ms", true},
    {"show", "Showing and first exposure", "ms", true},
    {"construct_show", "Construction plus showing and first exposure", "ms", true},
    {"destroy", "Destruction of the shown panel", "ms", true},
    {"viewport", "First paint of the 1920 x 1080 viewport into a QImage", "ms", true},
    {"whole", "Paint of the whole panel into a QImage, tile by tile (up to 10,000 rows)", "ms",
        true},
    {"value_start", "Value change of a number field until it is repainted, start", "ms", true},
    {"value_middle", "Value change of a number field until it is repainted, middle", "ms", true},
    {"value_end", "Value change of a number field until it is repainted, end", "ms", true},
    {"click_start", "Click on a number field until its editor has the focus, start", "ms", true},
    {"click_middle", "Click on a number field until its editor has the focus, middle", "ms", true},
    {"click_end", "Click on a number field until its editor has the focus, end", "ms", true},
    {"click_repaint_start", "Click on a number field plus the repaint it causes, start", "ms",
        true},
    {"click_repaint_middle", "Click on a number field plus the repaint it causes, middle", "ms",
        true},
    {"click_repaint_end", "Click on a number field plus the repaint it causes, end", "ms", true},
    {"choice_click_start", "Click on a choice field until its editor has the focus, start", "ms",
        true},
    {"choice_click_middle", "Click on a choice field until its editor has the focus, middle", "ms",
        true},
    {"choice_click_end", "Click on a choice field until its editor has the focus, end", "ms", true},
    {"tab_start", "Tab from a number field until the choice field's editor has the focus, start",
        "ms", true},
    {"tab_middle", "Tab from a number field until the choice field's editor has the focus, middle",
        "ms", true},
    {"tab_end", "Tab from a number field until the choice field's editor has the focus, end", "ms",
        true},
    {"tab_repaint_start", "Tab from a number field plus the repaint it causes, start", "ms", true},
    {"tab_repaint_middle", "Tab from a number field plus the repaint it causes, middle", "ms",
        true},
    {"tab_repaint_end", "Tab from a number field plus the repaint it causes, end", "ms", true},
    {"tab_scroll_start",
        "Tab from the last shown row's check box to the next row, plus repaint and scroll, start",
        "ms", true},
    {"tab_scroll_middle",
        "Tab from the last shown row's check box to the next row, plus repaint and scroll, middle",
        "ms", true},
    {"tab_scroll_end",
        "Tab from the last shown row's check box to the next row, plus repaint and scroll, end",
        "ms", true},
    {"bytes_per_field", "Heap per field", "bytes", false},
    {"blocks_per_field", "Live operator-new blocks per field", "blocks", false},
    {"peak_resident", "Peak resident size of the run (VmHWM)", "MiB", false},
};

} // namespace

// Takes base figures, 0 to 29, without a range check; for a CPU twin the caller has to subtract
// FigureCount first. The reference stays valid for the whole run of the program.
const FigureInfo& figureInfo(Figure figure)
{
    return infos[int(figure)];
}

// Slot 1 gives "show", and slot 31 gives 31 % 30 = 1 and so "show_cpu". Slots run from 0 to
// SampleCount - 1; a larger one would repeat the key of a twin. Figures that are not timed get a
// twin key as well, such as "bytes_per_field_cpu" for slot 57.
QByteArray sampleKey(int slot)
{
    QByteArray key(infos[slot % FigureCount].key);
    if (slot >= FigureCount)
        key += "_cpu";
    return key;
}

// The match is exact and case-sensitive: "tab_start" gives 18 and "tab_start_cpu" gives 48.
// Without a match *slot keeps its old value, so callers must check the result before using it.
bool slotFromKey(const char* key, int* slot)
{
    for (int i = 0; i < SampleCount; ++i) {
        // Builds a key for each slot tried, up to 60 per call, which suits reading results rather
        // than timed code.
        if (sampleKey(i) == key) {
            *slot = i;
            return true;
        }
    }
    return false;
}
