// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the check box placed over an activated check box element.
#ifndef TESSEL_CUSTOMCHECKBOX_H
#define TESSEL_CUSTOMCHECKBOX_H

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>

class tessel;

// Reports every accepted click as activated(1) when the box is checked afterwards and
// activated(0) when it is not. Return and Enter click the box. During remote operation a click
// is refused and the previous state put back, without a notification.
class customCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    customCheckBox(const QString& text, QWidget* parent, tessel* owner);
    ~customCheckBox() override;

    tessel* owner() const;
    // Gives a kept box to the control it is reused for.
    void retarget(tessel* owner);

Q_SIGNALS:
    void activated(int index);

public Q_SLOTS:
    void slotButtonPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Q_DISABLE_COPY(customCheckBox)
    // The parent's background colour, which the box fills its area with.
    void takeBackground();

    QPointer<tessel> m_owner;
    // Set while activated is delivered: a click arriving then is dropped.
    bool m_busy = false;
};

#endif
