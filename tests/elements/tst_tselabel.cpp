// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "elementpanels.h"

#include "elements/tselabel.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

namespace {

// A panel with white background and one control holding one element of the kind.
struct OneElement : ElementPanel
{
    tse* e;

    // The element covers the whole control, so a position such as (10, 10) falls on it. The kind
    // is a plain int because the data tables store it that way.
    explicit OneElement(int kind) : ElementPanel(QStringLiteral("C"), QRect(0, 0, 120, 30), 0)
    {
        setColour(QPalette::Window, Qt::white);
        e = c.add(kind, 0, 0, 120, 30);
        // Comes after the element is added. Tests compare the whole log right after their first
        // update, so set-up must leave no lines in it.
        ready();
    }
};

} // namespace

class tst_tseLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every data row, so no row starts with the focus pointer of a panel
    // that is already destroyed.
    void cleanup() { g_pFocusAttrs = nullptr; }
    void withoutTextPaintsBackgroundOnly_data();
    void withoutTextPaintsBackgroundOnly();
    void textsAreReadOrTranslated_data();
    void textsAreReadOrTranslated();
    void staticTextShowsItsLastText_data();
    void staticTextShowsItsLastText();
    void staticTextPen_data();
    void staticTextPen();
    void staticTextIsNeverActivated();
    void labelActivatesAsQLabelWithStoredText();
    void labelTextChangeLeavesLiveLabel();
};

void tst_tseLabel::withoutTextPaintsBackgroundOnly_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("label") << int(tse::tsLabel);
    QTest::newRow("static text") << int(tse::tsStaticText);
}

void tst_tseLabel::withoutTextPaintsBackgroundOnly()
{
    QFETCH(int, kind);
    OneElement f(kind);
    f.e->updateText(nullptr);

    const QImage image = f.image();

    QVERIFY(!hasColour(image, Qt::black));
    // The single line comes from updateText(nullptr). Painting the image adds none.
    QCOMPARE(f.log.lines, QStringList {QStringLiteral("tsUpdate(C,3)")});
}

void tst_tseLabel::textsAreReadOrTranslated_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("staticText");
    QTest::newRow("ohm") << QByteArray("5 \xEA") << QStringLiteral("5 \u2126");
    // The literal is split because "\xB0C" would read the C as a further hex digit of the escape.
    QTest::newRow("degree") << QByteArray("10 \xB0"
                                          "C")
                            << QStringLiteral("10 \u00B0C");
    QTest::newRow("ascii") << QByteArray("Level") << QStringLiteral("Level");
}

// The same bytes go to both kinds. For 0xEA the static text must report U+2126, while the label
// keeps the plain Latin-1 reading U+00EA.
void tst_tseLabel::textsAreReadOrTranslated()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, staticText);
    OneElement label(tse::tsLabel);
    OneElement text(tse::tsStaticText);

    label.e->updateText(bytes.constData());
    text.e->updateText(bytes.constData());

    QCOMPARE(static_cast<tseStaticText*>(text.e)->displayText(), staticText);
    QVERIFY(label.panel.activateTse(label.e, tesselContainer::atHost));
    QCOMPARE(label.c.groupSharedAttrs()->activeLabel->text(), QString::fromLatin1(bytes));
}

void tst_tseLabel::staticTextShowsItsLastText_data()
{
    // Short ASCII texts are kept inside the element, the others beside it: every change between
    // the two shows only the last text.
    QTest::addColumn<QByteArrayList>("texts");
    QTest::addColumn<QString>("shown");
    const QByteArray longText(40, 'W');
    QTest::newRow("short") << QByteArrayList {"Level"} << QStringLiteral("Level");
    // Lengths 16 and 17 test both sides of a length boundary; each must come back complete.
    QTest::newRow("16 characters") << QByteArrayList {QByteArray(16, 'x')} << QString(16, u'x');
    QTest::newRow("17 characters") << QByteArrayList {QByteArray(17, 'x')} << QString(17, u'x');
    QTest::newRow("short after long")
        << QByteArrayList {longText, "Gain"} << QStringLiteral("Gain");
    QTest::newRow("long after short")
        << QByteArrayList {"Gain", longText} << QString::fromLatin1(longText);
    QTest::newRow("symbol after short")
        << QByteArrayList {"Gain", "5 \xEA"} << QStringLiteral("5 \u2126");
    QTest::newRow("short after symbol") << QByteArrayList {"5 \xEA", "dB"} << QStringLiteral("dB");
    QTest::newRow("empty after long") << QByteArrayList {longText, ""} << QString();
    QTest::newRow("short after empty") << QByteArrayList {"", "dB"} << QStringLiteral("dB");
}

