// SPDX-License-Identifier: BSD-3-Clause
#include "codeset.h"
#include "formcontainers.h"
#include "formpanel_p.h"

#include <messageservice.h>
#include <tessel.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QUndoStack>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QWhatsThis>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace tesselforms {

namespace {

// Holds the form panel's data and behaviour: fields are declared into the slots of chunks, and
// live rows are made for the chunks that need them. A declaration passes declare(), prepare() and
// build(); a value from the host or the operator passes apply(), which normalizes, checks, stores,
// records undo and then signals. Changes mark the layout stale through dirty or placed, and
// invalidate() posts one request that ensureLayout() answers. Refusals leave their text in error
// and, for the operator's input, in the notice. Host code called on the way may delete the panel,
// which QPointer guards watch for.
bool encodeInto(const QString& text, CodeSet::Reading reading, QByteArray* out,
    const QString& member, QString* where, QString* why)
{
    // encode() writes the reason into why itself; the caller's member name is added here on
    // failure.
    if (CodeSet::encode(text, reading, out, why))
        return true;
    *where = member;
    return false;
}

// Whether a declaration gives the value; cheaper than QVariant::isValid, which most
// declarations would ask for a value they leave out.
bool isGiven(const QVariant& v)
{
    return v.metaType().iface() != nullptr;
}

// Refusals are rare: their code stays out of the way of the checks that pass.
Q_DECL_COLD_FUNCTION bool failWith(
    QString* where, QString* why, const QString& member, const QString& reason)
{
    *where = member;
    *why = reason;
    // The constant false lets a check refuse and return in one statement.
    return false;
}

} // namespace

// The key index works with places in order and asks this callback for the key at a place. The two
// must therefore grow in step, which build() sees to by appending one entry to each.
FormPanelPrivate::FormPanelPrivate(FormPanel* q)
    : q(q), keys([this](int place) { return order[size_t(place)]->storedKey(); })
{
    cycleKeys = {QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_M)};
    columnBottoms.assign(1, 0);
    // Reports when assistive technology starts, so that rows so far left unmade can be made for
    // it. The destructor takes the observer out again.
    QAccessible::installActivationObserver(this);
}

FormPanelPrivate::~FormPanelPrivate()
{
    QAccessible::removeActivationObserver(this);
    // Ends the fields without releasing their memory, so a field in order must not be deleted as
    // well.
    for (Field* f : order)
        f->~Field();
}

void FormPanelPrivate::accessibilityActiveChanged(bool active)
{
    // The observer stays installed until this object's destructor, when the canvas is already
    // gone; dying keeps a late report from touching the rows.
    if (active && !dying)
        makeAllRows();
}

// placeChunks() runs this on each placement while accessibility is active, so makeRows() has to
// bear being called on a chunk that has its rows.
void FormPanelPrivate::makeAllRows()
{
    for (Chunk* chunk : chunks)
        chunk->makeRows();
}

// Records the message and returns false, so that a caller can return the call itself.
bool FormPanelPrivate::fail(const QString& message)
{
    error = message;
    return false;
}

// The counterpart of fail(): it drops the text of an earlier failure and returns true, which lets
// callers chain it with && as their last step.
bool FormPanelPrivate::succeed()
{
    error.clear();
    return true;
}

// The lookup for calls that name a key the host expects to exist: a miss sets error and prints a
// warning. Code that merely asks whether a key exists uses find(), which does neither.
Field* FormPanelPrivate::lookup(const QString& key) const
{
    Field* f = find(key);
    if (!f) {
        error = FormPanel::tr("%1: no such key").arg(key);
        qWarning("tesselforms::FormPanel: no field has the key \"%s\"", qUtf8Printable(key));
        return nullptr;
    }
    return f;
}

// A chunk's index is its position in chunks; makeRowsAround() steps to the neighbours from it.
void FormPanelPrivate::addChunk(Chunk* chunk)
{
    Q_ASSERT(chunk->index == int(chunks.size()));
    chunks.push_back(chunk);
}

// Null for a field without extras, which is the usual case. The pointer leads into the container,
// so do not keep it across extrasFor(), which may insert.
const FieldExtras* FormPanelPrivate::findExtras(const Field* field) const
{
    const auto it = extras.constFind(field);
    return it == extras.constEnd() ? nullptr : &*it;
}

// Makes an empty entry when the field has none; callers first check that there is something to
// store, so that plain fields go without.
FieldExtras& FormPanelPrivate::extrasFor(const Field* field)
{
    return extras[field];
}

Field* FormPanelPrivate::find(QStringView key) const
{
    const int place = keys.find(key);
    return place < 0 ? nullptr : order[size_t(place)];
}

// Checks a declaration and fills out with its encoded form, without adding a field. The result
// keeps a pointer to decl, which must therefore outlive build(). taken, if given, names further
// keys to refuse besides those in the index. After a failure out is partly filled and must not be
// built.
bool FormPanelPrivate::prepare(const FieldDeclaration& decl, QStringView key, QStringView caption,
    Prepared* out, QString* where, QString* why, const QHash<QString, int>* taken,
    const QString& pattern) const
{
    Prepared& p = *out;
    p.decl = &decl;
    p.key = key;
    p.minimum = decl.minimum;
    p.maximum = decl.maximum;
    p.decimals = decl.decimals;
    if (!pattern.isEmpty())
        p.pattern = pattern;
    if (key.isEmpty())
        return failWith(where, why, QStringLiteral("key"), FormPanel::tr("is empty"));
    // Computed once here and used again for the search below and when build() adds the key to the
    // index.
    p.keyHash = KeyIndex::hashOf(key);
    // The key's slot of the index loads while the rest is checked; a taken key stays the reason
    // given, whatever else is wrong.
    keys.prefetch(p.keyHash);
    const bool checked = checkMembers(decl, caption, &p, where, why, pattern);
    if (keys.find(key, p.keyHash) >= 0 || (taken && taken->contains(key.toString())))
        return failWith(where, why, QStringLiteral("key"),
            FormPanel::tr("\"%1\" is taken by another row").arg(key));
    return checked;
}

// The part of the check that does not involve the key; setChoices() also uses it for a new list
// alone. For numbers it expects prepare() to have copied the range and decimals into out, which it
// then adjusts.
bool FormPanelPrivate::checkMembers(const FieldDeclaration& decl, QStringView caption,
    Prepared* out, QString* where, QString* why, const QString& pattern) const
{
    Prepared& p = *out;
    // A read-only value's caption is a label, which shows its text as Latin-1 when it is live.
    p.caption.resize(caption.size());
    if (!caption.isEmpty()
        && !CodeSet::encode(caption,
            decl.kind == Kind::ReadOnly ? CodeSet::Reading::Both : CodeSet::Reading::Translated,
            p.caption.data(), why)) {
        *where = QStringLiteral("caption");
        return false;
    }
    switch (decl.kind) {
    case Kind::Invalid:
        return failWith(
            where, why, QStringLiteral("kind"), FormPanel::tr("is not a kind of field"));
    case Kind::Number:
    case Kind::Integer:
        // NaN has to be tested by itself: it compares false with everything, so the comparison of
        // the bounds would let it pass.
        if (std::isnan(decl.minimum) || std::isnan(decl.maximum) || decl.minimum > decl.maximum)
            return failWith(where, why, QStringLiteral("minimum"),
                FormPanel::tr("must be a number not above the maximum"));
        if (decl.kind == Kind::Number && (decl.decimals < 0 || decl.decimals > 15))
            return failWith(
                where, why, QStringLiteral("decimals"), FormPanel::tr("must be 0 to 15"));
        if (decl.format != 'f' && decl.format != 'e')
            return failWith(where, why, QStringLiteral("format"),
                FormPanel::tr("must be 'f' (fixed) or 'e' (exponent)"));
        if (decl.kind == Kind::Integer) {
            // The unbounded defaults become the bounds of an int.
            if (decl.minimum == std::numeric_limits<double>::lowest())
                p.minimum = -2147483648.0;
            if (decl.maximum == std::numeric_limits<double>::max())
                p.maximum = 2147483647.0;
            // Tests the adjusted bounds in p, not those declared: an integer field left at the
            // defaults passes, while one with a declared maximum of 3e9 is refused.
            if (p.minimum < -2147483648.0 || p.maximum > 2147483647.0)
                return failWith(where, why, QStringLiteral("minimum"),
                    FormPanel::tr("the range must lie within 32-bit integers"));
            p.decimals = 0;
        }
        if (!encodeInto(decl.unit, CodeSet::Reading::Translated, &p.unit, QStringLiteral("unit"),
                where, why))
            return false;
        // Without a value a number starts at 0 moved into its range: 5 for a range of 5 to 10.
        if (!decl.value.isValid())
            p.value = qBound(p.minimum, 0.0, p.maximum);
        break;
    case Kind::Text:
        if (decl.maxLength < 0)
            return failWith(
                where, why, QStringLiteral("maxLength"), FormPanel::tr("must not be negative"));
        // The expression is compiled here just to reject a broken one together with its reason;
        // compiling it a second time for the message costs something in the failing case alone.
        if (!pattern.isEmpty() && !QRegularExpression(pattern).isValid())
            return failWith(where, why, QStringLiteral("pattern"),
                FormPanel::tr("is not a regular expression: %1")
                    .arg(QRegularExpression(pattern).errorString()));
        if (!decl.value.isValid())
            p.value = QString();
        break;
    case Kind::Choice:
    case Kind::Buttons:
    case Kind::Switch: {
        const QString member
            = decl.kind == Kind::Buttons ? QStringLiteral("buttons") : QStringLiteral("choices");
        // Translated only for the switches that need them: a lookup costs more than the checks.
        QStringList offOn;
        const QStringList* given = &decl.choices;
        // A switch may leave out its captions altogether, but if it gives some, there must be two.
        if (decl.kind == Kind::Switch && decl.choices.isEmpty()) {
            offOn = {FormPanel::tr("Off"), FormPanel::tr("On")};
            given = &offOn;
        }
        const QStringList& entries = *given;
        if (decl.kind == Kind::Switch && entries.size() != 2)
            return failWith(where, why, member, FormPanel::tr("a switch needs two captions"));
        if (entries.isEmpty())
            return failWith(where, why, member, FormPanel::tr("is empty"));
        if (entries.size() > 1000)
            return failWith(where, why, member, FormPanel::tr("has more than 1000 entries"));
        // Rows in a run often repeat one list, whose encoding is then reused. The kind is compared
        // as well because the rules differ: buttons may hold the same text twice, a choice may
        // not, so a list accepted for buttons must not pass unchecked for a choice.
        if (decl.kind == lastChoicesKind && entries == lastChoices) {
            p.choices = lastEncoded;
        } else {
            for (int i = 0; i < entries.size(); ++i) {
                QByteArray bytes;
                const auto at = [&] { return QStringLiteral("%1[%2]").arg(member).arg(i); };
                if (!CodeSet::encode(entries.at(i), CodeSet::Reading::Both, &bytes, why))
                    return failWith(where, why, at(), *why);
                // Compares the encoded bytes, so two texts that encode alike count as the same
                // entry. The search is linear for each entry, which the limit of 1000 keeps
                // bounded.
                if (decl.kind == Kind::Choice && p.choices.contains(bytes))
                    return failWith(where, why, at(),
                        FormPanel::tr("\"%1\" is listed twice").arg(entries.at(i)));
                p.choices.append(bytes);
            }
            // Remembered after the whole list has passed, so a refused list cannot be found here
            // later.
            lastChoices = entries;
            lastChoicesKind = decl.kind;
            lastEncoded = p.choices;
        }
        if (!decl.value.isValid())
            p.value = decl.kind == Kind::Choice ? QVariant(0) : QVariant(false);
        break;
    }
    case Kind::Check:
        // Rows of check boxes often repeat one text.
        if (!decl.text.isEmpty() && decl.text == lastCheckText) {
            p.text = lastCheckEncoded;
        } else {
            if (!encodeInto(
                    decl.text, CodeSet::Reading::Both, &p.text, QStringLiteral("text"), where, why))
                return false;
            // As with the lists, only a text that could be encoded is remembered.
            lastCheckText = decl.text;
            lastCheckEncoded = p.text;
        }
        if (!decl.value.isValid())
            p.value = false;
        break;
    case Kind::ReadOnly:
        if (!encodeInto(decl.unit, CodeSet::Reading::Translated, &p.unit, QStringLiteral("unit"),
                where, why))
            return false;
        if (!decl.value.isValid())
            p.value = QString();
        break;
    }
    // Each case above filled in a starting value if none was declared; otherwise the declared one
    // is taken over here for the check.
    if (!p.value.isValid())
        p.value = decl.value;
    // Buttons hold no value, so a value declared for them is not checked.
    if (decl.kind != Kind::Buttons && !Field::checkValue(p, p.value, *why)) {
        *where = QStringLiteral("value");
        return false;
    }
    p.hasDefault = isGiven(decl.defaultValue);
    if (Q_UNLIKELY(p.hasDefault)) {
        // Checked on a copy, which is then dropped; build() normalizes the declared default once
        // more for the finished field.
        QVariant defaultValue = decl.defaultValue;
        if (decl.kind == Kind::Buttons || !Field::checkValue(p, defaultValue, *why)) {
            if (decl.kind == Kind::Buttons)
                *why = FormPanel::tr("buttons have no value");
            *where = QStringLiteral("defaultValue");
            return false;
        }
    }
    return true;
}

