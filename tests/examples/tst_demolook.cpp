// SPDX-License-Identifier: BSD-3-Clause
// The demo's window in the light and the dark palette: from pixels of what it shows, the input-
// mode frames and focus marks stand out from their backgrounds by 3:1, headings and captions by
// 4.5:1 (WCAG 2.1).
#include "look.h"
#include "mainwindow.h"
#include "notifications.h"
#include "panel.h"
#include "parametermodel.h"
#include "rowlayout.h"
#include "rows.h"
#include "signalgenerator.h"

#include <QtTest/QtTest>
#include <QtWidgets/QFrame>

namespace {

// Of the pixels in the rectangle, the colour farthest (in contrast) from the background.
QColor farthest(const QImage& image, const QRect& rect, const QColor& background)
{
    // If the clipped rectangle is empty the background itself comes back. Its contrast with itself
    // is 1, so a minimum of 3 or 4.5 fails instead of passing unseen.
    QColor best = background;
    double most = 0;
    // Clipped because QImage::pixelColor() has no valid colour for a position outside the image.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const double ratio = Look::contrast(c, background);
            // Antialiased edges blend into the background, so the farthest pixel is the one
            // nearest the true colour of a stroke. Of equal pixels the first is kept.
            if (ratio > most) {
                most = ratio;
                best = c;
            }
        }
    }
    return best;
}

// An element's geometry counts from its row's corner. With the row at (10, 200), an element at
// (30, 2) lies at (40, 202) in the panel's image.
QRect inPanel(Row* row, const tse* e)
{
    const ts_geometry& g = row->tsGeometry();
    return e->geometry().translated(g.x, g.y);
}

// The demo's window on its own model. The window is declared last and so destroyed first, while
// the model, notes and context it was built on still exist.
struct Window
{
    ParameterModel model;
    Notifications notes;
    RowContext context {model, notes};
    std::unique_ptr<MainWindow> window;

    bool open()
    {
        SignalGenerator::defineParameters(model, 0);
        RowLayout::measure(QApplication::font(), model);
        window = std::make_unique<MainWindow>(context);
        window->resize(window->sizeHint());
        window->show();
        // Gives the panel itself the focus, which focusMarkContrast() needs; the focus counts only
        // once the window is active, hence the wait.
        window->panel()->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitForWindowActive(window.get());
    }
    Panel* panel() const { return window->panel(); }
    Row* row(const char* key) const { return panel()->rowOf(model.find(key)); }
    // Renders the panel with its child widgets. The tests use widget coordinates as pixel
    // positions in this image, which holds at a device pixel ratio of 1.
    QImage shot() const { return panel()->grab().toImage(); }
    QColor windowColour() const { return panel()->palette().color(QPalette::Window); }
};

} // namespace

// The first test checks the derived colours alone, without a window. The others apply a palette,
// open a window, and measure pixels of the panel's image, so they also notice a right colour
// painted in the wrong place or not at all.
class tst_demoLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void paletteColoursHoldContrast_data();
    void paletteColoursHoldContrast();
    void frameContrast_data();
    void frameContrast();
    void focusMarkContrast_data();
    void focusMarkContrast();
    void textContrast_data();
    void textContrast();
};

namespace {

// The column name must match the QFETCH in the tests that use these rows.
void addPalettes()
{
    QTest::addColumn<QString>("palette");
    QTest::newRow("light") << QStringLiteral("light");
    QTest::newRow("dark") << QStringLiteral("dark");
}

} // namespace

