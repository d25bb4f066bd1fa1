// SPDX-License-Identifier: BSD-3-Clause
// The demo's rows at 8 to 20 points: every text a cell shows fits it, by the size the style asks
// for that text in that kind of widget, and the live numeric edit shows its whole value.
#include "notifications.h"
#include "panel.h"
#include "parametermodel.h"
#include "rowlayout.h"
#include "rows.h"
#include "signalgenerator.h"

#include <customnumedit.h>

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolButton>

namespace {

// Converts a byte string from the model through the library's own translation, so that widths are
// measured on the characters it yields and not on the raw bytes.
QString shown(const QByteArray& codeSetText)
{
    QString out;
    tse::translateString(codeSetText.constData(), out);
    return out;
}

// The size the style asks for a widget of the kind showing the text.
QSize wanted(int kind, const QString& text, const QFont& font)
{
    const QFontMetrics fm(font);
    // The bare text: the whole answer for kinds without a case below, and the core of the line
    // edit's size.
    const QSize contents(fm.horizontalAdvance(text), fm.height());
    QStyle* style = QApplication::style();
    switch (kind) {
    case tse::tsCheckBox: {
        // The probe widgets are never shown; their size hints add what the style puts around the
        // text, such as the indicator and its gap.
        QCheckBox w(text);
        w.setFont(font);
        return w.sizeHint();
    }
    case tse::tsRadioButton:
    case tse::tsRadioPair: {
        QRadioButton w(text);
        w.setFont(font);
        return w.sizeHint();
    }
    case tse::tsToolButton:
    case tse::tsStateButton: {
        QToolButton w;
        w.setFont(font);
        w.setText(text);
        return w.sizeHint();
    }
    case tse::tsEnum: {
        QComboBox w;
        w.setFont(font);
        // The only entry, so the hint depends on this text and not on a longer neighbour.
        w.addItem(text);
        return w.sizeHint();
    }
    case tse::tsEnumField:
    case tse::tsTextEdit:
    case tse::tsNumEditFloat:
    case tse::tsNumEditInt: {
        // A line edit's size hint does not follow its text, so the width is worked out backwards
        // from a trial rectangle. If the style leaves 996 of the 1000 pixels, its frame costs 4,
        // and a text 80 pixels wide needs 80 + 4 + 4 + 1 = 89.
        QLineEdit w;
        w.setFont(font);
        QStyleOptionFrame option;
        option.initFrom(&w);
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &w);
        option.rect = QRect(0, 0, 1000, 100);
        const QRect inner = style->subElementRect(QStyle::SE_LineEditContents, &option, &w);
        // The edit keeps two pixels either side of its text, and one for the cursor.
        return QSize(contents.width() + 1000 - inner.width() + 4 + 1, contents.height());
    }
    default:
        return contents;
    }
}

// What the element of the row shows, or may come to show.
QStringList textsOf(const ParameterModel& model, int id, Row* row, const tse* e)
{
    const ParameterModel::Parameter& p = model.at(id);
    const QString role = row->roleOf(e);
    if (role == QLatin1String("label"))
        return {shown(p.name)};
    if (role == QLatin1String("unit"))
        return {shown(p.unit)};
    // The arrows' role is also the text on them.
    if (role == QLatin1String("<") || role == QLatin1String(">"))
        return {role};
    switch (p.type) {
    case ParameterModel::Type::Real:
    case ParameterModel::Type::Integer: {
        // A read-only number is one string with its unit, so both are measured together, without
        // the padding of the stored text.
        if (p.readOnly)
            return {shown(p.text.trimmed() + ' ' + p.unit)};
        // Either bound can be the wider text: from -100 to 5 it is the minimum. The current text
        // is measured as well.
        return {
            shown(model.format(id, p.minimum)), shown(model.format(id, p.maximum)), shown(p.text)};
    }
    case ParameterModel::Type::Text:
        return {shown(p.text)};
    // What these two types show depends on the kind of element, which is decided after the switch.
    case ParameterModel::Type::Choice:
    case ParameterModel::Type::Switch:
        break;
    }
    QStringList entries;
    for (const QByteArray& entry : p.entries)
        entries.append(shown(entry));
    // Each such button stands for one entry and carries it as its role, so it needs room for that
    // text alone. Other kinds can come to show any entry, and so must have room for the longest.
    if (e->type() == tse::tsRadioButton || e->type() == tse::tsToolButton)
        return {role};
    return entries;
}

} // namespace

