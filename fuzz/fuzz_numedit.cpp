// SPDX-License-Identifier: BSD-3-Clause
// Fuzzes a live customNumEdit. Four panels, one per kind of field (floating-point or integer,
// auto-connect on or off), each keep one numeric field active for the whole run; each input picks
// one, puts it back into a known state and plays the bytes as keys with modifiers, mixed with
// calls of the host (input modes, new texts, digit steps, remote operation) and with text that
// arrives other than by keys (paste, drop, input-method commit). Nothing waits for the event
// loop, so that a worker runs thousands of inputs a second; what the toolkit would redo for every
// key without bearing on the checks (building its key bindings, shaping text, restarting the
// cursor's blink timer) is settled once at the start.
//
// Input layout: byte 0 chooses the field (bit 0 floating-point, bit 1 auto-connect off, bits 2-3
// the first input mode), byte 1 the first text; every further byte below 0xE0 is one key (the
// low five bits choose it, the rest the modifiers) and every byte from 0xE0 up a host call or
// an arriving text, which may take the next byte as its argument.
//
// Checked after every step: the edit still exists, its text holds only the characters of a
// number text (" -+.0123456789:*"), its cursor lies within the text, a text the edit reports in
// digit mode keeps the sign column of the text it was made from, a digit step moves a value
// that reads as a number by exactly the step times the weight of the digit (integers over the
// whole 64-bit range), the host never gets a value that is no number, arriving text with other
// characters and, under remote operation, any arriving text leave the edit as it was, and each
// refused arriving text shows the refusal message once.
#include <customnumedit.h>
#include <messageservice.h>
#include <tessel.h>
#include <tesselcontainer.h>

#include <QtCore/QList>
#include <QtCore/QMimeData>
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QStyleHints>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformtheme.h>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <optional>

namespace {

[[noreturn]] void fail(const char* what, const QString& text)
{
    std::fprintf(stderr, "customNumEdit: %s [%s]\n", what, qPrintable(text));
    std::abort();
}

bool isNumberText(const QString& text)
{
    // Checked after every step: a plain test of each character, no search.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u' ' || u == u'-' || u == u'+' || u == u'.'
                || u == u':' || u == u'*'))
            return false;
    }
    return true;
}

bool hasSignColumn(const QString& text)
{
    return text.startsWith(QLatin1Char(' ')) || text.startsWith(QLatin1Char('-'));
}

// The initial texts: each a number text the host could show.
const char* const initialTexts[] = {" 12.5", "-3.25", " 0", " 99", "-12", "12", "", " 0.001",
    "-0.0", " 123456789", " 9.99", "-100", " 1:30", "*", "2147483647", "-2147483648"};

// Texts that arrive other than by keys: number texts and texts with other characters.
const char* const arrivingTexts[] = {"42", "-7", ".5", "*", "9:59", "", " 12", "12.50abc/,", "1,5",
    "e3", "\n7", "+-+", "00000000000000000000", "\xb5", "1 2", "3"};

const int keys[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left,
    Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
    Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Space, Qt::Key_0, Qt::Key_1,
    Qt::Key_5, Qt::Key_9, Qt::Key_Minus, Qt::Key_Plus, Qt::Key_Asterisk, Qt::Key_Period,
    Qt::Key_Colon, Qt::Key_Comma, Qt::Key_Slash, Qt::Key_A, Qt::Key_E, Qt::Key_V, Qt::Key_X,
    Qt::Key_Z, Qt::Key_Y};
static_assert(std::size(keys) == 32, "five bits choose the key");

const Qt::KeyboardModifiers modifierSets[]
    = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::KeypadModifier,
        Qt::ShiftModifier | Qt::ControlModifier, Qt::ControlModifier | Qt::AltModifier};
static_assert(std::size(modifierSets) == 7, "bytes 0x00 to 0xDF are keys");

// The platform's theme, with the key bindings of each standard key looked up once. The line edit
// matches every key it gets against the platform's standard keys, and the platform builds a new
// list of key sequences for each of them: most of the allocations of a key. The bindings do not
// change while the program runs, so the edit sees the same bindings as without the cache.
class CachedBindingsTheme : public QPlatformTheme
{
public:
    explicit CachedBindingsTheme(QPlatformTheme* base) : base(base)
    {
        for (int key = 0; key < int(std::size(bindings)); ++key)
            bindings[key] = base->keyBindings(QKeySequence::StandardKey(key));
    }