void tst_demoLook::init()
{
    // Runs before each data row. Fusion paints from the application's palette on every platform,
    // where a native style may use colours of its own.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void tst_demoLook::paletteColoursHoldContrast_data()
{
    addPalettes();
}

void tst_demoLook::paletteColoursHoldContrast()
{
    // Also palettes the demo does not ship: a grey accent, a low-contrast text colour.
    QFETCH(QString, palette);
    QPalette p = palette == QLatin1String("dark") ? Look::darkPalette() : Look::lightPalette();
    for (const QColor& accent : {QColor(Qt::gray), QColor(Qt::yellow), QColor(0x00, 0x00, 0x80)}) {
        // Only this local copy changes; the application's palette is left alone.
        p.setColor(QPalette::Highlight, accent);
        const Look::Colors c = Look::derive(p);
        const QColor window = p.color(QPalette::Window);
        const QColor base = p.color(QPalette::Base);
        for (int mode = 0; mode < 4; ++mode) {
            // A frame lies between the panel and the field, so each mode's colour has to stand out
            // from both.
            QVERIFY(Look::contrast(c.mode[mode], window) >= Look::FrameContrast);
            QVERIFY(Look::contrast(c.mode[mode], base) >= Look::FrameContrast);
        }
        QVERIFY(Look::contrast(c.heading, window) >= Look::TextContrast);
        // The modes differ in colour too, not only in their mark.
        QVERIFY(c.mode[1] != c.mode[2] && c.mode[2] != c.mode[3] && c.mode[1] != c.mode[3]);
    }
}

void tst_demoLook::frameContrast_data()
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<int>("mode");
    for (const QString& palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // Two palettes with three modes give six rows. Mode 0 is left out: the bar count below
        // expects as many bars as the mode's number.
        for (int mode = 1; mode <= 3; ++mode)
            QTest::addRow("%s, mode %d", qPrintable(palette), mode) << palette << mode;
    }
}

void tst_demoLook::frameContrast()
{
    QFETCH(QString, palette);
    QFETCH(int, mode);
    // Applied before the window exists, so that everything in it is created with this palette.
    QVERIFY(Look::applyPalette(palette));
    Window w;
    QVERIFY(w.open());
    Row* row = w.row("frequency");
    tse* value = row->element(QStringLiteral("value"));
    QVERIFY(w.panel()->activateTse(value, tesselContainer::atHost));
    // The mode is set on the field once it is live, and the events are processed so that the frame
    // and its mark are up to date before the image is taken.
    row->setMode(value, tse::te_inputmode(mode));
    QApplication::processEvents();
    QFrame* frame = row->activeFrame();
    QVERIFY(frame);

    const QImage shot = w.shot();
    const QRect f = frame->geometry();
    const int y = f.center().y();
    // Three samples on one line across the left border. With the frame at x = 100 and a border of
    // 3, the line is read at 101, the panel at 98 and the field at 105.
    const QColor line = shot.pixelColor(f.left() + row->borderWidth() / 2, y);
    const QColor outside = shot.pixelColor(f.left() - 2, y);
    const QColor inside = shot.pixelColor(f.left() + row->borderWidth() + 2, y);
    // Shows that the sample hit the frame; the ratios below would mean little if it had hit
    // something else.
    QCOMPARE(line.rgb(), Look::colors().mode[mode].rgb());
    const double out = Look::contrast(line, outside);
    const double in = Look::contrast(line, inside);
    // Logged before the checks, so the figures are there for a failing row too.
    qInfo("%s mode %d frame: %.2f against the panel, %.2f against the field", qPrintable(palette),
        mode, out, in);
    QVERIFY2(out >= Look::FrameContrast, qPrintable(QString::number(out)));
    QVERIFY2(in >= Look::FrameContrast, qPrintable(QString::number(in)));

    // The mark beside the field tells the mode by its bars, not by colour alone.
    const QRect mark(row->tsGeometry().x, row->tsGeometry().y, RowLayout::metrics().indent,
        row->tsGeometry().height);
    int bars = 0;
    bool inBar = false;
    for (int x = mark.left(); x <= mark.right(); ++x) {
        // A bar is counted where the colour begins, not for each pixel: off, on, on, off, on makes
        // 2.
        const bool on
            = shot.pixelColor(x, mark.center().y()).rgb() == Look::colors().mode[mode].rgb();
        bars += on && !inBar;
        inBar = on;
    }
    QCOMPARE(bars, mode);
}

void tst_demoLook::focusMarkContrast_data()
{
    addPalettes();
}

