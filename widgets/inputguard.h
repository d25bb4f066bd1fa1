// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the remote-operation guard for the input paths that the widgets' own key and
// click handlers never see, and the numeric field's rule for text that arrives other than by
// keys.
#ifndef TESSEL_INPUTGUARD_H
#define TESSEL_INPUTGUARD_H

#include <QtCore/QObject>

class QAbstractItemView;
class QKeyEvent;
class QLineEdit;

// An event filter, child of the widget it watches. It is installed after the toolkit's own
// filters on that widget, so that it sees their events first. Every refused user action shows the
// refusal message once; keys stay with the widgets' key handlers, so allowed keys still pass and
// navigation is never refused.
class InputGuard : public QObject
{
public:
    // A text or numeric line edit: during remote operation the context menu, drag and drop,
    // input-method commits and middle-click selection paste are refused. The context menu is the
    // guard's own, with the toolkit's entries; its editing entries ask again when they are
    // chosen. A customNumEdit refuses, on every one of these paths and on the paste keys, any
    // text with a character that its keys do not type (white space included).
    static void guardEdit(QLineEdit* edit);
    // The popup list of a choice box: during remote operation the keys that the toolkit's popup
    // takes before the list's key handler (Return, Enter, Escape, F4, Alt+Down) go to that
    // handler, which refuses them, and presses and clicks on entries are refused.
    static void guardPopupList(QAbstractItemView* list);

    // True when every character of the text is one that the numeric field's keys type.
    static bool isNumericInput(const QString& text);
    // The text as the numeric field takes it from the clipboard or an input method: the decimal
    // mark of the field's locale, where it is not ".", becomes the point. A null string when the
    // text then still holds a character that the field's keys do not type.
    static QString numericInput(const QWidget* field, const QString& text);

    // Where "," is not the decimal mark of the numeric edit's locale, its keys drop a typed ","
    // outside digit mode, which would make "2,5" the 25 confirmed. The guard remembers such an
    // entry until the edit shows the element's text again (the host's updateText) or, once
    // refused, until the operator changes it.
    static bool hasDroppedSeparator(const QLineEdit* edit);
    // True, with the message shown, when the edit holds such an entry: Return and the Tab
    // policy do not confirm it, and its text stays for the operator to correct.
    static bool refuseEntry(QLineEdit* edit);
    // Sets a text that the edit itself makes of the operator's typing (overwriting a
    // character, turning a digit): it stays the same entry.
    static void setTypedText(QLineEdit* edit, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind { Edit, NumericEdit, PopupList };
    InputGuard(QObject* watched, Kind kind);
    Q_DISABLE_COPY(InputGuard)

    bool filterEdit(QLineEdit* edit, QEvent* event);
    bool filterLocalEdit(QLineEdit* edit, QEvent* event);
    bool filterNumericInput(QLineEdit* edit, QEvent* event);
    bool filterPopupList(QEvent* event);
    // Refuses the press or click that event belongs to; the message is shown once for a press
    // and its release.
    bool refuseClick(QEvent* event);
    // The line edit or the popup list.
    QWidget* watchedWidget() const;
    void showMenu(QLineEdit* edit, const QPoint& globalPos);
    static void paste(QLineEdit* edit);
    static InputGuard* of(const QLineEdit* edit);
    void noteKey(QLineEdit* edit, const QKeyEvent* key);
    void textChanged(const QLineEdit* edit);

    const Kind m_kind;
    bool m_pressRefused = false;
    bool m_dragRefused = false;
    // Set while the guard hands a rewritten event to the edit.
    bool m_forwarding = false;
    // The entry lost a "," typed where it is no decimal mark; the operator was told so.
    bool m_separatorDropped = false;
    bool m_separatorRefused = false;
    // Set while the edit changes its text for the operator's typing.
    bool m_typing = false;
};

#endif
