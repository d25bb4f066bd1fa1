#include "rows.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {

constexpr int RowHeight = 28;
// Room at the left of every row for the focus bar.
constexpr int Indent = 10;

} // namespace

Row::Row(const QString& name, int width, int height)
    : m_name(name)
    , m_geometry {0, 0, ushort(width), ushort(height)}
    , m_modeColors {QColor(0x9a, 0xa0, 0xa6), QColor(0x1a, 0x73, 0xe8), QColor(0xe3, 0x74, 0x00),
          QColor(0x18, 0x80, 0x38)}
{ }

Row::~Row() = default;

void Row::moveTo(int x, int y)
{
    m_geometry.x = short(x);
    m_geometry.y = short(y);
}

QRect Row::area() const
{
    return QRect(m_geometry.x, m_geometry.y, m_geometry.width, m_geometry.height);
}

tse* Row::addElement(tse::tsetype kind, const QRect& cell, const char* text)
{
    ushort number = 0;
    tse* e = tseCreate(kind, number);
    if (!e)
        return nullptr;
    e->setGeometry(short(cell.x()), short(cell.y()), ushort(cell.width()), ushort(cell.height()));
    e->updateText(text);
    return e;
}

void Row::tseActivated(tse*, tesselContainer::te_ActivationType)
{
    // The panel's status line follows activationChanged; a label row keeps no state of its own.
}

const ts_geometry& Row::tsGeometry()
{
    return m_geometry;
}

ushort Row::borderWidth()
{
    return 2;
}

const QColor& Row::inputModeColor(tse::te_inputmode mode)
{
    return m_modeColors[int(mode) & 3];
}

void Row::ctlEvtEscapePressed(QLineEdit*)
{
    // Labels and static texts have no edit to leave.
}

void Row::formatValue(QString& text, double value)
{
    // The sign column the digit editor expects, then the value with three decimals.
    text = QString::asprintf("%c%.3f", value < 0 ? '-' : ' ', std::fabs(value));
}

void Row::drawFocus(QPainter* painter, int focusStyle)
{
    if (!painter || focusStyle < 0)
        return;
    const QColor accent = inputModeColor(tse::imNormal);
    QColor tint = accent;
    tint.setAlpha(28);
    painter->fillRect(QRect(0, 0, m_geometry.width, m_geometry.height), tint);
    painter->fillRect(QRect(2, 3, 3, m_geometry.height - 6), accent);
    if (focusStyle == 1) {
        // A whole group is selected: outline the row, since no element frame shows it.
        painter->setPen(QPen(accent, 1, Qt::DotLine));
        painter->drawRect(QRect(0, 0, m_geometry.width - 1, m_geometry.height - 1));
    }
}

void Row::ctlEvtInt(int)
{
    // -1 and -2 frame the live widget of the row; labels report no values.
}

HeadingRow::HeadingRow(const QByteArray& title, int width)
    : Row(QString::fromLatin1(title), width, RowHeight)
{
    // Static texts have no border inset: start the text where the labels' texts start.
    const int x = Indent + int(borderWidth());
    if (tse* text
        = addElement(tse::tsStaticText, QRect(x, 0, width - x, RowHeight), title.constData()))
        text->setLabelColor(QColor(0x17, 0x4e, 0xa6));
}

ParameterRow::ParameterRow(const QByteArray& label, const QByteArray& value, int width)
    : Row(QString::fromLatin1(label), width, RowHeight), m_label(label)
{
    addElement(tse::tsLabel, QRect(Indent, 0, LabelWidth, RowHeight), m_label.constData());
    const int valueX = Indent + LabelWidth + int(borderWidth());
    addElement(tse::tsStaticText, QRect(valueX, 0, width - valueX, RowHeight), value.constData());
}
