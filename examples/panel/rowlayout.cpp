// SPDX-License-Identifier: BSD-3-Clause
#include "rowlayout.h"

#include "parametermodel.h"

#include <tse.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QToolButton>

namespace {

// Works out the sizes of the demo's rows from a font, the application's style and the texts in the
// model. measure() builds throwaway widgets to learn how much room they need around a text, adds
// the widest text of each kind and stores the result in this one shared object. metrics() hands it
// out by reference, with the struct's default sizes until measure() has run. A later measurement
// overwrites it in place, so a size copied out before is then out of date.
RowMetrics current;

// Widths have to be taken from the translated text, since the model holds bytes of the code set.
QString shown(const QByteArray& codeSetText)
{
    QString out;
    tse::translateString(codeSetText.constData(), out);
    return out;
}

// Texts of several widths and shapes: a size hint can round a text's width or have a minimum.
const QStringList ProbeTexts = {QStringLiteral("M"), QStringLiteral("<"), QStringLiteral("il"),
    QStringLiteral("Mg Mg"), QStringLiteral("MMMMMMMMMMMM")};

// What a widget's size hint adds to its text's width, at most.
template<typename W>
int chromeOf(const QFont& font)
{
    // Keeps the largest difference: a hint of 40 for a text 25 wide gives 15, one of 22 for a text
    // 9 wide gives 13, so the result is 15.
    int chrome = 0;
    for (const QString& text : ProbeTexts) {
        W probe;
        probe.setFont(font);
        probe.setText(text);
        chrome
            = qMax(chrome, probe.sizeHint().width() - QFontMetrics(font).horizontalAdvance(text));
    }
    return chrome;
}

// A line edit's size hint does not follow its text, so the difference used for the other widgets
// would tell nothing here. The style is asked instead how much of a given frame it leaves for the
// contents.
int editChromeOf(const QFont& font)
{
    QLineEdit probe;
    probe.setFont(font);
    QStyleOptionFrame option;
    option.initFrom(&probe);
    // The size is arbitrary, as only the difference counts: contents 994 wide leave 6, and with
    // the 5 pixels below the chrome is 11.
    option.rect = QRect(0, 0, 1000, 40);
    option.lineWidth = probe.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &probe);
    const QRect contents
        = probe.style()->subElementRect(QStyle::SE_LineEditContents, &option, &probe);
    // The edit keeps two pixels on either side of its text, and one for the cursor.
    return option.rect.width() - contents.width() + 2 * 2 + 1;
}

int comboChromeOf(const QFont& font, const QStringList& entries)
{
    int chrome = 0;
    // The model's own entries are probed as well as the fixed texts. Each gets a fresh combo box,
    // because the hint of one box covers all its items.
    for (const QString& text : ProbeTexts + entries) {
        QComboBox probe;
        probe.setFont(font);
        probe.addItem(text);
        chrome
            = qMax(chrome, probe.sizeHint().width() - QFontMetrics(font).horizontalAdvance(text));
    }
    return chrome;
}

// The tallest of the three controls, so that a single row height suits edits, lists and tool
// buttons alike.
int editHeightOf(const QFont& font)
{
    QLineEdit edit;
    edit.setFont(font);
    QComboBox combo;
    combo.setFont(font);
    combo.addItem(QStringLiteral("Mg"));
    QToolButton tool;
    tool.setFont(font);
    tool.setText(QStringLiteral("Mg"));
    return qMax(
        edit.sizeHint().height(), qMax(combo.sizeHint().height(), tool.sizeHint().height()));
}

} // namespace

// A text 30 wide with a chrome of 12 and a border of 2 needs 30 + 12 + 4 = 46.
int RowMetrics::cell(const QString& text, int chrome) const
{
    return font.horizontalAdvance(text) + chrome + 2 * border;
}