// One test, run once for each font size on a new model and panel. It first compares each painted
// cell with the size wanted() gives for each text from textsOf(), then activates the numeric
// fields and measures the text area of the live edit.
class tst_demoLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyTextFitsItsCell_data();
    void everyTextFitsItsCell();
};

void tst_demoLayout::everyTextFitsItsCell_data()
{
    QTest::addColumn<int>("points");
    for (const int points : {8, 12, 16, 20})
        QTest::addRow("%d pt", points) << points;
}

void tst_demoLayout::everyTextFitsItsCell()
{
    QFETCH(int, points);
    QFont font = QApplication::font();
    font.setPointSize(points);
    // Set before the panel is built, so that its widgets start with this font. It stays set after
    // the test; the next row replaces the point size.
    QApplication::setFont(font);
    ParameterModel model;
    Notifications notes;
    RowContext context {model, notes};
    SignalGenerator::defineParameters(model, 3);
    // Takes the model, so the parameters are defined first, and the same font that wanted() is
    // given below.
    RowLayout::measure(font, model);
    Panel panel(context, 2);
    SignalGenerator::buildPanel(panel);
    panel.resize(panel.sizeHint());
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    const int rowWidth = RowLayout::metrics().width;
    int checked = 0;
    for (int id = 0; id < model.count(); ++id) {
        Row* row = panel.rowOf(id);
        QVERIFY(row);
        for (int i = 0; i < row->tseCount(); ++i) {
            tse* e = row->tseSelect(ushort(i));
            const QRect cell = e->geometry();
            // QRect::right() is the last pixel inside: in a row 100 wide, a cell from 0 to 99
            // passes and one reaching 100 fails.
            QVERIFY2(cell.right() < rowWidth, qPrintable(row->name()));
            const int kind = e->type();
            QStringList texts = textsOf(model, id, row, e);
            for (const QString& text : std::as_const(texts)) {
                QSize need = wanted(kind, text, font);
                // The pair shows one text in each half, each one pixel in from its corner.
                const int room = kind == tse::tsRadioPair ? cell.width() / 2 - 1 : cell.width();
                // The height is held against the font's line height, not the widget's hint, so a
                // cell may be lower than a free-standing widget of its kind.
                QVERIFY2(need.width() <= room && QFontMetrics(font).height() <= cell.height(),
                    qPrintable(QStringLiteral("%1, %2 \"%3\": needs %4 x %5, has %6 x %7")
                                   .arg(row->name(), row->roleOf(e), text)
                                   .arg(need.width())
                                   .arg(need.height())
                                   .arg(room)
                                   .arg(cell.height())));
                ++checked;
            }
        }
        // The live numeric edit shows its whole text, whatever value it holds.
        tse* value = row->element(QStringLiteral("value"));
        if (!value || (value->type() != tse::tsNumEditFloat && value->type() != tse::tsNumEditInt))
            continue;
        // Puts a live edit in place of the painted cell; activeNumEdit() gives it only while the
        // field is active.
        QVERIFY(row->parentContainer()->activateTse(value, tesselContainer::atHost));
        customNumEdit* edit = row->activeNumEdit();
        QVERIFY(edit);
        const ParameterModel::Parameter& p = model.at(id);
        // The bounds are only measured, not entered, so the model keeps its values. Here the frame
        // is taken from the real edit's rectangle.
        for (const double v : {p.minimum, p.maximum}) {
            const QString text = shown(model.format(id, v));
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth
                = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            const QRect inner
                = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
            QVERIFY2(edit->fontMetrics().horizontalAdvance(text) + 4 + 1 <= inner.width(),
                qPrintable(QStringLiteral("%1: \"%2\" in %3 pixels")
                               .arg(row->name(), text)
                               .arg(inner.width())));
        }
    }
    // Guards against passing on nothing: with no elements or no texts the loops would end without
    // a single comparison.
    QVERIFY(checked > 60);
}

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(tst_demoLayout)
#include "tst_demolayout.moc"
