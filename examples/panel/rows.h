// SPDX-License-Identifier: BSD-3-Clause
// The composite controls of the demo panel, one class per kind of parameter. A row shows one
// parameter of the model: its name as a label and its value in the element kinds that suit it.
// Rows never keep a value of their own: they report what the user did to the model and show
// what the model holds (showValue).
#ifndef TESSEL_DEMO_ROWS_H
#define TESSEL_DEMO_ROWS_H

#include "parametermodel.h"
#include "rowlayout.h"

#include <tessel.h>

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <utility>
#include <vector>

class Notifications;

// What every row works with: the values it shows and where it reports what it hears.
struct RowContext
{
    ParameterModel& model;
    Notifications& notes;
};

class Row : public tessel
{
    Q_OBJECT
public:
    ~Row() override;

    // The row's name as the notification lines and the status line show it.
    const QString& name() const { return m_name; }
    // The model parameter the row shows, or -1.
    int parameter() const { return m_parameter; }

    // Places the row in content coordinates. The panel widget shows the content scrolled by the
    // offset the pointer names, so the row's area in panel coordinates follows the scrolling.
    void place(int x, int y, const int* scrollOffset);
    QRect contentArea() const;

    // Shows the model's value in the elements; the panel calls it whenever the value changed.
    virtual void showValue();
    // The element with the role given to it at creation ("label", "value", "<", "FM", ...).
    tse* element(const QString& role) const;
    QString roleOf(const tse* e) const;
    // The help for the status line while the element is active; null: the row is selected as a
    // group.
    virtual QString hint(const tse* e) const;
    // The element under the point in panel coordinates, or null.
    tse* elementAt(const QPoint& pos);
    // The element a click on the row's caption activates; null when there is none.
    virtual tse* field() const;
    // The caption is a static text, which takes no focus: a click on it goes to the field.
    bool isCaption(const tse* e) const;
    // Sets the element's input mode, with a notification line for the host's call.
    void setMode(tse* e, tse::te_inputmode mode);
    // Decoration that the panel paints over the row's image, with the painter's origin at the
    // row's top-left corner; for what an element's image cannot show.
    virtual bool hasOverlay() const;
    virtual void paintOverlay(QPainter& painter);

    void tseActivated(tse* element, tesselContainer::te_ActivationType type) override;
    const ts_geometry& tsGeometry() override;
    ushort borderWidth() override;
    const QColor& inputModeColor(tse::te_inputmode mode) override;
    void ctlEvtEscapePressed(QLineEdit* edit) override;
    void formatValue(QString& text, double value) override;
    void drawFocus(QPainter* painter, int focusStyle) override;

public Q_SLOTS:
    void ctlEvtInt(int value) override;
    void ctlEvtReturnPressed() override;
    void ctlEvtTextChanged(const QString& value) override;

protected:
    Row(RowContext& context, int parameter, const QString& name);
    // A row of a model parameter, named after it.
    Row(RowContext& context, int parameter);

    // Creates an element on the cell from x to x + width, the row's full height, border
    // included. Texts that the kind keeps by pointer must outlive the element: they live in
    // the model.
    tse* addElement(tse::tsetype kind, int x, int width, const QString& role);
    // The parameter's name at the left of the row: a static text, which Tab passes by, or
    // a label (kind 8), which takes the focus, for a row that has no other field.
    tse* addNameLabel(tse::tsetype kind = tse::tsStaticText);

    ParameterModel& model() const { return m_context.model; }
    Notifications& notes() const { return m_context.notes; }
    const ParameterModel::Parameter& param() const { return model().at(m_parameter); }
    // One notification line, prefixed with the row's name.
    void note(const QString& what) const;
    // The help of the name label, shared by all rows of parameters.
    QString labelHint() const;

    // What the subclasses answer; the base has logged the call already.
    virtual void activated(tse* e, tesselContainer::te_ActivationType type);
    // A value reported by a widget of the row (an index, a state, a button's 1).
    virtual void valueReported(int value);
    // The row's widget is about to be torn down, or the panel is losing the focus.
    virtual void leaving();
    virtual void returnPressed();
    virtual void textChanged(const QString& text);
    virtual void escapePressed(QLineEdit* edit);

    // The live widget belongs to this element.
    bool isLive(const tse* e) const;

    static QString shown(const QByteArray& codeSetText);

private:
    Q_DISABLE_COPY(Row)
    RowContext& m_context;
    const int m_parameter;
    const QString m_name;
    int m_x = 0;
    int m_y = 0;
    const int* m_scrollOffset = nullptr;
    ts_geometry m_geometry;
    std::vector<std::pair<tse*, QString>> m_roles;
};

// A section title in the heading colour; static text, so navigation passes it by.
class HeadingRow : public Row
{
    Q_OBJECT
public:
    HeadingRow(RowContext& context, const QByteArray& title);

private:
    Q_DISABLE_COPY(HeadingRow)
};

