// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "inputprobes.h"

#include "widgets/inputguard.h"

#include <customnumedit.h>

#include <QtGui/QClipboard>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>

#include <cmath>
#include <limits>

namespace {

// A root panel that records what the edit hands to navigation instead of navigating.
class NavigationSpy : public RecordingPanel
{
public:
    using RecordingPanel::RecordingPanel;
    // Keys in the order they were handed over. A step made in the edit's own key handler leaves
    // the list empty, which is how the tests tell the two routes apart.
    QList<int> keys;
    // The base method is not called, so neither the active element nor the cursor moves, and the
    // edit can still be inspected after the key.
    void tab(int key) override { keys.append(key); }
};

// Writes the value with the sign column and as many decimals as the text it is given.
void keepDecimals(QString& text, double value)
{
    // For [_10.5] the point is at index 3 and the size is 5, so 5 - 3 - 1 = 1 decimal is kept and
    // the value 13.5 gives [_13.5]. A text without a point gets no decimals.
    const int point = int(text.indexOf(QLatin1Char('.')));
    const int decimals = point < 0 ? 0 : int(text.size()) - point - 1;
    // The sign goes into its own column, so the number is printed from its absolute value;
    // otherwise a negative value would carry two signs. Zero, also a negative zero, compares as
    // not below 0 and gets the space.
    text = QString::asprintf("%c%.*f", value < 0 ? '-' : ' ', decimals, std::fabs(value));
}

// The edit's owner is a control whose element is made the tree's active element directly, so
// that the edit is tested on its own: no frame, no event filter, no navigation.
struct Host : LineEditHost<NavigationSpy>
{
    // Set by the constructor. Tests use it to change the input mode while the edit already exists.
    tse* element = nullptr;

    // Builds the state that the edit looks up through its control: a formatter, one label element
    // and that element as the active one with the wanted mode. It has to stand before a key or a
    // step reaches the edit, so tests construct the host first and the edit after it.
    explicit Host(tse::te_inputmode mode = tse::imDigit)
    {
        control.formatter = keepDecimals;
        element = control.add(tse::tsLabel, 0, 0, 200, 30);
        control.groupSharedAttrs()->activeTse = element;
        element->setInputMode(mode);
    }
    // The destructor body runs before the control in the base is destroyed, so the shared
    // attributes do not keep a pointer to an element of a control that is gone.
    ~Host() { control.groupSharedAttrs()->activeTse = nullptr; }

    // Writes every reported text back as the numeric element does (updateText): the cursor
    // stays on the digit of the weight of the last step.
    void echoReports(customNumEdit& edit)
    {
        // The callback keeps a reference to the edit. The host is declared before the edit and
        // outlives it, so nothing may be reported once the edit is destroyed.
        control.onTextChanged = [&edit](const QString& text) {
            // The cursor is read before setText, which moves it to the end. For 99 stepped to 100
            // it is 2 here; validateDigitScaling takes it by reference and turns it into 3, the
            // place of the units in the longer text.
            unsigned int pos = unsigned(edit.cursorPosition());
            edit.setText(text);
            edit.validateDigitScaling(pos);
            edit.setCursorPosition(int(pos));
        };
    }

    // Brings the edit into a known state without a key. The order matters: setText puts the cursor
    // at the end and drops selection and undo history, so the cursor is placed afterwards, and a
    // test that needs a selection must make it after this call.
    static void prepare(customNumEdit& edit, const QString& text, int cursor)
    {
        edit.setText(text);
        edit.setCursorPosition(cursor);
    }

    // Keeps only the calls that the edit makes on its owner. Entries such as returnPressed or
    // parent(Return) are left out; tests that also check where a key ends compare log.lines
    // instead.
    QStringList reports() const
    {
        return log.filtered({QStringLiteral("formatValue"), QStringLiteral("ctlEvtTextChanged"),
            QStringLiteral("ctlEvtReturnPressed"), QStringLiteral("ctlEvtEscapePressed")});
    }
};

// Makes two helpers of the edit callable from the tests, so that their position rules can be
// checked on plain texts without an owner or key events.
class OpenNumEdit : public customNumEdit
{
public:
    using customNumEdit::calcDigitScaling;
    using customNumEdit::customNumEdit;
    using customNumEdit::validateCharAtPos;
};

} // namespace

// Each slot runs once per row of the matching _data slot, with init and cleanup around every row.
// Rows therefore do not see each other's edit, host or message list. Most tests build a Host,
// prepare text and cursor, send one key or step, and compare text, cursor and the calls that
// reached the owner.
class tst_customNumEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void workedExamples_data();
    void workedExamples();
    void digitSteps_data();
    void digitSteps();
    void stepsBeyondTheRangeAreRefused_data();
    void stepsBeyondTheRangeAreRefused();
    void floatingStepsKeepDoublePrecision_data();
    void floatingStepsKeepDoublePrecision();
    void changeDigitNeedsADigit_data();
    void changeDigitNeedsADigit();
    void stepsOutsideDigitMode_data();
    void stepsOutsideDigitMode();
    void keysInDigitMode_data();
    void keysInDigitMode();
    void keysOutsideDigitMode_data();
    void keysOutsideDigitMode();
    void reportingFollowsAutoConnect_data();
    void reportingFollowsAutoConnect();
    void controlKeys_data();
    void controlKeys();
    void controlKeysAndTheClipboard();
    void decimalMark_data();
    void decimalMark();
    void droppedCommaRefusedUntilCorrected();
    void redoneDeletionKeepsTheEditInItsText_data();
    void redoneDeletionKeepsTheEditInItsText();
    void redoneDeletionKeepsTheCursorInTheText();
    void confirmAndDialogKeys_data();
    void confirmAndDialogKeys();
    void navigationKeys_data();
    void navigationKeys();
    void remoteGuard_data();
    void remoteGuard();
    void withoutOwner();
    void calcDigitScaling_data();
    void calcDigitScaling();
    void validateCharAtPos_data();
    void validateCharAtPos();
    void validateDigitScaling_data();
    void validateDigitScaling();
    void isDirectValid_data();
    void isDirectValid();
    void drawContentsPaintsTheLineEdit();
    void digitModeWithTheNumericElement();

private:
    // Filled by the recorder that init installs and read by remoteGuard. The tests on the decimal
    // mark collect into a list of their own.
    QStringList m_messages;
};

// Runs before every data row, so a count of messages starts at zero for each of them.
void tst_customNumEdit::init()
{
    m_messages.clear();
    recordMessageBoxes(m_messages);
}

// Runs after every row, also after a failed or skipped one. Tests can therefore enter remote
// control or set a dialog and leave early without changing the state for the next row.
void tst_customNumEdit::cleanup()
{
    restoreLocalOperation();
    // The dialog that a test stores here lives on that test's stack and is already destroyed at
    // this point, so the pointer must not survive into the next row.
    g_pDialog = nullptr;
    g_pFocusAttrs = nullptr;
}

// Up and Down stand for the digit steps that navigation makes in digit mode (changeDigit with
// +1 and -1); every other key is typed.
void tst_customNumEdit::workedExamples_data()
{
    // QtTest matches columns to QFETCH by name and type, and the values of a row by order. A new
    // column needs a value at the same place in every row and a fetch in the test.
    QTest::addColumn<bool>("floating");
    QTest::addColumn<bool>("digitMode");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QString>("text");
    // An index into the text, where the cursor counts as being on the character to its right. In
    // [_12] index 0 is the sign column, 1 the tens and 2 the units.
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursorAfter");
    // The power of ten of the last stepped digit: 1 for tens, 0 for units, -1 for tenths. It is 0
    // as long as nothing was stepped.
    QTest::addColumn<int>("scaling");
    QTest::addColumn<QStringList>("reports");

    QTest::newRow("integer 12 up on the tens")
        << false << true << false << " 12" << 1 << int(Qt::Key_Up) << " 22" << 1 << 1
        << QStringList {"ctlEvtTextChanged(A, 22)"};
    // 99 + 1 needs one more digit, so the units move from index 2 to 3. The cursor has to follow
    // the weight, not the index, or the next step would change the tens.
    QTest::newRow("integer 99 up carries to 100")
        << false << true << false << " 99" << 2 << int(Qt::Key_Up) << " 100" << 3 << 0
        << QStringList {"ctlEvtTextChanged(A, 100)"};
    // Only the sign column changes from space to minus. Because it is present for positive values
    // too, the length and the cursor stay the same.
    QTest::newRow("integer 0 down crosses zero")
        << false << true << false << " 0" << 1 << int(Qt::Key_Down) << "-1" << 1 << 0
        << QStringList {"ctlEvtTextChanged(A,-1)"};
    // -12 + 10 = -2 has no tens any more. The cursor ends on the remaining digit, and the stored
    // weight drops from 1 to 0 with it.
    QTest::newRow("integer -12 up on the tens loses a digit")
        << false << true << false << "-12" << 1 << int(Qt::Key_Up) << "-2" << 1 << 0
        << QStringList {"ctlEvtTextChanged(A,-2)"};
    QTest::newRow("floating 12.5 up on the units")
        << true << true << false << " 12.5" << 2 << int(Qt::Key_Up) << " 13.5" << 2 << 0
        << QStringList {"formatValue(A, 10.5,13.5)", "ctlEvtTextChanged(A, 13.5)"};
    // Up raises the value, not the digit: -12.5 + 1 = -11.5, so the digit shown goes from 2 to 1.
    QTest::newRow("floating -12.5 up on the units")
        << true << true << false << "-12.5" << 2 << int(Qt::Key_Up) << "-11.5" << 2 << 0
        << QStringList {"formatValue(A,-10.5,-11.5)", "ctlEvtTextChanged(A,-11.5)"};
    // The point is no digit, so the step goes to the units in front of it: 1.25 + 1 = 2.25, and
    // the cursor moves from 2 to 1.
    QTest::newRow("floating cursor on the point steps the units")
        << true << true << false << " 1.25" << 2 << int(Qt::Key_Up) << " 2.25" << 1 << 0
        << QStringList {"formatValue(A, 0.25,2.25)", "ctlEvtTextChanged(A, 2.25)"};
    // The digit is replaced in the text, so the formatter is not asked, and the cursor stays on
    // it. The weight is still 0 although the digit is a tenth, since typing does not store one.
    QTest::newRow("typed 7 overwrites the digit under the cursor")
        << true << true << false << " 12.5" << 4 << int(Qt::Key_7) << " 12.7" << 4 << 0
        << QStringList {"ctlEvtTextChanged(A, 12.7)"};
    QTest::newRow("left skips the decimal point")
        << true << true << false << " 12.5" << 4 << int(Qt::Key_Left) << " 12.5" << 2 << 0
        << QStringList {};
    QTest::newRow("left stops at the sign column")
        << true << true << false << " 12.5" << 1 << int(Qt::Key_Left) << " 12.5" << 1 << 0
        << QStringList {};
    // Outside digit mode overwriting moves the cursor on, from 1 to 2, and the owner hears nothing
    // about the new text.
    QTest::newRow("typed 7 overwrites outside digit mode")
        << false << false << true << "123" << 1 << int(Qt::Key_7) << "173" << 2 << 0
        << QStringList {};
}

