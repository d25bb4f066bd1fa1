// SPDX-License-Identifier: BSD-3-Clause
#include "widgets/inputguard.h"

#include "core/remoteguard.h"

#include <customnumedit.h>
#include <messageservice.h>
#include <tessel.h>
#include <tse.h>

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace {

const char separatorMessage[] = "The decimal mark is \".\": the \",\" typed was left out of the "
                                "entry. Correct the entry, or Esc restores the value.";

// What the numeric field's keys type: digits, the decimal point, the sign keys and ":".
bool isNumericChar(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')
        || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('*')
        || c == QLatin1Char(':');
}

bool isMouseButtonEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

bool isMiddleButtonEvent(const QEvent* event)
{
    return isMouseButtonEvent(event)
        && static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton;
}

QString droppedText(const QEvent* event)
{
    const QMimeData* data = static_cast<const QDropEvent*>(event)->mimeData();
    return data && data->hasText() ? data->text() : QString();
}

} // namespace

InputGuard::InputGuard(QObject* watched, Kind kind) : QObject(watched), m_kind(kind)
{
    watched->installEventFilter(this);
}

void InputGuard::guardEdit(QLineEdit* edit)
{
    if (!edit)
        return;
    auto* guard = new InputGuard(edit, Kind::Edit);
    connect(edit, &QLineEdit::textChanged, guard, [guard, edit] { guard->textChanged(edit); });
}

void InputGuard::guardPopupList(QAbstractItemView* list)
{
    if (!list)
        return;
    auto* guard = new InputGuard(list, Kind::PopupList);
    // Presses and clicks go to the viewport.
    list->viewport()->installEventFilter(guard);
}

bool InputGuard::isNumericInput(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), isNumericChar);
}

QString InputGuard::numericInput(const QWidget* field, const QString& text)
{
    QString converted = text;
    const QString mark = field ? field->locale().decimalPoint() : QString();
    if (!mark.isEmpty() && mark != QLatin1String("."))
        converted.replace(mark, QLatin1String("."));
    return isNumericInput(converted) ? converted : QString();
}

InputGuard* InputGuard::of(const QLineEdit* edit)
{
    for (QObject* child : edit->children()) {
        if (auto* guard = dynamic_cast<InputGuard*>(child))
            return guard;
    }
    return nullptr;
}

bool InputGuard::hasDroppedSeparator(const QLineEdit* edit)
{
    const InputGuard* guard = edit ? of(edit) : nullptr;
    return guard && guard->m_separatorDropped && edit->isModified();
}

bool InputGuard::refuseEntry(QLineEdit* edit)
{
    if (!hasDroppedSeparator(edit))
        return false;
    of(edit)->m_separatorRefused = true;
    display_message_box(separatorMessage);
    return true;
}

void InputGuard::setTypedText(QLineEdit* edit, const QString& text)
{
    InputGuard* guard = of(edit);
    if (guard)
        guard->m_typing = true;
    edit->setText(text);
    if (guard)
        guard->m_typing = false;
}

void InputGuard::noteKey(QLineEdit* edit, const QKeyEvent* key)
{
    if (key->text() != QLatin1String(",") || key->modifiers().testFlag(Qt::KeypadModifier)
        || edit->locale().decimalPoint() == QLatin1String(","))
        return;
    // Digit mode has no entry: each digit is the value at once.
    const tessel* owner = static_cast<customNumEdit*>(edit)->owner();
    const tse* active = owner ? owner->activeTSE() : nullptr;
    if (!active || active->inputMode() != tse::imDigit)
        m_separatorDropped = true;
}

void InputGuard::textChanged(const QLineEdit* edit)
{
    // The element's text again, or the refused entry corrected.
    if (m_separatorRefused || (!m_typing && !edit->isModified())) {
        m_separatorDropped = false;
        m_separatorRefused = false;
    }
}

bool InputGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (m_kind == Kind::PopupList)
        return filterPopupList(event);
    // Not a line edit any more while it is being destroyed.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (m_forwarding || !edit)
        return false;
    return filterEdit(edit, event);
}

bool InputGuard::filterEdit(QLineEdit* edit, QEvent* event)
{
    if (!MessageService::isInRemote())
        return filterLocalEdit(edit, event);

    switch (event->type()) {
    case QEvent::ContextMenu:
        RemoteGuard::refuseContextMenu(
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard, edit);
        return true;
    case QEvent::DragEnter:
        // Refused on entering, once: the moves and the drop that may follow say nothing more.
        RemoteGuard::refuseAction(edit);
        m_dragRefused = true;
        event->ignore();
        return true;
    case QEvent::DragMove:
        event->ignore();
        return true;
    case QEvent::Drop:
        if (!m_dragRefused)
            RemoteGuard::refuseAction(edit);
        m_dragRefused = false;
        event->ignore();
        return true;
    case QEvent::DragLeave:
        m_dragRefused = false;
        return false;
    case QEvent::InputMethod:
        // A composition in progress changes nothing yet; what it commits is refused.
        if (!static_cast<QInputMethodEvent*>(event)->commitString().isEmpty())
            RemoteGuard::refuseAction(edit);
        return true;
    default:
        // The middle button pastes the selection where the platform has one.
        if (isMiddleButtonEvent(event))
            return refuseClick(event);
        return filterNumericInput(edit, event);
    }
}

