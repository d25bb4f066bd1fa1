// Internal, not API: operations on the focus-state record shared by the core files.
#ifndef TESSEL_FOCUSRECORD_H
#define TESSEL_FOCUSRECORD_H

struct ts_group_shared_attrs;
class tessel;
class tse;

namespace FocusRecord {

// Schedules the active frame (and the widget inside it) for deletion and clears the frame,
// widget and per-kind members. Control, element and state stay.
void dropWidget(ts_group_shared_attrs* a);

// Ends the activation of the tree without notifications when the control or the element is the
// active one: used when the object is destroyed or leaves the tree, so that the record never
// names an object that is gone or outside the tree.
void forgetControl(ts_group_shared_attrs* a, const tessel* t);
void forgetElement(ts_group_shared_attrs* a, const tse* e);

// Moves the keyboard focus away from the active widget before it is torn down without a
// successor (a group selected as a whole): to the group filter when that is a shown widget, so
// that the keys of the selected group reach the tree's event filter, else nowhere. Left on the
// torn-down widget, the focus would leave only when the widget is deleted, after the group was
// selected, and take the tree's focus and the selection's decoration with it.
void handOverFocus(ts_group_shared_attrs* a);

// True when a navigation key would step the digit under the numeric edit's cursor instead of
// moving the activation (digit mode with the cursor on a character).
bool stepsDigit(const ts_group_shared_attrs* a);

} // namespace FocusRecord

#endif