// Runs one row against a host that writes reports back, so text and cursor are those an operator
// would see after the whole round and not only after the edit's own part.
void tst_customNumEdit::workedExamples()
{
    QFETCH(bool, floating);
    QFETCH(bool, digitMode);
    QFETCH(bool, overwrite);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QFETCH(int, cursorAfter);
    QFETCH(int, scaling);
    QFETCH(QStringList, reports);
    Host host(digitMode ? tse::imDigit : tse::imNormal);
    customNumEdit edit(&host.panel, &host.control, floating);
    host.echoReports(edit);
    // Insert is pressed before the text is set, so that the switch to overwriting cannot disturb
    // the prepared text or cursor.
    if (overwrite)
        QTest::keyClick(&edit, Qt::Key_Insert);
    Host::prepare(edit, text, cursor);

    // The step is called directly because a plain Up in digit mode goes to navigation, where the
    // spy would only record it and no digit would change.
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        QVERIFY(edit.changeDigit(key == Qt::Key_Up ? 1 : -1));
    else
        QTest::keyClick(&edit, Qt::Key(key));

    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.cursorPosition(), cursorAfter);
    QCOMPARE(edit.digitScaling(), scaling);
    QCOMPARE(host.reports(), reports);
}

void tst_customNumEdit::digitSteps_data()
{
    QTest::addColumn<bool>("floating");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursorAfter");
    QTest::addColumn<int>("scaling");
    QTest::addColumn<QStringList>("reports");

    // 100 - 1 = 99 loses a digit, so the units move from index 3 to 2 and the cursor goes with
    // them.
    QTest::newRow("integer 100 down borrows to 99") << false << " 100" << 3 << -1 << " 99" << 2 << 0
                                                    << QStringList {"ctlEvtTextChanged(A, 99)"};
    // 100 - 100 = 0. The hundreds are gone, so the cursor stays at index 1, which now holds the
    // units, and the weight falls from 2 to 0.
    QTest::newRow("integer hundreds of 100 down leave the units")
        << false << " 100" << 1 << -1 << " 0" << 1 << 0 << QStringList {"ctlEvtTextChanged(A, 0)"};
    // A delta is limited to 9 either way, so 12 on the units gives 5 + 9 = 14 and not 17. The next
    // row is the mirror case, 5 - 9 = -4.
    QTest::newRow("integer delta above 9 steps by 9")
        << false << " 5" << 1 << 12 << " 14" << 2 << 0 << QStringList {"ctlEvtTextChanged(A, 14)"};
    QTest::newRow("integer delta below -9 steps by 9")
        << false << " 5" << 1 << -12 << "-4" << 1 << 0 << QStringList {"ctlEvtTextChanged(A,-4)"};
    // A delta of 0 is still a step: the number is read and written anew, which drops the leading
    // zeros, and it is reported although the value is the same.
    QTest::newRow("integer delta 0 re-formats the value")
        << false << " 007" << 3 << 0 << " 7" << 1 << 0 << QStringList {"ctlEvtTextChanged(A, 7)"};
    // -3 + 5 = 2 goes through zero in a single step; the step works on the signed value and not on
    // the digit alone.
    QTest::newRow("integer negative value up across zero")
        << false << "-3" << 1 << 5 << " 2" << 1 << 0 << QStringList {"ctlEvtTextChanged(A, 2)"};
    // The numbers around the int limits must continue as ordinary integers, with neither a wrap to
    // the other sign nor a stop at the limit.
    QTest::newRow("integer int maximum up leaves the int range")
        << false << " 2147483647" << 10 << 1 << " 2147483648" << 10 << 0
        << QStringList {"ctlEvtTextChanged(A, 2147483648)"};
    QTest::newRow("integer int minimum down leaves the int range")
        << false << "-2147483648" << 10 << -1 << "-2147483649" << 10 << 0
        << QStringList {"ctlEvtTextChanged(A,-2147483649)"};
    // Regression: a text beyond the int range read as 0 and stepped to 1.
    QTest::newRow("integer beyond the int range steps its units")
        << false << " 9999999999" << 10 << 1 << " 10000000000" << 11 << 0
        << QStringList {"ctlEvtTextChanged(A, 10000000000)"};
    // The first of eleven digits weighs 10^10, so the step adds 9 * 10^10: 12147483647 becomes
    // 102147483647. The text gains a digit, and the digit of weight 10 is now at index 2.
    QTest::newRow("integer leading digit of eleven digits up by 9")
        << false << " 12147483647" << 1 << 9 << " 102147483647" << 2 << 10
        << QStringList {"ctlEvtTextChanged(A, 102147483647)"};
    // 9223372036854775798 + 9 lands exactly on the largest 64-bit value. The limit itself is
    // allowed; only a step past it is refused, as stepsBeyondTheRangeAreRefused checks.
    QTest::newRow("integer 9 below the 64-bit maximum steps up to it")
        << false << " 9223372036854775798" << 19 << 9 << " 9223372036854775807" << 19 << 0
        << QStringList {"ctlEvtTextChanged(A, 9223372036854775807)"};
    // The lowest 64-bit value has no positive counterpart in 64 bits, so reading the digits first
    // and negating them afterwards would fail on this text.
    QTest::newRow("integer 64-bit minimum up by 1")
        << false << "-9223372036854775808" << 19 << 1 << "-9223372036854775807" << 19 << 0
        << QStringList {"ctlEvtTextChanged(A,-9223372036854775807)"};
    // 10.0 - 0.5 = 9.5 borrows from the digits before the point. The tenths move from index 4 to 3
    // while their weight stays -1.
    QTest::newRow("floating 10.0 down by 5 tenths borrows across the point")
        << true << " 10.0" << 4 << -5 << " 9.5" << 3 << -1
        << QStringList {"formatValue(A, 10.0,9.5)", "ctlEvtTextChanged(A, 9.5)"};
    // The value reaches the formatter as 0 while the text beside it still has its minus. The shown
    // text takes its sign from the value and so gets the space.
    QTest::newRow("floating -0.5 up by 5 tenths reaches zero with the sign column")
        << true << "-0.5" << 3 << 5 << " 0.0" << 3 << -1
        << QStringList {"formatValue(A,-0.0,0)", "ctlEvtTextChanged(A, 0.0)"};
    QTest::newRow("floating delta 0 re-formats the unchanged value")
        << true << " 12.5" << 2 << 0 << " 12.5" << 2 << 0
        << QStringList {"formatValue(A, 10.5,12.5)", "ctlEvtTextChanged(A, 12.5)"};
    // Without a point the weight is counted from index -1, which gives -1 - 3 = -4. The step
    // itself still adds 1 to the last digit, 125 to 126, so it does not depend on this weight.
    QTest::newRow("floating text without a point weighs against -1")
        << true << " 125" << 3 << 1 << " 126" << 3 << -4
        << QStringList {"formatValue(A, 120,126)", "ctlEvtTextChanged(A, 126)"};
}

// Calls changeDigit directly with deltas that a single key press cannot produce. It must return
// true for each row, also for the delta 0, because a true result means that the step was made and
// reported.
void tst_customNumEdit::digitSteps()
{
    QFETCH(bool, floating);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, delta);
    QFETCH(QString, shown);
    QFETCH(int, cursorAfter);
    QFETCH(int, scaling);
    QFETCH(QStringList, reports);
    Host host;
    customNumEdit edit(&host.panel, &host.control, floating);
    host.echoReports(edit);
    Host::prepare(edit, text, cursor);

    QVERIFY(edit.changeDigit(delta));

    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.cursorPosition(), cursorAfter);
    QCOMPARE(edit.digitScaling(), scaling);
    QCOMPARE(host.reports(), reports);
}