void tst_demoLook::focusMarkContrast()
{
    QFETCH(QString, palette);
    QVERIFY(Look::applyPalette(palette));
    Window w;
    QVERIFY(w.open());
    QApplication::processEvents();
    // The panel holds the focus with nothing active: its edge is marked.
    QImage shot = w.shot();
    // Only the top two pixel lines are searched, so the contents of the rows below do not count as
    // the mark.
    const QColor edge = farthest(shot, QRect(0, 0, shot.width(), 2), w.windowColour());
    const double panelMark = Look::contrast(edge, w.windowColour());
    QVERIFY2(panelMark >= Look::FrameContrast, qPrintable(QString::number(panelMark)));

    // A group selected as a whole is outlined.
    Row* group = w.row("attenuator");
    // The key goes to whichever widget has the focus, since that can change on the way. The limit
    // of 40 ends the loop if the group is never reached, and the comparison after it then fails.
    for (int i = 0; i < 40 && w.panel()->tsGroupActive() != group; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(w.panel()->tsGroupActive(), group);
    // The outline is for a group selected as a whole, so the group must not have been entered.
    QVERIFY(!w.panel()->tseGroupInteractive());
    QApplication::processEvents();
    shot = w.shot();
    const ts_geometry& g = group->tsGeometry();
    // The middle of the row's top edge, where the outline runs.
    const QColor outline = shot.pixelColor(g.x + g.width / 2, g.y);
    const double groupMark = Look::contrast(outline, w.windowColour());
    qInfo("%s focus: panel edge %.2f, selected group %.2f", qPrintable(palette), panelMark,
        groupMark);
    QVERIFY2(groupMark >= Look::FrameContrast, qPrintable(QString::number(groupMark)));
    // Nothing marks the panel's edge while a group is selected.
    QCOMPARE(farthest(shot, QRect(0, 0, shot.width(), 2), w.windowColour()), w.windowColour());
}

void tst_demoLook::textContrast_data()
{
    addPalettes();
}

void tst_demoLook::textContrast()
{
    QFETCH(QString, palette);
    QVERIFY(Look::applyPalette(palette));
    Window w;
    QVERIFY(w.open());
    const QImage shot = w.shot();
    const QColor window = w.windowColour();

    // Headings: the first row of every section.
    double weakestHeading = 21;
    // Counted because the weakest ratio starts at 21, the highest there is (black on white):
    // without a single title it would stay there and pass.
    int headings = 0;
    for (Row* row : w.panel()->headings()) {
        if (tse* title = row->element(QStringLiteral("title"))) {
            const QColor c = farthest(shot, inPanel(row, title), window);
            weakestHeading = qMin(weakestHeading, Look::contrast(c, window));
            ++headings;
        }
    }
    QVERIFY(headings >= 5);
    double weakestCaption = 21;
    for (int i = 0; i < w.model.count(); ++i) {
        Row* row = w.panel()->rowOf(i);
        QVERIFY(row);
        for (const char* role : {"label", "unit"}) {
            tse* e = row->element(QString::fromLatin1(role));
            // A parameter without a unit has nothing to paint there. The empty cell would give a
            // ratio of 1 and fail for no reason.
            if (!e || (w.model.at(i).unit.isEmpty() && qstrcmp(role, "unit") == 0))
                continue;
            const double ratio = Look::contrast(farthest(shot, inPanel(row, e), window), window);
            QVERIFY2(ratio >= Look::TextContrast,
                qPrintable(QStringLiteral("%1 %2: %3")
                               .arg(QString::fromLatin1(w.model.at(i).key),
                                   QString::fromLatin1(role), QString::number(ratio))));
            // Kept for the log line only; each caption and unit has already been checked on its
            // own.
            weakestCaption = qMin(weakestCaption, ratio);
        }
    }
    qInfo("%s text: headings %.2f, captions and units at least %.2f", qPrintable(palette),
        weakestHeading, weakestCaption);
    QVERIFY2(weakestHeading >= Look::TextContrast, qPrintable(QString::number(weakestHeading)));
}

QTEST_MAIN(tst_demoLook)
#include "tst_demolook.moc"
