// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the text edit element (kinds 4 and 5).
#ifndef TESSEL_TSETEXTEDIT_H
#define TESSEL_TSETEXTEDIT_H

#include "elements/elementsupport.h"

#include <tse.h>

// A free-text field: painted as a sunken line-edit panel with the translated text, activated as
// a customLineEdit.
class tseTextEdit : public tse, public PooledElement
{
public:
    explicit tseTextEdit(tessel* owner);
    ~tseTextEdit() override;

    // Mode 2 selects the live edit's whole text, mode 3 drops the selection.
    void setInputMode(te_inputmode mode) override;
    using tse::updateText;
    // Keeps the pointer, not the characters. A live edit gets the translated text; an idle
    // element is repainted.
    void updateText(const char* text) override;
    // Used by the next image and the next edit made; a live edit keeps its alignment.
    void setTextAlignment(int alignment) override;
    // With the focus given in input mode 2 the live edit starts unmodified and all selected.
    void setFocus(bool on) override;
    void draw(QPainter* painter) override;
    QWidget* createWidget() override;

    // The pointer of the last updateText, untranslated.
    const char* rawText() const { return m_text; }

private:
    Q_DISABLE_COPY(tseTextEdit)
    const char* m_text = nullptr;
};

#endif
