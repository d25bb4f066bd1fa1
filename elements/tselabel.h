// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the label (kind 8) and static-text (kind 7) elements.
#ifndef TESSEL_TSELABEL_H
#define TESSEL_TSELABEL_H

#include "elements/elementsupport.h"

#include <tse.h>

#include <QtCore/QString>

// Painted with the shared hidden label's font, palette and alignment; activated as a QLabel.
class tseLabel : public tse, public PooledElement
{
public:
    explicit tseLabel(tessel* owner);
    ~tseLabel() override;

    using tse::updateText;
    // Keeps the pointer, not the characters; a shown QLabel keeps its old text.
    void updateText(const char* text) override;
    void draw(QPainter* painter) override;
    QWidget* createWidget() override;

    // The pointer of the last updateText, untranslated.
    const char* rawText() const { return m_text; }

private:
    Q_DISABLE_COPY(tseLabel)
    const char* m_text = nullptr;
};

// Translates its text once, when it is set, and paints it with the painter; never activated.
// A short text of plain ASCII, which translates to itself, is kept inside the element: most
// static texts are captions and units of a few characters, and a panel has many of them.
class tseStaticText : public tse, public PooledElement
{
public:
    explicit tseStaticText(tessel* owner);
    ~tseStaticText() override;

    using tse::updateText;
    void updateText(const char* text) override;
    void draw(QPainter* painter) override;
    QWidget* createWidget() override;

    // What the last updateText translated to.
    QString displayText() const;

private:
    Q_DISABLE_COPY(tseStaticText)
    static constexpr int Inline = 16;
    // m_length when m_display holds the text.
    static constexpr unsigned char Outside = 0xFF;

    bool isInline() const { return m_length != Outside; }

    union {
        char16_t m_inline[Inline];
        QString m_display;
    };
    unsigned char m_length = 0;
};

#endif
