// SPDX-License-Identifier: BSD-3-Clause
// The data of a form panel and the operations its rows, fields and containers call back.
#ifndef TESSEL_FORMS_FORMPANEL_P_H
#define TESSEL_FORMS_FORMPANEL_P_H

#include "formlook.h"
#include "formrows.h"

#include <tessel/formpanel.h>

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QAccessible>

#include <vector>

class QScrollBar;

namespace tesselforms {

class Canvas;
class Chunk;
class Section;

class FormPanelPrivate : public QAccessible::ActivationObserver
{
public:
    explicit FormPanelPrivate(FormPanel* q);
    ~FormPanelPrivate() override;

    // Assistive technology reads the whole panel as a tree: while it is active, every chunk
    // makes its rows.
    void accessibilityActiveChanged(bool active) override;

    bool fail(const QString& message);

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
    Field* find(QStringView key) const;
    bool refuse(Field* field, const QString& message, bool user);
    // Replaces an encoded text that many rows repeat (a unit, a check text) by the copy they
    // share.
    void share(QByteArray& bytes);
    Section* currentSection();
    Section* makeSection(const QByteArray& title, int column);

    // The one way values change. user: an edit, which the remote state, the range and the host's
    // check may refuse (the message goes out with inputRefused); otherwise the host's setValue.
    bool apply(Field* field, QVariant value, bool user);

    // Row geometry.
    void measure();
    void captionMeasured(QByteArrayView caption);
    void invalidate();
    void ensureLayout();
    void layoutAll();
    void placeChunks();
    int columnX(int column) const;
    int viewportHeight() const;
    void updateScrollBar();
    void setOffset(int offset);
    // Scrolls as little as shows the content lines from top to bottom.
    void reveal(int top, int bottom);
    // The chunk's position on the canvas.
    QPoint chunkPos(const Chunk* chunk) const;
    // Navigation passes over chunks without rows: the chunks next to the given one (the active
    // row's), and the first and the last for a start from the canvas and the way round, make
    // theirs.
    void makeRowsAround(const Chunk* chunk);
    void makeAllRows();

    // Activation, as the containers and rows report it.
    void activated(Row* row, tse* e, bool resumed);
    void deactivated();
    Field* activeField() const;
    bool cycleMode();
    void watchLiveWidget(QWidget* widget);

    // Settings and descriptions (formjson.cpp).
    bool addDescription(const QByteArray& json);
    bool save(const QString& path);
    bool load(const QString& path, QStringList* problems);

    FormPanel* const q;
    Canvas* canvas = nullptr;
    QScrollBar* bar = nullptr;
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
    QString error;
    FormPanel::EditCheck editCheck;
    QList<QKeySequence> cycleKeys;
    Metrics m;
    Look::Chrome chrome;
    bool fixedMetrics = false;
    bool dirty = false;
    bool placed = false;
    bool layoutPosted = false;
    // Set while the panel is being destroyed: nothing is announced any more.
    bool dying = false;
    RowSlot* lastSlot = nullptr;
    std::vector<int> columnBottoms;
    int columnWidth = 0;
    int offset = 0;
    Colors colors;
    // The value the active field had when it was activated, for Escape.
    QVariant restore;
    Field* active = nullptr;
    QPointer<QWidget> watched;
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
