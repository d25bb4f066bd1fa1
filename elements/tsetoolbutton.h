// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the tool button (kind 10) and state button (kind 14) elements.
#ifndef TESSEL_TSETOOLBUTTON_H
#define TESSEL_TSETOOLBUTTON_H

#include "elements/elementsupport.h"

#include <tse.h>

#include <QtCore/QString>

class QToolButton;
class customToolButton;

// A button with a translated caption, raised or flat; "<" and ">" become arrow buttons when
// activated. A run of grouped ones shows an enumeration and their live buttons toggle.
class tseToolButton : public tse, public PooledElement
{
public:
    explicit tseToolButton(tessel* owner);
    ~tseToolButton() override;

    // Takes effect at the next repaint or activation. On by default.
    void set3dLook(bool on) override;
    // Both texts are ignored: the caption becomes "Show".
    void updateText(const char* text1, const char* text2) override;
    // Keeps the pointer, not the characters, and translates the text. This and
    // setButtonOnChecked change the live button when this element has one, and repaint
    // otherwise, also while the element is still the active one of a group left without widget.
    void updateText(const char* text) override;
    // Takes effect at the next repaint or activation.
    void setTextAlignment(int alignment) override;
    void setButtonOnChecked(bool on) override;
    bool buttonOnChecked() const override;
    void setButtonID(int id) override;
    int buttonID() const override;
    // Never shows the button pressed, whatever its checked state.
    void draw(QPainter* painter) override;
    QWidget* createWidget() override;

    // The translated caption.
    const QString& displayText() const { return m_display; }

protected:
    // The tree's live tool button while this element is the active one, else null.
    QToolButton* liveButton() const;
    // The pointer of the last updateText, untranslated.
    const char* rawText() const { return m_text; }

private:
    Q_DISABLE_COPY(tseToolButton)
    // What a new and a kept live button take: the caption's flags, the look and setUpButton.
    void setUp(customToolButton* b, tessel* owner);

    bool m_checked = false;
    bool m_3dLook = true;
    int m_buttonID = 0;
    const char* m_text = nullptr;
    QString m_display;
};

// A tool button whose image shows it pressed while it is checked. Its image shows the text
// untranslated, with the default flags and never flat.
class tseStateButton : public tseToolButton
{
public:
    explicit tseStateButton(tessel* owner);
    ~tseStateButton() override;

    using tseToolButton::updateText;
    // Nothing shows the number: the button is only repainted.
    void updateInt(int value) override;
    void draw(QPainter* painter) override;
    // The live button has no caption until updateText is called while it is active.
    QWidget* createWidget() override;

private:
    Q_DISABLE_COPY(tseStateButton)
};

#endif
