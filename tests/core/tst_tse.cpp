// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "recordinghost.h"

#include <QtTest/QtTest>
#include <QtWidgets/QFrame>

// Checks a single element of a control: the rectangle it stores, its defaults, which kind codes
// create it, and how input mode, focus and label colour show. Elements come from tseCreate or add
// on a RecordingControl, and results are read from the element, the active frame's palette or the
// lines in the RecordingLog. A frame exists to inspect only after the control was added to a
// RecordingPanel and an element activated, so those steps come first. The log is declared before
// the objects that take it and so outlives them.
class tst_tse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function and each data row, when the test's local panel and controls
    // are already destroyed, so the next one doesn't start with a global left over from them.
    void cleanup() { g_pFocusAttrs = nullptr; }
    void geometryInsetsByBorder_data();
    void geometryInsetsByBorder();
    void geometryFromRectKeepsLow16Bits();
    void freshElementDefaults();
    void kindCodes_data();
    void kindCodes();
    void inputModeRecoloursAnyActiveFrame();
    void inputModeOutsideTheFourChangesNothing_data();
    void inputModeOutsideTheFourChangesNothing();
    void focusColoursFrame();
    void labelColourRedraws();
};

// The control's border is 2, so a label at (10, 20) sized 100 x 30 becomes (12, 22) sized 96 x 26:
// the border is added to the position and taken twice from each dimension.
void tst_tse::geometryInsetsByBorder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("label inset by 2") << int(tse::tsLabel) << 100 << QRect(12, 22, 96, 26);
    QTest::newRow("static text not inset")
        << int(tse::tsStaticText) << 100 << QRect(10, 20, 100, 30);
    QTest::newRow("width 65000 stays") << int(tse::tsLabel) << 65000 << QRect(12, 22, 64996, 26);
    // A width above 65000 is taken as 0 before the inset, and 0 - 2 * 2 gives -4: the result isn't
    // clamped at zero.
    QTest::newRow("width 65001 counts as 0") << int(tse::tsLabel) << 65001 << QRect(12, 22, -4, 26);
    QTest::newRow("static text width 65535")
        << int(tse::tsStaticText) << 65535 << QRect(10, 20, 0, 30);
}

void tst_tse::geometryInsetsByBorder()
{
    QFETCH(int, kind);
    QFETCH(int, width);
    QFETCH(QRect, expected);
    RecordingLog log;
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 200, 50, 2);
    ushort n = 0;
    tse* e = c.tseCreate(tse::tsetype(kind), n);

    // The cast loses nothing here, as the largest width in the table, 65535, still fits a ushort.
    e->setGeometry(10, 20, ushort(width), 30);

    QCOMPARE(e->geometry(), expected);
}

void tst_tse::geometryFromRectKeepsLow16Bits()
{
    RecordingLog log;
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 200, 50, 0);
    ushort n = 0;
    tse* e = c.tseCreate(tse::tsLabel, n);
    // 65546 is 0x1000A, whose low 16 bits are 10. The border of 0 keeps the inset out of the
    // result.
    QRect r(10 + 65536, 5, 40, 20);

    e->setGeometry(r);

    QCOMPARE(e->geometry(), QRect(10, 5, 40, 20));
}

void tst_tse::freshElementDefaults()
{
    RecordingLog log;
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 200, 50);
    ushort n = 0;
    tse* e = c.tseCreate(tse::tsLabel, n);

    QCOMPARE(e->inputMode(), tse::imIdle);
    QVERIFY(!e->group());
    QCOMPARE(e->alignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    // An invalid colour stands for "none set"; labelColourRedraws relies on the same state for a
    // newly made element.
    QVERIFY(!e->labelColor().isValid());
    QCOMPARE(e->buttonID(), 0);
    QVERIFY(!e->buttonOnChecked());
    QCOMPARE(e->parentTessel(), &c);
}

// A reported value of -1 means that no element may be created for the code.
void tst_tse::kindCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("reported");
    QTest::newRow("static text") << 7 << 7;
    QTest::newRow("label") << 8 << 8;
    QTest::newRow("6 refused") << 6 << -1;
    QTest::newRow("9 refused") << 9 << -1;
    QTest::newRow("negative refused") << -1 << -1;
    QTest::newRow("15 refused") << 15 << -1;
    QTest::newRow("INT_MAX refused") << INT_MAX << -1;
}

void tst_tse::kindCodes()
{
    QFETCH(int, code);
    QFETCH(int, reported);
    RecordingLog log;
    RecordingControl c(log, QStringLiteral("C"), 0, 0, 200, 50);
    // 77 is no index the call would give to a first element, so a refused code that still wrote to
    // n would show. A successful call sets it to 0.
    ushort n = 77;

    tse* e = c.tseCreate(tse::tsetype(code), n);

    if (reported < 0) {
        QVERIFY(!e);
        QCOMPARE(n, ushort(77));
        QCOMPARE(c.tseCount(), 0);
    } else {
        QVERIFY(e);
        QCOMPARE(int(e->type()), reported);
        QCOMPARE(n, ushort(0));
    }
}