// The element that went through all the texts must paint exactly like a fresh one given just the
// last text, so nothing of an earlier text may remain.
void tst_tseLabel::staticTextShowsItsLastText()
{
    QFETCH(QByteArrayList, texts);
    QFETCH(QString, shown);
    OneElement f(tse::tsStaticText);
    OneElement fresh(tse::tsStaticText);

    for (const QByteArray& text : std::as_const(texts))
        f.e->updateText(text.constData());
    fresh.e->updateText(texts.constLast().constData());

    QCOMPARE(static_cast<tseStaticText*>(f.e)->displayText(), shown);
    QCOMPARE(f.image(), fresh.image());
}

// An invalid QColor means that no label colour is set. The third column tells whether the disabled
// text colour is the expected one, so it is false when a label colour overrides it.
void tst_tseLabel::staticTextPen_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("labelColour");
    QTest::addColumn<bool>("disabledColour");
    QTest::newRow("enabled keeps the painter's pen") << true << QColor() << false;
    QTest::newRow("disabled uses the disabled text colour") << false << QColor() << true;
    QTest::newRow("label colour wins over disabled") << false << QColor(Qt::red) << false;
}

void tst_tseLabel::staticTextPen()
{
    QFETCH(bool, enabled);
    QFETCH(QColor, labelColour);
    QFETCH(bool, disabledColour);
    OneElement f(tse::tsStaticText);
    f.setColour(QPalette::Disabled, QPalette::Text, QColor(0, 0, 255));
    f.c.setEnabled(enabled);
    if (labelColour.isValid())
        f.e->setLabelColor(labelColour);
    f.e->updateText("MMMMMMMM");

    const QImage image = f.image();

    // A valid label colour comes first, then the disabled colour, then black. In the last row the
    // control is disabled, yet red is expected, not blue.
    const QColor expected = labelColour.isValid()
        ? labelColour
        : (disabledColour ? QColor(0, 0, 255) : QColor(Qt::black));
    QVERIFY(hasColour(image, expected));
}

// Tries three routes: activation by the host, by mouse position and a direct createWidget() call.
void tst_tseLabel::staticTextIsNeverActivated()
{
    OneElement f(tse::tsStaticText);
    f.e->updateText("text");

    QVERIFY(!f.panel.activateTse(f.e, tesselContainer::atHost));
    QVERIFY(!f.panel.activateTseAtPos(10, 10, tesselContainer::atMouse));
    QCOMPARE(f.e->createWidget(), nullptr);

    // The filter leaves out the tsUpdate line of updateText(), so the check concerns activation
    // events alone.
    QVERIFY(f.log.filtered({QStringLiteral("ctlEvtInt"), QStringLiteral("activationChanged")})
                .isEmpty());
}

void tst_tseLabel::labelActivatesAsQLabelWithStoredText()
{
    OneElement f(tse::tsLabel);
    f.e->updateText("Frequency");

    QVERIFY(f.panel.activateTseAtPos(10, 10, tesselContainer::atMouse));

    // The cast gives null for any other widget class, so the next check also proves the type.
    auto* label = qobject_cast<QLabel*>(f.c.activeWidget());
    QVERIFY(label);
    QCOMPARE(label, f.c.groupSharedAttrs()->activeLabel);
    QCOMPARE(label->text(), QStringLiteral("Frequency"));
    QCOMPARE(label->parentWidget(), f.c.activeFrame());
}

void tst_tseLabel::labelTextChangeLeavesLiveLabel()
{
    OneElement f(tse::tsLabel);
    f.e->updateText("old");
    QVERIFY(f.panel.activateTse(f.e, tesselContainer::atHost));
    // Drops the lines of the first update and the activation, so that the final comparison sees
    // the second update alone.
    f.log.clear();

    f.e->updateText("new");

    // The live QLabel keeps the text it was created with. The new text still causes an update of
    // the element, as the log shows.
    QCOMPARE(f.c.groupSharedAttrs()->activeLabel->text(), QStringLiteral("old"));
    QCOMPARE(f.log.lines, QStringList {QStringLiteral("tsUpdate(C,3)")});
}

QTEST_MAIN(tst_tseLabel)
#include "tst_tselabel.moc"