// Replaces bytes by the panel's own copy of the same text. Besides saving memory, this keeps the
// characters in place for the plain pointers that number formats hold, and gives equal units equal
// addresses, which build() relies on.
void FormPanelPrivate::share(QByteArray& bytes)
{
    // Rows that repeat a text mostly hand on the very copy the row before them shared.
    if (bytes.isEmpty()
        || (bytes.constData() == lastShared.constData() && bytes.size() == lastShared.size()))
        return;
    const auto it = sharedTexts.constFind(bytes);
    if (it != sharedTexts.constEnd())
        bytes = *it;
    else
        sharedTexts.insert(bytes);
    lastShared = bytes;
}

// Starts a section at the bottom of a column. With a title it gets its first chunk at once,
// holding the heading; without one, the chunk comes with the first field.
Section* FormPanelPrivate::makeSection(const QByteArray& title, int column)
{
    auto* section = new Section(this, column);
    sections.push_back(section);
    m_canvas->addSection(section);
    // The new section has no row yet that a sameLine field could continue.
    lastSlot = nullptr;
    if (!title.isEmpty()) {
        Chunk* chunk = section->openChunk();
        int& bottom = columnBottoms[size_t(column)];
        // Half a row of space sets the section off from what is above it, 12 pixels at a row
        // height of 24; at the very top of a column there is none.
        chunk->top = bottom + (bottom > m.margin ? m.rowHeight / 2 : 0);
        chunk->rowDeclared(chunk->addSlot(title, true, false));
        bottom = chunk->top + chunk->height();
    }
    placed = false;
    invalidate();
    return section;
}

// Fields declared before any section go into an untitled one in the first column.
Section* FormPanelPrivate::currentSection()
{
    if (sections.empty())
        makeSection(QByteArray(), 0);
    return sections.back();
}

// Turns a prepared declaration into a field. It reports no failure, so it must follow a successful
// prepare() and, for sameLine, the tests in declare(). The field is stored and its row's position
// advanced here, while the geometry inside the row waits for the posted layout.
void FormPanelPrivate::build(Prepared& p)
{
    if (!p.choices.isEmpty()) {
        // Only the latest list is compared, which suits runs of like rows. The lists are held by
        // pointer, so the address handed to the field survives the growth of choiceLists.
        if (choiceLists.empty() || *choiceLists.back() != p.choices)
            choiceLists.push_back(std::make_unique<QByteArrayList>(p.choices));
        p.sharedChoices = choiceLists.back().get();
    }
    share(p.unit);
    share(p.text);
    const FieldDeclaration& decl = *p.decl;
    p.storedKey = keys.store(p.key);
    if (decl.kind == Kind::Number || decl.kind == Kind::Integer) {
        const NumberFormat format {
            p.minimum, p.maximum, p.decimals, decl.format, p.unit.constData()};
        const NumberFormat* last = numberFormats.empty() ? nullptr : numberFormats.back().get();
        // Fields of a run with equal formats share one object. Comparing the unit by address is
        // enough because share() has already made equal texts one copy.
        if (!last || last->minimum != format.minimum || last->maximum != format.maximum
            || last->decimals != format.decimals || last->format != format.format
            || last->unit != format.unit)
            numberFormats.push_back(std::make_unique<NumberFormat>(format));
        p.sharedNumber = numberFormats.back().get();
    }

    Section* section = currentSection();
    Field* field = nullptr;
    // Rows are placed by the layout that follows.
    dirty = true;
    // The field joins the latest row instead of starting one. If that row is already live, the
    // field must be attached to it here, since the row was made without it.
    if (decl.sameLine && lastSlot) {
        field = Field::create(this, lastSlot, p);
        order.push_back(field);
        lastSlot->append(int(order.size() - 1));
        if (lastSlot->row)
            field->attach();
    } else {
        // Found out before openChunk(), which may add the chunk that this test asks about.
        const bool fresh = section->chunks().empty() || section->chunks().back()->isFull();
        Chunk* chunk = section->openChunk();
        int& bottom = columnBottoms[size_t(section->column)];
        if (fresh) {
            const bool first = section->chunks().size() == 1;
            // Only a section's first chunk gets the gap; the later ones continue its rows without
            // a break.
            chunk->top = bottom + (first && bottom > m.margin ? m.rowHeight / 2 : 0);
        }
        RowSlot* slot = chunk->addSlot(p.captionView(), false, decl.kind == Kind::ReadOnly);
        field = Field::create(this, slot, p);
        order.push_back(field);
        // The slot refers to its fields by their place in order, so the field has to be pushed
        // there first.
        slot->append(int(order.size() - 1));
        captionMeasured(p.captionView());
        chunk->rowDeclared(slot);
        bottom = chunk->top + chunk->height();
        lastSlot = slot;
    }
    // Added once the field is in order, so that the place the index gives the key is the field's
    // own.
    keys.append(p.keyHash);
    if (Q_UNLIKELY(p.hasDefault)) {
        // Checked with the declaration; normalized again for the field's type.
        QVariant defaultValue = decl.defaultValue;
        QString why;
        // A default equal to the value is not recorded: a field without an entry counts as being
        // at its default, and store() makes the entry when the value first changes.
        if (field->normalize(defaultValue, why) && defaultValue != field->get()) {
            defaults.insert(field, defaultValue);
            updateMark(field);
        }
    }
    if (Q_UNLIKELY(!decl.enabled || !decl.visible || !decl.toolTip.isEmpty()
            || !decl.statusTip.isEmpty() || !decl.help.isEmpty())) {
        FieldExtras& x = extras[field];
        x.disabled = !decl.enabled;
        x.hidden = !decl.visible;
        x.toolTip = decl.toolTip;
        x.statusTip = decl.statusTip;
        x.help = decl.help;
        // Tool tips and help need no new layout; a disabled or hidden field does, since its row
        // may have to be rebuilt or left out.
        if (x.disabled || x.hidden)
            fieldChanged(field);
    }
    placed = false;
    invalidate();
}

// One declaration is reused by the short add functions, which spares building a new one per row.
// Members set by an earlier call stay in it, so each of those functions must set the members that
// its kind reads and that another one writes.
FieldDeclaration& FormPanelPrivate::scratch(Kind kind, QVariant value)
{
    scratchDeclaration.kind = kind;
    scratchDeclaration.value = std::move(value);
    return scratchDeclaration;
}

