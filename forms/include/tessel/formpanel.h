// SPDX-License-Identifier: BSD-3-Clause
// FormPanel: a parameter panel declared in one call per row, on top of tessel. The panel keeps
// the values, lays its rows out from the font, scrolls panels of any length, and reports what
// the user changed through Qt signals. Rows are keyed by strings; texts are copied.
#ifndef TESSEL_FORMS_FORMPANEL_H
#define TESSEL_FORMS_FORMPANEL_H

#include <tessel/tesselforms_export.h>

#include <QtCore/QAnyStringView>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QKeySequence>
#include <QtWidgets/QWidget>

#include <functional>
#include <limits>
#include <memory>

class QUndoStack;
class QValidator;

namespace tesselforms {

class FormPanelPrivate;

// What a row shows and what its value is (value() and valueChanged carry these types).
enum class Kind {
    Number, // double, shown with its decimals (or format) and unit
    Integer, // int
    Text, // QString
    Choice, // int, the index into choices
    Check, // bool
    Switch, // bool: two radio buttons, choices[0] for false and choices[1] for true
    Buttons, // no value: buttonClicked(key, index) reports which button was pressed
    ReadOnly, // QString, shown with the unit; set by the host only
    // Declares nothing: what kind() answers for a key the panel does not have.
    Invalid
};

// How a choice is shown.
enum class ChoiceLook { Field, Radio, Tool };

// One row or, with sameLine, one more field on the row before. Fields a kind does not use are
// ignored. Filled by name, member by member or through the setters, which return the
// declaration:
//     FieldDeclaration(Kind::Number).setKey("level").setRange(-120, 20).setUnit("dBm")
struct FieldDeclaration
{
    FieldDeclaration() = default;
    explicit FieldDeclaration(Kind kind) : kind(kind) { }

    QString key;
    Kind kind = Kind::Number;
    QString caption;
    QString unit;
    double minimum = std::numeric_limits<double>::lowest();
    double maximum = std::numeric_limits<double>::max();
    int decimals = 0;
    // 'f' (fixed) or 'e' (exponent), with decimals digits after the point.
    char format = 'f';
    // Text: at most this many characters; 0 for no limit.
    int maxLength = 0;
    // Text: a value must be Acceptable to it; the panel does not own it.
    QValidator* validator = nullptr;
    // Choice entries, the two captions of a switch, the captions of buttons.
    QStringList choices;
    ChoiceLook look = ChoiceLook::Field;
    // Check: the text beside the box.
    QString text;
    // The initial value; invalid for the kind's default (minimum clamped to 0, "", index 0).
    QVariant value;
    // What resetToDefault restores; invalid for the initial value.
    QVariant defaultValue;
    // Continue the previous row instead of starting a new one.
    bool sameLine = false;
    // A disabled or hidden field takes no input and is no Tab stop; a hidden one takes no room.
    bool enabled = true;
    bool visible = true;
    QString toolTip;
    QString statusTip;
    // A longer explanation: the What's This text and the accessible description.
    QString help;
    // The header of the field's remote command, read by a remote-control binding; the panel
    // itself does not use it. An optional word after it names the SCPI unit of a number
    // ("[SOURce:]FREQuency[:CW] HZ") or the mnemonics of a choice ("... SINusoid|SQUare").
    QString scpi;

    FieldDeclaration& setKey(const QString& v) { return key = v, *this; }
    FieldDeclaration& setKind(Kind v) { return kind = v, *this; }
    FieldDeclaration& setCaption(const QString& v) { return caption = v, *this; }
    FieldDeclaration& setUnit(const QString& v) { return unit = v, *this; }
    FieldDeclaration& setRange(double least, double most)
    {
        minimum = least;
        maximum = most;
        return *this;
    }
    FieldDeclaration& setDecimals(int v) { return decimals = v, *this; }
    FieldDeclaration& setFormat(char v) { return format = v, *this; }
    FieldDeclaration& setMaxLength(int v) { return maxLength = v, *this; }
    FieldDeclaration& setValidator(QValidator* v) { return validator = v, *this; }
    FieldDeclaration& setChoices(const QStringList& v) { return choices = v, *this; }
    FieldDeclaration& setLook(ChoiceLook v) { return look = v, *this; }
    FieldDeclaration& setText(const QString& v) { return text = v, *this; }
    FieldDeclaration& setValue(const QVariant& v) { return value = v, *this; }
    FieldDeclaration& setDefaultValue(const QVariant& v) { return defaultValue = v, *this; }
    FieldDeclaration& setSameLine(bool v) { return sameLine = v, *this; }
    FieldDeclaration& setEnabled(bool v) { return enabled = v, *this; }
    FieldDeclaration& setVisible(bool v) { return visible = v, *this; }
    FieldDeclaration& setToolTip(const QString& v) { return toolTip = v, *this; }
    FieldDeclaration& setStatusTip(const QString& v) { return statusTip = v, *this; }
    FieldDeclaration& setHelp(const QString& v) { return help = v, *this; }
    FieldDeclaration& setScpi(const QString& v) { return scpi = v, *this; }
};

// The geometry of the rows, in pixels. Measured from the panel's font unless the host fixes it.
struct Metrics
{
    int rowHeight = 0;
    // The activation frame's width around each field.
    int border = 0;
    // Room at the left of every row for the focus and input-mode mark.
    int indent = 0;
    int captionWidth = 0;
    int numberWidth = 0;
    int unitWidth = 0;
    int choiceWidth = 0;
    int textWidth = 0;
    int checkWidth = 0;
    // A radio, tool or action button, at least.
    int buttonWidth = 0;
    // Between fields of one row.
    int gap = 0;
    // Around the content.
    int margin = 8;
};

class TESSELFORMS_EXPORT FormPanel : public QWidget
{
    Q_OBJECT

public:
    explicit FormPanel(QWidget* parent = nullptr);
    ~FormPanel() override;

