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
// Shows the panel as a QTableView and lets two kinds of model stand behind it. TableWay::build
// sets the layout, asks the subclass for its model through makeModel and then fits the view's
// sections to the layout's cells. The delegate moves text between editors and model under the edit
// role, so both models work with the same delegate. Each subclass keeps a typed pointer to the
// model for setValue, while TableWay owns the model and deletes it after the view.
constexpr int TableColumns = PanelLayout::Columns * ColumnsPerRow;

// Gives 0 to 3 for a field of the panel and 4 for the filler column, which callers have to tell
// apart themselves.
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
    // Both models make label and check cells not editable, so in practice this editor is for the
    // number.
    return new QLineEdit(parent);
}

void FieldDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // findText gives -1 for a text that is not among the choices, and the combo box then shows no
    // selection.
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(combo->findText(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(text);
}

void FieldDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // The editor's text goes to the model as it stands. FieldTableModel parses it and may refuse
    // it, which leaves the old value in place.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

// Does not call destroy(): that would reach the pure virtual forgetModel() when the subclass part
// is already gone. After destroy() both pointers are null and the deletes do nothing.
TableWay::~TableWay()
{
    delete m_view;
    delete m_model;
}

bool TableWay::build(int rows)
{
    // The layout comes first because makeModel reads it for the number of lines and the place of
    // each row.
    m_layout = PanelLayout(rows);
    m_model = makeModel();

    m_view = new QTableView;
    // Without frame and scroll bars the viewport gets the whole 1920 by 1080 pixels of the view.
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scroll bar values then count pixels rather than rows and columns, as the pixel positions
    // used in renderWhole need.
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    m_view->setShowGrid(false);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on a field opens its editor at once, as in the other ways.
    m_view->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);
    // The view does not take ownership of a delegate, so the delegate is made its child to be
    // deleted with it.
    m_view->setItemDelegate(new FieldDelegate(m_view));
    QHeaderView* vertical = m_view->verticalHeader();
    vertical->setMinimumSectionSize(PanelLayout::RowHeight);
    vertical->setDefaultSectionSize(PanelLayout::RowHeight);
    // Fixed rows are not sized to their contents: line n starts at 24 * n, as in PanelLayout.
    vertical->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setMinimumSectionSize(1);
    m_view->setModel(m_model);
    // Runs after setModel, because the header has no sections to size before the model brings its
    // columns. The widths are 150, 110, 130 and 90 for the fields and 1920 - 480 = 1440 for the
    // filler, together one column pitch.
    for (int c = 0; c < TableColumns; ++c) {
        const int field = c % ColumnsPerRow;
        m_view->setColumnWidth(c,
            field < PanelLayout::FieldCount ? PanelLayout::cellInRow(field).width()
                                            : PanelLayout::ColumnPitch - PanelLayout::RowWidth);
    }
    m_view->resize(PanelLayout::ViewportWidth, PanelLayout::ViewportHeight);
    return true;
}

void TableWay::destroy()
{
    // The view goes before the model it shows. Clearing the pointers keeps the destructor from
    // deleting twice, and forgetModel drops the subclass's own pointer to the same model.
    delete m_view;
    m_view = nullptr;
    delete m_model;
    m_model = nullptr;
    forgetModel();
}

QAbstractScrollArea* TableWay::window() const
{
    return m_view;
}

QWidget* TableWay::canvas() const
{
    return m_view->viewport();
}

QWidget* TableWay::valueWidget(int) const
{
    // Cells have no widgets of their own; the viewport paints every number, whatever the row.
    return m_view->viewport();
}

int TableWay::renderWhole(QImage& tile)
{
    // The view paints only its viewport: it is scrolled over the table tile by tile.
    const QPoint start = scrollPosition();
    const QSize size = m_layout.panelSize();
    int tiles = 0;
    // A partial tile at the end counts as a whole one: 1,000 rows are 24,000 pixels tall and take
    // 23 steps with a tile of 1080.
    for (int y = 0; y < size.height(); y += tile.height()) {
        for (int x = 0; x < size.width(); x += tile.width()) {
            scrollTo(QPoint(x, y));
            m_view->viewport()->render(&tile);
            ++tiles;
        }
    }
    // Puts the view back where it was, so that the caller finds its scroll position unchanged.
    scrollTo(start);
    return tiles;
}