void tst_customNumEdit::stepsBeyondTheRangeAreRefused_data()
{
    QTest::addColumn<bool>("floating");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("delta");
    // Printed in full, the largest double has 309 digits before the point, so its leading digit
    // weighs 10^308 and adding even 1 to that digit leaves the range of a double.
    const QString largest = QString::number(std::numeric_limits<double>::max(), 'f', 1);
    QTest::newRow("integer 64-bit maximum up") << false << " 9223372036854775807" << 19 << 1;
    QTest::newRow("integer 64-bit minimum down") << false << "-9223372036854775808" << 19 << -1;
    // 1999999999999999999 + 9 * 10^18 is about 1.1 * 10^19, above the 64-bit maximum of about 9.2
    // * 10^18. The text is in range; only the result of the step is not.
    QTest::newRow("integer leading digit up by 9 past the 64-bit maximum")
        << false << " 1999999999999999999" << 1 << 9;
    // Here the text itself does not fit into 64 bits, so even a step towards zero is refused:
    // there is no correct value to start from.
    QTest::newRow("integer text beyond 64 bits") << false << " 99999999999999999999" << 20 << -1;
    QTest::newRow("integer negative text beyond 64 bits")
        << false << "-99999999999999999999" << 20 << 1;
    // Regression: the step texts read as infinity, and the host was handed NaN.
    QTest::newRow("floating largest double up by 9 on the leading digit")
        << true << QLatin1Char(' ') + largest << 1 << 9;
    QTest::newRow("floating largest double up by 1 on the leading digit")
        << true << QLatin1Char(' ') + largest << 1 << 1;
    QTest::newRow("floating lowest double down on the leading digit")
        << true << QLatin1Char('-') + largest << 1 << -9;
}

// A step that the field cannot take without a jump is refused: nothing reaches the host, and
// the text stays.
void tst_customNumEdit::stepsBeyondTheRangeAreRefused()
{
    QFETCH(bool, floating);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, delta);
    Host host;
    customNumEdit edit(&host.panel, &host.control, floating);
    // Starts finite, so the check at the end also passes when the formatter is never called. It
    // fails only if a refused step handed an infinite or undefined value to the owner.
    double formatted = 0;
    // Replaces the formatter that the host's constructor installed, to catch the value before it
    // becomes text.
    host.control.formatter = [&formatted](QString& t, double value) {
        formatted = value;
        keepDecimals(t, value);
    };
    // With the reports written back, a step that got through by mistake would also change the text
    // of the edit and fail the comparison with the old text.
    host.echoReports(edit);
    Host::prepare(edit, text, cursor);

    QVERIFY(!edit.changeDigit(delta));

    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.cursorPosition(), cursor);
    QCOMPARE(host.reports(), QStringList());
    QVERIFY(std::isfinite(formatted));
}

void tst_customNumEdit::floatingStepsKeepDoublePrecision_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    // The numbers have nine digits, more than a float can hold: near 1234567 neighbouring floats
    // are 0.125 apart, so a step of 0.01 would be lost or rounded if the value passed through a
    // float on its way.
    QTest::newRow("last digit of 1234567.89 up")
        << " 1234567.89" << 10 << 1 << 1234567.90 << " 1234567.90";
    // 1234567.99 + 0.01 carries through both decimals into the units, and the two decimals must
    // still be printed as zeros.
    QTest::newRow("1234567.99 up carries into the units")
        << " 1234567.99" << 10 << 1 << 1234568.00 << " 1234568.00";
    // Index 7 is the tens digit, so the step is +10: -98765432.1 becomes -98765422.1. Floats of
    // this size are 8 apart and could not hold the tenths at all.
    QTest::newRow("tens of -98765432.1 up")
        << "-98765432.1" << 7 << 1 << -98765422.1 << "-98765422.1";
}

// Checks the number given to the formatter as well as the text, because the rounding to the shown
// decimals could hide a small error in the value.
void tst_customNumEdit::floatingStepsKeepDoublePrecision()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, delta);
    QFETCH(double, value);
    QFETCH(QString, shown);
    Host host;
    double formatted = 0;
    host.control.formatter = [&formatted](QString& t, double v) {
        formatted = v;
        keepDecimals(t, v);
    };
    customNumEdit edit(&host.panel, &host.control, true);
    host.echoReports(edit);
    Host::prepare(edit, text, cursor);

    QVERIFY(edit.changeDigit(delta));

    // The decimals have no exact binary form, so equality cannot be asked for. Doubles near 10^8
    // are about 1.5e-8 apart, which leaves room below the limit of 1e-6, while a value rounded to
    // float would miss it by far.
    QVERIFY2(std::fabs(formatted - value) < 1e-6, qPrintable(QString::number(formatted, 'f', 6)));
    QCOMPARE(edit.text(), shown);
}

void tst_customNumEdit::changeDigitNeedsADigit_data()
{
    QTest::addColumn<bool>("digitMode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    // The refusal must not depend on the input mode, although the two modes step in different
    // ways, so every row is made for both.
    for (bool digitMode : {true, false}) {
        const char* mode = digitMode ? "digit mode" : "normal mode";
        // Index 3 is behind the last character of [_12], so there is no digit to the right of the
        // cursor.
        QTest::addRow("%s, cursor at the end", mode) << digitMode << " 12" << 3;
        QTest::addRow("%s, cursor on the sign column", mode) << digitMode << " 12" << 0;
        QTest::addRow("%s, cursor on the minus sign", mode) << digitMode << "-12" << 0;
        QTest::addRow("%s, cursor on an exponent", mode) << digitMode << " 1E3" << 2;
        QTest::addRow("%s, empty text", mode) << digitMode << "" << 0;
        // A cursor on the point normally steps the units before it. Here nothing stands before the
        // point, so there is no digit to fall back to.
        QTest::addRow("%s, point before every digit", mode) << digitMode << ".5" << 0;
    }
}

// A refused step must leave no trace at all: text, cursor, modified flag and owner stay as they
// were.
void tst_customNumEdit::changeDigitNeedsADigit()
{
    QFETCH(bool, digitMode);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    Host host(digitMode ? tse::imDigit : tse::imNormal);
    customNumEdit edit(&host.panel, &host.control, true);
    Host::prepare(edit, text, cursor);
    // Gives the modified flag a known start, so that the check below speaks of the step alone.
    edit.setModified(false);

    QVERIFY(!edit.changeDigit(1));

    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.cursorPosition(), cursor);
    QVERIFY(!edit.isModified());
    QVERIFY(host.reports().isEmpty());
}

void tst_customNumEdit::stepsOutsideDigitMode_data()
{
    QTest::addColumn<bool>("autoConnect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursorAfter");

    // The digit is turned on its own like a wheel: 9 + 1 gives 0 and the tens stay 1, so 19
    // becomes 10. In digit mode the same step would give 20.
    QTest::newRow("9 up turns to 0 without carry") << true << " 19" << 2 << 1 << " 10" << 2;
    QTest::newRow("0 down turns to 9 without borrow") << true << " 10" << 2 << -1 << " 19" << 2;
    // The limit of 9 holds here too: 5 + 9 = 14, of which only the last digit 4 is kept.
    QTest::newRow("delta above 9 steps by 9") << true << " 5" << 1 << 12 << " 4" << 1;
    // The digit is changed within the text, so a fraction digit works although the edit is built
    // as an integer edit.
    QTest::newRow("fraction digit of a floating text") << true << " 1.25" << 3 << 1 << " 1.35" << 3;
    QTest::newRow("without auto-connect") << false << " 19" << 2 << 1 << " 10" << 2;
}

// Outside digit mode the stepped text is shown by the edit itself; the owner is not told.
void tst_customNumEdit::stepsOutsideDigitMode()
{
    QFETCH(bool, autoConnect);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, delta);
    QFETCH(QString, shown);
    QFETCH(int, cursorAfter);
    Host host(tse::imNormal);
    host.control.setAutoConnect(autoConnect);
    customNumEdit edit(&host.panel, &host.control, false);
    Host::prepare(edit, text, cursor);

    QVERIFY(edit.changeDigit(delta));

    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.cursorPosition(), cursorAfter);
    // The new text is shown with and without auto-connect; only the modified flag depends on it.
    QCOMPARE(edit.isModified(), autoConnect);
    QVERIFY(host.reports().isEmpty());
}

