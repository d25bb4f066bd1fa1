// SPDX-License-Identifier: BSD-3-Clause
// The data of a form panel and the operations its rows, fields and containers call back.
#ifndef TESSEL_FORMS_FORMPANEL_P_H
#define TESSEL_FORMS_FORMPANEL_P_H

#include "formlook.h"
#include "formnotice.h"
#include "formrows.h"

#include <tessel/formpanel.h>

#include <tesselcontainer.h>

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QAccessible>
#include <QtGui/QKeyEvent>

#include <memory>
#include <vector>

class QScrollBar;
class QUndoStack;

namespace tesselforms {

class Canvas;
class Chunk;
class Section;

// What the panel knows of a field beyond its declaration, kept only for the fields that have
// it: most fields of a long panel have no tips, keep their state and never change.
struct FieldExtras
{
    QString toolTip;
    QString statusTip;
    QString help;
    // The static text that shows a disabled field beside fields that take input.
    tse* inert = nullptr;
    bool disabled = false;
    bool hidden = false;
};

// Where a value change comes from: the user's edit (remote operation, the range and the host's
// check may refuse it, and it is an undo step), a digit step (the same, merging with the steps
// before it), the host's setValue, or undo and redo, which replay values accepted once.
enum class Source { User, Step, Host, Replay };

class FormPanelPrivate : public QAccessible::ActivationObserver
{
public:
    explicit FormPanelPrivate(FormPanel* q);
    ~FormPanelPrivate() override;

    // Assistive technology reads the whole panel as a tree: while it is active, every chunk
    // makes its rows.
    void accessibilityActiveChanged(bool active) override;

    // What rows, fields and containers read.
    const Metrics& metrics() const { return m; }
    const Look::Chrome& chrome() const { return m_chrome; }
    const Colors& colors() const { return m_colors; }
    bool fixedMetrics() const { return m_fixedMetrics; }
    bool layoutDirty() const { return dirty; }
    int columnWidth() const { return m_columnWidth; }
    Canvas* canvas() const { return m_canvas; }
    QFontMetrics fontMetrics() const { return q->fontMetrics(); }
    FormPanel* widget() const { return q; }
    bool isDying() const { return dying; }
    FieldArena& arena() { return fieldArena; }
    FieldRange fieldsAt(int first, int count) const
    {
        Field* const* at = order.data() + first;
        return FieldRange(at, at + count);
    }
    Field* fieldAt(int place) const { return order[size_t(place)]; }
    // The caption's bytes kept for the panel's life.
    const char* storeCaption(QByteArrayView caption)
    {
        return captions.store(caption.data(), size_t(caption.size()));
    }
    int chunkCount() const { return int(chunks.size()); }
    // In the order of navigation.
    const std::vector<Chunk*>& allChunks() const { return chunks; }
    void addChunk(Chunk* chunk);

    // Field state; a field without extras is enabled, visible and without tips.
    // Asked for every field the panel lays out: the common case, no field with extras, is
    // answered here.
    const FieldExtras* extrasOf(const Field* field) const
    {
        return extras.isEmpty() ? nullptr : findExtras(field);
    }
    FieldExtras& extrasFor(const Field* field);
    bool isUsable(const Field* field) const
    {
        const FieldExtras* x = extrasOf(field);
        return !x || (!x->disabled && !x->hidden);
    }
    bool isShown(const Field* field) const
    {
        const FieldExtras* x = extrasOf(field);
        return !x || !x->hidden;
    }

    // The one way values change.
    bool apply(Field* field, QVariant value, Source source);
    // The user confirmed the active field's entry: Escape restores this value from now on.
    void entryConfirmed(Field* field);
    // Escape: the value the active field had when it was activated or last confirmed.
    void restoreEntry(Field* field);
    void buttonClicked(Field* field, int index);
    // A user's entry refused before any check: the field shows its value again, or with keep
    // the entry as typed.
    void refuseEntry(Field* field, const QString& message, bool keep = false)
    {
        keepEntry = keep;
        refuse(field, message, true);
    }

    // Activation, as the containers and rows report it.
    void activated(Row* row, tse* e, bool resumed);
    void deactivated();
    void ensureLayout();
    // Scrolls as little as shows the content lines from top to bottom.
    void reveal(int top, int bottom);
    // Marks the fields of the chunk's rows in the area whose values differ from their defaults.
    void paintDefaultMarks(Chunk* chunk, const QRect& area);

    // One field's value before and after a change, for undo and redo.
    struct Change
    {
        Field* field;
        QVariant before;
        QVariant after;
    };
    // Undo (undoing) or redo of a step; refused under remote operation.
    void replay(const std::vector<Change>& changes, bool undoing);