    // Sections are placed in this many columns (1 by default); set it before adding sections.
    void setColumns(int columns);
    int columns() const;

    // Starts a titled section in the column; the rows declared next go into it. Rows declared
    // before any section go into an untitled one in column 0.
    bool addSection(const QString& title, int column = 0);

    // Every declaration returns false, builds nothing and sets errorString() when the key is
    // empty or taken, a range or value is unusable, or a text cannot be shown by the panel's
    // 8-bit code set (Latin-1 letters, and in captions and units the unit symbols as well).
    bool addField(const FieldDeclaration& decl);
    // The same with the key and the caption given apart as views (Latin-1, UTF-8 or UTF-16),
    // copied as they are read; decl's own key and caption are ignored. A host that generates
    // many rows fills one FieldDeclaration per kind of field once, changes its value from row to
    // row and makes no QString for a key or a caption.
    bool addField(QAnyStringView key, QAnyStringView caption, const FieldDeclaration& decl);
    // Makes room for this many fields in all (up to about four million), so that declaring them
    // does not grow the panel's index of keys on the way. Builds nothing.
    void reserve(int fields);
    bool addNumber(const QString& key, const QString& caption, double value, double minimum,
        double maximum, int decimals = 0, const QString& unit = QString());
    bool addInteger(const QString& key, const QString& caption, int value, int minimum, int maximum,
        const QString& unit = QString());
    bool addText(const QString& key, const QString& caption, const QString& value = QString(),
        int maxLength = 0, QValidator* validator = nullptr);
    bool addChoice(const QString& key, const QString& caption, const QStringList& choices,
        int index = 0, ChoiceLook look = ChoiceLook::Field);
    bool addCheck(const QString& key, const QString& caption, bool checked = false,
        const QString& text = QString());
    bool addSwitch(const QString& key, const QString& caption, const QString& off,
        const QString& on, bool value = false);
    bool addButtons(const QString& key, const QString& caption, const QStringList& buttons);
    bool addReadOnly(const QString& key, const QString& caption, const QString& value = QString(),
        const QString& unit = QString());

    // Builds the sections and rows of a JSON description (docs/forms-description.md). A bad
    // description builds nothing; errorString() names the key path and the reason.
    bool addDescription(const QByteArray& json);
    bool addDescriptionFile(const QString& path);

    // Why the last call that changes or declares something failed, or a query named an unknown
    // key; empty after a call that succeeded. Queries that find their key leave it as it is.
    QString errorString() const;

    bool contains(const QString& key) const;
    // In declaration order.
    QStringList keys() const;
    // Asking for a key the panel does not have warns, sets errorString() and answers
    // Kind::Invalid, an invalid value, false or an empty text.
    Kind kind(const QString& key) const;
    // Invalid for buttons.
    QVariant value(const QString& key) const;
    // Changes the value as the host: range checks apply (false and errorString() when refused),
    // remote operation does not, the edit check is not asked. Emits valueChanged, never
    // valueEdited. An undo step only when setHostChangesUndoable is on.
    bool setValue(const QString& key, const QVariant& value);

    // Field state. A disabled or hidden field refuses input as a read-only value does and is no
    // Tab stop; a hidden one takes no room (a row whose fields are all hidden takes none). The
    // panel's own QWidget members of these names stay as they are.
    using QWidget::setEnabled;
    using QWidget::setStatusTip;
    using QWidget::setToolTip;
    using QWidget::setVisible;
    bool setEnabled(const QString& key, bool enabled);
    bool setVisible(const QString& key, bool visible);
    bool isEnabled(const QString& key) const;
    bool isVisible(const QString& key) const;
    // Shown when the pointer rests on the field or its caption, in the status bar, and (help)
    // as What's This and the accessible description.
    bool setToolTip(const QString& key, const QString& text);
    bool setStatusTip(const QString& key, const QString& text);
    bool setHelp(const QString& key, const QString& text);
    QString toolTip(const QString& key) const;
    QString statusTip(const QString& key) const;
    QString help(const QString& key) const;

