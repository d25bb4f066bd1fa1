// SPDX-License-Identifier: BSD-3-Clause
// The geometry of the demo's rows, measured from a font and the texts the rows will show: row
// height, caption column and cell widths grow with the font, so that no text is cut off.
#ifndef TESSEL_DEMO_ROWLAYOUT_H
#define TESSEL_DEMO_ROWLAYOUT_H

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>

class ParameterModel;
class QString;

struct RowMetrics
{
    QFontMetrics font {QFont()};
    // Row size; every row of a panel is as wide as the widest needs.
    int width = 400;
    int height = 28;
    int border = 2;
    // Room at the left of every row for the focus and input-mode mark.
    int indent = 8;
    int labelWidth = 140;
    // Where the value cells start.
    int valueX = 148;
    int numberWidth = 132;
    int unitWidth = 56;
    int arrowWidth = 28;
    int choiceWidth = 180;
    int textWidth = 200;
    // Space beside a cell's text: the widget's own frame, margins and indicator, without the
    // activation border.
    int editChrome = 10;
    int comboChrome = 30;
    int radioChrome = 24;
    int checkChrome = 24;
    int toolChrome = 12;

    // A cell, border included, for the text in a widget with the chrome given.
    int cell(const QString& text, int chrome) const;
};

namespace RowLayout {

const RowMetrics& metrics();
// Measures the rows for the font, the style of the application and the model's texts; rows made
// afterwards use the result.
void measure(const QFont& font, const ParameterModel& model);

} // namespace RowLayout

#endif