    // The user confirmed the typed entry of the active field, by Return or by Tab (the panel's
    // Tab policy): false when it was refused.
    bool confirmEntry(Field* field, const QString& text);
    // A click at the point of the canvas activated nothing: on a disabled field or a read-only
    // value it is refused.
    void clickRefused(const QPoint& pos);
    // A printable key typed while a read-only value's caption is active is refused; true when
    // it was.
    bool typedOnReadOnly(const QKeyEvent* event);
    // The field's live widget is being left (an entry still typed there is applied).
    void setLeaving(Field* field) { leaving = field; }
    // The panel's key filter saw a key on the live widget.
    void keyPressed(const QKeyEvent* event)
    {
        const int key = event->key();
        navigating = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Up
            || key == Qt::Key_Down;
    }

private:
    friend class FormPanel;

    bool fail(const QString& message);
    bool succeed();
    // Finds the field of a key; warns and sets the error for an unknown one.
    Field* lookup(const QString& key) const;
    Field* find(QStringView key) const;
    const FieldExtras* findExtras(const Field* field) const;
    // The field shown at the point of the canvas, its caption included.
    Field* fieldUnder(const QPoint& pos) const;

    // Checks a declaration and writes its texts in the code set. On failure where names the
    // member of the declaration that is wrong (empty for the whole declaration) and why says
    // what is wrong with it. Keys in taken are counted as taken too.
    // The key and the caption are taken from the arguments, not from decl.
    bool prepare(const FieldDeclaration& decl, QStringView key, QStringView caption, Prepared* out,
        QString* where, QString* why, const QHash<QString, int>* taken = nullptr,
        const QString& pattern = QString()) const;
    // The checks of prepare but the key's.
    bool checkMembers(const FieldDeclaration& decl, QStringView caption, Prepared* out,
        QString* where, QString* why, const QString& pattern) const;
    // Checks and builds one declaration, or sets the error.
    bool declare(const FieldDeclaration& decl, QStringView key, QStringView caption);
    // Builds a prepared declaration into the current section.
    void build(Prepared& p);
    bool refuse(Field* field, const QString& message, bool user,
        Notice::Cause cause = Notice::Cause::Entry);
    // Tells of a refused input: the notice in the panel, then inputRefused. field is null for
    // one that concerns no field (undo).
    void tellRefusal(Field* field, const QString& key, const QString& message, Notice::Cause cause);
    // What the library refused in the panel's tree, and the end of remote operation.
    void libraryRefusal(tesselContainer::te_Refusal what, tessel* control, tse* element);
    // The canvas, the scroll bar and the notice below the canvas when it is shown.
    void placeChildren();
    void noticeShownChanged();
    // The declaration the convenience calls (addNumber and the others) fill: the kind and the
    // value here, and each call every other member its kind reads, so that what an earlier
    // call of another kind left in it is never read. One per panel, because a declaration's
    // members cost more to make and destroy than the checks of a row.
    FieldDeclaration& scratch(Kind kind, QVariant value);
    // Replaces an encoded text that many rows repeat (a unit, a check text) by the copy they
    // share.
    void share(QByteArray& bytes);
    Section* currentSection();
    Section* makeSection(const QByteArray& title, int column);
    // Stores a checked value, keeping the field's default from before its first change.
    void store(Field* field, const QVariant& value);
    // The row of the field follows the field's state, text or range: made again when it exists.
    void fieldChanged(Field* field);

    bool isDefault(const Field* field) const;
    // The field's value now differs from its default, or no longer does: its mark follows.
    void updateMark(Field* field);
    // The field's place in the declaration order.
    int placeOf(const Field* field) const;
    // The fields back to their defaults, in one undo step.
    bool reset(const std::vector<Field*>& fields);
    // Replaces a number field's format; the value and the default move into its range.
    bool reformat(Field* field, const NumberFormat& format);
    // The live widget's tips, What's This and accessible description follow the active field.
    void describeLiveWidget();

    // Undo and redo (formundo.cpp).
    void makeUndoStack();
    void pushChanges(const QString& text, std::vector<Change> changes, bool digitStep);
    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y; false for other keys and for a live editor's own undo.
    bool undoKey(QObject* watched, QKeyEvent* event);
    // A refused undo (direction 1) or redo (-1) puts the stack's index back once it has moved.
    void undoRefused(int direction, const std::vector<Change>& changes);
    void indexChanged(int index);