// No host writes texts back here: a digit step is only reported, the edit keeps its text.
void tst_customNumEdit::keysInDigitMode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursorAfter");
    QTest::addColumn<QStringList>("reports");

    const int none = Qt::NoModifier;
    // Keys that would edit or move in an ordinary line edit, or belong to the host. In digit mode
    // the number of digits is meant to stay, so each must leave text, cursor and log untouched.
    const struct
    {
        const char* name;
        Qt::Key key;
    } ignored[]
        = {{"backspace", Qt::Key_Backspace}, {"delete", Qt::Key_Delete}, {"home", Qt::Key_Home},
            {"end", Qt::Key_End}, {"point", Qt::Key_Period}, {"colon", Qt::Key_Colon},
            {"letter", Qt::Key_A}, {"space", Qt::Key_Space}, {"comma", Qt::Key_Comma},
            {"slash", Qt::Key_Slash}, {"page up", Qt::Key_PageUp}, {"F5", Qt::Key_F5}};
    for (const auto& row : ignored) {
        QTest::addRow("%s changes nothing", row.name)
            << " 12.5" << 2 << int(row.key) << none << " 12.5" << 2 << QStringList {};
    }

    // The sign keys act on the sign column wherever the cursor is. The edit changes its own text
    // first and then reports it, so the new sign is visible although nothing writes it back.
    QTest::newRow("star makes a positive value negative")
        << " 12" << 1 << int(Qt::Key_Asterisk) << none << "-12" << 1
        << QStringList {"ctlEvtTextChanged(A,-12)"};
    QTest::newRow("minus makes a negative value positive")
        << "-12" << 1 << int(Qt::Key_Minus) << none << " 12" << 1
        << QStringList {"ctlEvtTextChanged(A, 12)"};
    // Plus sets the sign to positive and does not toggle it. The next row shows the difference: on
    // a positive value it changes nothing but is still reported.
    QTest::newRow("plus makes a negative value positive")
        << "-12" << 2 << int(Qt::Key_Plus) << none << " 12" << 2
        << QStringList {"ctlEvtTextChanged(A, 12)"};
    QTest::newRow("plus on a positive value is reported")
        << " 12" << 2 << int(Qt::Key_Plus) << none << " 12" << 2
        << QStringList {"ctlEvtTextChanged(A, 12)"};
    // A text without a sign column gets one in front. The cursor keeps its index 1 and is
    // therefore on the 1 afterwards, no longer on the 2.
    QTest::newRow("star adds a missing sign column")
        << "12" << 1 << int(Qt::Key_Asterisk) << none << "-12" << 1
        << QStringList {"ctlEvtTextChanged(A,-12)"};
    QTest::newRow("digit on the sign column is ignored")
        << " 12" << 0 << int(Qt::Key_5) << none << " 12" << 0 << QStringList {};
    QTest::newRow("digit on the point is ignored")
        << " 1.5" << 2 << int(Qt::Key_5) << none << " 1.5" << 2 << QStringList {};
    // Behind the last character there is nothing to overwrite, so the digit is added. The cursor
    // is then taken back from the end onto the new digit at index 3.
    QTest::newRow("digit at the end is appended") << " 12" << 3 << int(Qt::Key_5) << none << " 125"
                                                  << 3 << QStringList {"ctlEvtTextChanged(A, 125)"};
    // Index 2 holds the point, so the cursor goes from 1 straight to 3. Left and Right stop only
    // on digits in this mode.
    QTest::newRow("right skips the point")
        << " 1.5" << 1 << int(Qt::Key_Right) << none << " 1.5" << 3 << QStringList {};
    QTest::newRow("right stays on the last character")
        << " 1.5" << 3 << int(Qt::Key_Right) << none << " 1.5" << 3 << QStringList {};
    // Index 4 is behind the text. Right neither moves further nor pulls the cursor back onto the
    // last character.
    QTest::newRow("right from the end stays at the end")
        << " 1.5" << 4 << int(Qt::Key_Right) << none << " 1.5" << 4 << QStringList {};
    QTest::newRow("left stops next to a minus sign")
        << "-1.5" << 1 << int(Qt::Key_Left) << none << "-1.5" << 1 << QStringList {};
    QTest::newRow("left onto a digit")
        << " 12" << 2 << int(Qt::Key_Left) << none << " 12" << 1 << QStringList {};
    // With Control the key is not taken by navigation and reaches the edit. It reports 13 but
    // keeps showing 12, as a step in digit mode leaves the display to the host.
    QTest::newRow("control up steps through the key handler")
        << " 12" << 2 << int(Qt::Key_Up) << int(Qt::ControlModifier) << " 12" << 2
        << QStringList {"ctlEvtTextChanged(A, 13)"};
    QTest::newRow("keypad down steps through the key handler")
        << " 12" << 2 << int(Qt::Key_Down) << int(Qt::KeypadModifier) << " 12" << 2
        << QStringList {"ctlEvtTextChanged(A, 11)"};
}

// Compares the complete log and not only the reports. An empty list therefore also means that the
// key was not passed on to the parent widget.
void tst_customNumEdit::keysInDigitMode()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    QFETCH(int, cursorAfter);
    QFETCH(QStringList, reports);
    Host host;
    customNumEdit edit(&host.panel, &host.control, text.contains(QLatin1Char('.')));
    host.show(edit);
    Host::prepare(edit, text, cursor);
    // Showing the edit and preparing the text may leave entries of their own, so the log is
    // cleared last, just before the key under test.
    host.log.clear();

    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.cursorPosition(), cursorAfter);
    QCOMPARE(host.log.lines, reports);
}

void tst_customNumEdit::keysOutsideDigitMode_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursorAfter");

    // Outside digit mode deleting and moving follow the ordinary line edit: 12.5 with the cursor
    // behind the 2 becomes 1.5, and the cursor steps back with it.
    QTest::newRow("backspace deletes")
        << false << false << "12.5" << 2 << int(Qt::Key_Backspace) << "1.5" << 1;
    QTest::newRow("delete deletes")
        << false << false << "12.5" << 1 << int(Qt::Key_Delete) << "1.5" << 1;
    QTest::newRow("home") << false << false << "12.5" << 2 << int(Qt::Key_Home) << "12.5" << 0;
    QTest::newRow("end") << false << false << "12.5" << 2 << int(Qt::Key_End) << "12.5" << 4;
    // The sign column and the point are ordinary characters in this mode, so the cursor may stop
    // on both.
    QTest::newRow("left onto the sign column")
        << false << false << " 12" << 1 << int(Qt::Key_Left) << " 12" << 0;
    QTest::newRow("right onto the point")
        << false << false << "1.5" << 0 << int(Qt::Key_Right) << "1.5" << 1;
    QTest::newRow("colon is inserted")
        << false << false << "12" << 1 << int(Qt::Key_Colon) << "1:2" << 2;
    QTest::newRow("point is inserted")
        << false << false << "12" << 1 << int(Qt::Key_Period) << "1.2" << 2;
    // The minus is only a character here. It is inserted at the cursor and does not toggle the
    // sign as it does in digit mode.
    QTest::newRow("minus is inserted")
        << false << false << "12" << 0 << int(Qt::Key_Minus) << "-12" << 1;
    QTest::newRow("star is inserted")
        << false << false << "12" << 2 << int(Qt::Key_Asterisk) << "12*" << 3;
    QTest::newRow("letter is dropped")
        << false << false << "12" << 1 << int(Qt::Key_A) << "12" << 1;
    QTest::newRow("space is dropped")
        << false << false << "12" << 1 << int(Qt::Key_Space) << "12" << 1;
    // This holds where the comma is not the locale's decimal mark. decimalMark covers the locales
    // in which it becomes a point.
    QTest::newRow("comma is dropped")
        << false << false << "12" << 1 << int(Qt::Key_Comma) << "12" << 1;
    QTest::newRow("slash is dropped")
        << false << false << "12" << 1 << int(Qt::Key_Slash) << "12" << 1;
    QTest::newRow("overwrite at the end appends")
        << true << false << "123" << 3 << int(Qt::Key_4) << "1234" << 4;
    // Overwriting replaces whatever stands at the cursor, also the point, which digit mode
    // protects.
    QTest::newRow("overwrite replaces a point")
        << true << false << "1.5" << 1 << int(Qt::Key_Minus) << "1-5" << 2;
    // A selection takes precedence over overwriting: all three characters go and the typed 7 is
    // the whole text.
    QTest::newRow("overwrite with a selection replaces the selection")
        << true << true << "123" << 0 << int(Qt::Key_7) << "7" << 1;
    QTest::newRow("overwrite leaves backspace to the line edit")
        << true << false << "123" << 2 << int(Qt::Key_Backspace) << "13" << 1;
    // Navigation takes Up and Down only in digit mode. Here they reach the edit, which turns the
    // digit without a carry: 19 becomes 10.
    QTest::newRow("up steps the digit on its own")
        << false << false << " 19" << 2 << int(Qt::Key_Up) << " 10" << 2;
    QTest::newRow("down steps the digit on its own")
        << false << false << " 10" << 2 << int(Qt::Key_Down) << " 19" << 2;
}

void tst_customNumEdit::keysOutsideDigitMode()
{
    QFETCH(bool, overwrite);
    QFETCH(bool, selectAll);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QFETCH(int, cursorAfter);
    Host host(tse::imNormal);
    customNumEdit edit(&host.panel, &host.control, true);
    host.show(edit);
    if (overwrite)
        QTest::keyClick(&edit, Qt::Key_Insert);
    Host::prepare(edit, text, cursor);
    // The selection has to come after the text and cursor are prepared, since placing the cursor
    // would remove it.
    if (selectAll)
        edit.selectAll();
    host.log.clear();

    QTest::keyClick(&edit, Qt::Key(key));

    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.cursorPosition(), cursorAfter);
    // Whatever was typed or stepped, the owner hears nothing until the entry is confirmed.
    QVERIFY(host.reports().isEmpty());
}

void tst_customNumEdit::reportingFollowsAutoConnect_data()
{
    QTest::addColumn<bool>("autoConnect");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("reports");

    // Typing in digit mode reports each change at once: the 7 replaces the 1 under the cursor, so
    // [_12] is reported as [_72].
    QTest::newRow("typed digit with auto-connect")
        << true << int(Qt::Key_7) << QStringList {"ctlEvtTextChanged(A, 72)"};
    QTest::newRow("typed digit without auto-connect") << false << int(Qt::Key_7) << QStringList {};
    // The sign keys report in any case, unlike typed digits, digit steps and Return, which stay
    // silent without auto-connect.
    QTest::newRow("sign toggle without auto-connect")
        << false << int(Qt::Key_Minus) << QStringList {"ctlEvtTextChanged(A,-12)"};
    // The cursor is on the tens, so the report is 12 + 10 = 22.
    QTest::newRow("digit step with auto-connect")
        << true << int(Qt::Key_Up) << QStringList {"ctlEvtTextChanged(A, 22)"};
    QTest::newRow("digit step without auto-connect") << false << int(Qt::Key_Up) << QStringList {};
    QTest::newRow("return without auto-connect") << false << int(Qt::Key_Return) << QStringList {};
}

// Only the reports are compared. No callback writes them back, so the texts in the rows come from
// the edit's own calculation.
void tst_customNumEdit::reportingFollowsAutoConnect()
{
    QFETCH(bool, autoConnect);
    QFETCH(int, key);
    QFETCH(QStringList, reports);
    Host host;
    host.control.setAutoConnect(autoConnect);
    customNumEdit edit(&host.panel, &host.control, false);
    host.show(edit);
    Host::prepare(edit, QStringLiteral(" 12"), 1);
    host.log.clear();

    // Control keeps Up away from navigation, so that the key handler steps the digit.
    QTest::keyClick(&edit, Qt::Key(key), key == Qt::Key_Up ? Qt::ControlModifier : Qt::NoModifier);

    QCOMPARE(host.reports(), reports);
}