    QPlatformMenuItem* createPlatformMenuItem() const override
    {
        return base->createPlatformMenuItem();
    }
    QPlatformMenu* createPlatformMenu() const override { return base->createPlatformMenu(); }
    QPlatformMenuBar* createPlatformMenuBar() const override
    {
        return base->createPlatformMenuBar();
    }
    void showPlatformMenuBar() override { base->showPlatformMenuBar(); }
    bool usePlatformNativeDialog(DialogType type) const override
    {
        return base->usePlatformNativeDialog(type);
    }
    QPlatformDialogHelper* createPlatformDialogHelper(DialogType type) const override
    {
        return base->createPlatformDialogHelper(type);
    }
#ifndef QT_NO_SYSTEMTRAYICON
    QPlatformSystemTrayIcon* createPlatformSystemTrayIcon() const override
    {
        return base->createPlatformSystemTrayIcon();
    }
#endif
    Appearance appearance() const override
    {
        return base->appearance();
    }
    const QPalette* palette(Palette type) const override
    {
        return base->palette(type);
    }
    const QFont* font(Font type) const override
    {
        return base->font(type);
    }
    QVariant themeHint(ThemeHint hint) const override
    {
        return base->themeHint(hint);
    }
    QPixmap standardPixmap(StandardPixmap sp, const QSizeF& size) const override
    {
        return base->standardPixmap(sp, size);
    }
    QIcon fileIcon(const QFileInfo& info, IconOptions options) const override
    {
        return base->fileIcon(info, options);
    }
    QIconEngine* createIconEngine(const QString& name) const override
    {
        return base->createIconEngine(name);
    }
    QList<QKeySequence> keyBindings(QKeySequence::StandardKey key) const override
    {
        const auto k = std::size_t(key);
        return k < std::size(bindings) ? bindings[k] : base->keyBindings(key);
    }
    QString standardButtonText(int button) const override
    {
        return base->standardButtonText(button);
    }
    QKeySequence standardButtonShortcut(int button) const override
    {
        return base->standardButtonShortcut(button);
    }

private:
    QPlatformTheme* const base;
    QList<QKeySequence> bindings[QKeySequence::Cancel + 1];
};

// A host control that owns the value: what the edit reports is stored and written back, as a
// real host does.
class FuzzControl : public tessel
{
public:
    explicit FuzzControl(bool autoConnect) : tessel(autoConnect) { }

    void write(const QByteArray& text)
    {
        texts.push_back(text);
        stored = text;
        element->updateText(texts.back().constData());
    }

    bool inDigitMode() const { return element->inputMode() == tse::imDigit; }

    void tseActivated(tse*, tesselContainer::te_ActivationType) override { }
    const ts_geometry& tsGeometry() override { return area; }
    ushort borderWidth() override { return 2; }
    const QColor& inputModeColor(tse::te_inputmode mode) override { return colors[int(mode) & 3]; }
    void ctlEvtEscapePressed(QLineEdit*) override { write(stored); }
    void formatValue(QString& text, double value) override
    {
        if (!std::isfinite(value))
            fail("the host was handed a value that is no number", text);
        formatted = value;
        const int point = int(text.indexOf(QLatin1Char('.')));
        const int decimals = point < 0 ? 0 : qMin(int(text.size()) - point - 1, 6);
        if (!std::isfinite(value) || std::fabs(value) > 1e15)
            value = 0;
        text = QString::asprintf("%c%.*f", value < 0 ? '-' : ' ', decimals, std::fabs(value));
    }
    void drawFocus(QPainter*, int) override { }
    void ctlEvtInt(int) override { }
    void ctlEvtReturnPressed() override
    {
        if (QLineEdit* edit = activeEdit())
            write(edit->text().toLatin1());
    }
    void ctlEvtTextChanged(const QString& value) override
    {
        if (!isNumberText(value))
            fail("reported a text that is no number text", value);
        if (inDigitMode() && hasSignColumn(before) && !hasSignColumn(value))
            fail("reported a text without its sign column", value);
        reported = value;
        write(value.toLatin1());
    }