// Ends a refused change: the text goes to error, the field shows its stored value again, and the
// operator's refusals are also told in the notice. A refusal of the host's own call stays in error
// alone.
bool FormPanelPrivate::refuse(Field* field, const QString& message, bool user, Notice::Cause cause)
{
    error = message;
    // Taken and reset in one step, so that a kept entry holds for this refusal and not for a later
    // one.
    if (!std::exchange(keepEntry, false))
        field->show();
    if (user)
        tellRefusal(field, field->key(), message, cause);
    return false;
}

void FormPanelPrivate::tellRefusal(
    Field* field, const QString& key, const QString& message, Notice::Cause cause)
{
    if (dying)
        return;
    // If the refusal comes while the field is being left, the activation moves right afterwards.
    // The longer span lets the notice survive that one move.
    notice->tell(field, message, cause,
        field && field == leaving ? Notice::Span::NextField : Notice::Span::Field);
    // Sent last, because a slot may delete the panel; the callers return without using it again.
    Q_EMIT q->inputRefused(key, message);
}

// Translates what the library refuses by itself into the panel's own refusals. The end of remote
// operation arrives by the same way but is no refusal: it takes down the notices that remote
// operation caused.
void FormPanelPrivate::libraryRefusal(
    tesselContainer::te_Refusal what, tessel* control, tse* element)
{
    if (dying)
        return;
    if (what == tesselContainer::rfRemoteEnded) {
        notice->remoteEnded();
        return;
    }
    // A control that is no row, or none at all, gives null here and ends without a message.
    auto* row = dynamic_cast<Row*>(control);
    Field* field = row ? row->fieldOf(element) : nullptr;
    // The caption of a read-only value is the row's label.
    if (!field && row)
        field = row->firstField();
    if (!field)
        return;
    const QString message = what == tesselContainer::rfEntryDropped
        ? FormPanel::tr("%1: the entry typed before remote control began was dropped")
              .arg(field->name())
        : FormPanel::tr("%1: refused under remote control").arg(field->name());
    error = message;
    tellRefusal(field, field->key(), message, Notice::Cause::Remote);
}

// Disabled is reported ahead of read-only, so a read-only value that is also disabled is explained
// by its being disabled.
void FormPanelPrivate::clickRefused(const QPoint& pos)
{
    Field* field = fieldUnder(pos);
    if (field && !isUsable(field))
        refuse(field, FormPanel::tr("%1: the field is disabled").arg(field->name()), true);
    else if (field && field->kind == Kind::ReadOnly)
        refuse(field, FormPanel::tr("%1: the value is read-only").arg(field->name()), true);
}