// A number: name, numeric field (floating for Real, integer for Integer parameters) and unit;
// with a step parameter also "<" and ">" buttons that step the value by that parameter's value.
class NumberRow : public Row
{
    Q_OBJECT
public:
    NumberRow(RowContext& context, int parameter, int stepParameter = -1);

    void showValue() override;
    QString hint(const tse* e) const override;
    void formatValue(QString& text, double value) override;

protected:
    void activated(tse* e, tesselContainer::te_ActivationType type) override;
    void valueReported(int value) override;
    void leaving() override;
    void returnPressed() override;
    void textChanged(const QString& text) override;
    void escapePressed(QLineEdit* edit) override;

private:
    Q_DISABLE_COPY(NumberRow)
    // Stores a typed or stepped text. A text that is no number, lies outside the range or has
    // more decimals than the parameter is refused with a note and the stored value is shown
    // again; false then.
    bool commit(const QString& text);

    tse* m_value = nullptr;
    tse* m_down = nullptr;
    tse* m_up = nullptr;
    const int m_stepParameter;
};

// Free text, edited in place and stored on Return (or when the field is left).
class TextRow : public Row
{
    Q_OBJECT
public:
    TextRow(RowContext& context, int parameter);

    void showValue() override;
    QString hint(const tse* e) const override;

protected:
    void activated(tse* e, tesselContainer::te_ActivationType type) override;
    void leaving() override;
    void returnPressed() override;
    void escapePressed(QLineEdit* edit) override;

private:
    Q_DISABLE_COPY(TextRow)
    void commit();

    tse* m_edit = nullptr;
};

// One entry of a list, as a closed combo box or, in the field look, as a text field.
class ChoiceRow : public Row
{
    Q_OBJECT
public:
    ChoiceRow(RowContext& context, int parameter, bool fieldLook);

    void showValue() override;
    QString hint(const tse* e) const override;

protected:
    void valueReported(int value) override;

private:
    Q_DISABLE_COPY(ChoiceRow)
    ushort m_number = 0;
};

// What the rows of a switch share: one element that shows itself checked while the switch is
// on. The kinds below differ in the element, its caption and their help.
class SwitchRow : public Row
{
    Q_OBJECT
public:
    void showValue() override;
    tse* field() const override;

protected:
    // The name label and the switch's element; the subclass gives the element its caption and
    // then shows the value.
    SwitchRow(
        RowContext& context, int parameter, tse::tsetype kind, int width, const QString& role);

    tse* switchElement() const { return m_switch; }
    // The element reports the switch's new state: 0 is off, anything else on.
    void valueReported(int value) override;

private:
    Q_DISABLE_COPY(SwitchRow)
    tse* m_switch = nullptr;
};

// A switch as a check box with the switch's caption.
class CheckRow : public SwitchRow
{
    Q_OBJECT
public:
    CheckRow(RowContext& context, int parameter);

    QString hint(const tse* e) const override;

private:
    Q_DISABLE_COPY(CheckRow)
};

// A switch as two radio buttons, off and on.
class OnOffRow : public SwitchRow
{
    Q_OBJECT
public:
    OnOffRow(RowContext& context, int parameter);

    QString hint(const tse* e) const override;

private:
    Q_DISABLE_COPY(OnOffRow)
};

// One entry of a list as a group of buttons, one per entry: radio buttons or tool buttons.
// Navigation selects the group as a whole; Return enters it at the selected entry.
class GroupRow : public Row
{
    Q_OBJECT
public:
    enum class Look { Radio, Tool };
    GroupRow(RowContext& context, int parameter, Look look);

    void showValue() override;
    QString hint(const tse* e) const override;
    // The chosen entry.
    tse* field() const override;
    // A tool button's image never shows it switched on: a bar marks the selected entry.
    bool hasOverlay() const override;
    void paintOverlay(QPainter& painter) override;

protected:
    void valueReported(int value) override;

private:
    Q_DISABLE_COPY(GroupRow)
    const Look m_look;
    ushort m_first = 0;
};

// A switch as a state button that shows itself pressed while the switch is on.
class StateRow : public SwitchRow
{
    Q_OBJECT
public:
    StateRow(RowContext& context, int parameter);

    QString hint(const tse* e) const override;

protected:
    void activated(tse* e, tesselContainer::te_ActivationType type) override;
    // A press (1) toggles the switch.
    void valueReported(int value) override;

private:
    Q_DISABLE_COPY(StateRow)
};

// A value the instrument measures or computes: static text with its unit.
class ReadoutRow : public Row
{
    Q_OBJECT
public:
    ReadoutRow(RowContext& context, int parameter);

    void showValue() override;

private:
    Q_DISABLE_COPY(ReadoutRow)
    tse* m_text = nullptr;
};

#endif
