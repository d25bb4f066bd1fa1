// The composite controls of a form panel. A Row is one line of a section: its caption and one
// or more fields. A Field is one parameter: it creates its elements in the row, places them,
// keeps the value with the texts the elements point at, and turns what the row's hooks report
// into value changes, which the panel checks and announces.
#ifndef TESSEL_FORMS_FORMROWS_H
#define TESSEL_FORMS_FORMROWS_H

#include "fieldarena.h"
#include "keyindex.h"

#include <tessel/formpanel.h>

#include <tessel.h>

#include <QtCore/QByteArrayList>
#include <QtCore/QPointer>
#include <QtCore/QVarLengthArray>

#include <memory>
#include <vector>

namespace tesselforms {

class Field;
class FormPanelPrivate;
class Row;

// What number fields declared alike share: their range, decimals, notation and unit.
struct NumberFormat
{
    double minimum;
    double maximum;
    int decimals;
    char format;
    // Shared by the panel.
    const char* unit;
};

// The fields of a row, in declaration order.
class FieldRange
{
public:
    FieldRange(Field* const* first, Field* const* last) : m_first(first), m_last(last) { }
    Field* const* begin() const { return m_first; }
    Field* const* end() const { return m_last; }

private:
    Field* const* m_first;
    Field* const* m_last;
};

// A declaration that passed every check, with its texts in the code set.
struct Prepared
{
    // The declaration as given; it outlives the build, or owned keeps it.
    const FieldSpec* decl = nullptr;
    std::unique_ptr<FieldSpec> owned;
    // The key as given, which need not be decl's; it too outlives the build.
    QStringView key;
    // The range and decimals the field uses: an integer's unbounded range is an int's.
    double minimum = 0;
    double maximum = 0;
    int decimals = 0;
    // The caption's bytes; most captions fit without the heap.
    QVarLengthArray<char, 48> caption;
    QByteArray unit;
    QByteArray text;
    QByteArrayList choices;
    // The initial value, of the kind's type and in range.
    QVariant value;
    // A validator the panel makes (and owns) from a description's pattern.
    QString pattern;
    // Set when the declaration is built: the key's characters and the panel's shared copies of
    // the texts that many rows repeat.
    quint32 keyHash = 0;
    const char* storedKey = nullptr;
    QByteArrayList* sharedChoices = nullptr;
    const NumberFormat* sharedNumber = nullptr;

    QByteArrayView captionView() const { return QByteArrayView(caption.data(), caption.size()); }
};

class Field
{
public:
    virtual ~Field();

    // Makes the field of the declaration's kind in the row, in the panel's arena: its owner
    // calls the destructor.
    static Field* create(FormPanelPrivate* panel, Row* row, const Prepared& p);

    // Places the elements from x on, in row coordinates; returns the width taken.
    virtual int place(int x) = 0;
    // Shows the stored value in the elements (live widget or image).
    virtual void show() = 0;
    virtual bool owns(const tse* e) const = 0;
    // The element that activation and caption clicks go to; null when there is none.
    virtual tse* primary() const = 0;
    // The field's element by its place (a member of a choice row, one of the buttons); null
    // past the last.
    virtual tse* element(int index) const;
    // Checks an initial value as normalize would, before the field exists.
    static bool checkValue(const Prepared& p, QVariant& value, QString& why);
    virtual QVariant get() const = 0;
    // Converts the value to the kind's type and checks it; false with the reason.
    virtual bool normalize(QVariant& value, QString& why) const = 0;
    // Stores a value that normalize accepted.
    virtual void store(const QVariant& value) = 0;

    // What the row's hooks report for the field's elements.
    virtual void activated(tse* e);
    virtual void reported(tse* e, int value);
    virtual void textChanged(const QString& text);
    virtual void returnPressed();
    virtual void escapePressed();
    virtual void leaving();
    virtual bool isNumber() const { return false; }
    // A choice's entry as the user sees it; empty for other kinds.
    virtual QString entryText(int index) const;
    virtual QString formatted(double value) const;

    // What a user's refused entry is called in messages: the caption, else the key.
    QString name() const;
    QString key() const { return keyView().toString(); }
    QAnyStringView keyView() const { return KeyIndex::view(m_key); }
    const char* storedKey() const { return m_key; }
    FormPanelPrivate* panel() const;

    Row* const row;

protected:
    Field(Row* row, const char* key, Kind kind);
    tse* add(tse::tsetype type, ushort* number = nullptr);
    // The live line edit of the element, or null.
    QLineEdit* liveEdit(const tse* e) const;

private:
    Q_DISABLE_COPY(Field)
    // In the panel's key pages.
    const char* const m_key;

public:
    // Last, so that the fields' own small members fill the padding after it.
    const Kind kind;
};

class Row : public tessel
{
public:
    // A heading row shows the title in the heading colour; a caption row the caption as a
    // static text (a label, which takes the focus, when focusCaption is set).
    Row(FormPanelPrivate* panel, QByteArrayView caption, bool heading, bool focusCaption);
    ~Row() override;

    // Takes the field at a place in the panel's declaration order, which follows the row's last
    // field; the row destroys its fields.
    void append(int place);
    FieldRange fields() const;
    Field* firstField() const;
    Field* fieldOf(const tse* e) const;
    // In the code set; empty for none.
    QByteArray caption() const { return QByteArray::fromRawData(m_caption, qstrlen(m_caption)); }
    FormPanelPrivate* panel() const { return m_panel; }
    bool isHeading() const { return m_heading != 0; }
    // Lays the elements out for the panel's metrics, at y in the chunk's coordinates; returns
    // the row's width.
    int place(int y);
    // The row is no longer active: its mode mark is gone.
    void forgetMark() { m_markedMode = 0; }

    void tseActivated(tse* element, tesselContainer::te_ActivationType type) override;
    const ts_geometry& tsGeometry() override { return m_area; }
    ushort borderWidth() override;
    const QColor& inputModeColor(tse::te_inputmode mode) override;
    void ctlEvtEscapePressed(QLineEdit* edit) override;
    void formatValue(QString& text, double value) override;
    void drawFocus(QPainter* painter, int focusStyle) override;

    void ctlEvtInt(int value) override;
    void ctlEvtReturnPressed() override;
    void ctlEvtTextChanged(const QString& value) override;

private:
    Q_DISABLE_COPY(Row)
    Field* activeField() const;

    FormPanelPrivate* const m_panel;
    ts_geometry m_area {0, 0, 0, 0};
    // In the panel's caption pages, which keep it for the element.
    const char* m_caption;
    tse* m_captionElement = nullptr;
    // The row's fields are these places of the panel's declaration order.
    int m_firstPlace = 0;
    // Packed beside the place: a panel has many rows.
    quint32 m_fieldCount : 29;
    quint32 m_heading : 1;
    // The input mode the last painted mark shows; 0 for none.
    quint32 m_markedMode : 2;
};

} // namespace tesselforms

#endif
