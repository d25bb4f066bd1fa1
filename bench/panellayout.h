// Where the benchmark panel's rows and fields lie. All ways of making the panel use it, so that
// each paints the same fields at the same places.
#ifndef TESSEL_BENCH_PANELLAYOUT_H
#define TESSEL_BENCH_PANELLAYOUT_H

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

// Rows run down eight columns, so that 10,000 of them fit into 30,000 pixels: composite
// controls have 16-bit coordinates. The columns are one viewport apart, so that the viewport
// shows one column of rows, as it would show a panel of one column.
class PanelLayout
{
public:
    enum Field { Label = 0, Number = 1, Choice = 2, Check = 3 };
    static constexpr int FieldCount = 4;
    static constexpr int ViewportWidth = 1920;
    static constexpr int ViewportHeight = 1080;
    static constexpr int Columns = 8;
    static constexpr int ColumnPitch = ViewportWidth;
    static constexpr int RowWidth = 480;
    static constexpr int RowHeight = 24;
    // The strip around each field that the composite controls keep for the activation frame;
    // the other ways inset their fields by the same amount.
    static constexpr int Border = 2;
    // Two lines at least: the measured clicks go to different rows of the viewport's column.
    static constexpr int MinRows = Columns + 1;
    // The most rows whose coordinates fit into 16 bits.
    static constexpr int MaxRows = 32767 / RowHeight * Columns;

    explicit PanelLayout(int rows);

    int rows() const { return m_rows; }
    int lines() const { return m_lines; }
    QSize panelSize() const;
    int lineOf(int row) const { return row % m_lines; }
    int columnOf(int row) const { return row / m_lines; }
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
