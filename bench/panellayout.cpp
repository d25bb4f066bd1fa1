// SPDX-License-Identifier: BSD-3-Clause
#include "panellayout.h"

#include <QtCore/QtGlobal>

namespace {

// Computes the panel's geometry from two small tables and the constants of PanelLayout, both from
// row and field to rectangle and from point back to row and field.
constexpr int FieldX[PanelLayout::FieldCount] = {0, 150, 260, 390};
// Each field starts where the one before ends, and the last ends at 390 + 90 = 480, the RowWidth.
constexpr int FieldWidth[PanelLayout::FieldCount] = {150, 110, 130, 90};

} // namespace

// At least one line, so that lineOf and columnOf never divide by zero.
PanelLayout::PanelLayout(int rows)
    : m_rows(qMax(0, rows)), m_lines(qMax(1, (m_rows + Columns - 1) / Columns))
{ }

QSize PanelLayout::panelSize() const
{
    return QSize(Columns * ColumnPitch, m_lines * RowHeight);
}

int PanelLayout::rowAt(int column, int line) const
{
    const int row = column * m_lines + line;
    return column >= 0 && column < Columns && line >= 0 && line < m_lines && row < m_rows ? row
                                                                                          : -1;
}

QRect PanelLayout::rowRect(int row) const
{
    return QRect(columnOf(row) * ColumnPitch, lineOf(row) * RowHeight, RowWidth, RowHeight);
}

QRect PanelLayout::cellRect(int row, int field) const
{
    return cellInRow(field).translated(rowRect(row).topLeft());
}

QRect PanelLayout::fieldRect(int row, int field) const
{
    return cellRect(row, field).adjusted(Border, Border, -Border, -Border);
}

bool PanelLayout::fieldAt(const QPoint& point, int* row, int* field) const
{
    if (point.x() < 0 || point.y() < 0 || point.x() % ColumnPitch >= RowWidth)
        return false;
    const int r = rowAt(point.x() / ColumnPitch, point.y() / RowHeight);
    if (r < 0)
        return false;
    const int x = point.x() % ColumnPitch;
    int f = FieldCount - 1;
    // Stops at 0 at the latest, as FieldX[0] is 0; x = 270 passes 390 and stops at 260, field 2.
    while (x < FieldX[f])
        --f;
    *row = r;
    *field = f;
    return true;
}

QRect PanelLayout::cellInRow(int field)
{
    return QRect(FieldX[field], 0, FieldWidth[field], RowHeight);
}
