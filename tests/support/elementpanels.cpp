// SPDX-License-Identifier: BSD-3-Clause
#include "elementpanels.h"

#include "core/statics.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QRadioButton>

QImage renderControl(tessel& control, QSize size, const QColor& fill, const QColor& pen)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(fill);
    QPainter p(&image);
    p.setPen(pen);
    control.renderImage(p);
    // Painting must be over before the image is returned, as the painter is destroyed only after
    // the return value is made.
    p.end();
    return image;
}

// Only an exact match counts, so a blended edge pixel does not. QColor also compares the colour
// model: a colour given as HSV never equals a pixel.
bool hasColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// QRect(0, 0, 100, 30) contains x 0 to 99 and y 0 to 29, so a pixel at x = 100 is already outside.
// An empty set means nothing was painted beyond.
QSet<QRgb> strayColours(const QImage& image, const QRect& rect)
{
    QSet<QRgb> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!rect.contains(x, y))
                out.insert(image.pixel(x, y));
    // rgb() is fully opaque while pixel() keeps the alpha, so a half-transparent white still
    // counts as stray.
    out.subtract({QColor(Qt::white).rgb(), panelColour.rgb()});
    return out;
}

QList<QWidget*> dummiesNamed(const QString& name)
{
    QList<QWidget*> found;
    for (QWidget* w : qAsConst(g_dummyWidgets))
        if (w->objectName() == name)
            found.append(w);
    return found;
}

QImage styledRadio(QSize size, const QString& text, bool checked, bool enabled)
{
    QRadioButton b;
    b.setAutoExclusive(false);
    b.resize(size);
    b.setText(text);
    b.setChecked(checked);
    b.setEnabled(enabled);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(panelColour);
    // Without render flags the widget's background is not drawn, and the panel colour stays
    // wherever the style paints nothing.
    b.render(&image, QPoint(), QRegion(), {});
    return image;
}

bool PanelFixture::show()
{
    panel.show();
    return QTest::qWaitForWindowActive(&panel);
}

// Sets the role in the active, inactive and disabled groups alike, so it replaces a colour set
// earlier for one group.
void PanelFixture::setColour(QPalette::ColorRole role, const QColor& colour)
{
    QPalette pal = panel.palette();
    pal.setColor(role, colour);
    panel.setPalette(pal);
}

void PanelFixture::setColour(
    QPalette::ColorGroup group, QPalette::ColorRole role, const QColor& colour)
{
    QPalette pal = panel.palette();
    pal.setColor(group, role, colour);
    panel.setPalette(pal);
}

ElementPanel::ElementPanel(const QString& name, const QRect& area, ushort border, bool autoConnect)
    : c(log, name, area.x(), area.y(), area.width(), area.height(), border, autoConnect)
{ }

void ElementPanel::ready()
{
    c.showControl();
    panel.addTSU(&c, false);
    // Cleared last, to drop what showing and adding the control logged.
    log.clear();
}

// After a failed activation the log is left as it is and shows how far it got.
bool ElementPanel::activateFresh(tse* element, tesselContainer::te_ActivationType type)
{
    if (!panel.activateTse(element, type))
        return false;
    log.clear();
    return true;
}

bool ElementPanel::showAndActivate(tse* element)
{
    return show() && activateFresh(element, tesselContainer::atMouse);
}

QImage ElementPanel::image(const QColor& fill, const QColor& pen)
{
    const ts_geometry& g = c.tsGeometry();
    return renderControl(c, QSize(g.width, g.height), fill, pen);
}

QStringList ElementPanel::repaints() const
{
    return log.filtered({QStringLiteral("tsUpdate(%1,3)").arg(log.name(&c))});
}

QStringList ElementPanel::reports() const
{
    return log.filtered({QStringLiteral("ctlEvtInt")});
}

// From ctlEvtInt(A,-1), ctlEvtInt(A,7), ctlEvtInt(A,-2) only the 7 remains. Whole entries are
// removed, so a value of -12 is kept. Unlike reports(), this leaves out other controls.
QStringList ElementPanel::valueReports() const
{
    const QString name = log.name(&c);
    QStringList values = log.filtered({QStringLiteral("ctlEvtInt(%1,").arg(name)});
    values.removeAll(QStringLiteral("ctlEvtInt(%1,-1)").arg(name));
    values.removeAll(QStringLiteral("ctlEvtInt(%1,-2)").arg(name));
    return values;
}

// Does not call ready(), so a test can still add elements. The members end at x = 300, which the
// area has to allow for.
ButtonGroupPanel::ButtonGroupPanel(int kind, const QRect& area)
    : ElementPanel(QStringLiteral("A"), area, 1)
{
    for (int i = 0; i < 3; ++i) {
        tse* e = c.add(kind, 100 * i, 0, 100, 30);
        e->setGroup(true);
        e->setButtonID(i);
        members.append(e);
    }
}

QStringList ButtonGroupPanel::leaveLog() const
{
    return log.filtered({QStringLiteral("tsUpdate(A,10)"), QStringLiteral("groupSelected")});
}

// The control is neither shown nor added here; it must also be in the list given to addControls().
void GroupWalkPanel::addMembers(RecordingControl& a, int kind)
{
    for (int i = 0; i < 3; ++i) {
        members.append(a.add(kind, 100 * i, 0, 100, 24));
        members.last()->setGroup(true);
    }
}

void GroupWalkPanel::addControls(const QList<RecordingControl*>& controls)
{
    for (RecordingControl* t : controls) {
        t->showControl();
        panel.addTSU(t, false);
    }
    panel.setGroupFilter(&panel);
}

QList<bool> GroupWalkPanel::checked() const
{
    QList<bool> out;
    for (tse* e : members)
        out.append(e->buttonOnChecked());
    return out;
}

// The last prefix is open-ended to match every element and activation type, so it also matches
// controls whose names merely begin with A.
QStringList GroupWalkPanel::groupLog() const
{
    return log.filtered({QStringLiteral("tsUpdate(A,10)"), QStringLiteral("groupSelected"),
        QStringLiteral("ctlEvtInt(A,0)"), QStringLiteral("ctlEvtInt(A,1)"),
        QStringLiteral("ctlEvtInt(A,2)"), QStringLiteral("tseActivated(A")});
}

// Calls ready() itself. elementImage() relies on the default border of 2: 120 - 4 by 30 - 4 gives
// 116 x 26.
EditPairPanel::EditPairPanel(int kind, QStyle* style)
    : ElementPanel(QStringLiteral("C"), QRect(10, 10, 240, 30))
{
    if (style)
        panel.setStyle(style);
    setColour(QPalette::Window, windowColour);
    setColour(QPalette::Base, baseColour);
    setColour(QPalette::Disabled, QPalette::Text, disabledTextColour);
    e = c.add(kind, 0, 0, 120, 30);
    other = c.add(kind, 120, 0, 120, 30);
    ready();
}

EditPairPanel::~EditPairPanel()
{
    panel.resetTabFocus();
    // The pointer is global and would outlive this panel.
    g_pFocusAttrs = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
