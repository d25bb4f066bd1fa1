// SPDX-License-Identifier: BSD-3-Clause
// customRadioPair: an on/off value edited with two radio buttons side by side, the first for
// false and the second for true. Exactly one of them is checked at any time.
#ifndef TESSEL_CUSTOMRADIOPAIR_H
#define TESSEL_CUSTOMRADIOPAIR_H

#include "tessel_export.h"

#include <QtCore/QPointer>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QWidget>

class tessel;

// Every change the user makes reaches the owner as ctlEvtInt(0) or ctlEvtInt(1), once; changes
// made through setChecked are not reported. Keys and clicks are refused during remote control.
// The pair takes the keyboard focus; the buttons never do.
class TESSEL_EXPORT customRadioPair : public QWidget
{
    Q_OBJECT

public:
    // The owner may be null (nobody is told) and so may the parent (the buttons keep their
    // own background colour).
    customRadioPair(
        const QString& text1, const QString& text2, QWidget* parent, tessel* owner, bool value);
    ~customRadioPair() override;

    // Sets the value without telling the owner.
    void setChecked(bool on);
    bool isChecked() const { return m_value; }
    void setText(const QString& text1, const QString& text2);
    // The first button for 0, the second for any other value.
    QRadioButton* button(int which);
    // Inverts the value as a click would, and tells the owner.
    void animateClick();
    QObject* qObject();

public Q_SLOTS:
    void slotButton1Pressed();
    void slotButton2Pressed();

Q_SIGNALS:
    // Never emitted: the owner is told directly, so that it hears each change once whether or
    // not this signal is connected to it.
    void activated(int index);

protected:
    // Stores the value, tells the owner when it changed, and checks the matching button.
    void setActive(bool on);
    // Space, Return and Enter invert the value; every key then goes on to the parent.
    void keyPressEvent(QKeyEvent* event) override;
    // The buttons are laid out at the pair's position within its parent, each half as wide.
    void resizeEvent(QResizeEvent* event) override;

private:
    Q_DISABLE_COPY(customRadioPair)
    friend class tseRadioPair;
    void showValue();
    // Gives a kept pair to the control it is reused for: the buttons take the background of the
    // frame again and are laid out anew where the pair is placed next.
    Q_DECL_HIDDEN void retarget(tessel* owner);

    bool m_value;
    QPointer<tessel> m_owner;
    QRadioButton m_button1;
    QRadioButton m_button2;
};

#endif
