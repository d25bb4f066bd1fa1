// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the radio button placed over an activated radio button element, also used
// hidden to paint their images.
#ifndef TESSEL_CUSTOMRADIOBUTTON_H
#define TESSEL_CUSTOMRADIOBUTTON_H

#include <QtCore/QPointer>
#include <QtWidgets/QRadioButton>

class tessel;
class tse;

// Reports an accepted click as activated(buttonID) and, for a member of an enumerated group,
// first selects its entry through the owner. Escape, and Return on a checked button, end the
// group interaction.
class customRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    customRadioButton(const QString& text, QWidget* parent, tessel* owner, tse* element);
    // The hidden painting instance: no parent, no owner, no element and no connection.
    customRadioButton();
    ~customRadioButton() override;

    // The painting element sets these before each use of the hidden instance.
    void setContext(tessel* owner, tse* element);
    tessel* owner() const { return m_owner; }
    tse* element() const { return m_element; }

    // Draws indicator and caption as the style does, in the painter's font; in the palette
    // given, when there is one, else in the button's own.
    void paintButton(QPainter* painter, const QPalette* palette = nullptr);

public Q_SLOTS:
    void slotButtonPressed();

Q_SIGNALS:
    void activated(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Q_DISABLE_COPY(customRadioButton)
    // The element, while the owner still holds it: the host may delete the control before the
    // widget's deferred deletion, and a key or click may reach the widget meanwhile.
    tse* liveElement() const;

    QPointer<tessel> m_owner;
    tse* m_element = nullptr;
    bool m_busy = false;
};

// The click step that radio and tool buttons share: for a member of an enumerated group, selects
// its entry through the owner (when there is one) and checks the button. False, with nothing
// done, for a button outside a group.
bool selectGroupMember(QAbstractButton* button, tessel* owner, tse* element);

#endif