    tse* element = nullptr;
    ts_geometry area {10, 10, 140, 30};
    QColor colors[4] = {QColor(Qt::gray), QColor(Qt::blue), QColor(Qt::red), QColor(Qt::green)};
    // Elements keep the host's pointer: every text handed out stays alive.
    std::deque<QByteArray> texts;
    QByteArray stored;
    // The edit's text before the step being played.
    QString before;
    std::optional<QString> reported;
    std::optional<double> formatted;
};

class FuzzPanel : public QWidget, public tesselContainer
{
public:
    FuzzPanel() : QWidget(nullptr), tesselContainer(nullptr) { resize(200, 60); }

    void tsUpdate(tessel* ts, int reason) override
    {
        if (reason == 0)
            drawTessel(ts);
        else
            update();
    }
    void groupSelected() override { }
    QWidget* panelWidget() override { return this; }
    // A lone field: navigation finds nothing else and leaves the edit where it is.
    bool tabWrapAround(bool) override { return false; }
    bool tabToParent() override { return false; }
    bool tabIntoContainers() override { return false; }
    void activationChanged(tessel*, tse*, te_ActivationType) override { }
    void ensureVisible(int, int, int, int) override { }

protected:
    void paintEvent(QPaintEvent* e) override { tesselContainer::paintEvent(e); }
};

// One panel per kind of field, made once; its lone field stays active.
struct Field
{
    FuzzPanel* panel = nullptr;
    FuzzControl* control = nullptr;
};

struct Harness
{
    Field fields[4];
    QDialog* dialog = nullptr;
    int messages = 0;
};

Harness harness;

void sendKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers)
{
    // The text the platform would give a printable key: letters lower case without Shift. Made
    // once per character, so that a key allocates nothing.
    static const QList<QString> texts = [] {
        QList<QString> t(128);
        for (int c = ' '; c < 128; ++c)
            t[c] = QString(QChar(c));
        return t;
    }();
    QString text;
    if (key >= Qt::Key_A && key <= Qt::Key_Z && !(modifiers & Qt::ControlModifier))
        text = texts[modifiers & Qt::ShiftModifier ? key : key + 32];
    else if (key >= Qt::Key_Space && key < Qt::Key_A)
        text = texts[key];
    // Delivered as the test library delivers its keys: marked as coming from the platform and
    // handed to notify, since sendEvent clears the mark. For a key sent from within the program
    // the toolkit first sends a shortcut override, which only asks the shortcut system (the
    // panel has none) and matches the key against the platform's whole list of standard
    // bindings. No release follows: the library handles none, and the toolkit's release
    // handler only restarts the cursor blinking and repaints the cursor.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QSpontaneKeyEvent::setSpontaneous(&press);
    qApp->notify(w, &press);
}

bool typedByKeys(const QString& text)
{
    static const QString allowed = QStringLiteral("-+.0123456789:*");
    for (QChar c : text) {
        if (!allowed.contains(c))
            return false;
    }
    return true;
}

