// SPDX-License-Identifier: BSD-3-Clause
#include "formlook.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace tesselforms::Look {

namespace {

// Derives a form panel's colours from a palette and its row geometry from a font and the running
// style. derive() moves palette colours towards the text colour until contrast() reaches a ratio
// against the backgrounds. measure() and chromeOf() both go through measured(), which keeps one
// cached result, so the two answers for one font come from the same probes. Within a measurement
// the Chrome has to come first, because the field widths are built on it.
double channel(int value)
{
    const double c = value / 255.0;
    // Undoes the sRGB transfer curve, because luminance() needs linear light: 255 gives 1.0 and 0
    // gives 0. Values up to 10 lie below 0.04045 after the division and take the straight branch.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so the result runs from 0 for black to 1 for white.
double luminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green())
        + 0.0722 * channel(rgb.blue());
}

// Blends per RGB channel: t = 0 gives a and t = 1 gives b. The result is opaque, whatever the
// alpha of the two.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
        float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QColor turned(const QColor& accent, int degrees)
{
    const QColor hsv = accent.toHsv();
    // A grey has no hue and reports -1; a fixed hue takes its place so that the turned colours
    // still differ from one another.
    const int hue = hsv.hsvHue() < 0 ? 210 : hsv.hsvHue();
    // The added 360 keeps the sum positive for a negative turn: hue 30 turned by -90 gives 300.
    // The least saturation keeps a pale accent from turning into another grey.
    return QColor::fromHsv(
        (hue + degrees + 360) % 360, qMax(hsv.hsvSaturation(), 160), hsv.value());
}

// Walks from the colour to the ink in steps of 2.5 % and returns the first blend that reaches the
// ratio against both a and b, so the result stays as near to the colour as the ratio allows. If
// not even the ink reaches it, the ink is returned all the same, so the ratio is not a guarantee.
QColor legible(
    const QColor& colour, const QColor& ink, const QColor& a, const QColor& b, double ratio)
{
    constexpr int Steps = 40;
    for (int i = 0; i <= Steps; ++i) {
        const QColor c = mix(colour, ink, double(i) / Steps);
        if (contrast(c, a) >= ratio && contrast(c, b) >= ratio)
            return c;
    }
    return ink;
}

// Texts of several shapes: a size hint may round a text's width or have a minimum.
const char* const Probes[] = {"M", "<", "il", "Mg Mg", "MMMMMMMMMMMM"};

// Takes the largest excess of the size hint over the bare text width among the probe texts, so
// that a style's minimum width shows up with the short ones. The result is at least 0.
template<typename W>
int buttonChrome(const QFont& font)
{
    int chrome = 0;
    for (const char* text : Probes) {
        W probe;
        probe.setFont(font);
        probe.setText(QString::fromLatin1(text));
        chrome = qMax(
            chrome, probe.sizeHint().width() - QFontMetrics(font).horizontalAdvance(probe.text()));
    }
    return chrome;
}

} // namespace

// Symmetric in its arguments, from 1 for equal luminance to 1.05 / 0.05 = 21 for black on white.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

Colors derive(const QPalette& palette)
{
    // The active group is read throughout, so the colours do not depend on whether the window is
    // active.
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor ink = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor accent = palette.color(QPalette::Active, QPalette::Highlight);
    // A little above the thresholds: frames are sampled against both of their sides.
    const double frame = 3.2;
    Colors c;
    c.mode[0] = legible(palette.color(QPalette::Active, QPalette::Mid), ink, window, base, frame);
    c.mode[1] = legible(accent, ink, window, base, frame);
    c.mode[2] = legible(turned(accent, 180), ink, window, base, frame);
    c.mode[3] = legible(turned(accent, -90), ink, window, base, frame);
    c.focus = c.mode[1];
    c.heading = legible(accent, ink, window, window, 4.8);
    return c;
}