    // Row geometry.
    void measure();
    void captionMeasured(QByteArrayView caption);
    void invalidate();
    void layoutAll();
    void placeChunks();
    int columnX(int column) const;
    int viewportHeight() const;
    void updateScrollBar();
    void setOffset(int offset);
    // The chunk's position on the canvas.
    QPoint chunkPos(const Chunk* chunk) const;
    // Navigation passes over chunks without rows: the chunks next to the given one (the active
    // row's), and the first and the last for a start from the canvas and the way round, make
    // theirs.
    void makeRowsAround(const Chunk* chunk);
    void makeAllRows();

    bool cycleMode();
    void watchLiveWidget(QWidget* widget);

    // Settings and descriptions (formjson.cpp).
    bool addDescription(const QByteArray& json);
    bool save(const QString& path, FormPanel::SettingsScope scope);
    bool load(const QString& path, QStringList* problems);
    // Loads as one undo step.
    bool loadAsStep(const QString& path, QStringList* problems, const QString& text);
    QString presetPath(const QString& name, bool* ok);

    FormPanel* const q;
    Canvas* m_canvas = nullptr;
    QScrollBar* bar = nullptr;
    Notice* notice = nullptr;
    // Set while a field's live widget is left with an entry typed, whose refusal then stays in
    // the notice beyond the field.
    Field* leaving = nullptr;
    // The key the live widget got last navigates (Tab, Backtab, Up, Down), and the library
    // confirms an entry with it before it moves on; a refused entry then stays in the editor.
    bool navigating = false;
    // The next refusal leaves the entry as typed; each refusal clears it.
    bool keepEntry = false;
    int columns = 1;
    std::vector<Section*> sections;
    std::vector<Chunk*> chunks;
    // The memory of the fields, which the panel destroys after the rows.
    FieldArena fieldArena;
    // The fields in declaration order, and their keys.
    std::vector<Field*> order;
    KeyIndex keys;
    TextPages<char> captions;
    // Lists of choices in the code set, each shared by the rows that list the same entries.
    std::vector<std::unique_ptr<QByteArrayList>> choiceLists;
    // Ranges and notations, each shared by the number fields that are declared alike.
    std::vector<std::unique_ptr<NumberFormat>> numberFormats;
    // Only for the fields that have any.
    QHash<const Field*, FieldExtras> extras;
    // A field's default, recorded when its value first changes or when it is declared apart
    // from the value: a field without one is at its default.
    QHash<const Field*, QVariant> defaults;
    // The fields whose values differ from their defaults now.
    QSet<const Field*> differing;
    // Up to this many, the marks of changed values are painted without walking a chunk's rows.
    static constexpr int ChunkRowsScan = 64;
    // The window's status bar shows a field's status tip.
    bool statusShown = false;
    FieldDeclaration scratchDeclaration;
    mutable QString error;
    FormPanel::EditCheck editCheck;
    QList<QKeySequence> cycleKeys;
    Metrics m;
    Look::Chrome m_chrome;
    bool m_fixedMetrics = false;
    bool dirty = false;
    bool placed = false;
    bool layoutPosted = false;
    // Set while the panel is being destroyed: nothing is announced any more.
    bool dying = false;
    bool hostUndoable = false;
    // Changes collected into one undo step (loading, resetting) instead of one each.
    std::vector<Change>* collecting = nullptr;
    // Set while undo or redo replays a step.
    bool replaying = false;
    // Digit steps merge while the activation stays on one field.
    int activationSerial = 0;
    // Set while the stack's index is put back after a refused undo or redo.
    bool restoringIndex = false;
    // The refused move of the stack's index in progress (1 undo, -1 redo), and its first step.
    int refusedDirection = 0;
    QString refusedKey;
    // The index that matches the values.
    int shownIndex = 0;
    QUndoStack* undo = nullptr;
    QString presets;
    RowSlot* lastSlot = nullptr;
    std::vector<int> columnBottoms;
    int m_columnWidth = 0;
    int offset = 0;
    Colors m_colors;
    // The value the active field had when it was activated, for Escape.
    QVariant restore;
    Field* active = nullptr;
    QPointer<QWidget> watched;
    // The live widget the field described, with the library's own description of it.
    QPointer<QWidget> described;
    QString describedBase;
    // The last list of choices checked, as given and in the code set: rows that repeat it need
    // not check it again.
    mutable QStringList lastChoices;
    mutable Kind lastChoicesKind = Kind::Choice;
    mutable QByteArrayList lastEncoded;
    // The same for the last check box's text.
    mutable QString lastCheckText;
    mutable QByteArray lastCheckEncoded;
    QSet<QByteArray> sharedTexts;
    QByteArray lastShared;

    static constexpr int Margin = 8;
    static constexpr int ColumnGap = 24;
};

} // namespace tesselforms

#endif
