// SPDX-License-Identifier: BSD-3-Clause
// tse: the element base. An element is one primitive of a composite control (a label, a
// numeric field, a check box, ...). It has no widget while idle: its owner paints it with
// draw(), and only when it is activated does createWidget() give it a real widget inside a
// frame coloured by its input mode.
#ifndef TESSEL_TSE_H
#define TESSEL_TSE_H

#include "tessel_export.h"

#include <QtCore/QRect>
#include <QtGui/QColor>

#include <memory>

class QFrame;
class QPainter;
class QString;
class QWidget;
class tessel;
struct ts_group_shared_attrs;

class TESSEL_EXPORT tse
{
public:
    // Element kinds as accepted by tessel::tseCreate. Codes 6 and 9 and every code outside
    // 0..14 are refused. Code 3 builds the choice element with the text-field look and reports
    // type() 2; code 5 builds the text edit and reports type() 4.
    enum tsetype : int {
        tsNumEditFloat = 0,
        tsNumEditInt = 1,
        tsEnum = 2,
        tsEnumField = 3,
        tsTextEdit = 4,
        tsTextEditAlt = 5,
        tsStaticText = 7,
        tsLabel = 8,
        tsToolButton = 10,
        tsRadioPair = 11,
        tsRadioButton = 12,
        tsCheckBox = 13,
        tsStateButton = 14
    };

    // Input modes. Mode 1 is set on every activation, 2 selects the whole text of edit kinds,
    // 3 is the digit mode of numeric edits. The host supplies a frame colour per mode.
    enum te_inputmode : int { imIdle = 0, imNormal = 1, imSelectAll = 2, imDigit = 3 };

    virtual ~tse();

    // Recolours the tree's active frame with the colour of the mode, then stores the mode. A mode
    // outside 0 to 3 changes nothing.
    virtual void setInputMode(te_inputmode mode);
    virtual te_inputmode inputMode() const;
    virtual void setGroup(bool on);
    virtual bool group() const;
    virtual void set3dLook(bool on);
    virtual void updateText(const char* text1, const char* text2);
    virtual void updateText(const char* text);
    virtual void updateInt(int value);
    virtual void setLabelAlignment(int alignment);
    // Stores the colour and asks the owner to redraw.
    virtual void setLabelColor(const QColor& color);
    virtual void setTextAlignment(int alignment);
    virtual void setButtonOnChecked(bool on);
    virtual bool buttonOnChecked() const;
    virtual void setButtonID(int id);
    virtual int buttonID() const;
    virtual tsetype type() const;
    // Gives the tree's active frame the input-mode colour (on) or the panel's erase colour.
    virtual void setFocus(bool on);
    // Paints the idle image; the painter is translated to the element's top-left corner.
    virtual void draw(QPainter* painter) = 0;
    // Makes the frame and the real widget; returns null when nothing was made.
    virtual QWidget* createWidget() = 0;

    tessel* parentTessel() const;
    // The element's rectangle in the owner's coordinates, inset by the owner's border width.
    const QRect& geometry() const;
    // Takes the outer cell of the element; widths and heights above 65000 count as 0.
    void setGeometry(short x, short y, ushort width, ushort height);
    void setGeometry(QRect& r);

    // Text alignment (Qt::Alignment flags); Qt::AlignLeft | Qt::AlignVCenter until set.
    int alignment() const;
    // Invalid until setLabelColor is called.
    QColor labelColor() const;

    // Turns an 8-bit text of the instrument's code set into a toolkit string, one character per
    // byte. Returns false when a byte was unknown (it became a space). Null gives "".
    static bool translateString(const char* text, QString& out);

protected:
    explicit tse(tessel* owner);

    // Kind constructors store their code here.
    void setType(tsetype type);
    void storeAlignment(int alignment);
    // The focus-state record of the owner's panel tree, or null outside a container.
    ts_group_shared_attrs* groupAttrs() const;
    // Makes the activation frame on the panel widget; null while a widget exists in the tree.
    QFrame* createFrame();
    // Places, shows and focuses the widget the kind has made and stored in the record.
    QWidget* postCreateWidget(QWidget* widget);

private:
    Q_DISABLE_COPY(tse)
    class Private;
    std::unique_ptr<Private> const d;
};

#endif