void tst_customNumEdit::controlKeys_data()
{
    QTest::addColumn<bool>("digitMode");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("selected");
    // True means that typed characters are inserted, which is how an edit starts. A key that
    // leaves the mode alone therefore expects true.
    QTest::addColumn<bool>("insertMode");

    const int control = Qt::ControlModifier;
    for (bool digitMode : {true, false}) {
        const char* mode = digitMode ? "digit mode" : "normal mode";
        QTest::addRow("%s, control A selects all", mode)
            << digitMode << false << int(Qt::Key_A) << control << " 12" << true << true;
        QTest::addRow("%s, insert switches to overwriting", mode)
            << digitMode << false << int(Qt::Key_Insert) << int(Qt::NoModifier) << " 12" << false
            << false;
        // Shift Insert usually pastes in a line edit. Here it must do the same as Insert alone, or
        // the clipboard could get into the text.
        QTest::addRow("%s, shift insert switches to overwriting", mode)
            << digitMode << false << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << " 12" << false
            << false;
        QTest::addRow("%s, control insert keeps inserting", mode)
            << digitMode << false << int(Qt::Key_Insert) << control << " 12" << false << true;
    }
    // In digit mode the shortcuts of the line edit that change the text get through. The row after
    // it shows the same key being dropped in normal mode, with text and selection kept.
    QTest::newRow("digit mode, control X cuts")
        << true << true << int(Qt::Key_X) << control << "" << false << true;
    QTest::newRow("normal mode, control X is dropped")
        << false << true << int(Qt::Key_X) << control << " 12" << true << true;
    // The cursor is at the end of [_12], so the word 12 goes and the space of the sign column is
    // left.
    QTest::newRow("digit mode, control backspace deletes a word")
        << true << false << int(Qt::Key_Backspace) << control << " " << false << true;
    // Undo brings back the text together with the selection that was cut, so a selection is
    // expected again.
    QTest::newRow("digit mode, control Z undoes the cut")
        << true << true << int(Qt::Key_Z) << control << " 12" << true << true;
    // The text was cut before the key, and since the undo key is dropped it stays empty.
    QTest::newRow("normal mode, control Z is dropped")
        << false << true << int(Qt::Key_Z) << control << "" << false << true;
}

void tst_customNumEdit::controlKeys()
{
    QFETCH(bool, digitMode);
    QFETCH(bool, selectAll);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    QFETCH(bool, selected);
    QFETCH(bool, insertMode);
    Host host(digitMode ? tse::imDigit : tse::imNormal);
    customNumEdit edit(&host.panel, &host.control, false);
    host.show(edit);
    Host::prepare(edit, QStringLiteral(" 12"), 3);
    if (selectAll)
        edit.selectAll();
    // The call goes straight to the edit and not through a key, so it also works in normal mode,
    // where the cut key is dropped.
    if (key == Qt::Key_Z)
        edit.cut(); // something to undo
    host.log.clear();

    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.hasSelectedText(), selected);
    QCOMPARE(edit.insertMode(), insertMode);
    QVERIFY(host.reports().isEmpty());
}

void tst_customNumEdit::controlKeysAndTheClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("7"));
    // Some platforms accept a text but do not give it back. Reading it first separates a missing
    // clipboard from a failure of the edit.
    if (clipboard->text() != QStringLiteral("7"))
        QSKIP("The platform has no clipboard.");
    Host host;
    customNumEdit edit(&host.panel, &host.control, false);
    host.show(edit);
    Host::prepare(edit, QStringLiteral(" 12"), 3);

    // Paste reaches the line edit only in digit mode; shift insert, the other paste key,
    // only switches the insert mode.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    // The cursor was at the end, so the pasted 7 follows the 12.
    QCOMPARE(edit.text(), QStringLiteral(" 127"));
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit.text(), QStringLiteral(" 127"));
    QVERIFY(!edit.insertMode());

    // The mode is changed on the element while the edit is in use. The edit must ask for it on
    // every key, since the same shortcut has to be dropped from here on.
    host.element->setInputMode(tse::imNormal);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral(" 127"));

    // Copy reaches the line edit in every mode.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    // The clipboard held the 7 until now, so finding the full text proves that the copy key
    // arrived.
    QCOMPARE(clipboard->text(), QStringLiteral(" 127"));
    QVERIFY(host.reports().isEmpty());
}

// 2, a decimal mark and 5 typed or pasted in each locale: every way that the locale writes a
// decimal mark arrives as the point, and a comma that is no decimal mark never becomes one.
void tst_customNumEdit::decimalMark_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("key"); // 0: paste
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    // Typed entries: Return confirms the entry; else it is refused with the decimal mark named.
    QTest::addColumn<bool>("confirmed");

    for (const char* name : {"C", "en_US", "de_DE", "fr_FR"}) {
        const QLocale locale {QLatin1String(name)};
        // Asks the locale itself, so the rows follow the locale data of the toolkit: the comma is
        // expected to count where it is the decimal mark, and to be dropped elsewhere.
        const bool comma = locale.decimalPoint() == QLatin1String(",");
        const auto row = [name](const char* path) -> QTestData& {
            return QTest::addRow("%s, %s", name, path);
        };
        row("point") << locale << int(Qt::Key_Period) << false << QString() << "2.5" << true;
        // Where the comma is no decimal mark it is dropped and 2,5 leaves 25, ten times the
        // intended number. That is why such an entry must not be confirmed silently.
        row("comma") << locale << int(Qt::Key_Comma) << false << QString() << (comma ? "2.5" : "25")
                     << comma;
        // Both marks on the keypad become the point in each locale, since a keypad has one decimal
        // key and its character depends on the keyboard layout.
        row("keypad point") << locale << int(Qt::Key_Period) << true << QString() << "2.5" << true;
        row("keypad comma") << locale << int(Qt::Key_Comma) << true << QString() << "2.5" << true;
        row("pasted with the point") << locale << 0 << false << "2.5"
                                     << "2.5" << true;
        // A pasted text with a foreign comma is refused as a whole and leaves the edit empty,
        // instead of losing its comma and becoming 25. The last value has no meaning in rows that
        // paste.
        row("pasted with a comma") << locale << 0 << false << "2,5" << (comma ? "2.5" : "") << true;
    }
}

// Typed rows check the text, then press Return and check that exactly one of two things happens: a
// report to the owner or a message. Rows that paste only check the text.
void tst_customNumEdit::decimalMark()
{
    QFETCH(QLocale, locale);
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(bool, confirmed);
    // Typing runs in normal mode, where the digits are inserted one after the other. Pasting needs
    // digit mode, as the paste key is dropped outside it.
    Host host(key ? tse::imNormal : tse::imDigit);
    customNumEdit edit(&host.panel, &host.control, true);
    // The locale must be set before the first key, because the meaning of a comma is decided when
    // it arrives.
    edit.setLocale(locale);
    InputGuard::guardEdit(&edit);
    host.show(edit);

    if (key) {
        QTest::keyClick(&edit, Qt::Key_2);
        QTest::keyClick(&edit, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QTest::keyClick(&edit, Qt::Key_5);
        QCOMPARE(edit.text(), shown);
        QStringList messages;
        // Declared after the list that it fills, so it is destroyed first and does not write into
        // a list that is gone.
        const MessageBoxRecorder recorder(messages);
        host.log.clear();

        QTest::keyClick(&edit, Qt::Key_Return);

        QCOMPARE(host.reports().size(), confirmed ? 1 : 0);
        QCOMPARE(messages.size(), confirmed ? 0 : 1);
        if (!confirmed)
            QVERIFY2(messages.at(0).contains(QLatin1String("decimal mark is \".\"")),
                qPrintable(messages.at(0)));
    } else {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(pasted);
        if (clipboard->text() != pasted)
            QSKIP("The platform has no clipboard.");
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    }
    // Checked for both ways of entry. For typed rows this also shows that Return, refused or not,
    // leaves the text alone.
    QCOMPARE(edit.text(), shown);
}

// "2,5" in the C locale reads 25: Return refuses it, again and again, until the operator changes
// the entry; the element's text written back (Escape) starts a new entry. A comma that an
// overwriting key follows, which the edit sets itself, is still remembered.
void tst_customNumEdit::droppedCommaRefusedUntilCorrected()
{
    // Normal mode is needed because confirming by Return is the only way the entry reaches the
    // owner here, so a refusal shows as no report at all.
    Host host(tse::imNormal);
    customNumEdit edit(&host.panel, &host.control, true);
    edit.setLocale(QLocale::c());
    host.show(edit);
    QStringList messages;
    const MessageBoxRecorder recorder(messages);
    // Presses Return on a cleared log and gives the number of reports that follow: 1 for a
    // confirmed entry, 0 for a refused one.
    const auto returns = [&] {
        host.log.clear();
        QTest::keyClick(&edit, Qt::Key_Return);
        return host.reports().size();
    };
    QTest::keyClicks(&edit, QStringLiteral("2,5"));
    QVERIFY(hasDroppedSeparator(&edit));

    QCOMPARE(returns(), 0);
    // The second press must be refused as well. If the first message cleared the mark, pressing
    // Return twice would send 25.
    QCOMPARE(returns(), 0);
    QCOMPARE(messages.size(), 2);
    QCOMPARE(edit.text(), QStringLiteral("25"));

    // Corrected: the operator's change ends the refusal.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // Backspace left 2, so this makes 2.5. Any such change by the operator counts as a correction
    // and removes the mark.
    QTest::keyClicks(&edit, QStringLiteral(".5"));
    QVERIFY(!hasDroppedSeparator(&edit));
    QCOMPARE(returns(), 1);

    // The element's text again, then a new entry in overwrite mode after a comma.
    edit.setText(QStringLiteral(" 12"));
    QTest::keyClick(&edit, Qt::Key_Comma);
    // The comma on its own does not count yet. It matters only once a character follows it, as the
    // 4 does below, because only then do digits close up over the gap.
    QVERIFY(!hasDroppedSeparator(&edit));
    QTest::keyClick(&edit, Qt::Key_Insert);
    edit.setCursorPosition(1);
    // Overwriting from index 1, the 3 replaces the 1, the comma is dropped and the 4 replaces the
    // 2, which gives [_34]. The edit sets this text itself, and that must not be mistaken for a
    // new text from the element.
    QTest::keyClicks(&edit, QStringLiteral("3,4"));
    QCOMPARE(edit.text(), QStringLiteral(" 34"));
    QVERIFY(hasDroppedSeparator(&edit));
    QCOMPARE(returns(), 0);
    QCOMPARE(messages.size(), 3);

    // A host's dialog changes nothing: its keys take the line edit's way, which confirms.
    QDialog hostDialog;
    g_pDialog = &hostDialog;
    QCOMPARE(returns(), 0);
    // Reset before the dialog goes out of scope, so that nothing sees a pointer to a destroyed
    // dialog.
    g_pDialog = nullptr;
}

// Control Backspace on [_12] with the cursor before the 2 selects the 1 and deletes it, the cursor
// at the start of the selection. Undone and redone by the toolkit's history, that deletion used
// to leave a selection that began before the text: the next key deleted the wrong characters and
// could put the cursor before the text, where a typed digit would be read and written.
void tst_customNumEdit::redoneDeletionKeepsTheEditInItsText_data()
{
    QTest::addColumn<bool>("digitMode");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursor");

    const int control = Qt::ControlModifier;
    const int controlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // After the redo the text is [_2] with the cursor at 1. Deleting a word to the left takes the
    // space only, which leaves 2 with the cursor at 0.
    QTest::newRow("digit mode, control backspace")
        << true << int(Qt::Key_Backspace) << control << "2" << 0;
    QTest::newRow("digit mode, control shift backspace")
        << true << int(Qt::Key_Backspace) << controlShift << "2" << 0;
    // Cutting without a selection changes nothing. A selection left over from the redo would show
    // here as a missing character.
    QTest::newRow("digit mode, control X") << true << int(Qt::Key_X) << control << " 2" << 1;
    // The digit is inserted at index 1 and the cursor moves behind it, to 2.
    QTest::newRow("normal mode, a typed digit")
        << false << int(Qt::Key_5) << int(Qt::NoModifier) << " 52" << 2;
    QTest::newRow("normal mode, backspace")
        << false << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "2" << 0;
}

void tst_customNumEdit::redoneDeletionKeepsTheEditInItsText()
{
    QFETCH(bool, digitMode);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    QFETCH(int, cursor);
    // Starts in digit mode for every row, because deleting a word and undoing by key work only
    // there. Rows for normal mode switch over after the undo.
    Host host;
    customNumEdit edit(&host.panel, &host.control, false);
    host.show(edit);
    Host::prepare(edit, QStringLiteral(" 12"), 2);
    QTest::keyClick(&edit, Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral(" 2"));
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral(" 12"));
    // Outside digit mode the keys of the history are dropped: the menu or the host redoes.
    if (digitMode) {
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        host.element->setInputMode(tse::imNormal);
        edit.redo();
    }
    // These three checks state what the redo must leave behind: the text of the deletion, the
    // cursor where it happened and no selection. The key after them then shows that the inner
    // state agrees with what is visible.
    QCOMPARE(edit.text(), QStringLiteral(" 2"));
    QCOMPARE(edit.cursorPosition(), 1);
    QVERIFY(!edit.hasSelectedText());
    host.log.clear();

    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.cursorPosition(), cursor);
    QVERIFY(host.reports().isEmpty());
}