    // Changes a declared field; checked as the declaration is. The row repaints and the layout
    // follows. A value outside a new range moves to the nearest bound, a choice index past a
    // new list's end to its last entry: valueChanged reports it, and the field's default moves
    // likewise. Not undoable, and not refused under remote operation (the host changes it).
    bool setCaption(const QString& key, const QString& caption);
    bool setUnit(const QString& key, const QString& unit);
    bool setDecimals(const QString& key, int decimals);
    bool setRange(const QString& key, double minimum, double maximum);
    bool setChoices(const QString& key, const QStringList& choices);
    // A number or integer field's range, decimals (0 for an integer) and unit as they are now;
    // other kinds answer 0 and an empty unit.
    double minimum(const QString& key) const;
    double maximum(const QString& key) const;
    int decimals(const QString& key) const;
    QString unit(const QString& key) const;

    // Defaults: the declared value unless the declaration gives one.
    QVariant defaultValue(const QString& key) const;
    bool isDefault(const QString& key) const;
    // One undo step each; the host's calls, which remote operation does not refuse.
    bool resetToDefault(const QString& key);
    bool resetAllToDefaults();

    // Every user edit is a step (digit steps on one field in a row merge into one); loading
    // settings, recalling a preset and resetting are one step each. Undo and redo are refused
    // under remote operation from every source, the stack's own undo(), redo() and setIndex()
    // included. Ctrl+Z undoes and Ctrl+Shift+Z or Ctrl+Y redo while no live editor has text of
    // its own to undo. A host's Edit menu uses createUndoAction and createRedoAction.
    QUndoStack* undoStack() const;
    // Whether setValue is a step too; off by default.
    void setHostChangesUndoable(bool on);
    bool hostChangesUndoable() const;

    // Asked for every value the user enters, after the range check. Return false to refuse it
    // (the message goes out with inputRefused), or change the value to correct it.
    using EditCheck = std::function<bool(const QString& key, QVariant& value, QString& message)>;
    void setEditCheck(EditCheck check);

    enum class SettingsScope {
        All, // every value but buttons and read-only values
        ChangedOnly // only the values that differ from their defaults
    };
    // Writes the values as a JSON object, through a QSaveFile: an interrupted save leaves the
    // old file whole.
    bool saveSettings(const QString& path, SettingsScope scope = SettingsScope::All);
    // Loads the values of a settings file as setValue would, in one undo step. Unknown keys,
    // wrong types, members given twice and refused values are skipped and listed in problems;
    // false when the file cannot be read or is not a JSON object (nothing is loaded then).
    bool loadSettings(const QString& path, QStringList* problems = nullptr);

    // Named settings sets in a folder the host chooses, as settings files ("name.json"). A name
    // is a file name without folders: letters, digits, space, '.', '-' and '_', not starting
    // with a dot. Recalling loads as loadSettings does. The folder is made when the first preset
    // is saved; false for an empty path or one that names something other than a folder.
    bool setPresetFolder(const QString& path);
    QString presetFolder() const;
    bool savePreset(const QString& name);
    bool recallPreset(const QString& name, QStringList* problems = nullptr);
    // The names saved, sorted, without folder or extension.
    QStringList presets() const;
    bool removePreset(const QString& name);

    // Keys that move a live numeric field to its next input mode; F2 and Ctrl+M by default, none
    // switches cycling off.
    void setModeCycleKeys(const QList<QKeySequence>& keys);
    QList<QKeySequence> modeCycleKeys() const;

    // Gives the field the keyboard focus, scrolled into view; false for a read-only value, a
    // disabled or hidden field, or an unknown key.
    bool activate(const QString& key);
    // The key of the field being edited, empty when none is.
    QString activeKey() const;
    // Where the field's element is shown in the panel's coordinates (index: a member of a
    // choice row, one of the buttons); empty while scrolled out of view.
    QRect fieldRect(const QString& key, int index = 0);

    // A host that needs fixed geometry sets it here; resetMetrics measures from the font again.
    void setMetrics(const Metrics& metrics);
    void resetMetrics();
    Metrics metrics() const;

    int scrollOffset() const;
    void setScrollOffset(int offset);
    // Width and height of the whole content.
    QSize contentSize();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // Signals of user edits come from inside the live widget: a slot that deletes the panel
    // uses deleteLater.
    // The user changed the value (by keys, mouse, Escape restoring or a confirmed entry).
    void valueEdited(const QString& key, const QVariant& value);
    // Every change, by the user or the host.
    void valueChanged(const QString& key, const QVariant& value);
    void buttonClicked(const QString& key, int index);
    // An input of the user was refused (remote operation, range, decimals, a read-only or
    // disabled field, the edit check; undo and redo): the old value stays. Once per refusal, the
    // message beginning with the field's caption ("Frequency: refused under remote control");
    // the panel's notice shows it too, until its cause ends.
    void inputRefused(const QString& key, const QString& message);
    // The field being edited changed; empty when none is.
    void activeKeyChanged(const QString& key);
    // The panel scrolled, by the user, by navigation or by setScrollOffset.
    void scrollOffsetChanged(int offset);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Q_DISABLE_COPY(FormPanel)
    friend class FormPanelPrivate;
    std::unique_ptr<FormPanelPrivate> const d;
};

} // namespace tesselforms

#endif
