// SPDX-License-Identifier: BSD-3-Clause
// The line edit widgets placed over activated text and numeric fields. customNumEdit steps the
// digit under the cursor with carries and borrows; in digit mode (input mode 3) the first
// character of its text is a sign column and stepped values are reported to the host.
#ifndef TESSEL_CUSTOMNUMEDIT_H
#define TESSEL_CUSTOMNUMEDIT_H

#include "tessel_export.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>

class tessel;

// A line edit that knows its composite control, applies the remote-operation guard to every
// key and reports Escape, Return and Enter to the control.
class TESSEL_EXPORT customLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    customLineEdit(QWidget* parent, tessel* owner);
    ~customLineEdit() override;

    // Null once the control is deleted; the widget itself goes with its frame, later.
    tessel* owner() const;
    // Gives a kept widget to the control it is reused for.
    void retarget(tessel* owner);
    void keyPressEvent(QKeyEvent* event) override;

protected:
    customLineEdit(QWidget* parent, tessel* owner, const char* objectName);

private:
    Q_DISABLE_COPY(customLineEdit)
    QPointer<tessel> m_owner;
};

class TESSEL_EXPORT customNumEdit : public customLineEdit
{
    Q_OBJECT

public:
    // floating: the decimal point is the reference of digit weights and stepped values are
    // formatted by the owner's formatValue; otherwise integers formatted with "%d".
    customNumEdit(QWidget* parent, tessel* owner, bool floating);
    ~customNumEdit() override;

    void keyPressEvent(QKeyEvent* event) override;
    // Paints the line edit as the toolkit does.
    void drawContents(QPainter* painter);

    // Steps the digit under the cursor by delta (clamped to -9..9) units of its weight; false
    // when there is no digit at the cursor.
    bool changeDigit(int delta);
    // Moves pos to the digit whose weight equals digitScaling() in the current text.
    void validateDigitScaling(unsigned int& pos);

    bool isFloating() const;
    // Gives a kept edit to the control it is reused for, in the state of a new one: insert mode,
    // no digit weight stepped yet.
    void retarget(tessel* owner);
    // Weight (power of ten) of the digit under the cursor after the last changeDigit.
    int digitScaling() const;
    // True while typed characters are inserted; Insert switches to overwriting.
    bool insertMode() const;

protected:
    bool event(QEvent* event) override;
    void handleKey(QKeyEvent* event);
    int calcDigitScaling(const QString& text, int pos) const;
    void validateCharAtPos(const QString& text, unsigned int& pos) const;

private:
    Q_DISABLE_COPY(customNumEdit)
    bool inDigitMode() const;

    bool m_floating;
    int m_digitScaling = 0;
    bool m_insertMode = true;
};

// True when the text holds neither "E" nor "e": such a text is confirmed by Return.
TESSEL_EXPORT bool isDirectValid(const QString& text);

// True while the numeric edit holds a typed entry from which its keys dropped a "," (where the
// edit's locale writes no decimal comma, "," is no decimal mark): "2,5" would be confirmed as 25.
// Return, and Tab under setTabConfirmsEntry, refuse such an entry with a message and keep its
// text for the operator to correct; a host that takes an entry in another way, when the field
// is left for example, refuses it too. False for every other widget.
TESSEL_EXPORT bool hasDroppedSeparator(const QLineEdit* edit);

// The message service calls this when remote operation begins or ends (the stand-in does so in
// setInRemote; a host with its own service calls it itself). When it begins, an entry typed into
// a live edit and not yet confirmed is dropped at once: the edit shows the element's text, the
// instrument's value, again, and the refusal message tells the operator. Each tree's refusal
// handler hears of the entries dropped and of the end of remote operation
// (tesselContainer::setRefusalHandler).
extern "C" TESSEL_EXPORT void tesselRemoteStateChanged();

#endif
