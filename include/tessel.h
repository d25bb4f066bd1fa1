// SPDX-License-Identifier: BSD-3-Clause
// tessel: the composite control. One row or cell of a settings panel, made of elements that it
// creates by kind code and numbers in creation order. The host derives its control classes from
// tessel and implements the host hooks and the slot ctlEvtInt.
#ifndef TESSEL_TESSEL_H
#define TESSEL_TESSEL_H

#include "tessel_export.h"
#include "tesselcontainer.h"
#include "tse.h"

#include <QtCore/QByteArrayList>
#include <QtCore/QObject>

#include <memory>

class QColor;
class QLineEdit;
class QPainter;
class QString;

// The host's record of a control's area, in panel coordinates.
struct ts_geometry
{
    short x;
    short y;
    ushort width;
    ushort height;
};

class TESSEL_EXPORT tessel : public QObject, public tesselUnion
{
    Q_OBJECT
    Q_INTERFACES(tesselUnion)

public:
    // Starts outside any container, disabled and invisible.
    explicit tessel(bool autoConnect = true);
    ~tessel() override;

    // Creates an element of the kind and writes its number; null (number untouched) for a
    // refused code.
    tse* tseCreate(tse::tsetype type, ushort& number);
    // Makes the element the cursor and returns it; null when absent.
    tse* tseSelect(ushort number);
    // The element's number, or -1 (the cursor is then left where it was).
    int tseFind(tse* e);
    int tseCount() const;
    tse* tseCurrent() const;
    void tseDeleteAll();

    // Both ask the container's tsUpdate (reason 2 and 1) when the value changes.
    void setEnabled(bool on);
    void setVisible(bool on);
    bool isEnabled() const;
    bool isVisible() const;
    void setAutoConnect(bool on);
    bool autoConnect() const;
    // Asks the container's tsUpdate with reason 3.
    void redraw();
    // True while any widget exists in the control's panel tree.
    bool isActive() const;

    // The tree's active objects, whichever control they belong to; null outside a container.
    tse* activeTSE() const;
    QFrame* activeFrame() const;
    QWidget* activeWidget() const;
    QToolButton* activeToolButton() const;
    QRadioButton* activeRadioButton() const;
    QCheckBox* activeCheckBox() const;
    customRadioPair* activeBoolRadio() const;
    QComboBox* activeCombo() const;
    // The text edit when one is active, else the numeric edit.
    QLineEdit* activeEdit() const;
    customNumEdit* activeNumEdit() const;

    // Removes the tree's frame and widget without notifications.
    void deleteWidget();
    // Paints every element; the painter's origin must be the control's top-left corner.
    void renderImage(QPainter& p);

    // The list is the host's: it is neither copied nor owned and must outlive its use.
    QByteArrayList* enumStrList() const;
    void updateEnumParams(ushort number, QByteArrayList* list);
    void updateEnumSelect(ushort index);

    void* queryInterface(int i) override;
    QObject* qObject();

    // Host hooks.
    virtual void tseActivated(tse* element, tesselContainer::te_ActivationType type) = 0;
    virtual const ts_geometry& tsGeometry() = 0;
    virtual ushort borderWidth() = 0;
    virtual const QColor& inputModeColor(tse::te_inputmode mode) = 0;
    virtual void ctlEvtEscapePressed(QLineEdit* edit) = 0;
    virtual void formatValue(QString& text, double value) = 0;
    virtual void drawFocus(QPainter* painter, int focusStyle) = 0;

public Q_SLOTS:
    // -1 before the control's widget is torn down, -2 after one was made or focus returned,
    // otherwise the value a widget reports.
    virtual void ctlEvtInt(int value) = 0;
    virtual void ctlEvtReturnPressed();
    virtual void ctlEvtTextChanged(const QString& value);
    virtual void ctlButtonClicked();

public:
    // 65535 unless the host overrides it.
    virtual ushort id();

private:
    Q_DISABLE_COPY(tessel)
    friend class tse;
    friend class tesselContainer;
    friend class FocusState;
    friend class tesselAccessibility;
    class Private;
    std::unique_ptr<Private> const d;
};

#endif
