// SPDX-License-Identifier: BSD-3-Clause
#include <tse.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtTest/QtTest>

namespace {

struct Entry
{
    const char* name;
    // Unsigned, so that isDefined can compare it with an int from 0x80 to 0xFF; a signed char
    // would hold 0xC4 as -60.
    unsigned char byte;
    char16_t unicode;
};

// Every byte from 0x80 upward that the instrument's code set defines.
constexpr Entry codeSetEntries[] = {
    {"0xC4 capital A umlaut", 0xC4, u'\u00C4'},
    {"0xD6 capital O umlaut", 0xD6, u'\u00D6'},
    {"0xDC capital U umlaut", 0xDC, u'\u00DC'},
    {"0xDF sharp s", 0xDF, u'\u00DF'},
    {"0xE4 small a umlaut", 0xE4, u'\u00E4'},
    {"0xF6 small o umlaut", 0xF6, u'\u00F6'},
    {"0xFC small u umlaut", 0xFC, u'\u00FC'},
    {"0xA4 infinity", 0xA4, u'\u221E'},
    {"0xA7 space", 0xA7, u' '},
    {"0xB0 degree", 0xB0, u'\u00B0'},
    {"0xF8 degree second code", 0xF8, u'\u00B0'},
    {"0xB2 superscript two", 0xB2, u'\u00B2'},
    {"0xFD superscript two second code", 0xFD, u'\u00B2'},
    {"0xB5 micro as mu", 0xB5, u'\u03BC'},
    {"0xE6 micro as mu second code", 0xE6, u'\u03BC'},
    {"0xBC left-pointing pointer", 0xBC, u'\u25C4'},
    {"0xBE right-pointing pointer", 0xBE, u'\u25BA'},
    {"0xC5 left right arrow", 0xC5, u'\u2194'},
    {"0xDE square root", 0xDE, u'\u221A'},
    {"0xE1 beta, not a acute", 0xE1, u'\u03B2'},
    {"0xE3 pi", 0xE3, u'\u03C0'},
    {"0xE7 gamma", 0xE7, u'\u03B3'},
    {"0xEA ohm sign, not omega", 0xEA, u'\u2126'},
    {"0xEB capital delta", 0xEB, u'\u0394'},
    {"0xF0 identical to", 0xF0, u'\u2261'},
};

// Joins the byte in at run time because a hex escape in a literal swallows the hex digits after
// it: in "\xB0C" the C would become part of the escape.
QByteArray withByte(const char* before, int byte, const char* after)
{
    return QByteArray(before) + char(byte) + after;
}

// Looks for the byte, not the character, since two bytes can stand for the same one, as 0xB0 and
// 0xF8 do for the degree sign.
bool isDefined(int byte)
{
    for (const Entry& e : codeSetEntries) {
        if (e.byte == byte)
            return true;
    }
    return false;
}

} // namespace

// Pins down what tse::translateString does with its output and its result: each input byte yields
// one character, an undefined byte yields a space and makes the result false, and earlier contents
// of the output are replaced. A slot ending in _data supplies the rows for the slot of the same
// name without the suffix.
class tst_TranslateString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codeSet_data();
    void codeSet();
    void texts_data();
    void texts();
    void undefinedBytesBecomeSpaces_data();
    void undefinedBytesBecomeSpaces();
    void asciiUnchanged();
    void nullAndEmpty();
    void replacesPreviousContents();
    void longTextTranslatedCompletely();
};

void tst_TranslateString::codeSet_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    // The entry's name becomes the row name, so a failure tells which byte was translated wrongly.
    for (const Entry& e : codeSetEntries)
        QTest::newRow(e.name) << QByteArray(1, char(e.byte)) << QString(QChar(e.unicode));
}

void tst_TranslateString::codeSet()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    QString out;

    const bool recognised = tse::translateString(input.constData(), out);

    QCOMPARE(out, expected);
    QVERIFY(recognised);
}

