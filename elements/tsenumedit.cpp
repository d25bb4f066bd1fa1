// SPDX-License-Identifier: BSD-3-Clause
#include "elements/tsenumedit.h"

#include "core/focusstate.h"
#include "core/treeobserver.h"
#include "elements/elementsupport.h"

#include <customnumedit.h>
#include <tessel.h>
#include <tesselcontainer.h>

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

#include <algorithm>
#include <vector>

namespace {

// The style's antialiased frame is a large share of what a numeric image costs, and it is the
// same for every field of one size, state and palette. It is drawn once on the field's opaque
// background into a pixmap, which then gives the same pixels as drawing it directly; only for
// painters that copy pixels as they are (a whole-pixel translation, full opacity, source-over)
// and an opaque background. The few looks a panel shows are kept, the most recent first.
struct PanelLook
{
    QSize size;
    bool enabled = false;
    qint64 palette = 0;
    QRgb background = 0;
    QPointer<QStyle> style;
    qreal dpr = 0;
    QPixmap pixmap;

    bool operator==(const PanelLook& o) const
    {
        // A style that is gone matches nothing, not even a new one at the same address.
        return style && size == o.size && enabled == o.enabled && palette == o.palette
            && background == o.background && style == o.style && dpr == o.dpr;
    }
};

constexpr int keptLooks = 8;
// Larger frames are drawn each time: a cached image costs four bytes a pixel, and a host may give
// a field of any size up to 65535 pixels square.
constexpr qreal largestCachedArea = 1 << 20;

// A hidden line edit that lends its frame to the images of the numeric elements.
class NumEditPrototype : public QLineEdit
{
public:
    NumEditPrototype() { setObjectName(QStringLiteral("dummyNumEdit")); }

    void drawFrame(QPainter* painter)
    {
        QStyleOptionFrame option;
        initStyleOption(&option);
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, painter, this);
    }

    // The frames drawn so far, which go with the prototype and its application.
    std::vector<PanelLook> looks;

private:
    Q_DISABLE_COPY(NumEditPrototype)
};

// One hidden line edit per kind, made by the first element of the kind; all numeric elements
// paint with the first one made.
QPointer<NumEditPrototype> floatDummy;
QPointer<NumEditPrototype> intDummy;
QPointer<NumEditPrototype> prototype;

void ensureDummy(QPointer<NumEditPrototype>& dummy)
{
    ensureDummyWidget(dummy);
    if (!prototype)
        prototype = dummy;
}

// False when the caller must draw the frame itself.
bool drawCachedPanel(QPainter* painter, const QRect& r, const QBrush& background, bool enabled)
{
    const QTransform& t = painter->worldTransform();
    QPaintDevice* device = painter->device();
    if (!prototype || !device || r.isEmpty() || t.type() > QTransform::TxTranslate
        || t.dx() != qRound(t.dx()) || t.dy() != qRound(t.dy()) || painter->opacity() < 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || background.style() != Qt::SolidPattern || background.color().alpha() != 255)
        return false;
    if (qreal(r.width()) * r.height() * device->devicePixelRatioF() * device->devicePixelRatioF()
        > largestCachedArea)
        return false;
    PanelLook want;
    want.size = r.size();
    want.enabled = enabled;
    want.palette = prototype->palette().cacheKey();
    want.background = background.color().rgba();
    want.style = prototype->style();
    want.dpr = device->devicePixelRatioF();
    std::vector<PanelLook>& looks = prototype->looks;
    auto found = std::find(looks.begin(), looks.end(), want);
    if (found == looks.end()) {
        want.pixmap = QPixmap((QSizeF(r.size()) * want.dpr).toSize());
        want.pixmap.setDevicePixelRatio(want.dpr);
        QPainter p(&want.pixmap);
        p.fillRect(r, background);
        prototype->drawFrame(&p);
        p.end();
        if (looks.size() >= keptLooks)
            looks.pop_back();
        looks.insert(looks.begin(), std::move(want));
        found = looks.begin();
    } else if (found != looks.begin()) {
        std::rotate(looks.begin(), found, found + 1);
        found = looks.begin();
    }
    painter->drawPixmap(r.topLeft(), found->pixmap);
    return true;
}

} // namespace

