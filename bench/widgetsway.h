// SPDX-License-Identifier: BSD-3-Clause
// The panel made of a real widget for every field: QLabel, QLineEdit, QComboBox and QCheckBox
// placed on one parent widget.
#ifndef TESSEL_BENCH_WIDGETSWAY_H
#define TESSEL_BENCH_WIDGETSWAY_H

#include "benchway.h"

#include <vector>

class QLineEdit;

class WidgetsWay : public PanelWay
{
public:
    WidgetsWay() = default;

    bool build(int rows) override;
    void setValue(int row, double value) override;
    QWidget* valueWidget(int row) const override;
    // Four widgets a row: 100,000 rows take minutes to build.
    int maxRows() const override { return 10000; }
    bool choiceEditorOnClick() const override { return false; }

protected:
    void forget() override;

private:
    Q_DISABLE_COPY(WidgetsWay)
    std::vector<QLineEdit*> m_numbers;
};

#endif