namespace {

Chrome measureChrome(const QFont& font)
{
    Chrome c;
    {
        QLineEdit probe;
        probe.setFont(font);
        QStyleOptionFrame option;
        option.initFrom(&probe);
        // The width drops out of the result: if the style leaves 992 of the 1000 pixels for the
        // contents, the chrome is 8 + 5 = 13.
        option.rect = QRect(0, 0, 1000, 40);
        option.lineWidth
            = probe.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &probe);
        const QRect contents
            = probe.style()->subElementRect(QStyle::SE_LineEditContents, &option, &probe);
        // Two pixels either side of the text and one for the cursor.
        c.edit = option.rect.width() - contents.width() + 2 * 2 + 1;
    }
    {
        int chrome = 0;
        for (const char* text : Probes) {
            QComboBox probe;
            probe.setFont(font);
            probe.addItem(QString::fromLatin1(text));
            chrome = qMax(chrome,
                probe.sizeHint().width()
                    - QFontMetrics(font).horizontalAdvance(QString::fromLatin1(text)));
        }
        c.combo = chrome;
    }
    c.radio = buttonChrome<QRadioButton>(font);
    c.check = buttonChrome<QCheckBox>(font);
    c.tool = qMax(buttonChrome<QToolButton>(font), QFontMetrics(font).averageCharWidth());
    return c;
}

Metrics measureMetrics(const QFont& font, const Chrome& chrome)
{
    const QFontMetrics fm(font);
    QLineEdit edit;
    edit.setFont(font);
    QComboBox combo;
    combo.setFont(font);
    combo.addItem(QStringLiteral("Mg"));
    QToolButton tool;
    tool.setFont(font);
    tool.setText(QStringLiteral("Mg"));
    Metrics m;
    // 2 pixels up to a font height of 29, 3 from 30 on.
    m.border = qMax(2, fm.height() / 10);
    m.indent = 5 * qMax(2, fm.height() / 12) + 4;
    m.rowHeight
        = qMax(edit.sizeHint().height(), qMax(combo.sizeHint().height(), tool.sizeHint().height()))
        + 2 * m.border;
    m.gap = fm.averageCharWidth();
    // Starts at nothing; the panel widens it as it measures its captions.
    m.captionWidth = 0;
    m.numberWidth = fm.horizontalAdvance(QStringLiteral("-0000.000")) + chrome.edit + 2 * m.border;
    m.unitWidth = fm.horizontalAdvance(QStringLiteral("MHz")) + 2 * m.gap;
    m.choiceWidth = fm.horizontalAdvance(QStringLiteral("MMMMMM")) + chrome.combo + 2 * m.border;
    m.textWidth = 20 * fm.averageCharWidth() + chrome.edit + 2 * m.border;
    m.checkWidth = fm.horizontalAdvance(QStringLiteral("MM")) + chrome.check + 2 * m.border;
    // At least as wide as a row is high, so a button with a short text does not get narrower than
    // a square.
    m.buttonWidth = qMax(m.rowHeight, fm.horizontalAdvance(QStringLiteral("MM")) + chrome.tool);
    return m;
}

// Measuring makes and sizes probe widgets, which costs as much as building a few hundred rows:
// panels of the same font under the same style share the last result.
struct Measured
{
    QString font;
    // Null until the first measurement.
    const QStyle* style = nullptr;
    QString styleName;
    // An application's style sheet sizes the probes too.
    QString styleSheet;
    Chrome chrome;
    Metrics metrics;
};

// The reference is to the one cached result, which the next call with another font or style
// overwrites; callers copy what they need out of it at once.
const Measured& measured(const QFont& font)
{
    static Measured last;
    const QStyle* style = QApplication::style();
    const QString key = font.key();
    const QString styleName = style ? style->name() : QString();
    const QString styleSheet = qApp->styleSheet();
    // The style's name is compared besides its address, since a new style object may be allocated
    // where a deleted one was.
    if (!last.style || last.style != style || last.styleName != styleName || last.font != key
        || last.styleSheet != styleSheet) {
        last.chrome = measureChrome(font);
        last.metrics = measureMetrics(font, last.chrome);
        last.font = key;
        last.style = style;
        last.styleName = styleName;
        last.styleSheet = styleSheet;
    }
    return last;
}

} // namespace

Chrome chromeOf(const QFont& font)
{
    return measured(font).chrome;
}

Metrics measure(const QFont& font)
{
    return measured(font).metrics;
}

} // namespace tesselforms::Look