// Explains a printable key typed at a read-only value and returns true, so that the key goes no
// further.
bool FormPanelPrivate::typedOnReadOnly(const QKeyEvent* event)
{
    // The live widget of a row without an active field is a read-only value's caption.
    auto* row = dynamic_cast<Row*>(m_canvas->tsGroupActive());
    Field* field = row ? row->firstField() : nullptr;
    const QString typed = event->text();
    // Combinations with Ctrl or Meta pass through, so shortcuts still work on the value.
    if (!field || field->kind != Kind::ReadOnly || typed.isEmpty() || !typed.at(0).isPrint()
        || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    refuse(field, FormPanel::tr("%1: the value is read-only").arg(field->name()), true);
    return true;
}

void FormPanelPrivate::noticeShownChanged()
{
    placeChildren();
    // The field the notice speaks of stays in view above it.
    Row* row = active ? active->row() : nullptr;
    // With the layout stale, the row's geometry is not to be relied on, so nothing is revealed.
    if (!row || dirty)
        return;
    const int top = row->slot()->chunk->top + row->tsGeometry().y;
    reveal(top, top + row->tsGeometry().height);
}

// Shares the panel out among canvas, scroll bar and notice. The canvas has to be sized before
// updateScrollBar(), which takes the visible height from it.
void FormPanelPrivate::placeChildren()
{
    const int barWidth = bar->sizeHint().width();
    const int width = qMax(0, q->width() - barWidth);
    int height = q->height();
    if (notice->isShown()) {
        // The notice wraps its text to the width but gets at most half the height, so a long
        // message on a low panel leaves room for the rows.
        const int noticeHeight = qMin(height / 2, notice->heightForWidth(width));
        height -= noticeHeight;
        notice->setGeometry(0, height, width, noticeHeight);
    }
    m_canvas->setGeometry(0, 0, width, height);
    bar->setGeometry(width, 0, barWidth, height);
    updateScrollBar();
    placeChunks();
}

void FormPanelPrivate::store(Field* field, const QVariant& value)
{
    // The first change records the value it replaces as the default, so this must come before the
    // new value is stored.
    if (!defaults.contains(field))
        defaults.insert(field, field->get());
    field->store(value);
    if (const FieldExtras* x = extrasOf(field); x && x->inert)
        x->inert->updateText(field->shownText().constData());
    updateMark(field);
}

// Brings the set of changed fields in line with the field's value and default; it has to be called
// after either of them changes. If the state stays the same, nothing is repainted.
void FormPanelPrivate::updateMark(Field* field)
{
    const auto it = defaults.constFind(field);
    const bool differs = it != defaults.constEnd() && *it != field->get();
    if (differs == differing.contains(field))
        return;
    if (differs)
        differing.insert(field);
    else
        differing.remove(field);
    // The mark beside the field comes or goes.
    if (Row* row = field->row())
        row->redraw();
    if (field == active)
        describeLiveWidget();
}

bool FormPanelPrivate::isDefault(const Field* field) const
{
    return differing.isEmpty() || !differing.contains(field);
}

// A slot's fields are a stretch of order itself, so the distance from its start is the place.
// Gives -1 if the slot does not hold the field.
int FormPanelPrivate::placeOf(const Field* field) const
{
    const FieldRange fields = field->slot->fields();
    for (Field* const* at = fields.begin(); at != fields.end(); ++at) {
        if (*at == field)
            return int(at - order.data());
    }
    return -1;
}

// Applies the recorded defaults as host changes and gathers them into one undo step. While
// collecting is set, apply() appends to the list instead of pushing a command per field.
bool FormPanelPrivate::reset(const std::vector<Field*>& fields)
{
    const QPointer<FormPanel> alive(q);
    std::vector<Change> changes;
    // The previous list is kept and put back at the end, so a reset inside another collection does
    // not end that one. If the panel is deleted on the way, there is nothing left to put back.
    std::vector<Change>* const outer = std::exchange(collecting, &changes);
    for (Field* f : fields) {
        const auto it = defaults.constFind(f);
        if (it != defaults.constEnd() && *it != f->get())
            apply(f, *it, Source::Host);
        // A slot of valueChanged may have deleted the panel.
        if (!alive)
            return false;
    }
    collecting = outer;
    pushChanges(FormPanel::tr("Reset to defaults"), std::move(changes), false);
    return true;
}

// Gives a field a new number format and fits its value and default to it. The value is stored
// directly, without an edit check or an undo step. Returns false if the panel was deleted by a
// slot of valueChanged.
bool FormPanelPrivate::reformat(Field* field, const NumberFormat& format)
{
    // Formats may be shared by a run of fields, so a changed one is added as a new object;
    // changing the old one in place would alter the other fields too.
    numberFormats.push_back(std::make_unique<NumberFormat>(format));
    // Read before the format changes, so that the comparison below is with the value as it was.
    const QVariant before = field->get();
    field->setNumberFormat(numberFormats.back().get());
    // Into the range, then to the decimals; a bound that the decimals cannot show is kept as
    // it is.
    const auto fit = [&](const QVariant& v) {
        QVariant out = qBound(format.minimum, v.toDouble(), format.maximum);
        QString why;
        if (!field->normalize(out, why))
            out = field->kind == Kind::Integer ? QVariant(int(format.minimum))
                                               : QVariant(format.minimum);
        return out;
    };
    // A recorded default is fitted as well: after the maximum drops from 20 to 10, a default of 15
    // becomes 10, and resetting does not leave the range.
    if (const auto it = defaults.find(field); it != defaults.end())
        *it = fit(*it);
    const QVariant after = fit(before);
    // A field without a recorded default is at it: the default moves with the value.
    if (after != before)
        field->store(after);
    updateMark(field);
    fieldChanged(field);
    if (after != before && !dying) {
        const QPointer<FormPanel> alive(q);
        Q_EMIT q->valueChanged(field->key(), after);
        return bool(alive);
    }
    return true;
}

// Brings the row up to date after a change to how its field looks or behaves: hidden, disabled,
// caption, unit or entries. The row is rebuilt if it is live, a new layout is requested, and an
// activation lost by the rebuild is taken up again.
void FormPanelPrivate::fieldChanged(Field* field)
{
    RowSlot* slot = field->slot;
    // A row goes when all of its fields are hidden. A slot without fields, such as a heading, does
    // not count as hidden.
    bool hidden = slot->fieldCount > 0;
    for (const Field* f : slot->fields())
        hidden = hidden && !isShown(f);
    if (bool(slot->hidden) != hidden) {
        slot->hidden = hidden;
        slot->chunk->rowHidden(hidden);
    }
    const bool wasActive = active && active->slot == slot;
    // Kept as text, since the activation is taken up again by key after the rebuild, when active
    // may have been cleared.
    const QString activeKey = wasActive ? active->key() : QString();
    if (Row* row = slot->row) {
        const QPointer<FormPanel> alive(q);
        row->rebuild();
        if (!alive)
            return;
        // A group selected as a whole ends without a widget to tear down.
        if (active && active->slot == slot)
            deactivated();
    }
    dirty = true;
    placed = false;
    invalidate();
    // The live widget of a row made again comes back on the field it was on.
    if (wasActive && !active) {
        // A field that has just been hidden or disabled is not activated again.
        if (Field* f = find(activeKey); f && isUsable(f))
            q->activate(activeKey);
    }
}

// Puts the field's tips and help on its live widget and completes the accessible description. It
// may run several times for one widget, as help and default mark change.
void FormPanelPrivate::describeLiveWidget()
{
    QWidget* live = watched;
    if (!live || !active)
        return;
    const FieldExtras* x = extrasOf(active);
    // The library describes a new live widget by its mode; the field's help and mark follow.
    if (live != described) {
        // Most fields have nothing to add to what the library gives their widget.
        if (!x && isDefault(active))
            return;
        // The widget's own description is taken once, on the first visit. Later calls build on it
        // again, so the parts do not pile up.
        described = live;
        describedBase = live->accessibleDescription();
    }
    // Empty texts are written too: they take away a tip that was set on this widget earlier.
    live->setToolTip(x ? x->toolTip : QString());
    live->setStatusTip(x ? x->statusTip : QString());
    live->setWhatsThis(x ? x->help : QString());
    QStringList parts;
    if (x && !x->help.isEmpty())
        parts << x->help;
    if (!isDefault(active))
        parts << FormPanel::tr("changed from its default");
    if (!describedBase.isEmpty())
        parts.prepend(describedBase);
    live->setAccessibleDescription(parts.join(QLatin1String(", ")));
}

// Finds the field at a point in canvas coordinates by going down from chunk to row to element,
// each with coordinates of its own. Space in a row outside the elements counts as the caption;
// outside the rows the result is null.
Field* FormPanelPrivate::fieldUnder(const QPoint& pos) const
{
    for (Chunk* chunk : chunks) {
        if (chunk->isHidden() || !chunk->geometry().contains(pos))
            continue;
        const QPoint local = pos - chunk->pos();
        auto* row = dynamic_cast<Row*>(chunk->tesselAtPoint(local.x(), local.y(), true));
        if (!row)
            return nullptr;
        const ts_geometry& g = row->tsGeometry();
        const QPoint inRow = local - QPoint(g.x, g.y);
        for (Field* f : row->fields()) {
            // A field with an inert element is shown by that one alone, so its other elements are
            // not tried.
            if (const FieldExtras* x = extrasOf(f); x && x->inert) {
                if (x->inert->geometry().contains(inRow))
                    return f;
                continue;
            }
            for (int i = 0; tse* e = f->element(i); ++i) {
                if (e->geometry().contains(inRow))
                    return f;
            }
        }
        // The caption names the row's first field.
        return row->firstField();
    }
    return nullptr;
}

// Draws the marks of the changed values in a chunk, limited to the area being repainted.
void FormPanelPrivate::paintDefaultMarks(Chunk* chunk, const QRect& area)
{
    if (differing.isEmpty())
        return;
    // The painter is made with the first mark to draw; a repaint without one does not pay for it.
    std::optional<QPainter> painter;
    // A sixth of the row height, at least 3 pixels: 4 in a row of 24. For a field at x 100 the
    // mark then covers 94 to 97, leaving 2 pixels before the field.
    const int size = qMax(3, m.rowHeight / 6);
    const auto mark = [&](const Field* f) {
        const RowSlot* slot = f->slot;
        Row* row = slot->row;
        tse* e = f->primary();
        if (!row || !e || slot->hidden || !row->isVisible())
            return;
        const ts_geometry& g = row->tsGeometry();
        // A small square just left of the field, where the caption column ends; most repaints
        // of a changed value's row are the field's own and leave the mark as it is.
        const QRect r(
            g.x + e->geometry().left() - size - 2, g.y + (g.height - size) / 2, size, size);
        if (!area.intersects(r))
            return;
        if (!painter)
            painter.emplace(chunk);
        painter->fillRect(r, m_colors.heading);
    };
    // A few changed values are found directly; many, through the chunk's rows.
    if (differing.size() <= ChunkRowsScan) {
        for (const Field* f : std::as_const(differing)) {
            if (f->slot->chunk == chunk)
                mark(f);
        }
        return;
    }
    for (const RowSlot& slot : chunk->rowSlots()) {
        for (const Field* f : slot.fields()) {
            if (!isDefault(f))
                mark(f);
        }
    }
}

// Takes a new value from any source through its steps: the operator's refusals, normalizing, the
// edit check, storing, the undo record and the signals. False means that the value was not taken,
// or that the panel or the field went away during the edit check.
bool FormPanelPrivate::apply(Field* field, QVariant value, Source source)
{
    if (!field)
        return fail(FormPanel::tr("no such field"));
    const QPointer<FormPanel> alive(q);
    // A copy, because it is still needed after host code has run.
    const QString key = field->key();
    // A step counts as the operator's input like a typed entry; the undo record below tells the
    // two apart.
    const bool user = source == Source::User || source == Source::Step;
    if (user && MessageService::isInRemote())
        return refuse(field, FormPanel::tr("%1: refused under remote control").arg(field->name()),
            user, Notice::Cause::Remote);
    if (user && !isUsable(field))
        return refuse(field, FormPanel::tr("%1: the field is disabled").arg(field->name()), user);
    QString why;
    // normalize() turns the value into the field's own form, so that the comparison and the
    // signals below use that form and not the text as typed.
    if (!field->normalize(value, why))
        return refuse(field, QStringLiteral("%1: %2").arg(field->name(), why), user);
    if (user && editCheck) {
        // The check gets a copy to correct, so the value it was given can still be compared with
        // what it returns.
        QVariant corrected = value;
        QString message;
        const bool accepted = editCheck(key, corrected, message);
        // The host may have done anything in its check.
        if (!alive || !find(key))
            return false;
        if (!accepted) {
            return refuse(field,
                message.isEmpty() ? FormPanel::tr("%1: refused").arg(field->name()) : message,
                user);
        }
        if (corrected != value) {
            // A correction by the host has to meet the field's own rules too. It is not passed to
            // the check a second time.
            if (!field->normalize(corrected, why))
                return refuse(field, QStringLiteral("%1: %2").arg(field->name(), why), user);
            value = corrected;
        }
    }
    const QVariant before = field->get();
    // Done before the comparison: entering the present value again also settles an earlier
    // refusal.
    notice->valueSet(field);
    if (value == before) {
        // Nothing is stored, recorded or signalled, but the field is shown anew, because an entry
        // such as 1.50 may differ in text from the same value.
        field->show();
        return true;
    }
    store(field, value);
    if (dying)
        return true;
    // A running collection takes the change whatever its source; its owner pushes the whole list
    // later. Otherwise the operator's changes are recorded one by one, and the host's if it asked
    // for that.
    if (collecting)
        collecting->push_back({field, before, value});
    else if (undo && (user || (source == Source::Host && hostUndoable)))
        pushChanges(FormPanel::tr("Change %1").arg(field->name()), {{field, before, value}},
            source == Source::Step);
    // Undo and redo are reported as edits as well, so a host that follows only the operator's
    // edits does not miss them. valueEdited comes before valueChanged.
    if (user || source == Source::Replay) {
        Q_EMIT q->valueEdited(key, value);
        // True although the panel is gone: the value had been taken.
        if (!alive)
            return true;
    }
    Q_EMIT q->valueChanged(key, value);
    return true;
}

// The value now in the field becomes the one that Escape goes back to. After a refused entry this
// is the unchanged stored value.
void FormPanelPrivate::entryConfirmed(Field* field)
{
    if (field == active)
        restore = field->get();
}

// Takes a typed entry as the operator's change and reports whether it was accepted.
bool FormPanelPrivate::confirmEntry(Field* field, const QString& text)
{
    // Tab (and the other navigation keys) confirm as Return does; a refused entry then stays as
    // typed, so that the field keeps the keyboard and the operator corrects it or restores the
    // value with Escape.
    const bool byTab = std::exchange(navigating, false);
    const QPointer<FormPanel> alive(q);
    keepEntry = byTab;
    const bool accepted = apply(field, text, Source::User);
    if (!alive)
        return false;
    // refuse() resets this itself; an accepted entry leaves it set, and it would then spoil the
    // next refusal.
    keepEntry = false;
    entryConfirmed(field);
    return accepted;
}

// Goes back to the value held since the activation or the last confirmed entry. This runs through
// apply() as the operator's change, so the edit check and undo cover it; without such a value, the
// field is only shown anew.
void FormPanelPrivate::restoreEntry(Field* field)
{
    if (field == active && restore.isValid())
        apply(field, restore, Source::User);
    else
        field->show();
}

void FormPanelPrivate::buttonClicked(Field* field, int index)
{
    if (dying)
        return;
    if (!isUsable(field)) {
        refuse(field, FormPanel::tr("%1: the field is disabled").arg(field->name()), true);
        return;
    }
    Q_EMIT q->buttonClicked(field->key(), index);
}

// Takes the row geometry from the font again, unless the host has set fixed metrics.
void FormPanelPrivate::measure()
{
    if (m_fixedMetrics)
        return;
    // The margin is the panel's own and not part of the measurement, so it is carried over.
    const int margin = m.margin;
    m = Look::measure(q->font());
    m.margin = margin;
    m_chrome = Look::chromeOf(q->font());
    // The new metrics start with a caption width of 0, so the captions of all rows are measured
    // again. Headings do not count towards that column.
    for (Chunk* chunk : chunks) {
        for (const RowSlot& slot : chunk->rowSlots()) {
            if (!slot.heading)
                captionMeasured(slot.captionBytes());
        }
    }
    dirty = true;
    invalidate();
}

// Widens the caption column if this caption needs more, with one gap on either side. The column
// does not shrink here: after a shorter caption it keeps its width until measure() starts over.
void FormPanelPrivate::captionMeasured(QByteArrayView caption)
{
    if (m_fixedMetrics || caption.isEmpty())
        return;
    const int width
        = q->fontMetrics().horizontalAdvance(CodeSet::decode(caption.toByteArray())) + 2 * m.gap;
    if (width > m.captionWidth) {
        m.captionWidth = width;
        dirty = true;
    }
}

// Several changes in a row lead to one layout: while a request is in the queue, no other is
// posted. event() clears the flag when the request arrives.
void FormPanelPrivate::invalidate()
{
    if (layoutPosted || dying)
        return;
    layoutPosted = true;
    QCoreApplication::postEvent(q, new QEvent(QEvent::LayoutRequest));
}

// Cheap when nothing changed, so code that needs positions calls it freely. dirty asks for the
// full geometry; placed alone being false means that the geometry holds and the chunks just need
// putting in place.
void FormPanelPrivate::ensureLayout()
{
    if (dirty)
        layoutAll();
    else if (!placed) {
        updateScrollBar();
        placeChunks();
    }
}

// Works out the position of each chunk and visible row from the top. It uses the same gaps as
// makeSection() and build(), which place just the newest chunk, so a full layout does not move
// rows that were declared without one.
void FormPanelPrivate::layoutAll()
{
    columnBottoms.assign(size_t(columns), m.margin);
    m_columnWidth = 0;
    for (Section* section : sections) {
        int& bottom = columnBottoms[size_t(section->column)];
        bool first = true;
        for (Chunk* chunk : section->chunks()) {
            chunk->top = bottom + (first && bottom > m.margin ? m.rowHeight / 2 : 0);
            first = false;
            int y = 0;
            for (const RowSlot& slot : chunk->rowSlots()) {
                // Hidden rows take no height; the next visible row moves up into their place.
                if (slot.hidden)
                    continue;
                // All columns share the width of the widest row in any of them.
                m_columnWidth = qMax(m_columnWidth, Row::place(slot, y));
                y += m.rowHeight;
            }
            bottom = chunk->top + chunk->height();
            chunk->rowsMoved();
        }
    }
    dirty = false;
    updateScrollBar();
    placeChunks();
    q->updateGeometry();
}

int FormPanelPrivate::columnX(int column) const
{
    return m.margin + column * (m_columnWidth + ColumnGap);
}

int FormPanelPrivate::viewportHeight() const
{
    return m_canvas->height();
}

// Chunk tops count from the start of the content; subtracting the offset gives canvas coordinates,
// negative for what is scrolled off above.
QPoint FormPanelPrivate::chunkPos(const Chunk* chunk) const
{
    return QPoint(columnX(chunk->section()->column), chunk->top - offset);
}

// Makes the rows of the nearest chunks before and after the given one, and of the panel's first
// and last, so that these rows exist before the activation moves to them. With a null chunk, only
// the two ends are made.
void FormPanelPrivate::makeRowsAround(const Chunk* chunk)
{
    const auto firstWithRows = [this](int from, int step) {
        for (int i = from; i >= 0 && i < int(chunks.size()); i += step) {
            // Chunks without field rows, such as a lone heading, are stepped over.
            if (chunks[size_t(i)]->hasFieldRows()) {
                chunks[size_t(i)]->makeRows();
                return;
            }
        }
    };
    if (chunk) {
        firstWithRows(chunk->index + 1, 1);
        firstWithRows(chunk->index - 1, -1);
    }
    firstWithRows(0, 1);
    firstWithRows(int(chunks.size()) - 1, -1);
}

// Puts the chunks that meet the visible area in place and parks the others. The chunk of the
// active row is the exception: it is placed even when scrolled away, so that its live widget lives
// on.
void FormPanelPrivate::placeChunks()
{
    const QRect view = m_canvas->rect();
    m_canvas->setContentWidth(columnX(columns - 1) + m_columnWidth);
    const tessel* activeRow = m_canvas->tsGroupActive();
    if (QAccessible::isActive())
        makeAllRows();
    else
        makeRowsAround(
            activeRow ? dynamic_cast<const Chunk*>(activeRow->parentContainer()) : nullptr);
    auto* activeChunk = activeRow ? dynamic_cast<Chunk*>(activeRow->parentContainer()) : nullptr;
    for (Chunk* chunk : m_canvas->chunksToPlace(
             sections, offset + view.top(), offset + view.bottom() + 1, activeChunk)) {
        QRect area(chunkPos(chunk), QSize(m_columnWidth, chunk->height()));
        const bool holdsActive = chunk == activeChunk;
        // Shown and hidden as children of the canvas: the panel itself may not be shown yet.
        if (!area.intersects(view) && !holdsActive) {
            m_canvas->park(chunk);
            continue;
        }
        chunk->makeRows();
        // A chunk out of view that keeps its live widget waits just outside the canvas.
        if (!area.intersects(view))
            area.moveTop(area.top() < 0 ? -area.height() - 1 : view.bottom() + 1);
        // Setting an unchanged geometry is avoided, since this runs with each step of scrolling.
        if (chunk->geometry() != area)
            chunk->setGeometry(area);
        if (chunk->isHidden()) {
            m_canvas->unpark(chunk);
            chunk->show();
            // A field activated while its chunk was hidden could not take the focus then.
            QWidget* live = holdsActive ? m_canvas->tsGroupActive()->activeWidget() : nullptr;
            if (live && !live->hasFocus() && q->window()->isActiveWindow())
                live->setFocus(Qt::OtherFocusReason);
        }
    }
    m_canvas->unmakeAway(activeChunk);
    placed = true;
}

// Fits the scroll bar to content and visible height: 1000 pixels of content in 400 give a range of
// 0 to 600.
void FormPanelPrivate::updateScrollBar()
{
    int bottom = 0;
    for (const int b : columnBottoms)
        bottom = qMax(bottom, b);
    const int content = bottom + m.margin;
    // The bar's signal leads to setOffset(), which would place chunks and report scrolling in the
    // middle of this update.
    const QSignalBlocker block(bar);
    bar->setRange(0, qMax(0, content - viewportHeight()));
    bar->setPageStep(qMax(1, viewportHeight()));
    bar->setSingleStep(qMax(1, m.rowHeight));
    // When the content has shrunk or the view has grown, the offset is pulled back without
    // scrollOffsetChanged. The chunks are then out of place until the caller runs placeChunks().
    if (offset > bar->maximum())
        offset = bar->maximum();
    bar->setValue(offset);
}

// Scrolls to an offset, limited to the bar's range; that range must be current, which
// ensureLayout() sees to.
void FormPanelPrivate::setOffset(int value)
{
    value = qBound(0, value, bar->maximum());
    if (value == offset)
        return;
    const int dy = offset - value;
    offset = value;
    {
        const QSignalBlocker block(bar);
        bar->setValue(value);
    }
    // First moves what is already shown by the difference, downwards if the offset got smaller;
    // placeChunks() then brings in the chunks that came into view.
    m_canvas->scrollBy(dy);
    placeChunks();
    if (!dying)
        Q_EMIT q->scrollOffsetChanged(value);
}

// Scrolls as little as needed to bring a stretch of the content into view. With 400 visible pixels
// at offset 100, a row from 520 to 544 gives offset 144. A stretch higher than the view is aligned
// at its top.
void FormPanelPrivate::reveal(int top, int bottom)
{
    const int h = viewportHeight();
    int wanted = offset;
    if (bottom - top >= h || top < offset)
        wanted = top;
    else if (bottom > offset + h)
        wanted = bottom - h;
    if (wanted != offset)
        setOffset(wanted);
    else if (!placed)
        placeChunks();
}

// Follows the activation to the element e of a row; a null e means that a group was selected as a
// whole. The field, its live widget, the notice and the status tip are brought in line before the
// host hears of the change.
void FormPanelPrivate::activated(Row* row, tse* e, bool resumed)
{
    Field* field = row->fieldOf(e);
    // A group selected as a whole: the field whose members form the group.
    if (!e) {
        for (Field* f : row->fields()) {
            if (f->primary() && f->primary()->group()) {
                field = f;
                break;
            }
        }
    }
    const bool changed = field != active;
    // Coming back to the same field keeps the earlier value, so Escape still undoes what was
    // changed before the interruption.
    if (changed || !resumed)
        restore = field ? field->get() : QVariant();
    navigating = false;
    if (changed) {
        ++activationSerial;
        // Moves between elements of one field do not count, so they leave its notice standing.
        notice->activationMoved(field);
    }
    active = field;
    if (field)
        field->activated(e);
    // The row's active widget belongs to e only if e is its active element; otherwise no widget is
    // watched.
    watchLiveWidget(row->activeTSE() == e ? row->activeWidget() : nullptr);
    describeLiveWidget();
    const FieldExtras* x = field ? extrasOf(field) : nullptr;
    // The event also goes out with an empty tip when an earlier one is still showing, which clears
    // it. Moves between fields without tips send nothing.
    if (changed && !dying && (statusShown || (x && !x->statusTip.isEmpty()))) {
        QStatusTipEvent tip(x ? x->statusTip : QString());
        statusShown = !tip.tip().isEmpty();
        QCoreApplication::sendEvent(q, &tip);
    }
    if (!dying)
        makeRowsAround(row->slot()->chunk);
    if (changed && !dying)
        Q_EMIT q->activeKeyChanged(field ? field->key() : QString());
}

// Returns early without an active field, so the host is not told twice of one end.
void FormPanelPrivate::deactivated()
{
    if (!active)
        return;
    active = nullptr;
    restore = QVariant();
    navigating = false;
    ++activationSerial;
    if (!dying)
        Q_EMIT q->activeKeyChanged(QString());
}

// Switches the active number field to its next input mode. It returns false without a live number
// editor, and the key then goes on as usual.
bool FormPanelPrivate::cycleMode()
{
    Field* field = active;
    tse* e = field && field->isNumber() ? field->primary() : nullptr;
    Row* row = e ? field->row() : nullptr;
    if (!row || row->activeTSE() != e || !row->activeNumEdit())
        return false;
    // Runs 1, 2, 3 and back to 1; mode 0 also goes to 1.
    e->setInputMode(tse::te_inputmode(e->inputMode() % 3 + 1));
    row->redraw();
    return true;
}

// Moves the panel's event filter to the new live widget; null just takes it off the old one.
void FormPanelPrivate::watchLiveWidget(QWidget* widget)
{
    if (watched == widget)
        return;
    if (watched)
        watched->removeEventFilter(q);
    watched = widget;
    // Installed after the library's own filter, so it sees the keys first.
    if (widget)
        widget->installEventFilter(q);
}

FormPanel::FormPanel(QWidget* parent) : QWidget(parent), d(std::make_unique<FormPanelPrivate>(this))
{
    d->m_canvas = new Canvas(d.get(), this);
    d->m_canvas->setRefusalHandler(
        [this](tesselContainer::te_Refusal what, tessel* control, tse* element) {
            d->libraryRefusal(what, control, element);
        });
    d->bar = new QScrollBar(Qt::Vertical, this);
    // The notice may still change while the panel is being destroyed; the flag keeps it from
    // laying out children that are going away.
    d->notice = new Notice(this, [this] {
        if (!d->dying)
            d->noticeShownChanged();
    });
    d->bar->setFocusPolicy(Qt::NoFocus);
    connect(d->bar, &QScrollBar::valueChanged, this, [this](int v) { d->setOffset(v); });
    // Must be set before measure(), which carries the margin over into the new metrics.
    d->m.margin = FormPanelPrivate::Margin;
    d->m_colors = Look::derive(palette());
    d->measure();
    // Set again now that the margin is known; the private object began with 0 here.
    d->columnBottoms.assign(1, d->m.margin);
    d->dirty = false;
    setFocusProxy(d->m_canvas);
    // The canvas gets the keys when no live widget has the focus; filtering it lets undo work
    // there too.
    d->m_canvas->installEventFilter(this);
    d->makeUndoStack();
}

FormPanel::~FormPanel()
{
    // Set first, because the steps below still reach handlers that would otherwise post layouts or
    // emit signals.
    d->dying = true;
    // Its commands point at the fields.
    delete d->undo;
    d->undo = nullptr;
    d->editCheck = nullptr;
    d->watchLiveWidget(nullptr);
    // The rows go while the panel's data still exists: their hooks may still be called.
    delete d->m_canvas;
    d->m_canvas = nullptr;
}

void FormPanel::setColumns(int columns)
{
    d->columns = qBound(1, columns, 16);
    d->columnBottoms.resize(size_t(d->columns), d->m.margin);
    d->dirty = true;
    d->invalidate();
}

int FormPanel::columns() const
{
    return d->columns;
}

bool FormPanel::addSection(const QString& title, int column)
{
    if (column < 0 || column >= d->columns)
        return d->fail(FormPanel::tr("section \"%1\": column %2 is not one of the panel's %3")
                           .arg(title)
                           .arg(column)
                           .arg(d->columns));
    QByteArray bytes;
    QString why;
    // Encoded before anything is made, so a refused title leaves the panel as it was.
    if (!CodeSet::encode(title, CodeSet::Reading::Translated, &bytes, &why))
        return d->fail(FormPanel::tr("section \"%1\": title: %2").arg(title, why));
    d->makeSection(bytes, column);
    return d->succeed();
}

// The common end of the add functions: all checks come before build(), so a refused declaration
// adds no field.
bool FormPanelPrivate::declare(const FieldDeclaration& decl, QStringView key, QStringView caption)
{
    Prepared p;
    QString where;
    QString why;
    if (!prepare(decl, key, caption, &p, &where, &why))
        return fail(QStringLiteral("%1: %2: %3").arg(key.toString(), where, why));
    // lastSlot is null at the start of a section, where no row can be continued.
    if (decl.sameLine && !lastSlot)
        return fail(
            FormPanel::tr("%1: sameLine: there is no row before it in the section").arg(key));
    if (decl.sameLine && decl.kind == Kind::Choice) {
        for (Field* f : lastSlot->fields()) {
            if (f->kind == Kind::Choice)
                return fail(FormPanel::tr("%1: sameLine: a row holds one choice at most").arg(key));
        }
    }
    build(p);
    return succeed();
}

bool FormPanel::addField(const FieldDeclaration& decl)
{
    return d->declare(decl, decl.key, decl.caption);
}

namespace {

// The text as UTF-16: the view's own units, widened into buffer when it is short ASCII or
// Latin-1, or converted into wide.
template<qsizetype Size>
QStringView utf16Of(QAnyStringView text, char16_t (&buffer)[Size], QString& wide)
{
    // The result is a view of text, of buffer or of wide, so all three must outlive its use.
    return text.visit([&](auto view) -> QStringView {
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            return view;
        } else {
            const auto* bytes = reinterpret_cast<const uchar*>(view.data());
            const qsizetype size = view.size();
            constexpr bool utf8 = std::is_same_v<decltype(view), QUtf8StringView>;
            const auto wider = [](uchar c) { return c >= 0x80; };
            // Latin-1 bytes equal their UTF-16 units, and so does UTF-8 as long as it is ASCII.
            // UTF-8 with a byte of 0x80 or more, or a text too long for the buffer, takes the full
            // conversion.
            if (size > Size || (utf8 && std::any_of(bytes, bytes + size, wider))) {
                wide = view.toString();
                return wide;
            }
            std::copy(bytes, bytes + size, buffer);
            return QStringView(buffer, size);
        }
    });
}

} // namespace

