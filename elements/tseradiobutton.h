// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the radio button element (kind 12).
#ifndef TESSEL_TSERADIOBUTTON_H
#define TESSEL_TSERADIOBUTTON_H

#include "elements/elementsupport.h"

#include <tse.h>

#include <QtCore/QString>

class customRadioButton;

// One radio button with a caption; a run of grouped ones shows an enumeration, one element per
// entry. Painted through a hidden button that lives while any radio button element exists.
class tseRadioButton : public tse, public PooledElement
{
public:
    explicit tseRadioButton(tessel* owner);
    ~tseRadioButton() override;

    using tse::updateText;
    // The setters change the live button when this element has one, and repaint otherwise,
    // also while the element is still the active one of a group left without widget.
    // Translates the text at once; the pointer is not kept.
    void updateText(const char* text) override;
    void setButtonOnChecked(bool on) override;
    bool buttonOnChecked() const override;
    void setButtonID(int id) override;
    int buttonID() const override;
    void draw(QPainter* painter) override;
    QWidget* createWidget() override;

    const QString& displayText() const { return m_display; }

private:
    Q_DISABLE_COPY(tseRadioButton)
    // What a new and a kept live button take: the look of the image and the owner's connection.
    void setUp(customRadioButton* button, tessel* owner);

    bool m_checked = false;
    int m_buttonID = 0;
    QString m_display;
};

#endif
