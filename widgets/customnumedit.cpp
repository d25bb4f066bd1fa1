// SPDX-License-Identifier: BSD-3-Clause
#include <customnumedit.h>
#include <tessel.h>
#include <tesselcontainer.h>

#include "core/focusstate.h"
#include "core/remoteguard.h"
#include "widgets/inputguard.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QtGlobal>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

const QLatin1Char decimalPoint('.');
const QLatin1Char minusSign('-');
const QLatin1Char signSpace(' ');

bool isDecimalDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isDialogKey(int key)
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return key >= Qt::Key_F5 && key <= Qt::Key_F12;
    }
}

bool isNumericCharKey(int key)
{
    switch (key) {
    case Qt::Key_Asterisk:
    case Qt::Key_Plus:
    case Qt::Key_Minus:
    case Qt::Key_Period:
        return true;
    default:
        return key >= Qt::Key_0 && key <= Qt::Key_9;
    }
}

// The keys that type the decimal point besides the main keyboard's ".": the keypad's decimal key,
// which types "," in some layouts, and "," where the field's locale writes a decimal comma.
// Dropped there, the comma would join the fraction to the integer part: "2,5" would become 25.
bool typesDecimalPoint(const QKeyEvent* event, const QLocale& locale)
{
    const int key = event->key();
    if (key != Qt::Key_Period && key != Qt::Key_Comma)
        return false;
    if (event->modifiers().testFlag(Qt::KeypadModifier))
        return true;
    return key == Qt::Key_Comma && locale.decimalPoint() == QLatin1String(",");
}

// A key that the field drops although it types a character: the operator hears that it did
// not arrive.
bool typesDroppedCharacter(const QKeyEvent* event)
{
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// Pastes the clipboard with the field's decimal mark turned into the point; false, changing
// nothing, when the text needs no change, so that the toolkit pastes it.
bool pasteConverted(QLineEdit* edit)
{
    const QString pasted = QGuiApplication::clipboard()->text();
    const QString converted = InputGuard::numericInput(edit, pasted);
    if (converted.isNull() || converted == pasted)
        return false;
    edit->insert(converted);
    return true;
}

// The integer text t stepped by the difference of stepText and zeroText (t with the digit under
// the cursor set to the step and to 0) in the direction given. 64-bit arithmetic: the field shows
// any number of digits, and a text that leaves that range or a result beyond it is refused
// (nothing), never wrapped or cut. Texts that are no integer at all count as 0.
std::optional<qint64> steppedInteger(
    const QString& t, const QString& zeroText, const QString& stepText, int direction)
{
    bool valueOk = false;
    const qint64 value = t.toLongLong(&valueOk);
    bool zeroOk = false;
    const qint64 zero = zeroText.toLongLong(&zeroOk);
    bool stepOk = false;
    const qint64 stepped = stepText.toLongLong(&stepOk);
    if (!valueOk && !zeroOk && !stepOk) {
        static const QRegularExpression integer(QStringLiteral("^\\s*[-+]?[0-9]+\\s*$"));
        if (integer.match(t).hasMatch())
            return std::nullopt;
        return 0;
    }
    if (!valueOk || !zeroOk || !stepOk)
        return std::nullopt;
    // Both texts hold the same digits but one, with the same sign: the difference fits.
    qint64 step = (stepped - zero) * direction;
    qint64 result = 0;
    if (qAddOverflow(value, step, &result))
        return std::nullopt;
    return result;
}

// Position of the first decimal point, or the length of the text when there is none.
int pointOrEnd(const QString& text)
{
    const int point = text.indexOf(decimalPoint);
    return point < 0 ? int(text.size()) : point;
}

} // namespace

customNumEdit::customNumEdit(QWidget* parent, tessel* owner, bool floating)
    : customLineEdit(parent, owner, "customNumEdit"), m_floating(floating)
{ }

customNumEdit::~customNumEdit() = default;

bool customNumEdit::isFloating() const
{
    return m_floating;
}

void customNumEdit::retarget(tessel* owner)
{
    customLineEdit::retarget(owner);
    m_digitScaling = 0;
    m_insertMode = true;
}

int customNumEdit::digitScaling() const
{
    return m_digitScaling;
}

bool customNumEdit::insertMode() const
{
    return m_insertMode;
}

bool customNumEdit::inDigitMode() const
{
    const tse* active = owner() ? owner()->activeTSE() : nullptr;
    return active && active->inputMode() == tse::imDigit;
}

