// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the boolean radio-pair element (kind 11).
#ifndef TESSEL_TSERADIOPAIR_H
#define TESSEL_TSERADIOPAIR_H

#include "elements/elementsupport.h"

#include <tse.h>

#include <QtCore/QString>

class customRadioPair;

// An on/off value shown as two radio buttons side by side, false first. Activated as a
// customRadioPair; a change made there reaches the host through ctlEvtInt only, and the
// element's value follows when the host calls setButtonOnChecked.
class tseRadioPair : public tse, public PooledElement
{
public:
    explicit tseRadioPair(tessel* owner);
    ~tseRadioPair() override;

    using tse::updateText;
    // Translates both texts; null gives an empty text. Changes the live pair when this element
    // has one, and repaints otherwise.
    void updateText(const char* text1, const char* text2) override;
    // Always repaints, also while the pair is live.
    void setButtonOnChecked(bool on) override;
    bool buttonOnChecked() const override;
    void draw(QPainter* painter) override;
    QWidget* createWidget() override;

    // The caption of button 0 (false) or 1 (true).
    const QString& displayText(int which) const { return m_texts[which ? 1 : 0]; }

private:
    Q_DISABLE_COPY(tseRadioPair)
    // What a new and a kept live pair take: the look of the image and the owner's connection.
    void setUp(customRadioPair* pair, tessel* owner);

    bool m_value = false;
    QString m_texts[2];
};

#endif
