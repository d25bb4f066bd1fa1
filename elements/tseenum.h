// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the choice element (kinds 2 and 3).
#ifndef TESSEL_TSEENUM_H
#define TESSEL_TSEENUM_H

#include "elements/elementsupport.h"

#include <tse.h>

#include <QtCore/QByteArrayList>
#include <QtCore/QString>

class QComboBox;

// Shows the selected entry of its control's enumeration list, painted as a closed combo box or,
// with the field look (kind 3), as a sunken text field; activated as a customComboBox. Both
// looks report type() 2.
class tseEnum : public tse, public PooledElement
{
public:
    tseEnum(tessel* owner, bool fieldLook);
    ~tseEnum() override;

    void draw(QPainter* painter) override;
    QWidget* createWidget() override;

    // Refills the live combo box when this element is the active one.
    void applyEnumParams(QByteArrayList* list);
    // Stores the selection and its text, then shows it in the live box or repaints.
    void applyEnumSelect(ushort index);

    // -1 until the first selection.
    int selectedIndex() const { return m_selected; }
    bool fieldLook() const { return m_fieldLook; }
    const QString& displayText() const { return m_display; }

private:
    Q_DISABLE_COPY(tseEnum)
    // Connects the box to owner and shows the entries and the selection in it, new or kept.
    void showEntries(QComboBox* combo, tessel* owner) const;

    int m_selected = -1;
    const bool m_fieldLook;
    QString m_display;
};

#endif