bool FormPanel::addField(QAnyStringView key, QAnyStringView caption, const FieldDeclaration& decl)
{
    // Keys and captions of up to 64 such characters need no allocation for widening. The buffers
    // live until declare() has returned.
    char16_t keyBuffer[64];
    char16_t captionBuffer[64];
    QString wideKey;
    QString wideCaption;
    return d->declare(
        decl, utf16Of(key, keyBuffer, wideKey), utf16Of(caption, captionBuffer, wideCaption));
}

void FormPanel::reserve(int fields)
{
    // Only a hint: beyond this many, the panel grows as the rows come.
    constexpr int Most = 1 << 22;
    // A negative number counts as 0.
    fields = qBound(0, fields, Most);
    d->order.reserve(size_t(fields));
    d->keys.reserve(fields);
}

bool FormPanel::addNumber(const QString& key, const QString& caption, double value, double minimum,
    double maximum, int decimals, const QString& unit)
{
    FieldDeclaration& s = d->scratch(Kind::Number, value);
    s.unit = unit;
    s.minimum = minimum;
    s.maximum = maximum;
    s.decimals = decimals;
    return d->declare(s, key, caption);
}

bool FormPanel::addInteger(const QString& key, const QString& caption, int value, int minimum,
    int maximum, const QString& unit)
{
    FieldDeclaration& s = d->scratch(Kind::Integer, value);
    s.minimum = minimum;
    s.maximum = maximum;
    s.unit = unit;
    return d->declare(s, key, caption);
}