void tst_tse::inputModeRecoloursAnyActiveFrame()
{
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 100, 30);
    RecordingControl b(log, QStringLiteral("B"), 0, 40, 100, 30);
    tse* a0 = a.add(tse::tsLabel, 0, 0, 100, 30);
    tse* b0 = b.add(tse::tsLabel, 0, 0, 100, 30);
    a.showControl();
    b.showControl();
    panel.addTSU(&a, false);
    panel.addTSU(&b, false);

    // No element is active yet, so the mode is just kept in b0.
    b0->setInputMode(tse::imSelectAll);
    QCOMPARE(b0->inputMode(), tse::imSelectAll);

    QVERIFY(panel.activateTse(a0, tesselContainer::atHost));
    // The frame belongs to A, but every element of the tree reaches it.
    b0->setInputMode(tse::imDigit);

    QCOMPARE(a.activeFrame()->palette().color(QPalette::WindowText), QColor(Qt::green));
    // The frame shows the colour for b0's digit mode while a0, the active element, keeps its own
    // mode.
    QCOMPARE(a0->inputMode(), tse::imNormal);
}

void tst_tse::inputModeOutsideTheFourChangesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");
    // Regression: 259 was stored in a signed byte and became mode 3.
    QTest::newRow("label, 259") << int(tse::tsLabel) << 259;
    QTest::newRow("label, 4") << int(tse::tsLabel) << 4;
    QTest::newRow("label, -1") << int(tse::tsLabel) << -1;
    QTest::newRow("numeric edit, 259") << int(tse::tsNumEditFloat) << 259;
    // -253 + 256 is 3, so this value too would turn into a valid mode if cut to a byte.
    QTest::newRow("text edit, -253") << int(tse::tsTextEdit) << -253;
}

void tst_tse::inputModeOutsideTheFourChangesNothing()
{
    QFETCH(int, kind);
    QFETCH(int, mode);
    // Records every mode whose colour the library asks for.
    struct ColourControl : RecordingControl
    {
        using RecordingControl::RecordingControl;
        QList<int> asked;
        // Passes the request on to the base class, so the frame gets its usual colours while being
        // watched.
        const QColor& inputModeColor(tse::te_inputmode m) override
        {
            asked.append(int(m));
            return RecordingControl::inputModeColor(m);
        }
    };
    RecordingLog log;
    RecordingPanel panel(log);
    ColourControl a(log, QStringLiteral("A"), 0, 0, 100, 30);
    tse* a0 = a.add(kind, 0, 0, 100, 30);
    a.showControl();
    panel.addTSU(&a, false);
    QVERIFY(panel.activateTse(a0, tesselContainer::atHost));
    a0->setInputMode(tse::imSelectAll);
    // Activation and the select-all mode may have asked for colours; from here the list holds only
    // what the out-of-range mode causes.
    a.asked.clear();

    a0->setInputMode(tse::te_inputmode(mode));

    QCOMPARE(a0->inputMode(), tse::imSelectAll);
    QCOMPARE(a.activeFrame()->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(a.asked, QList<int>());
}

void tst_tse::focusColoursFrame()
{
    RecordingLog log;
    RecordingPanel panel(log);
    QPalette pal = panel.palette();
    // An unusual window colour makes sure that a match below can only come from the panel's
    // palette.
    pal.setColor(QPalette::Window, QColor(1, 2, 3));
    panel.setPalette(pal);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 100, 30);
    tse* a0 = a.add(tse::tsLabel, 0, 0, 100, 30);
    a.showControl();
    panel.addTSU(&a, false);
    QVERIFY(panel.activateTse(a0, tesselContainer::atHost));
    a0->setInputMode(tse::imSelectAll);

    // Without focus the frame takes the panel's window colour and so blends into it.
    a0->setFocus(false);
    QCOMPARE(a.activeFrame()->palette().color(QPalette::WindowText), QColor(1, 2, 3));
    // Red returns with no new setInputMode call: losing focus hides the mode's colour but keeps
    // the mode.
    a0->setFocus(true);
    QCOMPARE(a.activeFrame()->palette().color(QPalette::WindowText), QColor(Qt::red));
}

void tst_tse::labelColourRedraws()
{
    RecordingLog log;
    RecordingPanel panel(log);
    RecordingControl a(log, QStringLiteral("A"), 0, 0, 100, 30);
    tse* a0 = a.add(tse::tsStaticText, 0, 0, 100, 30);
    panel.addTSU(&a, false);
    // Drops what adding the element and the control logged, so that the comparison sees one redraw
    // request and nothing else.
    log.clear();

    a0->setLabelColor(Qt::red);

    QCOMPARE(log.lines, QStringList {QStringLiteral("tsUpdate(A,3)")});
    QCOMPARE(a0->labelColor(), QColor(Qt::red));
    // The colour goes with its element, also for the one made next in its place.
    a.tseDeleteAll();
    QVERIFY(!a.add(tse::tsStaticText, 0, 0, 100, 30)->labelColor().isValid());
}

QTEST_MAIN(tst_tse)
#include "tst_tse.moc"