// Plays a text arriving by paste (0), drop (1) or input-method commit (2), and checks that a
// text the keys could not type, or any text under remote operation, changes nothing, and that a
// refusal under remote operation is told once.
void arrive(customNumEdit* edit, int path, const QString& text)
{
    const QString before = edit->text();
    const int messagesBefore = harness.messages;
    const bool remote = MessageService::isInRemote();
    switch (path) {
    case 0:
        QGuiApplication::clipboard()->setText(text);
        sendKey(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case 1: {
        QMimeData data;
        data.setText(text);
        const QPointF at(edit->width() / 2, edit->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(edit, &drop);
        break;
    }
    default: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(edit, &commit);
        break;
    }
    }
    if ((remote || !typedByKeys(text)) && edit->text() != before)
        fail("an arriving text that was to be refused changed the edit", edit->text());
    const int told = harness.messages - messagesBefore;
    if (told != (remote ? 1 : 0) && !(path == 2 && text.isEmpty() && told == 0))
        fail("a refused arriving text was not told once", text);
}

// The weight of the digit a step at the cursor changes (0 for units, -1 for tenths). Nothing
// when the text is not plainly a number (an inner sign, letters, no digit there).
std::optional<int> stepWeight(const QString& text, int cursor)
{
    static const QRegularExpression plain(QStringLiteral("^[ -]?[0-9]*(\\.[0-9]*)?$"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    int p = cursor;
    if (p < text.size() && text.at(p) == QLatin1Char('.'))
        --p;
    if (p < 0 || p >= text.size() || !text.at(p).isDigit())
        return std::nullopt;
    const int point = text.indexOf(QLatin1Char('.'));
    const int units = (point < 0 ? int(text.size()) : point) - 1;
    return p <= units ? units - p : units - p + 1;
}

// What a floating-point digit step must give: the value plus delta times the weight of the digit.
std::optional<double> expectedStep(const QString& text, int cursor, int delta)
{
    const std::optional<int> weight = stepWeight(text, cursor);
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!weight || !ok)
        return std::nullopt;
    return value + qBound(-9, delta, 9) * std::pow(10.0, *weight);
}

// The same for an integer, exactly: a double holds only 53 bits of the value. Nothing where the
// result leaves the 64-bit range, which the edit refuses.
std::optional<qint64> expectedIntegerStep(const QString& text, int cursor, int delta)
{
    const std::optional<int> weight = stepWeight(text, cursor);
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!weight || !ok)
        return std::nullopt;
    delta = qBound(-9, delta, 9);
    if (delta == 0)
        return value;
    if (*weight < 0 || *weight > 18)
        return std::nullopt;
    qint64 step = delta;
    for (int i = 0; i < *weight; ++i)
        step *= 10;
    qint64 result = 0;
    if (qAddOverflow(value, step, &result))
        return std::nullopt;
    return result;
}

void checkEdit(FuzzControl& control)
{
    customNumEdit* edit = control.activeNumEdit();
    if (!edit)
        fail("the edit of a lone field went away", QString());
    const QString text = edit->text();
    if (!isNumberText(text))
        fail("the text is no number text", text);
    if (edit->cursorPosition() < 0 || edit->cursorPosition() > text.size())
        fail("the cursor left the text", text);
}

void step(FuzzControl& control, const uint8_t* data, size_t size, size_t& i)
{
    customNumEdit* edit = control.activeNumEdit();
    const uint8_t b = data[i];
    control.before = edit->text();
    if (b < 0xE0) {
        const int key = keys[b & 31];
        const Qt::KeyboardModifiers modifiers = modifierSets[b >> 5];
        sendKey(edit, key, modifiers);
        return;
    }
    const uint8_t argument = i + 1 < size ? data[++i] : 0;
    switch ((b - 0xE0) % 13) {
    case 0:
    case 1:
    case 2:
    case 3:
        control.element->setInputMode(tse::te_inputmode((b - 0xE0) % 10));
        break;
    case 4:
        control.write(initialTexts[argument % std::size(initialTexts)]);
        break;
    case 5: {
        const int delta = int(argument % 21) - 10;
        const bool floating = edit->isFloating();
        const bool digitMode = control.inDigitMode();
        const QString text = edit->text();
        const int cursor = edit->cursorPosition();
        const std::optional<double> expected
            = floating ? expectedStep(text, cursor, delta) : std::nullopt;
        const std::optional<qint64> expectedInteger
            = floating ? std::nullopt : expectedIntegerStep(text, cursor, delta);
        control.reported.reset();
        control.formatted.reset();
        const bool stepped = edit->changeDigit(delta);
        if (!digitMode || !stepped)
            break;
        if (floating && expected) {
            // Double precision holds about 16 digits of the value: a step that cancels most
            // of a longer value keeps only what is left of them.
            const double magnitude
                = std::max(std::fabs(*expected), std::fabs(control.before.toDouble()));
            const double tolerance = 1e-9 * std::max(1.0, magnitude);
            if (!control.formatted || std::fabs(*control.formatted - *expected) > tolerance)
                fail("a floating-point step missed its value", control.before);
        } else if (expectedInteger && control.reported) {
            if (control.reported->toLongLong() != *expectedInteger)
                fail("an integer step missed its value", control.before);
        }
        break;
    }
    case 10:
    case 11:
    case 12:
        arrive(edit, (b - 0xE0) % 13 - 10,
            QString::fromLatin1(arrivingTexts[argument % std::size(arrivingTexts)]));
        break;
    case 6:
        MessageService::setInRemote(true);
        break;
    case 7:
        MessageService::setInRemote(false);
        break;
    case 8:
        g_pDialog = g_pDialog ? nullptr : harness.dialog;
        break;
    case 9:
        control.element->setFocus(argument & 1);
        break;
    }
}

// Puts the field's edit back into the state a fresh activation gives it, with the text.
void reset(Field& field, const char* text, tse::te_inputmode mode)
{
    FuzzControl& control = *field.control;
    MessageService::setInRemote(false);
    g_pDialog = nullptr;
    if (!control.activeNumEdit()
        && !field.panel->activateTse(control.element, tesselContainer::atHost))
        fail("the field could not be activated", QString());
    customNumEdit* edit = control.activeNumEdit();
    // Every input starts from the same state, whatever the one before left: a found input
    // replays alone. The steps below act the same in the idle and the normal mode; only digit
    // mode (keys, steps) and select-all mode (a new text) would change them.
    const tse::te_inputmode previous = control.element->inputMode();
    if (previous == tse::imSelectAll || previous == tse::imDigit)
        control.element->setInputMode(tse::imNormal);
    if (!edit->insertMode())
        sendKey(edit, Qt::Key_Insert, Qt::NoModifier);
    if (edit->digitScaling() != 0) {
        // A step of 0 on the units digit outside digit mode sets the weight back to 0, as a new
        // edit has it; nothing is reported, and the text is replaced below.
        edit->setText(edit->isFloating() ? QStringLiteral(" 0.0") : QStringLiteral(" 0"));
        edit->setCursorPosition(1);
        edit->changeDigit(0);
        if (edit->digitScaling() != 0)
            fail("the edit could not be put back", edit->text());
    }
    edit->setModified(false);
    control.write(text);
    // The element keeps the last text only.
    while (control.texts.size() > 1)
        control.texts.pop_front();
    control.element->setInputMode(mode);
    control.reported.reset();
    control.formatted.reset();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reachable until the process ends, so that leak detection does not count them.
    new QApplication(*argc, *argv);
    if (QPlatformTheme* theme = QGuiApplicationPrivate::platform_theme)
        QGuiApplicationPrivate::platform_theme = new CachedBindingsTheme(theme);
    // No event loop runs, so the cursor never blinks: without a flash time the edit does not
    // stop and start its blink timer on every key.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    // Each text the edit gets is laid out again; kerning and ligatures, which shaping adds to
    // Latin text, change only how it looks.
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::PreferNoShaping);
    QApplication::setFont(font);
    harness.dialog = new QDialog;
    for (int kind = 0; kind < 4; ++kind) {
        Field& field = harness.fields[kind];
        field.panel = new FuzzPanel;
        field.control = new FuzzControl(!(kind & 2));
        ushort number = 0;
        field.control->element
            = field.control->tseCreate(kind & 1 ? tse::tsNumEditFloat : tse::tsNumEditInt, number);
        field.control->element->setGeometry(0, 0, 140, 30);
        field.control->setEnabled(true);
        field.control->setVisible(true);
        field.panel->addTSU(field.control, false);
        field.control->write(initialTexts[0]);
        field.panel->show();
        if (!QTest::qWaitForWindowActive(field.panel))
            fail("the panel never became active", QString());
        if (!field.panel->activateTse(field.control->element, tesselContainer::atHost))
            fail("the field could not be activated", QString());
    }
    setMessageBoxHandler([](const char*) { ++harness.messages; });
    // During remote operation the service lets cursor and deleting keys through to the edit.
    MessageService::setAllowedKeyPredicate([](QKeyEvent* e) {
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return true;
        default:
            return false;
        }
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    Field& field = harness.fields[data[0] & 3];
    const auto mode = tse::te_inputmode((data[0] >> 2) & 3);
    reset(field, initialTexts[data[1] % std::size(initialTexts)], mode);
    static const QString pasted = QStringLiteral(" 42.5");
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->text() != pasted)
        clipboard->setText(pasted);
    FuzzControl& control = *field.control;
    checkEdit(control);

    for (size_t i = 2; i < size; ++i) {
        step(control, data, size, i);
        checkEdit(control);
    }
    return 0;
}
