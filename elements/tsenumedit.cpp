#include "elements/tsenumedit.h"

#include "core/focusstate.h"
#include "elements/elementsupport.h"

#include <customnumedit.h>
#include <tessel.h>
#include <tesselcontainer.h>

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

namespace {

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

// The style's antialiased frame is most of what a numeric image costs, and it is the same for
// every field of one size, state and palette. It is drawn once on the field's opaque background
// into a pixmap, which then gives the same pixels as drawing it directly; only for painters that
// copy pixels as they are (a whole-pixel translation, full opacity, source-over) and an opaque
// background. False when the caller must draw the frame itself.
bool drawCachedPanel(QPainter* painter, const QRect& r, const QBrush& background, bool enabled)
{
    const QTransform& t = painter->worldTransform();
    QPaintDevice* device = painter->device();
    if (!prototype || !device || r.isEmpty() || t.type() > QTransform::TxTranslate
        || t.dx() != qRound(t.dx()) || t.dy() != qRound(t.dy()) || painter->opacity() < 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || background.style() != Qt::SolidPattern || background.color().alpha() != 255)
        return false;
    const qreal dpr = device->devicePixelRatioF();
    QStyle* style = prototype->style();
    const QString key = QStringLiteral("tessel-numeric-%1x%2-%3-%4-%5-%6-%7")
                            .arg(r.width())
                            .arg(r.height())
                            .arg(enabled ? 1 : 0)
                            .arg(prototype->palette().cacheKey())
                            .arg(background.color().rgba())
                            .arg(quintptr(style))
                            .arg(dpr);
    QPixmap panel;
    if (!QPixmapCache::find(key, &panel)) {
        panel = QPixmap((QSizeF(r.size()) * dpr).toSize());
        panel.setDevicePixelRatio(dpr);
        QPainter p(&panel);
        p.fillRect(r, background);
        prototype->drawFrame(&p);
        p.end();
        QPixmapCache::insert(key, panel);
    }
    painter->drawPixmap(r.topLeft(), panel);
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
    QFrame* frame = createFrame();
    if (!frame)
        return nullptr;
    ts_group_shared_attrs* a = groupAttrs();
    auto* edit = new customNumEdit(frame, parentTessel(), type() == tsNumEditFloat);
    FocusState::setWidget(a, this, edit);
    edit->setText(QString::fromLatin1(m_text));
    return postCreateWidget(edit);
}
