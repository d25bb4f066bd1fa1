// SPDX-License-Identifier: BSD-3-Clause
#include "widgetsway.h"

#include "rowcontent.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace RowContent;

// Builds the panel from four ordinary Qt widgets a row, all children of one parent that owns them.
// Only the line edits are remembered, in row order, so that setValue and valueWidget can reach
// them by row number.
bool WidgetsWay::build(int rows)
{
    m_layout = PanelLayout(rows);
    const PanelLayout& l = m_layout;
    m_numbers.reserve(std::size_t(rows));
    auto* panel = new QWidget;
    panel->resize(l.panelSize());
    const QString check = QString::fromLatin1(checkText());
    for (int r = 0; r < rows; ++r) {
        auto* label = new QLabel(labelText(r), panel);
        label->setGeometry(l.fieldRect(r, PanelLayout::Label));

        auto* number = new QLineEdit(numberText(initialValue(r)), panel);
        number->setGeometry(l.fieldRect(r, PanelLayout::Number));
        m_numbers.push_back(number);

        auto* choice = new QComboBox(panel);
        // The items must be there before the index is set, since an index without an item selects
        // nothing.
        choice->addItems(choiceTexts());
        choice->setCurrentIndex(initialChoice(r));
        choice->setGeometry(l.fieldRect(r, PanelLayout::Choice));

        auto* box = new QCheckBox(check, panel);
        box->setChecked(initialCheck(r));
        box->setGeometry(l.fieldRect(r, PanelLayout::Check));
    }
    attach(panel);
    return true;
}

void WidgetsWay::setValue(int row, double value)
{
    // The index is not checked: row must be below the count given to build.
    m_numbers[std::size_t(row)]->setText(numberText(value));
}

QWidget* WidgetsWay::valueWidget(int row) const
{
    return m_numbers[std::size_t(row)];
}

void WidgetsWay::forget()
{
    // Drops only the pointers; the line edits belong to their parent widget.
    m_numbers.clear();
}
