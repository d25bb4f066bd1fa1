// SPDX-License-Identifier: BSD-3-Clause
#include "look.h"

#include <QtCore/QString>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <cmath>
#include <optional>

namespace {

// Derives a set of colours from a palette by measuring contrast. Channels are converted to linear
// light and weighted into a luminance, two luminances give a ratio, and a colour is blended
// towards the text colour until its ratio suffices on each background. The derived set is kept in
// one cached value that callers read by reference. Applying a named theme replaces the
// application's palette and this cache together; a palette set in another way leaves the cache as
// it is.
std::optional<Look::Colors> current;

// From 0..255 to linear light, 0..1. Values up to 10 take the straight branch, since 10 / 255 is
// 0.039 and 11 / 255 is 0.043.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
        float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The accent turned by degrees around the colour wheel; a grey accent gets a hue of its own.
QColor turned(const QColor& accent, int degrees)
{
    const QColor hsv = accent.toHsv();
    const int hue = hsv.hsvHue() < 0 ? 210 : hsv.hsvHue();
    const int saturation = qMax(hsv.hsvSaturation(), 160);
    // The added 360 keeps the sum from going negative: hue 30 turned by -90 gives 300, where the
    // remainder alone would give -60, which is no valid hue.
    return QColor::fromHsv((hue + degrees + 360) % 360, saturation, hsv.value());
}

} // namespace

namespace Look {

double luminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green())
        + 0.0722 * channel(rgb.blue());
}

// Black on white gives 1.05 / 0.05 = 21 in either order, and equal colours give 1.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor legible(
    const QColor& colour, const QColor& ink, const QList<QColor>& backgrounds, double ratio)
{
    constexpr int Steps = 40;
    // Step 0 is the colour itself, so one that already stands out comes back as it is, and the
    // first success is the one nearest to it. Step 40 is ink.
    for (int i = 0; i <= Steps; ++i) {
        const QColor c = mix(colour, ink, double(i) / Steps);
        bool enough = true;
        for (const QColor& background : backgrounds)
            enough = enough && contrast(c, background) >= ratio;
        if (enough)
            return c;
    }
    return ink;
}

Colors derive(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor ink = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor accent = palette.color(QPalette::Active, QPalette::Highlight);
    // A little above the thresholds: the frames are sampled against both sides of them.
    const double frame = FrameContrast + 0.2;
    Colors c;
    c.mode[0] = legible(palette.color(QPalette::Active, QPalette::Mid), ink, {window, base}, frame);
    c.mode[1] = legible(accent, ink, {window, base}, frame);
    // Half a turn and a quarter turn keep the hues apart: an accent at hue 210 gives 30 and 120.
    c.mode[2] = legible(turned(accent, 180), ink, {window, base}, frame);
    c.mode[3] = legible(turned(accent, -90), ink, {window, base}, frame);
    c.focus = c.mode[1];
    c.heading = legible(accent, ink, {window}, TextContrast + 0.3);
    return c;
}

// A first call without an earlier use() reads the application's palette, so the QApplication must
// exist by then.
const Colors& colors()
{
    if (!current)
        current = derive(QApplication::palette());
    return *current;
}

void use(const QPalette& palette)
{
    current = derive(palette);
}

QPalette lightPalette()
{
    return QApplication::style()->standardPalette();
}

QPalette darkPalette()
{
    const QColor window(0x20, 0x21, 0x24);
    const QColor base(0x2a, 0x2b, 0x2f);
    const QColor button(0x35, 0x36, 0x3a);
    const QColor text(0xe8, 0xea, 0xed);
    const QColor disabled(0x9a, 0xa0, 0xa6);
    QPalette p(button, window);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window.lighter(115));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(0xff, 0x8a, 0x80));
    p.setColor(QPalette::Light, button.lighter(160));
    p.setColor(QPalette::Midlight, button.lighter(130));
    p.setColor(QPalette::Mid, QColor(0x5f, 0x63, 0x68));
    p.setColor(QPalette::Dark, QColor(0x17, 0x17, 0x19));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x8a, 0xb4, 0xf8));
    p.setColor(QPalette::HighlightedText, window);
    p.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    p.setColor(QPalette::LinkVisited, QColor(0xc5, 0x8a, 0xf9));
    p.setColor(QPalette::ToolTipBase, button);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabled);
    // setColor without a group sets the role for all three groups, so the disabled colours must
    // come last or they would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    return p;
}

// The comparison is case-sensitive, and an unknown name returns before anything has changed.
bool applyPalette(const QString& name)
{
    QPalette p;
    if (name == QLatin1String("light"))
        p = lightPalette();
    else if (name == QLatin1String("dark"))
        p = darkPalette();
    else
        return false;
    QApplication::setPalette(p);
    use(p);
    return true;
}

} // namespace Look