// Fills four items per row and leaves the filler columns without items. The model takes ownership
// of the items, and TableWay of the model that is returned.
QAbstractItemModel* ItemViewWay::makeModel()
{
    m_model = new QStandardItemModel(m_layout.lines(), TableColumns);
    const QString check = QString::fromLatin1(checkText());
    for (int r = 0; r < m_layout.rows(); ++r) {
        const int line = m_layout.lineOf(r);
        const int column = m_layout.columnOf(r) * ColumnsPerRow;

        auto* label = new QStandardItem(labelText(r));
        label->setEditable(false);
        m_model->setItem(line, column + PanelLayout::Label, label);

        // The number is stored as formatted text, the same form that setValue writes later.
        m_model->setItem(
            line, column + PanelLayout::Number, new QStandardItem(numberText(initialValue(r))));
        m_model->setItem(line, column + PanelLayout::Choice,
            new QStandardItem(choiceTexts().at(initialChoice(r))));

        auto* box = new QStandardItem(check);
        // Not editable but checkable: the box is toggled in place and no editor opens over it.
        box->setEditable(false);
        box->setCheckable(true);
        box->setCheckState(initialCheck(r) ? Qt::Checked : Qt::Unchecked);
        m_model->setItem(line, column + PanelLayout::Check, box);
    }
    return m_model;
}

void ItemViewWay::setValue(int row, double value)
{
    const int column = m_layout.columnOf(row) * ColumnsPerRow + PanelLayout::Number;
    // Changing the item's text makes the model announce the change, which is what gets the cell
    // repainted. The row must exist, as item() gives null for a cell without an item.
    m_model->item(m_layout.lineOf(row), column)->setText(numberText(value));
}

FieldTableModel::FieldTableModel(const PanelLayout& layout) : m_layout(layout)
{
    // m_rows holds one entry per panel row, in row order, so a row number serves directly as the
    // index.
    m_rows.reserve(std::size_t(layout.rows()));
    for (int r = 0; r < layout.rows(); ++r)
        m_rows.push_back(Row {initialValue(r), quint8(initialChoice(r)), initialCheck(r)});
}

int FieldTableModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent has no rows; only the invalid root index stands
    // for the table itself.
    return parent.isValid() ? 0 : m_layout.lines();
}

int FieldTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TableColumns;
}

int FieldTableModel::rowOf(const QModelIndex& index) const
{
    if (!index.isValid() || fieldOf(index) >= PanelLayout::FieldCount)
        return -1;
    return m_layout.rowAt(index.column() / ColumnsPerRow, index.row());
}

QVariant FieldTableModel::data(const QModelIndex& index, int role) const
{
    const int r = rowOf(index);
    if (r < 0)
        return QVariant();
    const Row& row = m_rows[std::size_t(r)];
    const int field = fieldOf(index);
    // An empty value for the other fields means that they have no check state, so the view draws
    // no box for them.
    if (role == Qt::CheckStateRole)
        return field == PanelLayout::Check ? QVariant(row.checked ? Qt::Checked : Qt::Unchecked)
                                           : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    switch (field) {
    case PanelLayout::Label:
        return labelText(r);
    case PanelLayout::Number:
        // Display and edit role give the same text, so an editor opens with exactly what the cell
        // shows.
        return numberText(row.value);
    case PanelLayout::Choice:
        return choiceTexts().at(row.choice);
    default:
        return QString::fromLatin1(checkText());
    }
}

// Stores an edit only when it fits the field: a check state for the box, a readable number, or one
// of the known choices. Whatever else arrives returns false before the row is touched, and no
// change is announced.
bool FieldTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int r = rowOf(index);
    if (r < 0)
        return false;
    Row& row = m_rows[std::size_t(r)];
    const int field = fieldOf(index);
    if (field == PanelLayout::Check && role == Qt::CheckStateRole) {
        // A partially checked state counts as unchecked, since the row keeps only a bool.
        row.checked = value.value<Qt::CheckState>() == Qt::Checked;
    } else if (field == PanelLayout::Number && role == Qt::EditRole) {
        bool ok = false;
        const double v = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return false;
        row.value = v;
    } else if (field == PanelLayout::Choice && role == Qt::EditRole) {
        const qsizetype choice = choiceTexts().indexOf(value.toString());
        // The row keeps the position in choiceTexts(), not the text, so a text outside that list
        // cannot be stored.
        if (choice < 0)
            return false;
        row.choice = quint8(choice);
    } else {
        return false;
    }
    Q_EMIT dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags FieldTableModel::flags(const QModelIndex& index) const
{
    // Filler cells get no flags at all, so they can be neither selected nor edited.
    if (rowOf(index) < 0)
        return Qt::NoItemFlags;
    switch (fieldOf(index)) {
    case PanelLayout::Number:
    case PanelLayout::Choice:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    case PanelLayout::Check:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    default:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
}

void FieldTableModel::setValue(int row, double value)
{
    // Writes the number without going through text. The row is not checked against the range, so
    // callers must pass one from 0 to rows() - 1.
    m_rows[std::size_t(row)].value = value;
    const QModelIndex i
        = index(m_layout.lineOf(row), m_layout.columnOf(row) * ColumnsPerRow + PanelLayout::Number);
    // The view learns of the new number only through this signal, as the vector itself tells
    // nobody.
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
}

QAbstractItemModel* VirtualViewWay::makeModel()
{
    m_model = new FieldTableModel(m_layout);
    return m_model;
}

void VirtualViewWay::setValue(int row, double value)
{
    m_model->setValue(row, value);
}