void customNumEdit::keyPressEvent(QKeyEvent* event)
{
    if (!RemoteGuard::ownKeyHandling(
            RemoteGuard::checkKey(event, this), [&] { QLineEdit::keyPressEvent(event); }))
        return;

    const int key = event->key();
    const bool digitMode = inDigitMode();
    // Control with Alt is AltGr, with which the toolkit types characters: not a shortcut.
    const bool control = event->modifiers().testFlag(Qt::ControlModifier)
        && !event->modifiers().testFlag(Qt::AltModifier);

    if (control) {
        switch (key) {
        case Qt::Key_A:
        case Qt::Key_C:
            QLineEdit::keyPressEvent(event);
            break;
        case Qt::Key_V:
            if (digitMode && !pasteConverted(this))
                QLineEdit::keyPressEvent(event);
            break;
        case Qt::Key_X:
        case Qt::Key_Y:
        case Qt::Key_Z:
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            if (digitMode)
                QLineEdit::keyPressEvent(event);
            break;
        case Qt::Key_Insert:
            QLineEdit::keyPressEvent(event);
            return;
        default:
            break;
        }
    }

    tessel* const o = owner();
    if (!o)
        return;

    if (!control && typesDecimalPoint(event, locale())) {
        QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, event->modifiers() & ~Qt::KeypadModifier,
            QString(decimalPoint), event->isAutoRepeat(), event->count());
        handleKey(&point);
        return;
    }

    // The hooks may delete the control, or against the rules the widget: see customLineEdit.
    const QPointer<customNumEdit> self(this);
    switch (key) {
    case Qt::Key_Escape: {
        const FocusState::HookScope hook("ctlEvtEscapePressed");
        o->ctlEvtEscapePressed(this);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Not even a host's dialog gets it: the line edit's handler would confirm the entry.
        if (InputGuard::refuseEntry(this)) {
            event->accept();
            return;
        }
        if (isDirectValid(text()) && o->autoConnect()) {
            const FocusState::HookScope hook("ctlEvtReturnPressed");
            o->ctlEvtReturnPressed();
        }
        break;
    case Qt::Key_Insert:
        m_insertMode = !m_insertMode;
        break;
    case Qt::Key_Up:
        changeDigit(1);
        break;
    case Qt::Key_Down:
        changeDigit(-1);
        break;
    case Qt::Key_Colon:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
        handleKey(event);
        break;
    default:
        if (isNumericCharKey(key))
            handleKey(event);
        else if (!control && typesDroppedCharacter(event))
            QApplication::beep();
        break;
    }

    if (!self) {
        event->accept();
        return;
    }
    // While the host shows a dialog, its keys also take the line edit's way, which ends in the
    // toolkit handler and from there reaches the dialog.
    if (isDialogKey(key) && g_pDialog && !control)
        customLineEdit::keyPressEvent(event);
}

void customNumEdit::handleKey(QKeyEvent* event)
{
    const int key = event->key();
    const int c = cursorPosition();
    const QString t = text();

    if (!inDigitMode()) {
        if (isNumericCharKey(key) && !m_insertMode && !hasSelectedText()) {
            InputGuard::setTypedText(this, t.left(c) + QChar(key) + t.mid(c + 1));
            setCursorPosition(c + 1);
            // Typed, as an inserted character is: an entry not yet confirmed.
            setModified(true);
        } else {
            QLineEdit::keyPressEvent(event);
        }
        return;
    }

    switch (key) {
    case Qt::Key_Asterisk:
    case Qt::Key_Minus:
    case Qt::Key_Plus: {
        const bool negative = key != Qt::Key_Plus && !t.startsWith(minusSign);
        const bool hasSignColumn = t.startsWith(signSpace) || t.startsWith(minusSign);
        const QString n = QChar(negative ? minusSign : signSpace) + t.mid(hasSignColumn ? 1 : 0);
        setText(n);
        setCursorPosition(c);
        if (tessel* o = owner())
            o->ctlEvtTextChanged(n);
        return;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int s = key == Qt::Key_Left ? -1 : 1;
        const int neighbour = c + s;
        const QChar ch = neighbour >= 0 && neighbour < t.size() ? t.at(neighbour) : QChar();
        int target = ch == decimalPoint ? c + 2 * s : c + s;
        if (ch == minusSign || ch == signSpace)
            ++target;
        if (target >= 0 && target <= t.size() - 1)
            setCursorPosition(target);
        return;
    }
    default:
        break;
    }

    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        if (c < t.size() && !isDecimalDigit(t.at(c)))
            return;
        QString n = t;
        if (c < n.size())
            n[c] = QChar(key);
        else
            n.append(QChar(key));
        setText(n);
        const QPointer<customNumEdit> self(this);
        if (owner() && owner()->autoConnect())
            owner()->ctlEvtTextChanged(text());
        if (self)
            setCursorPosition(c);
    }
}