void tst_TranslateString::texts_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("recognised");

    QTest::newRow("10 degrees C") << withByte("10", 0xB0, "C") << QStringLiteral(u"10\u00B0C")
                                  << true;
    QTest::newRow("10 degrees C, second code")
        << withByte("10", 0xF8, "C") << QStringLiteral(u"10\u00B0C") << true;
    QTest::newRow("5 ohm") << withByte("5 ", 0xEA, "") << QStringLiteral(u"5 \u2126") << true;
    QTest::newRow("noise density")
        << withByte("5 nV/", 0xDE, "Hz") << QStringLiteral(u"5 nV/\u221AHz") << true;
    QTest::newRow("German word") << withByte("", 0xC4, "nderung")
                                 << QStringLiteral(u"\u00C4nderung") << true;
    // The input is A, 0x80, 0xB5, V: the undefined byte turns into a space and the result into
    // false, yet 0xB5 after it must still come out as mu.
    QTest::newRow("undefined byte inside, rest still translated")
        << withByte("A", 0x80, "\xB5V") << QStringLiteral(u"A \u03BCV") << false;
    QTest::newRow("undefined byte first")
        << withByte("", 0xFF, "1") << QStringLiteral(" 1") << false;
    QTest::newRow("undefined byte last")
        << withByte("1", 0xFE, "") << QStringLiteral("1 ") << false;
}

void tst_TranslateString::texts()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    QFETCH(bool, recognised);
    QString out;

    const bool result = tse::translateString(input.constData(), out);

    QCOMPARE(out, expected);
    QCOMPARE(result, recognised);
}

void tst_TranslateString::undefinedBytesBecomeSpaces_data()
{
    QTest::addColumn<int>("byte");

    // Covers the complement of the table: 128 bytes less the 25 defined ones leaves 103 rows. The
    // counter is an int because an unsigned char could never exceed 0xFF and the loop would not
    // end.
    for (int b = 0x80; b <= 0xFF; ++b) {
        if (!isDefined(b))
            QTest::addRow("0x%X", b) << b;
    }
}

void tst_TranslateString::undefinedBytesBecomeSpaces()
{
    QFETCH(int, byte);
    // The brackets show that exactly one space replaces the byte, and that it is neither dropped
    // nor trimmed.
    const QByteArray input = QByteArray("<") + char(byte) + '>';
    QString out;

    const bool recognised = tse::translateString(input.constData(), out);

    QCOMPARE(out, QStringLiteral("< >"));
    QVERIFY(!recognised);
}

void tst_TranslateString::asciiUnchanged()
{
    QByteArray input;
    // Starts at 0x01 because a zero byte would end the C string; the control characters up to 0x1F
    // and 0x7F are included.
    for (int b = 0x01; b < 0x80; ++b)
        input.append(char(b));
    QString out;

    const bool recognised = tse::translateString(input.constData(), out);

    QCOMPARE(out, QString::fromLatin1(input));
    QVERIFY(recognised);
}

void tst_TranslateString::nullAndEmpty()
{
    // Both strings start with text, so an output left untouched would fail the checks below.
    QString fromNull = QStringLiteral("previous");
    QString fromEmpty = QStringLiteral("previous");

    const bool nullResult = tse::translateString(nullptr, fromNull);
    const bool emptyResult = tse::translateString("", fromEmpty);

    QVERIFY(nullResult);
    // A null input gives an empty string that is not null, while "" gives a null one. The checks
    // use isNull because QString's comparison treats the two as equal.
    QVERIFY(!fromNull.isNull());
    QVERIFY(fromNull.isEmpty());
    QVERIFY(emptyResult);
    QVERIFY(fromEmpty.isNull());
}

void tst_TranslateString::replacesPreviousContents()
{
    QString out = QStringLiteral("a much longer previous text");
    // The spare capacity and the second reference to the same data test that the output shrinks to
    // three characters and that the copy in shared keeps its text.
    out.reserve(200);
    const QString shared = out;

    tse::translateString("1\xB5s", out);

    QCOMPARE(out, QStringLiteral(u"1\u03BCs"));
    QCOMPARE(out.size(), 3);
    QCOMPARE(shared, QStringLiteral("a much longer previous text"));
}

void tst_TranslateString::longTextTranslatedCompletely()
{
    // More than 65535 characters, so a 16-bit length or index would wrap. The marked bytes sit at
    // 65535 and 65536, on both sides of that limit, and at 69999, the very end, where an undefined
    // byte must still turn the result false.
    const int length = 70000;
    QByteArray input(length, 'a');
    input[0xFFFF] = char(0xEA);
    input[0x10000] = char(0xB0);
    input[length - 1] = char(0x80);
    QString expected(length, QLatin1Char('a'));
    expected[0xFFFF] = QChar(u'\u2126');
    expected[0x10000] = QChar(u'\u00B0');
    expected[length - 1] = QLatin1Char(' ');
    QString out;

    const bool recognised = tse::translateString(input.constData(), out);

    QCOMPARE(out.size(), length);
    QCOMPARE(out, expected);
    QVERIFY(!recognised);
}

QTEST_MAIN(tst_TranslateString)
#include "tst_translatestring.moc"
