// SPDX-License-Identifier: BSD-3-Clause
// Panels for the element and widget tests: a recording panel with one control whose elements a
// test adds, the images the control paints, panels for walks through button groups and for pairs
// of edit elements.
#ifndef TESSEL_TESTS_ELEMENTPANELS_H
#define TESSEL_TESTS_ELEMENTPANELS_H

#include "recordinghost.h"

#include <tse.h>

#include <QtCore/QByteArrayList>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPalette>

class QStyle;

// The window colour of the button panels, which no style paints on its own.
inline const QColor panelColour(0xC0, 0xD0, 0xE0);

// The colours of the edit panels and the pen their images are painted with: every role has its
// own, so that an image shows which one painted a pixel.
inline const QColor windowColour(200, 220, 240);
inline const QColor baseColour(250, 250, 210);
inline const QColor disabledTextColour(0, 0, 255);
inline const QColor penColour(255, 0, 0);

// The control's image of the size: filled, then painted with the pen.
QImage renderControl(
    tessel& control, QSize size, const QColor& fill, const QColor& pen = QColor(Qt::black));
bool hasColour(const QImage& image, const QColor& colour);
// The colours outside the rectangle other than the white fill and the panel colour: what was
// painted beyond it.
QSet<QRgb> strayColours(const QImage& image, const QRect& rect);
// The hidden painting widgets of that object name, in the order they were made.
QList<QWidget*> dummiesNamed(const QString& name);
// How the toolkit itself paints a radio button of the size over the panel colour.
QImage styledRadio(QSize size, const QString& text, bool checked, bool enabled);

// A recording panel, not yet shown.
struct PanelFixture
{
    RecordingLog log;
    RecordingPanel panel {log};

    // Shows the panel and waits until it is the active window.
    bool show();
    void setColour(QPalette::ColorRole role, const QColor& colour);
    void setColour(QPalette::ColorGroup group, QPalette::ColorRole role, const QColor& colour);
};

// A panel with one control c: a test adds the elements, then calls ready().
struct ElementPanel : PanelFixture
{
    // Entries for the control's enumeration: the control keeps a pointer to them, so they
    // outlive it.
    QByteArrayList entries;
    RecordingControl c;

    ElementPanel(
        const QString& name, const QRect& area, ushort border = 2, bool autoConnect = true);

    // Shows the control, adds it to the panel and clears the log.
    void ready();
    // Activates the element; when that worked, the log starts afresh.
    bool activateFresh(tse* element, tesselContainer::te_ActivationType type);
    // Shows the panel and activates the element as a click on it would.
    bool showAndActivate(tse* element);
    // The control's image of its own size.
    QImage image(const QColor& fill = QColor(Qt::white), const QColor& pen = QColor(Qt::black));
    // The repaints the control asked for.
    QStringList repaints() const;
    // Everything the control reported through ctlEvtInt.
    QStringList reports() const;
    // What the control reported through ctlEvtInt, without the activation life cycle (-1, -2).
    QStringList valueReports() const;
};

// A panel whose control A (border 1) starts with three grouped buttons of the kind, 100 x 30 in a
// row, with ids 0 to 2.
struct ButtonGroupPanel : ElementPanel
{
    QList<tse*> members;

    ButtonGroupPanel(int kind, const QRect& area);

    ts_group_shared_attrs* attrs() { return c.groupSharedAttrs(); }
    // What leaving a member shows: the group's repaint and its selection as a whole.
    QStringList leaveLog() const;
};

// A panel whose group filter is the panel itself, for walks with the keyboard through a group of
// three button elements of control A among other controls.
struct GroupWalkPanel : PanelFixture
{
    QList<tse*> members;

    // Adds the three grouped members, 100 x 24 in a row, to control A.
    void addMembers(RecordingControl& a, int kind);
    // Shows and adds the controls in order and makes the panel its own group filter.
    void addControls(const QList<RecordingControl*>& controls);

    ts_group_shared_attrs* attrs() { return panel.groupSharedAttrs(); }
    QList<bool> checked() const;
    // What the walk shows of group A: selections, repaints, reports of the members, activations.
    QStringList groupLog() const;
};

// A panel with control C at (10, 10) holding two edit elements of the kind side by side, each
// 120 x 30: e (C.0) and other (C.1). The palette gives window, base and disabled text their own
// colours; a style, when given, is the panel's before anything is added, and must outlive it.
struct EditPairPanel : ElementPanel
{
    tse* e;
    tse* other;

    explicit EditPairPanel(int kind, QStyle* style = nullptr);
    // Leaves no focus record and no frame of an activation behind for the next test.
    ~EditPairPanel();

    // The control's image, painted with the pen colour.
    QImage render() { return image(QColor(Qt::white), penColour); }
    // The part of it inside e's border, 116 x 26.
    QImage elementImage() { return render().copy(2, 2, 116, 26); }
};

#endif
