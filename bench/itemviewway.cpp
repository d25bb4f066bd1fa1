// SPDX-License-Identifier: BSD-3-Clause
#include "itemviewway.h"

#include "rowcontent.h"

#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

using namespace RowContent;

namespace {

// A table row holds a line of the panel: per panel column the four fields of a row, then an
// empty column that fills the rest of the column's pitch.
constexpr int ColumnsPerRow = PanelLayout::FieldCount + 1;

int fieldOf(const QModelIndex& index)
{
    return index.column() % ColumnsPerRow;
}

} // namespace

FieldDelegate::FieldDelegate(QObject* parent) : QStyledItemDelegate(parent) { }

QWidget* FieldDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (fieldOf(index) == PanelLayout::Choice) {
        auto* combo = new QComboBox(parent);
        combo->addItems(choiceTexts());
        return combo;
    }
    return new QLineEdit(parent);
}

void FieldDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(combo->findText(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(text);
}

void FieldDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

ItemViewWay::~ItemViewWay()
{
    destroy();
}

bool ItemViewWay::build(int rows)
{
    m_layout = PanelLayout(rows);
    const int columns = PanelLayout::Columns * ColumnsPerRow;
    m_model = new QStandardItemModel(m_layout.lines(), columns);
    const QString check = QString::fromLatin1(checkText());
    for (int r = 0; r < rows; ++r) {
        const int line = m_layout.lineOf(r);
        const int column = m_layout.columnOf(r) * ColumnsPerRow;

        auto* label = new QStandardItem(labelText(r));
        label->setEditable(false);
        m_model->setItem(line, column + PanelLayout::Label, label);

        m_model->setItem(
            line, column + PanelLayout::Number, new QStandardItem(numberText(initialValue(r))));
        m_model->setItem(line, column + PanelLayout::Choice,
            new QStandardItem(choiceTexts().at(initialChoice(r))));

        auto* box = new QStandardItem(check);
        box->setEditable(false);
        box->setCheckable(true);
        box->setCheckState(initialCheck(r) ? Qt::Checked : Qt::Unchecked);
        m_model->setItem(line, column + PanelLayout::Check, box);
    }

    m_view = new QTableView;
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    m_view->setShowGrid(false);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on a field opens its editor at once, as in the other ways.
    m_view->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);
    m_view->setItemDelegate(new FieldDelegate(m_view));
    QHeaderView* vertical = m_view->verticalHeader();
    vertical->setMinimumSectionSize(PanelLayout::RowHeight);
    vertical->setDefaultSectionSize(PanelLayout::RowHeight);
    vertical->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setMinimumSectionSize(1);
    m_view->setModel(m_model);
    for (int c = 0; c < columns; ++c) {
        const int field = c % ColumnsPerRow;
        m_view->setColumnWidth(c,
            field < PanelLayout::FieldCount ? PanelLayout::cellInRow(field).width()
                                            : PanelLayout::ColumnPitch - PanelLayout::RowWidth);
    }
    m_view->resize(PanelLayout::ViewportWidth, PanelLayout::ViewportHeight);
    return true;
}

void ItemViewWay::destroy()
{
    delete m_view;
    m_view = nullptr;
    delete m_model;
    m_model = nullptr;
}

QAbstractScrollArea* ItemViewWay::window() const
{
    return m_view;
}

QWidget* ItemViewWay::canvas() const
{
    return m_view->viewport();
}

void ItemViewWay::setValue(int row, double value)
{
    const int column = m_layout.columnOf(row) * ColumnsPerRow + PanelLayout::Number;
    m_model->item(m_layout.lineOf(row), column)->setText(numberText(value));
}

QWidget* ItemViewWay::valueWidget(int) const
{
    return m_view->viewport();
}

int ItemViewWay::renderWhole(QImage& tile)
{
    // The view paints only its viewport: it is scrolled over the table tile by tile.
    const QPoint start = scrollPosition();
    const QSize size = m_layout.panelSize();
    int tiles = 0;
    for (int y = 0; y < size.height(); y += tile.height()) {
        for (int x = 0; x < size.width(); x += tile.width()) {
            scrollTo(QPoint(x, y));
            m_view->viewport()->render(&tile);
            ++tiles;
        }
    }
    scrollTo(start);
    return tiles;
}