namespace RowLayout {

const RowMetrics& metrics()
{
    return current;
}

// Needs a running QApplication, since it creates widgets. The result is built in a local object
// and assigned at the end, so metrics() does not show a half-finished set.
void measure(const QFont& font, const ParameterModel& model)
{
    RowMetrics m;
    m.font = QFontMetrics(font);
    const QFontMetrics& fm = m.font;
    // A tenth of the text's height, but at least 2: a height of 16 gives 2, one of 35 gives 3.
    m.border = qMax(2, fm.height() / 10);
    // Room for three bars and the two gaps between them, all equally wide, plus 4 pixels.
    // Row::drawFocus() works the bar's width back out of this, so both formulas must change
    // together.
    m.indent = 5 * qMax(2, fm.height() / 12) + 4;
    m.height = editHeightOf(font) + 2 * m.border;
    m.editChrome = editChromeOf(font);
    QStringList entries;
    for (int i = 0; i < model.count(); ++i) {
        for (const QByteArray& entry : model.at(i).entries)
            entries.append(shown(entry));
    }
    m.comboChrome = comboChromeOf(font, entries);
    m.radioChrome = chromeOf<QRadioButton>(font);
    m.checkChrome = chromeOf<QCheckBox>(font);
    m.toolChrome = qMax(chromeOf<QToolButton>(font), fm.averageCharWidth());
    const int gap = fm.averageCharWidth();

    int label = 0;
    int number = 0;
    int unit = 0;
    int choice = 0;
    int rest = 0;
    for (int i = 0; i < model.count(); ++i) {
        const ParameterModel::Parameter& p = model.at(i);
        label = qMax(label, fm.horizontalAdvance(shown(p.name)));
        unit = qMax(unit, fm.horizontalAdvance(shown(p.unit)));
        switch (p.type) {
        case ParameterModel::Type::Real:
        case ParameterModel::Type::Integer:
            // Both bounds and the present value are measured, since a negative minimum can be
            // written wider than the maximum.
            for (const double v : {p.minimum, p.maximum, p.value})
                number = qMax(number, fm.horizontalAdvance(shown(model.format(i, v))));
            break;
        case ParameterModel::Type::Choice: {
            int widest = 0;
            for (const QByteArray& entry : p.entries)
                widest = qMax(widest, fm.horizontalAdvance(shown(entry)));
            choice = qMax(choice, widest);
            // Shown as a group of buttons, one per entry, as wide as the widest.
            const int member = widest + qMax(m.radioChrome, m.toolChrome) + 2 * m.border;
            rest = qMax(rest, int(p.entries.size()) * member);
            break;
        }
        case ParameterModel::Type::Switch: {
            int widest = 0;
            for (const QByteArray& caption : p.entries)
                widest = qMax(widest, fm.horizontalAdvance(shown(caption)));
            // A switch may be shown as one box or button or as a pair of radio buttons, so the
            // wider of both forms counts.
            rest = qMax(rest, widest + qMax(m.checkChrome, m.toolChrome) + 2 * m.border);
            // Two radio buttons side by side, one pixel in from each half's corner.
            rest = qMax(rest, 2 * (widest + m.radioChrome + 2) + 2 * m.border);
            break;
        }
        case ParameterModel::Type::Text:
            rest = qMax(rest, fm.horizontalAdvance(shown(p.text)) + m.editChrome + 2 * m.border);
            break;
        }
    }
    m.labelWidth = label + 2 * m.border + gap;
    m.valueX = m.indent + m.labelWidth;
    m.numberWidth = number + m.editChrome + 2 * m.border;
    m.unitWidth = unit + 2 * gap;
    // At least as wide as the row is high, so an arrow button is not narrower than a square.
    m.arrowWidth = qMax(m.cell(QStringLiteral(">"), m.toolChrome), m.height);
    m.choiceWidth = choice + m.comboChrome + 2 * m.border;
    m.textWidth = qMax(rest, 20 * fm.averageCharWidth());
    // Both arrows are counted even when a number has none, as the rows share one width.
    const int numberRow = m.numberWidth + m.unitWidth + 2 * m.arrowWidth;
    // Readouts: value and unit as static text.
    const int value = qMax(qMax(numberRow, m.choiceWidth), qMax(rest, m.textWidth));
    m.width = m.valueX + value + m.indent;
    // Text cells are stretched over the whole value column: with valueX 100, a widest value of 300
    // and an indent of 14, the row is 414 wide and a text cell 300.
    m.textWidth = m.width - m.valueX - m.indent;
    current = m;
}

} // namespace RowLayout
