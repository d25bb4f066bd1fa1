// SPDX-License-Identifier: BSD-3-Clause
// The live widget of an element with a caption looks like the element's image: the caption in
// the panel's foreground colour (not the input-mode colour of the frame around the widget) and
// in the panel's font, in light and dark palettes.
#include "core/statics.h"
#include "elementpanels.h"

#include <customradiopair.h>

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

namespace {

// The caption stands right of any indicator; the sampled strip holds nothing else.
const QRect CaptionStrip(48, 0, 100, 30);

struct Palette
{
    QColor window;
    QColor text;
};

// Of the strip's pixels, the one farthest from the window colour: the caption's full colour.
QRgb captionColour(const QImage& image, const QColor& window)
{
    QRgb best = window.rgb();
    int bestDistance = -1;
    const QRect strip = CaptionStrip.intersected(image.rect());
    for (int y = strip.top(); y <= strip.bottom(); ++y) {
        for (int x = strip.left(); x <= strip.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int d = qAbs(qRed(p) - window.red()) + qAbs(qGreen(p) - window.green())
                + qAbs(qBlue(p) - window.blue());
            if (d > bestDistance) {
                best = p;
                bestDistance = d;
            }
        }
    }
    return best;
}

// The control's part of what the panel shows.
QImage shown(ElementPanel& f)
{
    const ts_geometry& g = f.c.tsGeometry();
    return f.panel.grab(QRect(g.x, g.y, g.width, g.height)).toImage();
}

QWidget* captionWidget(ElementPanel& f, int kind)
{
    switch (kind) {
    case tse::tsCheckBox:
        return f.c.activeCheckBox();
    case tse::tsRadioButton:
        return f.c.activeRadioButton();
    case tse::tsLabel:
        return qobject_cast<QLabel*>(f.c.activeWidget());
    case tse::tsRadioPair:
        return f.c.activeBoolRadio() ? f.c.activeBoolRadio()->button(0) : nullptr;
    default:
        return nullptr;
    }
}

} // namespace

class tst_liveLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void captionLooksLikeImage_data();
    void captionLooksLikeImage();
    void labelShowsMarkupAsText();
};

void tst_liveLook::cleanup()
{
    g_pFocusAttrs = nullptr;
}

void tst_liveLook::captionLooksLikeImage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
    const Palette light {QColor(0xF4, 0xF4, 0xF0), QColor(0x20, 0x20, 0x20)};
    const Palette dark {QColor(0x20, 0x22, 0x26), QColor(0xE8, 0xEA, 0xED)};
    const QList<std::pair<const char*, int>> kinds
        = {{"check box", tse::tsCheckBox}, {"radio button", tse::tsRadioButton},
            {"label", tse::tsLabel}, {"radio pair", tse::tsRadioPair}};
    for (const auto& [name, kind] : kinds) {
        QTest::addRow("%s, light", name) << kind << light.window << light.text;
        QTest::addRow("%s, dark", name) << kind << dark.window << dark.text;
    }
}

void tst_liveLook::captionLooksLikeImage()
{
    QFETCH(int, kind);
    QFETCH(QColor, window);
    QFETCH(QColor, text);
    ElementPanel f(QStringLiteral("C"), QRect(10, 10, 300, 30));
    // The frame's colour is far from both palettes' texts: a caption taking it shows.
    f.c.setModeColor(tse::imNormal, QColor(0x00, 0x60, 0xFF));
    tse* e = f.c.add(kind, 0, 0, 300, 30);
    QVERIFY(e);
    // Left and right halves of a pair: the strip lies in the first button's caption.
    if (kind == tse::tsRadioPair)
        e->updateText("MMMMMMMMMMMMM", "HHHH");
    else
        e->updateText("MMMMMMMMMMMMM");
    f.setColour(QPalette::Window, window);
    f.setColour(QPalette::WindowText, text);
    QFont font = f.panel.font();
    font.setPointSize(font.pointSize() + 3);
    font.setBold(true);
    f.panel.setFont(font);
    f.ready();
    QVERIFY(f.show());

    const QRgb idle = captionColour(shown(f), window);
    QCOMPARE(QColor(idle), text);

    QVERIFY(f.activateFresh(e, tesselContainer::atMouse));
    QWidget* live = captionWidget(f, kind);
    QVERIFY(live);
    QCOMPARE(live->font(), font);
    QCOMPARE(live->palette().color(QPalette::WindowText), text);
    QCOMPARE(live->palette().color(live->backgroundRole()), window);
    QCOMPARE(QColor(captionColour(shown(f), window)), QColor(idle));
}

void tst_liveLook::labelShowsMarkupAsText()
{
    ElementPanel f(QStringLiteral("C"), QRect(10, 10, 200, 30));
    tse* e = f.c.add(tse::tsLabel, 0, 0, 200, 30);
    e->updateText("<b>x</b> 5");
    f.ready();
    QVERIFY(f.showAndActivate(e));
    auto* label = qobject_cast<QLabel*>(f.c.activeWidget());
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("<b>x</b> 5"));
}

QTEST_MAIN(tst_liveLook)
#include "tst_livelook.moc"
