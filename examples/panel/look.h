// SPDX-License-Identifier: BSD-3-Clause
// The demo's colours, all derived from the palette, so that they hold in light and dark themes:
// the input-mode colours of the activation frames, the focus decoration and the section
// headings. Each is the palette's accent (Highlight, turned to another hue for modes 2 and 3)
// moved towards the text colour until it stands out from its backgrounds by the contrast that
// WCAG 2.1 asks for: 3:1 for frames and focus marks, 4.5:1 for text.
#ifndef TESSEL_DEMO_LOOK_H
#define TESSEL_DEMO_LOOK_H

#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtGui/QPalette>

class QApplication;
class QString;

namespace Look {

constexpr double FrameContrast = 3.0;
constexpr double TextContrast = 4.5;

struct Colors
{
    // Frames of input modes 0 to 3: idle, editing, whole text selected, digit editing.
    QColor mode[4];
    // The focus decoration of a selected group and of the panel holding the focus.
    QColor focus;
    QColor heading;
};

// WCAG 2.1 relative luminance and contrast ratio (1 to 21).
double luminance(const QColor& c);
double contrast(const QColor& a, const QColor& b);

// The colour moved towards ink, in steps, until it has the contrast against every background;
// ink itself when no step gets there.
QColor legible(
    const QColor& colour, const QColor& ink, const QList<QColor>& backgrounds, double ratio);

Colors derive(const QPalette& palette);
// The colours the rows paint with; derived from the application's palette until use() is called.
const Colors& colors();
void use(const QPalette& palette);

// The style's own light palette, or a dark one built from it.
QPalette lightPalette();
QPalette darkPalette();
// Applies "light" or "dark" to the application (and its colours); false for another name.
bool applyPalette(const QString& name);

} // namespace Look

#endif