bool FormPanel::addText(const QString& key, const QString& caption, const QString& value,
    int maxLength, QValidator* validator)
{
    FieldDeclaration& s = d->scratch(Kind::Text, value);
    s.maxLength = maxLength;
    s.validator = validator;
    return d->declare(s, key, caption);
}

bool FormPanel::addChoice(const QString& key, const QString& caption, const QStringList& choices,
    int index, ChoiceLook look)
{
    FieldDeclaration& s = d->scratch(Kind::Choice, index);
    s.choices = choices;
    s.look = look;
    return d->declare(s, key, caption);
}

bool FormPanel::addCheck(
    const QString& key, const QString& caption, bool checked, const QString& text)
{
    FieldDeclaration& s = d->scratch(Kind::Check, checked);
    s.text = text;
    return d->declare(s, key, caption);
}

bool FormPanel::addSwitch(
    const QString& key, const QString& caption, const QString& off, const QString& on, bool value)
{
    FieldDeclaration& s = d->scratch(Kind::Switch, value);
    s.choices = {off, on};
    return d->declare(s, key, caption);
}

bool FormPanel::addButtons(const QString& key, const QString& caption, const QStringList& buttons)
{
    // Buttons have no value to pass, hence the invalid one.
    FieldDeclaration& s = d->scratch(Kind::Buttons, QVariant());
    s.choices = buttons;
    return d->declare(s, key, caption);
}

bool FormPanel::addReadOnly(
    const QString& key, const QString& caption, const QString& value, const QString& unit)
{
    FieldDeclaration& s = d->scratch(Kind::ReadOnly, value);
    s.unit = unit;
    return d->declare(s, key, caption);
}

bool FormPanel::addDescription(const QByteArray& json)
{
    return d->addDescription(json);
}

bool FormPanel::addDescriptionFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return d->fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return d->addDescription(file.readAll());
}

QString FormPanel::errorString() const
{
    return d->error;
}

bool FormPanel::contains(const QString& key) const
{
    return d->find(key) != nullptr;
}

QStringList FormPanel::keys() const
{
    QStringList out;
    out.reserve(qsizetype(d->order.size()));
    for (const Field* f : d->order)
        out.append(f->key());
    return out;
}

Kind FormPanel::kind(const QString& key) const
{
    const Field* f = d->lookup(key);
    return f ? f->kind : Kind::Invalid;
}

QVariant FormPanel::value(const QString& key) const
{
    const Field* f = d->lookup(key);
    return f ? f->get() : QVariant();
}

bool FormPanel::setValue(const QString& key, const QVariant& value)
{
    Field* f = d->lookup(key);
    return f && d->apply(f, value, Source::Host) && d->succeed();
}

