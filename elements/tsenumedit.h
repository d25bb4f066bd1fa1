// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the numeric edit elements (kinds 0 and 1).
#ifndef TESSEL_TSENUMEDIT_H
#define TESSEL_TSENUMEDIT_H

#include "elements/elementsupport.h"

#include <tse.h>

// A number field: painted as a line edit through a hidden prototype, activated as a
// customNumEdit in floating-point (kind 0) or integer (kind 1) mode. Its text is shown as it
// comes, never translated.
class tseNumEdit : public tse, public PooledElement
{
public:
    tseNumEdit(tessel* owner, bool floating);
    ~tseNumEdit() override;

    // Mode 2 selects the live edit's whole text; mode 3 drops the selection and puts the cursor
    // on the first fraction digit, or on the last character of a text without a point.
    void setInputMode(te_inputmode mode) override;
    using tse::updateText;
    // Keeps the pointer, not the characters. A live edit shows the text with its cursor on the
    // digit of the weight it last stepped; an idle element is repainted.
    void updateText(const char* text) override;
    // With the focus given in input mode 2 the live edit starts unmodified and all selected.
    void setFocus(bool on) override;
    void draw(QPainter* painter) override;
    QWidget* createWidget() override;

    // The pointer of the last updateText, shown as it is.
    const char* rawText() const { return m_text; }

private:
    Q_DISABLE_COPY(tseNumEdit)
    const char* m_text = nullptr;
};

#endif