// The toolkit's redo can also restore a cursor position that belongs to a later, longer text:
// redoing the deletion of [_12] after a paste onto its rest was undone left the cursor behind
// the end of [_], and the next paste padded the text with a space.
void tst_customNumEdit::redoneDeletionKeepsTheCursorInTheText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("3"));
    if (clipboard->text() != QStringLiteral("3"))
        QSKIP("The platform has no clipboard.");
    Host host;
    customNumEdit edit(&host.panel, &host.control, false);
    host.show(edit);
    Host::prepare(edit, QStringLiteral(" 12"), 3);
    // The word to the left of the cursor is 12, so only the space of the sign column remains, and
    // the paste puts the 3 behind it.
    QTest::keyClick(&edit, Qt::Key_Backspace, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral(" 3"));
    // The first undo takes back the paste, the second the deletion, so the history now holds both
    // for a redo.
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral(" 12"));
    edit.setCursorPosition(1);

    // Redoes only the deletion. The text has one character again, so 1 is the largest valid cursor
    // position; a 2 would belong to the text after the paste.
    QTest::keyClick(&edit, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral(" "));
    QCOMPARE(edit.cursorPosition(), 1);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    // The paste must follow the single space directly. A cursor behind the end would give two
    // spaces before the 3.
    QCOMPARE(edit.text(), QStringLiteral(" 3"));
    QCOMPARE(edit.cursorPosition(), 2);
    QVERIFY(host.reports().isEmpty());
}

void tst_customNumEdit::confirmAndDialogKeys_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("autoConnect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("expected");

    const int none = Qt::NoModifier;
    // The list is the complete log. Without an entry for the parent the key has ended in the edit,
    // so a surrounding window cannot react to the same Return.
    QTest::newRow("return confirms a direct value and ends here")
        << false << true << " 1.5" << int(Qt::Key_Return) << none
        << QStringList {"ctlEvtReturnPressed(A)"};
    QTest::newRow("enter confirms a direct value and ends here")
        << false << true << " 1.5" << int(Qt::Key_Enter) << none
        << QStringList {"ctlEvtReturnPressed(A)"};
    // An exponent text is not a direct value by isDirectValid, so the edit does not confirm it.
    // The key is still consumed and does not reach the parent.
    QTest::newRow("return on an exponent text is not confirmed")
        << false << true << "1.5E3" << int(Qt::Key_Return) << none << QStringList {};
    QTest::newRow("return on a lower-case exponent text is not confirmed")
        << false << true << "1.5e3" << int(Qt::Key_Return) << none << QStringList {};
    QTest::newRow("return without auto-connect")
        << false << false << " 1.5" << int(Qt::Key_Return) << none << QStringList {};
    QTest::newRow("escape ends here") << false << true << " 1.5" << int(Qt::Key_Escape) << none
                                      << QStringList {"ctlEvtEscapePressed(A)"};
    QTest::newRow("F5 is dropped")
        << false << true << " 1.5" << int(Qt::Key_F5) << none << QStringList {};

    // With a dialog set, the edit confirms first and then lets the line edit handle the key too.
    // The line edit's own returnPressed leads to the second confirmation, and then the key goes on
    // to the parent.
    QTest::newRow("dialog, return is confirmed twice and reaches the line edit")
        << true << true << " 1.5" << int(Qt::Key_Return) << none
        << QStringList {"ctlEvtReturnPressed(A)", "ctlEvtReturnPressed(A)", "returnPressed",
               "parent(Return)"};
    // The edit's own confirmation is skipped for an exponent text, so only the one that comes with
    // the line edit's returnPressed is left.
    QTest::newRow("dialog, return on an exponent text is confirmed by the line edit")
        << true << true << "1.5E3" << int(Qt::Key_Return) << none
        << QStringList {"ctlEvtReturnPressed(A)", "returnPressed", "parent(Return)"};
    QTest::newRow("dialog, enter is confirmed twice")
        << true << true << " 1.5" << int(Qt::Key_Enter) << none
        << QStringList {"ctlEvtReturnPressed(A)", "ctlEvtReturnPressed(A)", "returnPressed",
               "parent(Enter)"};
    // Without auto-connect neither way confirms, but the key still travels through the line edit
    // to the parent.
    QTest::newRow("dialog, return without auto-connect reaches the line edit")
        << true << false << " 1.5" << int(Qt::Key_Return) << none
        << QStringList {"returnPressed", "parent(Return)"};
    QTest::newRow("dialog, escape calls the hook twice and reaches the line edit")
        << true << true << " 1.5" << int(Qt::Key_Escape) << none
        << QStringList {"ctlEvtEscapePressed(A)", "ctlEvtEscapePressed(A)", "parent(Esc)"};
    // Some function keys are let through to the host's dialog, F5 and F12 among them, while F4 is
    // dropped even then.
    QTest::newRow("dialog, F5 reaches the line edit")
        << true << true << " 1.5" << int(Qt::Key_F5) << none << QStringList {"parent(F5)"};
    QTest::newRow("dialog, F12 reaches the line edit")
        << true << true << " 1.5" << int(Qt::Key_F12) << none << QStringList {"parent(F12)"};
    QTest::newRow("dialog, F4 is dropped")
        << true << true << " 1.5" << int(Qt::Key_F4) << none << QStringList {};
    // With Control the dialog makes no difference: the hook is called once and the key is not
    // passed on.
    QTest::newRow("dialog, control return ends here")
        << true << true << " 1.5" << int(Qt::Key_Return) << int(Qt::ControlModifier)
        << QStringList {"ctlEvtReturnPressed(A)"};
    QTest::newRow("dialog, control escape ends here")
        << true << true << " 1.5" << int(Qt::Key_Escape) << int(Qt::ControlModifier)
        << QStringList {"ctlEvtEscapePressed(A)"};
}

void tst_customNumEdit::confirmAndDialogKeys()
{
    QFETCH(bool, dialog);
    QFETCH(bool, autoConnect);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, expected);
    QDialog hostDialog;
    // The dialog is declared before the host and the edit and so outlives both. Only the pointer
    // being set matters; the dialog is never shown.
    if (dialog)
        g_pDialog = &hostDialog;
    Host host;
    host.control.setAutoConnect(autoConnect);
    customNumEdit edit(&host.panel, &host.control, true);
    host.show(edit);
    Host::prepare(edit, text, 1);
    host.log.clear();

    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(host.log.lines, expected);
    QCOMPARE(edit.text(), text);
}