bool FormPanel::setEnabled(const QString& key, bool enabled)
{
    Field* f = d->lookup(key);
    if (!f)
        return false;
    const FieldExtras* x = d->extrasOf(f);
    // Equal here means a change: a field now disabled is to be enabled, or the other way round. A
    // field without extras counts as enabled.
    if ((x && x->disabled) == enabled) {
        d->extrasFor(f).disabled = !enabled;
        d->fieldChanged(f);
    }
    return d->succeed();
}

bool FormPanel::setVisible(const QString& key, bool visible)
{
    Field* f = d->lookup(key);
    if (!f)
        return false;
    // Rows are rebuilt and laid out only if the visibility really changes.
    if (d->isShown(f) != visible) {
        d->extrasFor(f).hidden = !visible;
        d->fieldChanged(f);
    }
    return d->succeed();
}

bool FormPanel::isEnabled(const QString& key) const
{
    const Field* f = d->lookup(key);
    const FieldExtras* x = f ? d->extrasOf(f) : nullptr;
    // Reports the field's own flag; a hidden field can be enabled.
    return f && !(x && x->disabled);
}

bool FormPanel::isVisible(const QString& key) const
{
    const Field* f = d->lookup(key);
    return f && d->isShown(f);
}

bool FormPanel::setToolTip(const QString& key, const QString& text)
{
    Field* f = d->lookup(key);
    if (!f)
        return false;
    // Clearing the tip of a field that has no extras would make an entry for nothing.
    if (d->extrasOf(f) || !text.isEmpty())
        d->extrasFor(f).toolTip = text;
    return d->succeed();
}

bool FormPanel::setStatusTip(const QString& key, const QString& text)
{
    Field* f = d->lookup(key);
    if (!f)
        return false;
    if (d->extrasOf(f) || !text.isEmpty())
        d->extrasFor(f).statusTip = text;
    return d->succeed();
}

bool FormPanel::setHelp(const QString& key, const QString& text)
{
    Field* f = d->lookup(key);
    if (!f)
        return false;
    if (d->extrasOf(f) || !text.isEmpty())
        d->extrasFor(f).help = text;
    // The active field's widget already carries the old help, so it is described again at once.
    if (f == d->active)
        d->describeLiveWidget();
    return d->succeed();
}

QString FormPanel::toolTip(const QString& key) const
{
    const Field* f = d->lookup(key);
    const FieldExtras* x = f ? d->extrasOf(f) : nullptr;
    return x ? x->toolTip : QString();
}

QString FormPanel::statusTip(const QString& key) const
{
    const Field* f = d->lookup(key);
    const FieldExtras* x = f ? d->extrasOf(f) : nullptr;
    return x ? x->statusTip : QString();
}

QString FormPanel::help(const QString& key) const
{
    const Field* f = d->lookup(key);
    const FieldExtras* x = f ? d->extrasOf(f) : nullptr;
    return x ? x->help : QString();
}

bool FormPanel::setCaption(const QString& key, const QString& caption)
{
    Field* f = d->lookup(key);
    if (!f)
        return false;
    // A row shows one caption, which belongs to its first field; a field added with sameLine has
    // none to set.
    if (f->slot->firstField() != f)
        return d->fail(tr("%1: caption: the field continues a row and has no caption").arg(key));
    QByteArray bytes;
    QString why;
    if (!CodeSet::encode(caption,
            f->kind == Kind::ReadOnly ? CodeSet::Reading::Both : CodeSet::Reading::Translated,
            &bytes, &why))
        return d->fail(FormPanel::tr("%1: caption: %2").arg(key, why));
    // The slot keeps a plain pointer, so the characters must be stored with the panel and not left
    // in the local array.
    f->slot->caption = bytes.isEmpty() ? "" : d->storeCaption(bytes);
    d->captionMeasured(bytes);
    d->fieldChanged(f);
    return d->succeed();
}

bool FormPanel::setUnit(const QString& key, const QString& unit)
{
    Field* f = d->lookup(key);
    if (!f)
        return false;
    QByteArray bytes;
    QString why;
    if (f->kind != Kind::Number && f->kind != Kind::Integer && f->kind != Kind::ReadOnly)
        return d->fail(tr("%1: unit: the field has no unit").arg(key));
    if (!CodeSet::encode(unit, CodeSet::Reading::Translated, &bytes, &why))
        return d->fail(FormPanel::tr("%1: unit: %2").arg(key, why));
    // The panel's shared copy keeps the characters the format points at.
    d->share(bytes);
    if (f->kind == Kind::ReadOnly) {
        f->setUnit(bytes);
        d->fieldChanged(f);
        return d->succeed();
    }
    // Changed on a copy: the original may be shared with other fields, and reformat() adds the new
    // one.
    NumberFormat format = *f->numberFormat();
    format.unit = bytes.constData();
    return d->reformat(f, format) && d->succeed();
}

bool FormPanel::setDecimals(const QString& key, int decimals)
{
    Field* f = d->lookup(key);
    if (!f)
        return false;
    if (f->kind != Kind::Number)
        return d->fail(tr("%1: decimals: only number fields have decimals").arg(key));
    if (decimals < 0 || decimals > 15)
        return d->fail(tr("%1: decimals: must be 0 to 15").arg(key));
    NumberFormat format = *f->numberFormat();
    format.decimals = decimals;
    return d->reformat(f, format) && d->succeed();
}

bool FormPanel::setRange(const QString& key, double minimum, double maximum)
{
    Field* f = d->lookup(key);
    if (!f)
        return false;
    if (!f->numberFormat())
        return d->fail(tr("%1: range: only number and integer fields have a range").arg(key));
    if (std::isnan(minimum) || std::isnan(maximum) || minimum > maximum)
        return d->fail(tr("%1: minimum: must be a number not above the maximum").arg(key));
    // An integer field also needs whole bounds: a minimum of 0.5 would be no value that the field
    // can hold.
    if (f->kind == Kind::Integer
        && (minimum < -2147483648.0 || maximum > 2147483647.0 || minimum != std::floor(minimum)
            || maximum != std::floor(maximum)))
        return d->fail(
            tr("%1: minimum: the range must be whole numbers within 32-bit integers").arg(key));
    NumberFormat format = *f->numberFormat();
    format.minimum = minimum;
    format.maximum = maximum;
    return d->reformat(f, format) && d->succeed();
}

// 0 also stands for an unknown key or a field without a range; for an unknown key errorString()
// tells the difference.
double FormPanel::minimum(const QString& key) const
{
    const Field* f = d->lookup(key);
    return f && f->numberFormat() ? f->numberFormat()->minimum : 0;
}

double FormPanel::maximum(const QString& key) const
{
    const Field* f = d->lookup(key);
    return f && f->numberFormat() ? f->numberFormat()->maximum : 0;
}

int FormPanel::decimals(const QString& key) const
{
    const Field* f = d->lookup(key);
    return f && f->kind == Kind::Number ? f->numberFormat()->decimals : 0;
}

QString FormPanel::unit(const QString& key) const
{
    const Field* f = d->lookup(key);
    return f && f->numberFormat() ? CodeSet::decode(QByteArray(f->numberFormat()->unit))
                                  : QString();
}

bool FormPanel::setChoices(const QString& key, const QStringList& choices)
{
    Field* f = d->lookup(key);
    if (!f)
        return false;
    if (!f->entries())
        return d->fail(tr("%1: choices: the field has no choices").arg(key));
    // A temporary declaration of the same kind puts the new list through the checks that a
    // declared one passes.
    FieldDeclaration decl(f->kind);
    decl.choices = choices;
    Prepared p;
    p.decl = &decl;
    QString where;
    QString why;
    if (!d->checkMembers(decl, QStringView(), &p, &where, &why, QString()))
        return d->fail(QStringLiteral("%1: %2: %3").arg(key, where, why));
    // A new list, since the field's present one may be shared with the rows declared next to it.
    d->choiceLists.push_back(std::make_unique<QByteArrayList>(p.choices));
    QByteArrayList* entries = d->choiceLists.back().get();
    const QVariant before = f->get();
    const QPointer<FormPanel> alive(this);
    f->setEntries(entries);
    if (f->kind == Kind::Choice) {
        // An index past the end moves to the last entry: with three entries cut to two, index 2
        // becomes 1. The recorded default is moved in the same way, so a reset still finds an
        // entry.
        const int last = int(entries->size()) - 1;
        if (auto it = d->defaults.find(f); it != d->defaults.end())
            it->setValue(qMin(it->toInt(), last));
        if (before.toInt() > last)
            f->store(last);
        d->updateMark(f);
    }
    d->fieldChanged(f);
    if (f->get() != before && !d->dying)
        Q_EMIT valueChanged(key, f->get());
    return alive && d->succeed();
}

QVariant FormPanel::defaultValue(const QString& key) const
{
    const Field* f = d->lookup(key);
    if (!f)
        return QVariant();
    const auto it = d->defaults.constFind(f);
    // Without a recorded default the field has not moved away from it, so its present value is the
    // answer.
    return it == d->defaults.constEnd() ? f->get() : *it;
}

bool FormPanel::isDefault(const QString& key) const
{
    const Field* f = d->lookup(key);
    return f && d->isDefault(f);
}

bool FormPanel::resetToDefault(const QString& key)
{
    Field* f = d->lookup(key);
    return f && d->reset({f}) && d->succeed();
}

bool FormPanel::resetAllToDefaults()
{
    // In declaration order, so that valueChanged comes as the rows are read.
    std::vector<int> places;
    places.reserve(size_t(d->differing.size()));
    // The set has no order of its own; sorting by place restores that of the declarations.
    for (const Field* f : std::as_const(d->differing))
        places.push_back(d->placeOf(f));
    std::sort(places.begin(), places.end());
    std::vector<Field*> changed;
    changed.reserve(places.size());
    for (const int place : places)
        changed.push_back(d->order[size_t(place)]);
    return d->reset(changed) && d->succeed();
}

