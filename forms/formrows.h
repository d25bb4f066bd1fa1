// SPDX-License-Identifier: BSD-3-Clause
// The composite controls of a form panel. A RowSlot is one line of a section as declared: its
// caption and one or more fields. A Field is one parameter: it keeps the value with the texts
// its elements point at and, once its row exists, creates its elements in the row, places them
// and turns what the row's hooks report into value changes, which the panel checks and
// announces. A Row is the composite control of a slot; a chunk makes the rows of its slots when
// it is first needed, so that a panel costs per row only what its values take until the row is
// seen or navigation comes near it.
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

class QKeyEvent;

namespace tesselforms {

class Chunk;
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
    const FieldDeclaration* decl = nullptr;
    std::unique_ptr<FieldDeclaration> owned;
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
    // The declaration gives a default apart from the value.
    bool hasDefault = false;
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

// A line of a chunk as declared. Its fields are places in the panel's declaration order; the
// composite control that shows them exists once the chunk has made it.
struct RowSlot
{
    RowSlot(Chunk* chunk, const char* caption, bool heading, bool focusCaption)
        : chunk(chunk)
        , caption(caption)
        , fieldCount(0)
        , hidden(0)
        , heading(heading)
        , focusCaption(focusCaption)
    { }

    // Takes the field at a place in the panel's declaration order, which follows the row's last
    // field.
    void append(int place)
    {
        if (fieldCount++ == 0)
            firstPlace = place;
    }
    FieldRange fields() const;
    Field* firstField() const;
    FormPanelPrivate* panel() const;
    // In the code set; empty for none.
    QByteArray captionBytes() const { return QByteArray::fromRawData(caption, qstrlen(caption)); }

    Chunk* const chunk;
    Row* row = nullptr;
    // In the panel's caption pages, which keep it for the element; "" for none.
    const char* caption;
    int firstPlace = 0;
    quint32 fieldCount : 29;
    // Every field of the row is hidden: the row takes no room.
    quint32 hidden : 1;
    // A heading shows the caption in the heading colour; a read-only value's caption is a label,
    // which takes the focus.
    const quint32 heading : 1;
    const quint32 focusCaption : 1;
};

class Field
{
public:
    virtual ~Field();

    // Makes the field of the declaration's kind for the slot, in the panel's arena: the panel
    // calls the destructor.
    static Field* create(FormPanelPrivate* panel, RowSlot* slot, const Prepared& p);

    // The slot's row now exists: the field creates its elements in it and shows its value.
    virtual void attach() = 0;
    // The slot's row is about to go or to be made again, and its elements with it: the field
    // forgets them and keeps its value.
    virtual void detach() = 0;
    // The value as a line of text, for a disabled field shown as a static text beside fields
    // that take input.
    virtual QByteArray shownText() const = 0;

    // Places the elements from x on, in row coordinates; returns the width taken, the same
    // before the elements exist.
    virtual int place(int x) = 0;
    // Shows the stored value in the elements (live widget or image), if they exist.
    virtual void show() = 0;
    virtual bool owns(const tse* e) const = 0;
    // The element that activation and caption clicks go to; null when there is none or the row
    // does not exist yet.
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
    // A key for the live widget before the library's own handling; true when the field took it.
    virtual bool keyPressed(QKeyEvent* event);
    virtual void escapePressed();
    virtual void leaving();
    virtual bool isNumber() const { return false; }
    // Number fields: the shared range, decimals, notation and unit, which the panel may replace.
    virtual const NumberFormat* numberFormat() const { return nullptr; }
    virtual void setNumberFormat(const NumberFormat*) { }
    // Choices, switches and buttons: the shared entries, which the panel may replace.
    virtual const QByteArrayList* entries() const { return nullptr; }
    virtual void setEntries(QByteArrayList*) { }
    // Read-only values: the unit in the code set.
    virtual void setUnit(const QByteArray&) { }
    // A choice's entry as the user sees it; empty for other kinds.
    virtual QString entryText(int index) const;
    virtual QString formatted(double value) const;

    // What a user's refused entry is called in messages: the caption, else the key.
    QString name() const;
    QString key() const { return keyView().toString(); }
    QAnyStringView keyView() const { return KeyIndex::view(m_key); }
    const char* storedKey() const { return m_key; }
    FormPanelPrivate* panel() const { return slot->panel(); }
    // Null until the chunk makes the row.
    Row* row() const { return slot->row; }

    RowSlot* const slot;

protected:
    Field(RowSlot* slot, const char* key, Kind kind);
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
    // Shows the slot's caption as a static text (a label, which takes the focus, when the slot
    // says so), a heading's in the heading colour. The fields attach themselves after.
    explicit Row(RowSlot* slot);
    ~Row() override;

    FieldRange fields() const { return m_slot->fields(); }
    Field* firstField() const { return m_slot->firstField(); }
    Field* fieldOf(const tse* e) const;
    RowSlot* slot() const { return m_slot; }
    FormPanelPrivate* panel() const { return m_slot->panel(); }
    bool isHeading() const { return m_slot->heading != 0; }
    // Lays out the slot's row for the panel's metrics, at y in the chunk's coordinates, and
    // returns its width; before the row exists only the width is worked out.
    static int place(const RowSlot& slot, int y);
    // The row is no longer active: its mode mark is gone.
    void forgetMark() { m_markedMode = 0; }
    // Makes the caption and the fields' elements for the fields' state: hidden fields make none,
    // and a disabled field beside fields that take input shows its value as a static text. A
    // row without a field that takes input is disabled; one without a shown field is hidden.
    void build();
    // Drops the elements (and the live widget) and builds the row again.
    void rebuild();
    // Forgets the static texts of disabled fields before the elements go. Not from the
    // destructor: a chunk that goes has lost its slots by the time its rows go.
    void forgetInert();
    void headingColorChanged();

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

    RowSlot* const m_slot;
    ts_geometry m_area {0, 0, 0, 0};
    tse* m_captionElement = nullptr;
    // The input mode the last painted mark shows; 0 for none.
    int m_markedMode = 0;
};

} // namespace tesselforms

#endif