void tst_customNumEdit::navigationKeys_data()
{
    QTest::addColumn<bool>("digitMode");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // What the spy received through tab. An empty list means that navigation did not take the key.
    QTest::addColumn<QList<int>>("tabs");
    QTest::addColumn<QString>("shown");

    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("tab") << true << int(Qt::Key_Tab) << none << QList<int> {Qt::Key_Tab} << " 12";
    QTest::newRow("backtab") << true << int(Qt::Key_Backtab) << shift
                             << QList<int> {Qt::Key_Backtab} << " 12";
    // The toolkit's convention is that Shift with Tab means Backtab, so navigation has to see the
    // same key whichever of the two arrives.
    QTest::newRow("shift tab is taken as backtab")
        << true << int(Qt::Key_Tab) << shift << QList<int> {Qt::Key_Backtab} << " 12";
    // Up is handed to navigation in digit mode and the edit does not step by itself. The text
    // stays 12 because the spy does nothing with the key.
    QTest::newRow("up") << true << int(Qt::Key_Up) << none << QList<int> {Qt::Key_Up} << " 12";
    QTest::newRow("down") << true << int(Qt::Key_Down) << none << QList<int> {Qt::Key_Down}
                          << " 12";
    QTest::newRow("shift up") << true << int(Qt::Key_Up) << shift << QList<int> {Qt::Key_Up}
                              << " 12";
    QTest::newRow("shift down") << true << int(Qt::Key_Down) << shift << QList<int> {Qt::Key_Down}
                                << " 12";
    QTest::newRow("control tab is dropped")
        << true << int(Qt::Key_Tab) << int(Qt::ControlModifier) << QList<int> {} << " 12";
    // The keypad modifier keeps the key away from navigation, so the edit's handler steps the
    // digit, and the host writes the reported 13 back.
    QTest::newRow("keypad up steps in the key handler")
        << true << int(Qt::Key_Up) << int(Qt::KeypadModifier) << QList<int> {} << " 13";
    // In normal mode the edit shows the new digit itself, so 13 appears without a report.
    QTest::newRow("normal mode, up steps in the key handler")
        << false << int(Qt::Key_Up) << none << QList<int> {} << " 13";
    QTest::newRow("normal mode, tab stays with the toolkit")
        << false << int(Qt::Key_Tab) << none << QList<int> {} << " 12";
}

void tst_customNumEdit::navigationKeys()
{
    QFETCH(bool, digitMode);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, tabs);
    QFETCH(QString, shown);
    Host host(digitMode ? tse::imDigit : tse::imNormal);
    customNumEdit edit(&host.panel, &host.control, false);
    // Needed for the rows that step in digit mode: such a step is only reported, and the text
    // changes when the host writes it back.
    host.echoReports(edit);
    host.show(edit);
    Host::prepare(edit, QStringLiteral(" 12"), 2);

    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(host.panel.keys, tabs);
    QCOMPARE(edit.text(), shown);
}

void tst_customNumEdit::remoteGuard_data()
{
    QTest::addColumn<bool>("digitMode");
    QTest::addColumn<bool>("overwrite");
    // Whether the guard lets the input pass in remote control. If refused, a message appears and
    // nothing changes. If allowed, the key goes to the plain line edit and the edit's own rules
    // are skipped.
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("messages");

    const int none = Qt::NoModifier;
    QTest::newRow("refused digit") << true << false << false << " 12" << int(Qt::Key_7) << none
                                   << " 12" << QStringList {} << 1;
    QTest::newRow("refused sign") << true << false << false << " 12" << int(Qt::Key_Minus) << none
                                  << " 12" << QStringList {} << 1;
    QTest::newRow("refused escape") << true << false << false << " 12" << int(Qt::Key_Escape)
                                    << none << " 12" << QStringList {} << 1;
    QTest::newRow("refused keypad up") << true << false << false << " 12" << int(Qt::Key_Up)
                                       << int(Qt::KeypadModifier) << " 12" << QStringList {} << 1;
    QTest::newRow("refused insert keeps inserting")
        << false << false << false << "12" << int(Qt::Key_Insert) << none << "12" << QStringList {}
        << 1;
    // Navigation takes this key before the guard is asked, so it is recorded by the spy and no
    // message appears.
    QTest::newRow("plain up still navigates") << true << false << false << " 12" << int(Qt::Key_Up)
                                              << none << " 12" << QStringList {} << 0;
    // The line edit handles Return itself and the parent gets it, but the owner is not asked to
    // confirm, although auto-connect is in effect.
    QTest::newRow("allowed return skips the confirmation")
        << true << false << true << " 12" << int(Qt::Key_Return) << none << " 12"
        << QStringList {"returnPressed", "parent(Return)"} << 0;
    QTest::newRow("allowed escape skips the hook")
        << true << false << true << " 12" << int(Qt::Key_Escape) << none << " 12"
        << QStringList {"parent(Esc)"} << 0;
    // The line edit inserts the 7 at index 2, giving [_172]. Digit mode would have replaced the 2
    // instead.
    QTest::newRow("allowed digit is inserted by the line edit")
        << true << false << true << " 12" << int(Qt::Key_7) << none << " 172" << QStringList {}
        << 0;
    // The overwrite mode belongs to the edit and not to the line edit, so it has no effect on this
    // way: 123 becomes 1273.
    QTest::newRow("allowed digit is inserted despite overwriting")
        << false << true << true << "123" << int(Qt::Key_7) << none << "1273" << QStringList {}
        << 0;
    QTest::newRow("allowed letter is inserted")
        << false << false << true << "12" << int(Qt::Key_A) << none << "12a" << QStringList {} << 0;
    QTest::newRow("allowed keypad up does not step")
        << true << false << true << " 12" << int(Qt::Key_Up) << int(Qt::KeypadModifier) << " 12"
        << QStringList {"parent(Num+Up)"} << 0;
}

void tst_customNumEdit::remoteGuard()
{
    QFETCH(bool, digitMode);
    QFETCH(bool, overwrite);
    QFETCH(bool, allowed);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    QFETCH(QStringList, expected);
    QFETCH(int, messages);
    Host host(digitMode ? tse::imDigit : tse::imNormal);
    customNumEdit edit(&host.panel, &host.control, false);
    host.echoReports(edit);
    host.show(edit);
    // Insert must come before remote control begins, as the guard would refuse it afterwards.
    if (overwrite)
        QTest::keyClick(&edit, Qt::Key_Insert);
    Host::prepare(edit, text, 2);
    host.log.clear();
    // Entered as the last step of the preparation, so that only the key under test meets the
    // guard. cleanup returns to local operation.
    enterRemoteControl(allowed);

    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(edit.text(), shown);
    QCOMPARE(host.log.lines, expected);
    // Builds a list with as many copies of the text as messages are expected; 0 gives an empty
    // list.
    QCOMPARE(m_messages, QStringList(messages, QStringLiteral("...remote...")));
    // Only the rows that pressed Insert beforehand overwrite. For the refused Insert this proves
    // that the mode did not switch.
    QCOMPARE(edit.insertMode(), !overwrite);
    const bool navigates = digitMode && key == Qt::Key_Up && modifiers == Qt::NoModifier;
    QCOMPARE(host.panel.keys, navigates ? QList<int> {Qt::Key_Up} : QList<int> {});
}

// With no control there is no element, no input mode and nobody to report to. Typed keys are
// consumed without effect, while selecting, the focus chain and digit steps keep working.
void tst_customNumEdit::withoutOwner()
{
    RecordingLog log;
    QWidget parent;
    ParentKeys parentKeys(log);
    parent.installEventFilter(&parentKeys);
    // Both edits are children of the parent but live on the stack. They are declared after it and
    // so destroyed first, which removes them from the parent before it would delete its children.
    customNumEdit edit(&parent, nullptr, false);
    // A second widget that accepts the focus, so that Tab has somewhere to go.
    QLineEdit next(&parent);
    next.move(0, 40);
    parent.show();
    QVERIFY(QTest::qWaitForWindowActive(&parent));
    edit.setFocus();
    Host::prepare(edit, QStringLiteral(" 19"), 2);

    QTest::keyClick(&edit, Qt::Key_7);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Escape);
    QTest::keyClick(&edit, Qt::Key_Insert);
    QCOMPARE(edit.text(), QStringLiteral(" 19"));
    QVERIFY(edit.insertMode());
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(edit.hasSelectedText());
    // The filter on the parent would have recorded a key that was passed on, so an empty log shows
    // that all of them ended in the edit.
    QVERIFY(log.lines.isEmpty());

    // Tab is the toolkit's: it moves the focus on.
    QTest::keyClick(&edit, Qt::Key_Tab);
    QTRY_VERIFY(next.hasFocus());

    // Placing the cursor also removes the selection made above. The step then takes the way
    // without carry, 19 to 10, as outside digit mode.
    edit.setCursorPosition(2);
    QVERIFY(edit.changeDigit(1));
    QCOMPARE(edit.text(), QStringLiteral(" 10"));
    QCOMPARE(edit.objectName(), QStringLiteral("customNumEdit"));
}

