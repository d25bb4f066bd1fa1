#include "elements/tsenumedit.h"

#include "accessibility/tesselaccessibility.h"
#include "core/focusstate.h"
#include "elements/elementsupport.h"

#include <customnumedit.h>
#include <tessel.h>
#include <tesselcontainer.h>

#include <QtGui/QPainter>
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
    tesselAccessibility::elementChanged(this, QAccessible::ValueChanged);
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
    painter->fillRect(r, panel->palette().brush(enabled ? QPalette::Base : QPalette::Window));
    if (!enabled)
        painter->setPen(panel->palette().color(QPalette::Disabled, QPalette::Text));
    painter->drawText(
        r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(m_text));
    // Painting makes no widget: without the prototype (gone with its application) the image
    // lacks only the frame.
    if (prototype) {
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
