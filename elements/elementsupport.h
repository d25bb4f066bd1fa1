// Internal, not API: what the element kinds share.
#ifndef TESSEL_ELEMENTSUPPORT_H
#define TESSEL_ELEMENTSUPPORT_H

class QLineEdit;
class QPainter;
class QRect;
class QWidget;
class tse;

// The panel widget the element is painted on; null outside a container.
QWidget* panelOf(const tse* e);

// The owner's live edit, when the element is the active one.
QLineEdit* liveEdit(const tse* e);

// The focus step that the edit kinds share: when on is true and the element is in input mode 2,
// the owner's live edit is marked unmodified and its whole text selected.
void selectEditOnFocus(const tse* element, bool on);

// Fills r with the field background (Base, or Window when disabled) and draws a sunken line-edit
// panel over it in the style and palette of source.
void drawSunkenField(QPainter* painter, QWidget* source, const QRect& r, bool enabled);

#endif