tseNumEdit::tseNumEdit(tessel* owner, bool floating) : tse(owner)
{
    ensureDummy(floating ? floatDummy : intDummy);
    setType(floating ? tsNumEditFloat : tsNumEditInt);
}

tseNumEdit::~tseNumEdit() = default;

void tseNumEdit::setInputMode(te_inputmode mode)
{
    tse::setInputMode(mode);
    QLineEdit* edit = liveWidget(this, &tessel::activeEdit);
    if (!edit)
        return;
    if (mode == imSelectAll) {
        edit->selectAll();
    } else if (mode == imDigit) {
        edit->deselect();
        const QString text = edit->text();
        const int point = int(text.indexOf(QLatin1Char('.')));
        // The first fraction digit, or the units digit of a text without a point.
        edit->setCursorPosition(point >= 0 ? point + 1 : qMax(0, int(text.size()) - 1));
    }
}

void tseNumEdit::updateText(const char* text)
{
    m_text = text;
    TreeObserver::elementChanged(this, TreeObserver::Change::Value);
    tessel* owner = ownerIfActiveElseRedraw(this);
    if (!owner)
        return;
    customNumEdit* edit = owner->activeNumEdit();
    if (!edit)
        return;
    // setText moves the cursor to the end; the digit of the stepped weight gets it back.
    auto pos = static_cast<unsigned int>(edit->cursorPosition());
    edit->setText(QString::fromLatin1(m_text));
    edit->validateDigitScaling(pos);
    edit->setCursorPosition(static_cast<int>(pos));
    if (inputMode() == imSelectAll) {
        edit->setModified(false);
        if (edit->hasFocus())
            edit->selectAll();
    }
}

void tseNumEdit::setFocus(bool on)
{
    tse::setFocus(on);
    selectEditOnFocus(this, on);
}

void tseNumEdit::draw(QPainter* painter)
{
    QWidget* panel = panelOf(this);
    if (!painter || !panel)
        return;
    const bool enabled = parentTessel()->isEnabled();
    const QRect r(0, 0, geometry().width(), geometry().height());
    if (prototype) {
        prototype->setEnabled(enabled);
        prototype->setGeometry(r);
    }
    const QBrush& background = panel->palette().brush(enabled ? QPalette::Base : QPalette::Window);
    // The frame comes before the text, not after: the same pixels wherever the text keeps clear
    // of the frame, as it does in any field tall enough for its text.
    const bool framed = drawCachedPanel(painter, r, background, enabled);
    if (!framed)
        painter->fillRect(r, background);
    if (!enabled)
        painter->setPen(panel->palette().color(QPalette::Disabled, QPalette::Text));
    painter->drawText(
        r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(m_text));
    // Painting makes no widget: without the prototype (gone with its application) the image
    // lacks only the frame.
    if (prototype && !framed) {
        painter->save();
        prototype->drawFrame(painter);
        painter->restore();
    }
}

QWidget* tseNumEdit::createWidget()
{
    if (const ReusedWidget reused(this); reused) {
        auto* edit = reused.as<customNumEdit>();
        edit->retarget(parentTessel());
        {
            const QSignalBlocker quiet(edit);
            edit->setText(QString::fromLatin1(m_text));
        }
        return reused.shown(postCreateWidget(edit));
    }
    QFrame* frame = createFrame();
    if (!frame)
        return nullptr;
    ts_group_shared_attrs* a = groupAttrs();
    auto* edit = new customNumEdit(frame, parentTessel(), type() == tsNumEditFloat);
    FocusState::setWidget(a, this, edit);
    edit->setText(QString::fromLatin1(m_text));
    return postCreateWidget(edit);
}
