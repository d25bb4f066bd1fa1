// SPDX-License-Identifier: BSD-3-Clause
// Colours and geometry of a form panel. The colours come from the palette: the input-mode
// frames, the focus mark and the headings are the palette's accent, turned to other hues for
// the modes and moved towards the text colour until they hold WCAG 2.1 contrast against their
// backgrounds (3:1 for frames and marks, 4.5:1 for text). The geometry comes from the font and
// the style's widgets.
#ifndef TESSEL_FORMS_FORMLOOK_H
#define TESSEL_FORMS_FORMLOOK_H

#include <tessel/formpanel.h>

#include <QtGui/QColor>

class QFont;
class QPalette;

namespace tesselforms {

struct Colors
{
    // Frames of input modes 0 to 3.
    QColor mode[4];
    QColor focus;
    QColor heading;
};

namespace Look {

double contrast(const QColor& a, const QColor& b);
Colors derive(const QPalette& palette);

// The row geometry for the font; widths are the least a field gets.
Metrics measure(const QFont& font);
// What a widget adds to its text's width: line edits, combo boxes, radio buttons, check boxes
// and tool buttons.
struct Chrome
{
    int edit = 10;
    int combo = 30;
    int radio = 24;
    int check = 24;
    int tool = 12;
};
Chrome chromeOf(const QFont& font);

} // namespace Look
} // namespace tesselforms

#endif