bool customNumEdit::changeDigit(int delta)
{
    const QString t = text();
    int p = cursorPosition();
    if (p < t.size() && t.at(p) == decimalPoint)
        --p;
    const int rel = p - pointOrEnd(t);
    delta = qBound(-9, delta, 9);
    const int dir = delta > 0 ? 1 : -1;
    if (p < 0 || p >= t.size() || !isDecimalDigit(t.at(p)))
        return false;

    const bool digitMode = inDigitMode();
    // formatValue and ctlEvtTextChanged are the host's: it may delete the control, or against
    // the rules this widget, while they run.
    const QPointer<customNumEdit> self(this);
    QString n;
    if (digitMode) {
        const int sign = t.startsWith(minusSign) ? -1 : 1;
        QString zeroText = t;
        zeroText[p] = QLatin1Char('0');
        QString stepText = t;
        stepText[p] = QLatin1Char(char('0' + std::abs(delta)));
        if (m_floating) {
            // Double precision: single precision loses the last digits of values with more
            // than about seven significant digits.
            const double step = (stepText.toDouble() - zeroText.toDouble()) * dir;
            const double newValue = t.toDouble() + sign * step;
            // Near the largest double the texts read as infinity: the host is never handed a
            // value that is no number.
            if (!std::isfinite(newValue))
                return false;
            n = zeroText;
            owner()->formatValue(n, newValue);
            if (!self || !owner())
                return false;
        } else {
            const std::optional<qint64> newValue
                = steppedInteger(t, zeroText, stepText, dir * sign);
            if (!newValue)
                return false;
            n = QString::number(*newValue);
            if (*newValue >= 0)
                n.prepend(signSpace);
        }
    } else {
        // Outside digit mode the digit turns on its own, without carry, and is shown.
        const int digit = t.at(p).unicode() - '0';
        n = t;
        n[p] = QLatin1Char(char('0' + ((digit + delta) % 10 + 10) % 10));
        InputGuard::setTypedText(this, n);
    }

    // A value that lost leading digits leaves rel pointing before the text; the highest
    // digit is then the nearest one.
    int q = qMax(1, pointOrEnd(n) + rel);
    unsigned int pos = unsigned(q);
    validateCharAtPos(n, pos);
    q = int(pos);
    m_digitScaling = calcDigitScaling(n, q);

    if (owner() && owner()->autoConnect()) {
        if (digitMode)
            owner()->ctlEvtTextChanged(n);
        else
            setModified(true);
    }
    if (self)
        setCursorPosition(q);
    return true;
}

void customNumEdit::validateDigitScaling(unsigned int& pos)
{
    const QString t = text();
    const int moved = int(pos) + calcDigitScaling(t, int(pos)) - m_digitScaling;
    pos = unsigned(qMax(0, moved));
    validateCharAtPos(t, pos);
}

int customNumEdit::calcDigitScaling(const QString& text, int pos) const
{
    const int n = m_floating ? int(text.indexOf(decimalPoint)) : int(text.size());
    int r = n - pos;
    if (r > 0)
        --r;
    return r;
}

void customNumEdit::validateCharAtPos(const QString& text, unsigned int& pos) const
{
    if (pos == 0 && text.startsWith(minusSign))
        pos = 1;
    if (pos > 0 && pos < unsigned(text.size()) && text.at(int(pos)) == decimalPoint)
        --pos;
    if (!text.isEmpty() && pos > unsigned(text.size() - 1))
        --pos;
}

bool customNumEdit::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && owner() && inDigitMode()) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (const int key = FocusState::navigationKey(keyEvent, true)) {
            switch (FocusState::navigationVerdict(owner()->groupSharedAttrs(), keyEvent)) {
            case FocusState::NavigationVerdict::Refused:
                event->accept();
                return true;
            case FocusState::NavigationVerdict::PassToWidget:
                return customLineEdit::event(event);
            case FocusState::NavigationVerdict::MoveOn:
                FocusState::moveOn(owner()->groupSharedAttrs(), key != Qt::Key_Backtab);
                event->accept();
                return true;
            case FocusState::NavigationVerdict::Navigate:
                break;
            }
            if (tesselContainer* container = owner()->parentContainer())
                container->tab(key);
            event->accept();
            return true;
        }
    }
    return customLineEdit::event(event);
}

void customNumEdit::drawContents(QPainter* painter)
{
    if (painter && painter->isActive())
        render(painter);
}

bool hasDroppedSeparator(const QLineEdit* edit)
{
    return InputGuard::hasDroppedSeparator(edit);
}

bool isDirectValid(const QString& text)
{
    return !text.contains(QLatin1Char('E')) && !text.contains(QLatin1Char('e'));
}
