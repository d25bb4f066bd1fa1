// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the check box element (kind 13).
#ifndef TESSEL_TSECHECKBOX_H
#define TESSEL_TSECHECKBOX_H

#include "elements/elementsupport.h"

#include <tse.h>

#include <QtCore/QString>

class customCheckBox;

// A check box with a text beside it, painted through a shared hidden check box and activated as
// a customCheckBox. The host owns the state: a click on the live box changes only the box, and
// the element follows when the host calls setButtonOnChecked.
class tseCheckBox : public tse, public PooledElement
{
public:
    explicit tseCheckBox(tessel* owner);
    ~tseCheckBox() override;

    using tse::updateText;
    // Keeps the pointer, not the characters; the text is read as Latin-1, untranslated.
    void updateText(const char* text) override;
    void setButtonOnChecked(bool on) override;
    bool buttonOnChecked() const override;
    void draw(QPainter* painter) override;
    QWidget* createWidget() override;

    // The text as the image shows it.
    QString displayText() const { return QString::fromLatin1(m_text); }

private:
    Q_DISABLE_COPY(tseCheckBox)
    // What a new and a kept live box both take: the look of the image and the owner's
    // connection.
    void setUp(customCheckBox* box, tessel* owner);

    bool m_checked = false;
    const char* m_text = nullptr;
};

#endif
