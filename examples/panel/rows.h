// The composite controls of the demo panel: a heading and parameter rows of a label and a value.
#ifndef TESSEL_DEMO_ROWS_H
#define TESSEL_DEMO_ROWS_H

#include <tessel.h>

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>

// A row of the panel: its own area, a border of 2 around activated elements and a frame colour
// per input mode. The panel places it; subclasses create the elements.
class Row : public tessel
{
    Q_OBJECT
public:
    ~Row() override;

    // What the status line calls the row.
    const QString& name() const { return m_name; }
    void moveTo(int x, int y);
    QRect area() const;

    void tseActivated(tse* element, tesselContainer::te_ActivationType type) override;
    const ts_geometry& tsGeometry() override;
    ushort borderWidth() override;
    const QColor& inputModeColor(tse::te_inputmode mode) override;
    void ctlEvtEscapePressed(QLineEdit* edit) override;
    void formatValue(QString& text, double value) override;
    void drawFocus(QPainter* painter, int focusStyle) override;

public Q_SLOTS:
    void ctlEvtInt(int value) override;

protected:
    Row(const QString& name, int width, int height);

    // Creates an element of the kind on the cell (in row coordinates, border included) and
    // gives it the text. Labels keep the pointer: their text must outlive the element.
    tse* addElement(tse::tsetype kind, const QRect& cell, const char* text);

private:
    Q_DISABLE_COPY(Row)
    QString m_name;
    ts_geometry m_geometry;
    QColor m_modeColors[4];
};

// A section title: one static text in the heading colour, never activated.
class HeadingRow : public Row
{
    Q_OBJECT
public:
    HeadingRow(const QByteArray& title, int width);

private:
    Q_DISABLE_COPY(HeadingRow)
};

// A parameter: its name as a label, which a click activates, and its value as a static text.
// Both texts are in the instrument's code set; the static text shows the translated symbols,
// the label the bytes' Latin-1 reading.
class ParameterRow : public Row
{
    Q_OBJECT
public:
    ParameterRow(const QByteArray& label, const QByteArray& value, int width);

    static constexpr int LabelWidth = 180;

private:
    Q_DISABLE_COPY(ParameterRow)
    // The label element points into it.
    QByteArray m_label;
};

#endif
