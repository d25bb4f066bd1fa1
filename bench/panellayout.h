// SPDX-License-Identifier: BSD-3-Clause
// Where the benchmark panel's rows and fields lie. All ways of making the panel use it, so that
// each paints the same fields at the same places.
#ifndef TESSEL_BENCH_PANELLAYOUT_H
#define TESSEL_BENCH_PANELLAYOUT_H

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

// Rows run down one column, in content coordinates that may pass 16 bits (1,000,000 rows are
// 24,000,000 pixels tall). Ways whose controls have 16-bit coordinates split the column into
// sections of SectionRows rows, each with a panel widget of its own.
class PanelLayout
{
public:
    enum Field { Label = 0, Number = 1, Choice = 2, Check = 3 };
    static constexpr int FieldCount = 4;
    static constexpr int ViewportWidth = 1920;
    static constexpr int ViewportHeight = 1080;
    static constexpr int Columns = 1;
    static constexpr int ColumnPitch = ViewportWidth;
    static constexpr int RowWidth = 480;
    static constexpr int RowHeight = 24;
    // The strip around each field that the composite controls keep for the activation frame;
    // the other ways inset their fields by the same amount.
    static constexpr int Border = 2;
    // Two lines at least: the measured clicks go to different rows of the viewport's column.
    static constexpr int MinRows = 2;
    static constexpr int MaxRows = 1000000;
    // Rows per section: 24,576 pixels, inside 16-bit coordinates.
    static constexpr int SectionRows = 1024;
    // Lines that the viewport shows whole.
    static constexpr int ShownLines = ViewportHeight / RowHeight;

    explicit PanelLayout(int rows);

    int rows() const { return m_rows; }
    int lines() const { return m_lines; }
    QSize panelSize() const;
    int lineOf(int row) const { return row % m_lines; }
    int columnOf(int row) const { return row / m_lines; }
    int sectionOf(int row) const { return row / SectionRows; }
    static constexpr int sectionHeight() { return SectionRows * RowHeight; }
    // The row at the line of the column; -1 past the last row.
    int rowAt(int column, int line) const;
    QRect rowRect(int row) const;
    // The field's cell and the part of it that the field paints, in panel coordinates.
    QRect cellRect(int row, int field) const;
    QRect fieldRect(int row, int field) const;
    // The row and field whose cell contains the panel point; false outside every cell.
    bool fieldAt(const QPoint& point, int* row, int* field) const;

    // The field's cell in row coordinates, border included.
    static QRect cellInRow(int field);

private:
    int m_rows;
    int m_lines;
};

#endif