void tst_customNumEdit::calcDigitScaling_data()
{
    QTest::addColumn<bool>("floating");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("weight");

    // For integers the weight counts from the right end: with four characters in [_123], index 1
    // gives 4 - 1 - 1 = 2.
    QTest::newRow("integer hundreds") << false << " 123" << 1 << 2;
    QTest::newRow("integer tens") << false << " 123" << 2 << 1;
    QTest::newRow("integer units") << false << " 123" << 3 << 0;
    // Behind the last digit the same count would give -1; the result is held at 0, since an
    // integer has no tenths.
    QTest::newRow("integer end") << false << " 123" << 4 << 0;
    // For floating texts the weight counts from the point at index 3. Left of it the point is not
    // counted, so index 1 gives 3 - 1 - 1 = 1; right of it index 4 gives 3 - 4 = -1. The point
    // itself counts as the units.
    QTest::newRow("floating tens") << true << " 12.34" << 1 << 1;
    QTest::newRow("floating units") << true << " 12.34" << 2 << 0;
    QTest::newRow("floating point") << true << " 12.34" << 3 << 0;
    QTest::newRow("floating tenths") << true << " 12.34" << 4 << -1;
    QTest::newRow("floating hundredths") << true << " 12.34" << 5 << -2;
    QTest::newRow("floating without point") << true << " 125" << 3 << -4;
}

// The function works on its arguments and the floating flag alone, so the edit needs no parent,
// owner or text.
void tst_customNumEdit::calcDigitScaling()
{
    QFETCH(bool, floating);
    QFETCH(QString, text);
    QFETCH(int, pos);
    QFETCH(int, weight);
    OpenNumEdit edit(nullptr, nullptr, floating);

    QCOMPARE(edit.calcDigitScaling(text, pos), weight);
}

void tst_customNumEdit::validateCharAtPos_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("pos");
    QTest::addColumn<uint>("valid");

    // A minus pushes the position one to the right, onto the first digit. A space in the same
    // column does not.
    QTest::newRow("off the minus sign") << "-12" << 0u << 1u;
    QTest::newRow("a space in the sign column stays") << " 12" << 0u << 0u;
    QTest::newRow("off the point to the units") << " 1.5" << 2u << 1u;
    QTest::newRow("end back to the last character") << " 12" << 3u << 2u;
    // The correction is one step, not a jump to the end: 5 becomes 4, still behind a text of three
    // characters. Callers must not rely on it to bring any position into the text.
    QTest::newRow("one step back only") << " 12" << 5u << 4u;
    // Both rules apply one after the other: off the minus to 1, which is the point, then off the
    // point back to 0. The position ends on the minus again.
    QTest::newRow("minus then point") << "-.5" << 0u << 0u;
    QTest::newRow("point at the start stays") << ".5" << 0u << 0u;
    QTest::newRow("empty text") << "" << 0u << 0u;
    QTest::newRow("a digit stays") << " 12" << 1u << 1u;
}

void tst_customNumEdit::validateCharAtPos()
{
    QFETCH(QString, text);
    QFETCH(uint, pos);
    QFETCH(uint, valid);
    OpenNumEdit edit(nullptr, nullptr, true);

    // The position is passed by reference and corrected in place, so the comparison reads the
    // variable that went in.
    edit.validateCharAtPos(text, pos);

    QCOMPARE(pos, valid);
}

void tst_customNumEdit::validateDigitScaling_data()
{
    QTest::addColumn<bool>("floating");
    QTest::addColumn<QString>("stepped");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("pos");
    QTest::addColumn<uint>("valid");

    // Nothing was stepped before, so the stored weight is 0. In [_10.5] the units are at index 2,
    // and the position moves there from 1.
    QTest::newRow("units of 9.5 become the units of 10.5")
        << true << QString() << 0 << " 10.5" << 1u << 2u;
    // The step on index 2 of [_123] stores the weight 1. In [_23] the tens are at index 1.
    QTest::newRow("tens stay the tens when a digit is lost")
        << false << " 123" << 2 << " 23" << 2u << 1u;
    // The stored weight is -2, but [_1.3] has only tenths, so the position ends on index 3, the
    // last digit there is.
    QTest::newRow("hundredths beyond a shorter fraction end on its last digit")
        << true << " 1.25" << 4 << " 1.3" << 4u << 3u;
    // The stored weight is 2, but [_5] has no hundreds and the position runs to the front, the
    // sign column at 0. In the next row a minus stands there, and the position is moved on to 1.
    QTest::newRow("a weight the text no longer has goes to the front")
        << false << " 100" << 1 << " 5" << 1u << 0u;
    QTest::newRow("a weight beyond a negative text stays off its minus sign")
        << false << "-100" << 1 << "-5" << 1u << 1u;
}

// stepped, when set, is stepped up at cursor first to store the weight of that digit.
void tst_customNumEdit::validateDigitScaling()
{
    QFETCH(bool, floating);
    QFETCH(QString, stepped);
    QFETCH(int, cursor);
    QFETCH(QString, text);
    QFETCH(uint, pos);
    QFETCH(uint, valid);
    Host host;
    customNumEdit edit(&host.panel, &host.control, floating);
    // A null string marks rows without a first step; these use the weight of a fresh edit, which
    // is 0.
    if (!stepped.isNull()) {
        Host::prepare(edit, stepped, cursor);
        // Done for the weight it stores. No callback writes the report back, and the text is
        // replaced below anyway.
        QVERIFY(edit.changeDigit(1));
    }

    edit.setText(text);
    edit.validateDigitScaling(pos);

    QCOMPARE(pos, valid);
}

void tst_customNumEdit::isDirectValid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("direct");

    QTest::newRow("empty") << "" << true;
    QTest::newRow("plain number") << " 12.5" << true;
    QTest::newRow("upper-case exponent") << "1.5E3" << false;
    QTest::newRow("lower-case exponent") << "1.5e-3" << false;
    // Only the letter e in either case makes a text indirect; other letters, such as a unit, are
    // not judged here.
    QTest::newRow("other letters") << "12 kHz" << true;
}

void tst_customNumEdit::isDirectValid()
{
    QFETCH(QString, text);
    QFETCH(bool, direct);

    // The scope operator is needed because this test slot has the same name as the free function
    // and would hide it.
    QCOMPARE(::isDirectValid(text), direct);
}

void tst_customNumEdit::drawContentsPaintsTheLineEdit()
{
    // One fixed style makes the pixels independent of the desktop. setStyle does not take
    // ownership, so the style is declared before the edit in order to outlive it.
    std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("fusion")));
    customNumEdit edit(nullptr, nullptr, true);
    edit.setStyle(style.get());
    edit.setText(QStringLiteral(" 12.5"));
    edit.resize(80, 24);
    // The toolkit's own rendering is the reference. Both images must have the same format, or the
    // comparison would fail for reasons other than the drawing.
    const QImage expected = edit.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QImage image(edit.size(), QImage::Format_ARGB32);
    // A new image has undefined pixels. Starting from transparent ones, a place that drawContents
    // leaves out differs from the reference.
    image.fill(Qt::transparent);

    QPainter painter(&image);
    edit.drawContents(&painter);
    // A null painter must be accepted and draw nothing; the image compared below has to stay as
    // the first call left it.
    edit.drawContents(nullptr);
    // Ends the painting before the image is read.
    painter.end();

    QCOMPARE(image, expected);
}

// The whole round: the panel's event filter hands the keys to navigation, which steps the digit;
// the host stores each reported text and writes it back through the element.
void tst_customNumEdit::digitModeWithTheNumericElement()
{
    RecordingLog log;
    // A panel without the spy, so that its navigation really runs and steps the digit.
    RecordingPanel panel(log);
    RecordingControl control(log, QStringLiteral("A"), 10, 10, 200, 30);
    control.showControl();
    panel.addTSU(&control, false);
    tse* element = control.add(tse::tsNumEditInt, 0, 0, 100, 30);
    QVERIFY(element);
    // Plays the host's variable: every report is stored here first, and the element gets its text
    // from it.
    QByteArray value(" 99");
    element->updateText(value.constData());
    control.onTextChanged = [&value, element](const QString& text) {
        value = text.toLatin1();
        element->updateText(value.constData());
    };
    panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    QVERIFY(panel.activateTse(element, tesselContainer::atHost));
    customNumEdit* edit = control.activeNumEdit();
    QVERIFY(edit);
    QTRY_VERIFY(edit->hasFocus());
    // Set after the element has been activated and its edit has the focus. The cursor is then on
    // index 2, the units of [_99].
    element->setInputMode(tse::imDigit);
    QCOMPARE(edit->cursorPosition(), 2);
    log.clear();

    // A plain key this time: it passes the event filter and navigation, which calls the step. The
    // result 100 comes back through updateText, and the cursor follows the units to index 3.
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QStringLiteral(" 100"));
    QCOMPARE(edit->cursorPosition(), 3);

    // In digit mode Backtab steps down like the Down key instead of leaving the element: 100
    // becomes 99.
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(edit->text(), QStringLiteral(" 99"));
    QCOMPARE(edit->cursorPosition(), 2);

    // Minus turns 99 into -99, and Down lowers the value to -100, so the digits grow although the
    // key points down.
    QTest::keyClick(edit, Qt::Key_Minus);
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(edit->text(), QStringLiteral("-100"));
    QCOMPARE(edit->cursorPosition(), 3);

    // Moves from the units to the tens at index 2, where the 5 replaces the 0 and the cursor
    // stays.
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_5);
    QCOMPARE(edit->text(), QStringLiteral("-150"));
    QCOMPARE(edit->cursorPosition(), 2);
    // One report for each change and none for the cursor key. A second report caused by writing
    // the text back would show up here.
    QCOMPARE(log.filtered({QStringLiteral("ctlEvtTextChanged")}),
        (QStringList {"ctlEvtTextChanged(A, 100)", "ctlEvtTextChanged(A, 99)",
            "ctlEvtTextChanged(A,-99)", "ctlEvtTextChanged(A,-100)", "ctlEvtTextChanged(A,-150)"}));
    // The rounds of updateText must reuse the edit. A new one would lose the focus, the cursor and
    // the stored weight.
    QCOMPARE(control.activeNumEdit(), edit);
}

QTEST_MAIN(tst_customNumEdit)
#include "tst_customnumedit.moc"
