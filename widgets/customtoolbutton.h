// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the tool button placed over an activated tool or state button element, also
// used hidden to paint their images.
#ifndef TESSEL_CUSTOMTOOLBUTTON_H
#define TESSEL_CUSTOMTOOLBUTTON_H

#include <QtCore/QPointer>
#include <QtWidgets/QToolButton>

class tessel;
class tse;

// A press of a member of an enumerated group selects its entry through the owner and is
// reported as activated(buttonID); any other press calls the owner's ctlEvtInt(1). The button
// stays operable during remote control while remote update is on.
class customToolButton : public QToolButton
{
    Q_OBJECT

public:
    customToolButton(QWidget* parent, tessel* owner, tse* element);
    customToolButton(Qt::ArrowType arrow, QWidget* parent, tessel* owner, tse* element);
    // The hidden painting instance: a toggle button without parent, owner, element or
    // connection.
    customToolButton();
    ~customToolButton() override;

    // The painting element sets these before each use of the hidden instance.
    void setContext(tessel* owner, tse* element);
    tessel* owner() const { return m_owner; }
    tse* element() const { return m_element; }

    // Alignment flags for captions other than "...", "Show" and "Exec"; Qt::TextDontClip is
    // always added. Defaults to left and vertically centred.
    void setTextFlags(int flags);
    int textFlags() const { return m_textFlags; }

    // Draws the button face, then the caption: the three button words as the style draws them,
    // any other caption with the text flags, in the painter's pen and font.
    void paintButton(QPainter* painter);

public Q_SLOTS:
    void slotButtonPressed();

Q_SIGNALS:
    void activated(int index);

protected:
    // Escape, and Return on a checked button, end the group interaction. Every key then still
    // reaches the toolkit's handling, except a Return that ended it.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Q_DISABLE_COPY(customToolButton)
    // The element, while the owner still holds it (see customRadioButton).
    tse* liveElement() const;

    QPointer<tessel> m_owner;
    tse* m_element = nullptr;
    bool m_busy = false;
    int m_textFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;
};

#endif