bool InputGuard::filterLocalEdit(QLineEdit* edit, QEvent* event)
{
    m_dragRefused = false;
    m_pressRefused = false;
    if (event->type() == QEvent::ContextMenu) {
        showMenu(edit, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return filterNumericInput(edit, event);
}

bool InputGuard::filterNumericInput(QLineEdit* edit, QEvent* event)
{
    if (!dynamic_cast<customNumEdit*>(edit))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!MessageService::isInRemote())
            noteKey(edit, key);
        // Matching a standard key builds the platform's whole list of bindings: only for the
        // keys that paste somewhere.
        switch (key->key()) {
        case Qt::Key_V:
        case Qt::Key_Insert:
        case Qt::Key_Paste:
        case Qt::Key_F18:
            break;
        default:
            return false;
        }
        if (!key->matches(QKeySequence::Paste))
            return false;
        // Only the toolkit's key handler pastes: locally with Control held (Shift+Insert
        // switches the overwrite mode instead), remotely for the keys the service allows. Keys
        // the service refuses go on to the edit's handler, which tells the user.
        if (MessageService::isInRemote() ? !MessageService::isAllowedKey(key)
                                         : !key->modifiers().testFlag(Qt::ControlModifier))
            return false;
        return numericInput(edit, QGuiApplication::clipboard()->text()).isNull();
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (isNumericInput(droppedText(event)))
            return false;
        event->ignore();
        return true;
    case QEvent::InputMethod: {
        auto* im = static_cast<QInputMethodEvent*>(event);
        const QString converted = numericInput(edit, im->commitString());
        if (converted == im->commitString())
            return false;
        // Commits the text with the point, or ends the composition without committing it.
        QInputMethodEvent replacement;
        if (!converted.isNull())
            replacement.setCommitString(converted, im->replacementStart(), im->replacementLength());
        m_forwarding = true;
        QCoreApplication::sendEvent(edit, &replacement);
        m_forwarding = false;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        return isMiddleButtonEvent(event) && clipboard->supportsSelection()
            && !isNumericInput(clipboard->text(QClipboard::Selection));
    }
    default:
        return false;
    }
}

bool InputGuard::filterPopupList(QEvent* event)
{
    if (!MessageService::isInRemote()) {
        m_pressRefused = false;
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // The toolkit's popup chooses or closes on these before any key press. Taken for the
        // list instead, the key press follows, and the list's own handler refuses it.
        auto* key = static_cast<QKeyEvent*>(event);
        if (MessageService::isAllowedKey(key))
            return false;
        key->accept();
        return true;
    }
    // Anywhere in the list: the toolkit chooses the current entry on a release there.
    return isMouseButtonEvent(event) && refuseClick(event);
}

bool InputGuard::refuseClick(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // A release whose press went through before the remote operation began still ends a
        // click.
        if (!m_pressRefused)
            RemoteGuard::refuseAction(watchedWidget());
        m_pressRefused = false;
    } else {
        RemoteGuard::refuseAction(watchedWidget());
        m_pressRefused = true;
    }
    return true;
}

QWidget* InputGuard::watchedWidget() const
{
    return qobject_cast<QWidget*>(parent());
}

void InputGuard::showMenu(QLineEdit* edit, const QPoint& globalPos)
{
    // The toolkit's entries, made here so that those that change the text can ask again when
    // they are chosen: the remote operation may have begun while the menu was open.
    auto* menu = new QMenu(edit);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<QLineEdit> target(edit);
    const bool editable = !edit->isReadOnly();
    const bool selected = edit->hasSelectedText();
    const bool shown = edit->echoMode() == QLineEdit::Normal;
    using Act = void (*)(QLineEdit*);
    const auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, Act act,
                         bool changes) {
        QString caption = QLineEdit::tr(text);
        if (key != QKeySequence::UnknownKey)
            caption += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(caption);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, [target, act, changes] {
            if (target && !(changes && RemoteGuard::refuseAction(target)))
                act(target);
        });
    };
    if (editable) {
        add(
            "&Undo", QKeySequence::Undo, edit->isUndoAvailable(), [](QLineEdit* e) { e->undo(); },
            true);
        add(
            "&Redo", QKeySequence::Redo, edit->isRedoAvailable(), [](QLineEdit* e) { e->redo(); },
            true);
        menu->addSeparator();
        add(
            "Cu&t", QKeySequence::Cut, selected && shown, [](QLineEdit* e) { e->cut(); }, true);
    }
    add(
        "&Copy", QKeySequence::Copy, selected && shown, [](QLineEdit* e) { e->copy(); }, false);
    if (editable) {
        add("&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
            &InputGuard::paste, true);
        add(
            "Delete", QKeySequence::UnknownKey, selected, [](QLineEdit* e) { e->del(); }, true);
    }
    menu->addSeparator();
    add(
        "Select All", QKeySequence::SelectAll,
        !edit->text().isEmpty() && edit->selectedText() != edit->text(),
        [](QLineEdit* e) { e->selectAll(); }, false);
    menu->popup(globalPos);
}

void InputGuard::paste(QLineEdit* edit)
{
    if (!dynamic_cast<customNumEdit*>(edit)) {
        edit->paste();
        return;
    }
    const QString converted = numericInput(edit, QGuiApplication::clipboard()->text());
    if (!converted.isNull()) {
        edit->insert(converted);
        return;
    }
    // A text the field's keys do not type goes the way of the paste key, so that a host's
    // filter that reads such text (a number with its unit) takes it from the menu as well;
    // without one the paste key refuses it, as before.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(edit, &key);
}
