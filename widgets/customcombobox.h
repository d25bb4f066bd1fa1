// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the read-only combo box placed over an activated choice element, and its
// popup list.
#ifndef TESSEL_CUSTOMCOMBOBOX_H
#define TESSEL_CUSTOMCOMBOBOX_H

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListView>

class QFrame;
class customComboBox;
class tessel;

// The popup list of a customComboBox, which it reaches its owner through. Up, Down and Tab step
// through the items without wrapping, Shift+Tab steps back, Space is dropped; every key passes
// the remote guard first.
class customListBox : public QListView
{
    Q_OBJECT

public:
    explicit customListBox(customComboBox* combo);
    ~customListBox() override;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Q_DISABLE_COPY(customListBox)
    friend class customComboBox;
    void stepCurrent(int step);

    // Null once the box is being destroyed.
    customComboBox* m_combo;
};

// Writes every choice made in the list back to the owner (tessel::updateEnumSelect). While the
// list is closed, Space, Up and Down do not change the value and Return or Enter open the list.
// The open list shows a frame of the owner's border width, 2 border widths wider than the box,
// and puts the owner's active element into input mode 2 until it closes.
class customComboBox : public QComboBox
{
    Q_OBJECT

public:
    customComboBox(QWidget* parent, tessel* owner);
    ~customComboBox() override;

    // A box for owner on parent. Making one costs more than the rest of an activation (the
    // toolkit builds the popup window with a list of its own, which the box's list replaces), so
    // one is kept ready: made on an idle pass after the last one was taken, handed out here.
    // A tree that reuses its widgets makes its box once: keepSpare false makes no new one.
    static customComboBox* make(QWidget* parent, tessel* owner, bool keepSpare = true);
    // Gives a kept box to the control it is reused for, closed, as a new one is.
    void retarget(tessel* owner);

    void showPopup() override;

protected Q_SLOTS:
    void slotItemSelected(int nItem);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // The wheel steps the value of the closed box: during remote operation it is refused like a
    // click.
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Q_DISABLE_COPY(customComboBox)
    friend class customListBox;
    // True while the tree's active widget is this box: the list then speaks for its element.
    bool isActiveCombo() const;
    bool hasMinimisedAncestor() const;
    void listClosed();
    // The popup's frame is the toolkit's container around the list.
    QFrame* popupFrame() const;
    void applyPopupColours();
    static void prepareSpare();

    QPointer<tessel> m_owner;
    // The popup list from construction on, the same across openings.
    QPointer<customListBox> m_list;
    // The frame colour the popup keeps while its window is not active; invalid until it closed.
    QColor m_closedColour;
};

#endif
