// SPDX-License-Identifier: BSD-3-Clause
// The panel as an item view: a QTableView whose delegate makes a QLineEdit or QComboBox editor
// on edit; check boxes are items with a check state. Two models stand behind it: one item
// object per cell (QStandardItemModel), and a plain table model that keeps only the rows'
// values, which is what a Qt developer would write for a huge table.
#ifndef TESSEL_BENCH_ITEMVIEWWAY_H
#define TESSEL_BENCH_ITEMVIEWWAY_H

#include "benchway.h"

#include <QtCore/QAbstractTableModel>
#include <QtWidgets/QStyledItemDelegate>

#include <vector>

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

// The table view over a model that a subclass makes.
class TableWay : public BenchWay
{
public:
    ~TableWay() override;

    bool build(int rows) override;
    void destroy() override;
    QAbstractScrollArea* window() const override;
    QWidget* canvas() const override;
    QWidget* valueWidget(int row) const override;
    int renderWhole(QImage& tile) override;
    // Check boxes are items without an editor: Tab from one does not move to the next row.
    bool tabScrolls() const override { return false; }

protected:
    TableWay() = default;

    // The model with every row's content, for the layout made last.
    virtual QAbstractItemModel* makeModel() = 0;
    // Called by destroy() after the view went.
    virtual void forgetModel() = 0;

private:
    Q_DISABLE_COPY(TableWay)
    QTableView* m_view = nullptr;
    QAbstractItemModel* m_model = nullptr;
};

class ItemViewWay : public TableWay
{
public:
    ItemViewWay() = default;

    void setValue(int row, double value) override;
    // 1,000,000 rows are 4,000,000 items: gigabytes, and a minute to build.
    int maxRows() const override { return 100000; }

protected:
    QAbstractItemModel* makeModel() override;
    void forgetModel() override { m_model = nullptr; }

private:
    Q_DISABLE_COPY(ItemViewWay)
    QStandardItemModel* m_model = nullptr;
};

// Keeps each row's number, choice and check state; labels and texts are made when asked for.
class FieldTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit FieldTableModel(const PanelLayout& layout);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setValue(int row, double value);

private:
    Q_DISABLE_COPY(FieldTableModel)
    struct Row
    {
        double value;
        quint8 choice;
        bool checked;
    };
    // The panel row at the index, -1 for the filler columns and past the last row.
    int rowOf(const QModelIndex& index) const;

    const PanelLayout m_layout;
    std::vector<Row> m_rows;
};

class VirtualViewWay : public TableWay
{
public:
    VirtualViewWay() = default;

    void setValue(int row, double value) override;

protected:
    QAbstractItemModel* makeModel() override;
    void forgetModel() override { m_model = nullptr; }

private:
    Q_DISABLE_COPY(VirtualViewWay)
    FieldTableModel* m_model = nullptr;
};

#endif
