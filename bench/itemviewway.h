// SPDX-License-Identifier: BSD-3-Clause
// The panel as an item view: a QTableView over a QStandardItemModel whose delegate makes a
// QLineEdit or QComboBox editor on edit; check boxes are items with a check state.
#ifndef TESSEL_BENCH_ITEMVIEWWAY_H
#define TESSEL_BENCH_ITEMVIEWWAY_H

#include "benchway.h"

#include <QtWidgets/QStyledItemDelegate>

class QStandardItemModel;
class QTableView;

class FieldDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FieldDelegate(QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(
        QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Q_DISABLE_COPY(FieldDelegate)
};

class ItemViewWay : public BenchWay
{
public:
    ItemViewWay() = default;
    ~ItemViewWay() override;

    bool build(int rows) override;
    void destroy() override;
    QAbstractScrollArea* window() const override;
    QWidget* canvas() const override;
    void setValue(int row, double value) override;
    QWidget* valueWidget(int row) const override;
    int renderWhole(QImage& tile) override;
    // 1,000,000 rows are 4,000,000 items: gigabytes, and a minute to build.
    int maxRows() const override { return 100000; }
    bool tabScrolls() const override { return false; }

private:
    Q_DISABLE_COPY(ItemViewWay)
    QTableView* m_view = nullptr;
    QStandardItemModel* m_model = nullptr;
};

#endif