QUndoStack* FormPanel::undoStack() const
{
    return d->undo;
}

void FormPanel::setHostChangesUndoable(bool on)
{
    d->hostUndoable = on;
}

bool FormPanel::hostChangesUndoable() const
{
    return d->hostUndoable;
}

void FormPanel::setEditCheck(EditCheck check)
{
    d->editCheck = std::move(check);
}

bool FormPanel::saveSettings(const QString& path, SettingsScope scope)
{
    return d->save(path, scope) && d->succeed();
}

bool FormPanel::loadSettings(const QString& path, QStringList* problems)
{
    return d->loadAsStep(path, problems, tr("Load settings"));
}

bool FormPanel::setPresetFolder(const QString& path)
{
    const QFileInfo folder(path);
    // The folder need not exist yet, as savePreset() makes it; a path that leads to something
    // other than a folder is refused.
    if (path.isEmpty() || (folder.exists() && !folder.isDir()))
        return d->fail(tr("%1: not a folder").arg(path));
    d->presets = path;
    return d->succeed();
}

QString FormPanel::presetFolder() const
{
    return d->presets;
}

bool FormPanel::savePreset(const QString& name)
{
    bool ok = false;
    const QString path = d->presetPath(name, &ok);
    if (!ok)
        return false;
    if (!QDir().mkpath(d->presets))
        return d->fail(tr("%1: the folder cannot be made").arg(d->presets));
    return saveSettings(path);
}

bool FormPanel::recallPreset(const QString& name, QStringList* problems)
{
    bool ok = false;
    const QString path = d->presetPath(name, &ok);
    return ok && d->loadAsStep(path, problems, tr("Recall %1").arg(name));
}

QStringList FormPanel::presets() const
{
    if (d->presets.isEmpty())
        return {};
    QStringList names;
    const QFileInfoList files
        = QDir(d->presets)
              .entryInfoList({QStringLiteral("*.json")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        bool ok = false;
        // Takes off the last suffix alone, so a.b.json lists as a.b.
        const QString name = file.completeBaseName();
        d->presetPath(name, &ok);
        // Files whose names presetPath() does not accept are left out, since they could not be
        // recalled by that name either.
        if (ok)
            names.append(name);
    }
    // Trying the names above may have left a text in error, though listing has not failed.
    d->error.clear();
    return names;
}

bool FormPanel::removePreset(const QString& name)
{
    bool ok = false;
    const QString path = d->presetPath(name, &ok);
    if (!ok)
        return false;
    QFile file(path);
    if (!file.exists())
        return d->fail(tr("%1: no such preset").arg(name));
    if (!file.remove())
        return d->fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return d->succeed();
}

void FormPanel::setModeCycleKeys(const QList<QKeySequence>& keys)
{
    d->cycleKeys = keys;
}

QList<QKeySequence> FormPanel::modeCycleKeys() const
{
    return d->cycleKeys;
}

// Activates a field for the host, scrolling it into view first. It fails for an unknown or
// unusable key, for a read-only value, and if the library declines the activation.
bool FormPanel::activate(const QString& key)
{
    Field* f = d->lookup(key);
    if (!f)
        return false;
    if (!d->isUsable(f))
        return d->fail(tr("%1: the field is disabled").arg(f->name()));
    Chunk* chunk = f->slot->chunk;
    // The field's elements come with its row, so the row has to exist before primary() is asked.
    chunk->makeRows();
    tse* e = f->primary();
    if (!e)
        return d->fail(tr("%1: a read-only value takes no input").arg(f->name()));
    // The row's geometry is read next and must be current by then.
    d->ensureLayout();
    const ts_geometry& g = f->row()->tsGeometry();
    // Revealed first, because a widget in a hidden chunk could not take the focus.
    d->reveal(chunk->top + g.y, chunk->top + g.y + g.height);
    const QPointer<FormPanel> alive(this);
    const bool ok = chunk->activateTse(e, tesselContainer::atHost);
    return ok && alive && d->succeed();
}

QString FormPanel::activeKey() const
{
    return d->active ? d->active->key() : QString();
}

// Gives the place of a field's element in panel coordinates. The result is empty for a hidden
// field, for an index without an element, and for an element that is not wholly in view.
QRect FormPanel::fieldRect(const QString& key, int index)
{
    Field* f = d->lookup(key);
    if (!f || !d->isShown(f))
        return QRect();
    // The rows of the chunks in view exist after the layout.
    d->ensureLayout();
    Chunk* chunk = f->slot->chunk;
    const FieldExtras* x = d->extrasOf(f);
    // An inert field shows one element in place of its own, so only index 0 finds something.
    tse* e = x && x->inert ? (index == 0 ? x->inert : nullptr) : f->element(index);
    if (!e)
        return QRect();
    const ts_geometry& g = f->row()->tsGeometry();
    const QRect r = e->geometry().translated(d->chunkPos(chunk) + QPoint(g.x, g.y));
    if (!chunk->isVisible() || !d->m_canvas->rect().contains(r))
        return QRect();
    return r.translated(d->m_canvas->pos());
}

// Fixes the geometry given by the host, with row height and border held within limits. From then
// on, font changes and captions leave it alone until resetMetrics().
void FormPanel::setMetrics(const Metrics& metrics)
{
    d->m = metrics;
    d->m.rowHeight = qBound(8, d->m.rowHeight, 150);
    d->m.border = qBound(0, d->m.border, 10);
    d->m_fixedMetrics = true;
    d->dirty = true;
    d->invalidate();
}

void FormPanel::resetMetrics()
{
    d->m_fixedMetrics = false;
    d->measure();
}

Metrics FormPanel::metrics() const
{
    return d->m;
}

int FormPanel::scrollOffset() const
{
    return d->offset;
}

void FormPanel::setScrollOffset(int offset)
{
    // The scroll range must be up to date, or the offset would be cut to that of an earlier
    // layout.
    d->ensureLayout();
    d->setOffset(offset);
}

QSize FormPanel::contentSize()
{
    d->ensureLayout();
    int bottom = 0;
    for (const int b : d->columnBottoms)
        bottom = qMax(bottom, b);
    // Width and height include a margin on both sides, with the gaps between the columns added: a
    // single column of 300 with a margin of 8 gives 316.
    return QSize(2 * d->m.margin + d->columns * d->m_columnWidth
            + (d->columns - 1) * FormPanelPrivate::ColumnGap,
        bottom + d->m.margin);
}

QSize FormPanel::sizeHint() const
{
    // A hint needs finished geometry, and the layout that provides it changes the panel's state,
    // hence the cast.
    const QSize content = const_cast<FormPanel*>(this)->contentSize();
    return QSize(content.width() + d->bar->sizeHint().width(), qMin(content.height(), 720));
}

QSize FormPanel::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    // Four rows are enough, as the rest can be scrolled to.
    return QSize(hint.width(), qMin(hint.height(), 4 * d->m.rowHeight));
}

bool FormPanel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip || event->type() == QEvent::WhatsThis) {
        // The rows have no widgets of their own: the field under the pointer answers.
        auto* help = static_cast<QHelpEvent*>(event);
        const Field* f = d->fieldUnder(d->m_canvas->mapFromGlobal(help->globalPos()));
        const FieldExtras* x = f ? d->extrasOf(f) : nullptr;
        const QString text = !x                ? QString()
            : event->type() == QEvent::ToolTip ? x->toolTip
                                               : x->help;
        // An old tip is hidden when the pointer comes to a field without one. The event is
        // ignored, so that it is not taken as answered.
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
            return event->type() == QEvent::ToolTip;
        }
        if (event->type() == QEvent::ToolTip)
            QToolTip::showText(help->globalPos(), text, this);
        else
            QWhatsThis::showText(help->globalPos(), text, this);
        return true;
    }
    if (event->type() == QEvent::LayoutRequest) {
        // Cleared before the layout, so that a change made during it can post a new request.
        d->layoutPosted = false;
        d->ensureLayout();
    } else if (event->type() == QEvent::Show) {
        d->ensureLayout();
    }
    return QWidget::event(event);
}

void FormPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // A new font changes widths, row height and captions, so everything is measured and laid
        // out again.
        d->measure();
    } else if (event->type() == QEvent::PaletteChange) {
        d->m_colors = Look::derive(palette());
        for (Chunk* chunk : d->chunks) {
            for (const RowSlot& slot : chunk->rowSlots()) {
                // Rows not yet made hold no colour to replace.
                if (slot.row)
                    slot.row->headingColorChanged();
            }
        }
        update();
    }
    QWidget::changeEvent(event);
}

void FormPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->placeChildren();
}

void FormPanel::wheelEvent(QWheelEvent* event)
{
    // One notch of a usual wheel is 120 units and scrolls three rows, 72 pixels at a row height of
    // 24. Turning away from the user gives positive steps and scrolls up. Smaller deltas are left
    // to the parent.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) {
        event->ignore();
        return;
    }
    d->ensureLayout();
    d->setOffset(d->offset - steps * 3 * d->m.rowHeight);
    event->accept();
}

// Sees the keys of the live widget and of the canvas before they do. The order decides who gets a
// key: undo first, then the active field, then the explanation for read-only values, and last the
// keys that cycle the input mode. For the canvas only undo applies.
bool FormPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == d->watched || watched == d->m_canvas)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Noted before any handler can consume the key.
        if (watched == d->watched)
            d->keyPressed(key);
        if (d->undoKey(watched, key))
            return true;
        if (watched == d->watched && d->active && d->active->keyPressed(key))
            return true;
        if (watched == d->watched && !d->active && d->typedOnReadOnly(key))
            return true;
        const QKeySequence pressed(key->keyCombination());
        if (watched == d->watched && d->cycleKeys.contains(pressed) && d->cycleMode())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tesselforms
