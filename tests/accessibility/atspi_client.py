# SPDX-License-Identifier: BSD-3-Clause
"""Reads a tessel program through the accessibility bus as a screen reader would.

1. Every field's role, name and value in the tree.
2. Tab through the panel: each live field that takes the focus is named by its caption, has a
   value, and a numeric field tells its input mode in the description.
3. Remote operation switched on with the program's Remote switch: for one field of each kind,
   made live through its set-focus action, writing text (setTextContents, insertText) and every
   action of the live field change nothing it shows. A forms panel shows its notice of the
   refusal, a label that names the field, until remote operation ends.

Usage: atspi_client.py <application name>. Exits 0 on success, 1 on a failure."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

FIELD_ROLES = {
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LABEL,
    pyatspi.ROLE_ENTRY,
}
# Fields that take their name from the row's caption.
CAPTIONED = {pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX,
             pyatspi.ROLE_ENTRY}
# The kinds that phase 3 writes into, by the role of their painted node.
# A radio pair is a grouping (a panel on the bus) of two radio buttons.
WRITABLE = [pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX,
            pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_PUSH_BUTTON,
            pyatspi.ROLE_PANEL]
TABS = 60

failures = []


def fail(message):
    print("FAIL:", message)
    failures.append(message)


def find_app(name, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def value_of(node):
    try:
        v = node.queryValue()
        return str(v.currentValue)
    except NotImplementedError:
        pass
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return ""


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return None


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def walk(node, out, depth=0, roles=FIELD_ROLES):
    if depth > 30:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRole() in roles:
            out.append(child)
        walk(child, out, depth + 1, roles)


def row_of(live):
    """The row that a live widget's field belongs to: the widget's frame stands for the field,
    and the row holds the frame."""
    frame = live.parent
    return frame.parent if frame is not None else None


def labelled_by(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0)
    return None


def check_live(info):
    role, name, value, description, row_name, label = info
    where = f"{role} {name!r}"
    # The panel widget takes the focus while a group is selected as a whole; the group's own
    # event follows.
    if role in ("filler", "panel") and not name:
        return
    if not name:
        fail(f"a live field without a name ({role})")
        return
    # A radio pair or a group of buttons: its value is the checked one.
    if role == "panel" and not value:
        fail(f"{where}: a choice without its value")
    if info_role_captioned(role):
        if name != row_name:
            fail(f"{where}: named otherwise than its caption {row_name!r}")
        if label is not None and label != name:
            fail(f"{where}: labelled by {label!r}")
        if not value:
            fail(f"{where}: without its value")
    if role == "spin button" and "mode" not in description:
        fail(f"{where}: no input mode in its description {description!r}")


def info_role_captioned(role_name):
    return role_name in ("spin button", "text", "combo box", "entry")


def tab_through():
    """Presses Tab and records what each focus event names, read when the event arrives: the
    live widget goes when the focus moves on."""
    seen = []

    def on_focus(event):
        if not event.detail1:
            return
        node = event.source
        try:
            row = row_of(node)
            label = labelled_by(node)
            seen.append((node.getRoleName(), node.name, value_of(node), node.description,
                         row.name if row is not None else "",
                         label.name if label is not None else None))
        except Exception as e:  # a node gone already
            print("focus event not read:", e)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    presses = [0]

    def press_tab():
        subprocess.run(["xdotool", "key", "Tab"], check=False)
        presses[0] += 1
        if presses[0] >= TABS:
            GLib.timeout_add(500, lambda: pyatspi.Registry.stop())
            return False
        return True

    GLib.timeout_add(400, press_tab)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    return seen


def do_action(node, name):
    try:
        actions = node.queryAction()
    except NotImplementedError:
        return False
    for i in range(actions.nActions):
        if actions.getName(i) == name:
            actions.doAction(i)
            return True
    return False


def all_actions(node):
    try:
        actions = node.queryAction()
    except NotImplementedError:
        return []
    return [actions.getName(i) for i in range(actions.nActions)]


def switch_remote(app, on):
    switch = None
    nodes = []
    walk(app, nodes)
    for n in nodes:
        if n.getRole() == pyatspi.ROLE_CHECK_BOX and n.name == "Remote":
            switch = n
    if switch is None:
        fail("no Remote switch")
        return False
    if checked(switch) != on:
        do_action(switch, "Toggle") or do_action(switch, "Press")
    time.sleep(0.3)
    if checked(switch) != on:
        fail("the Remote switch did not switch")
        return False
    return True


def live_child(row, index):
    """The live widget of the row's field at index, once the frame stands for it."""
    frame = row.getChildAtIndex(index)
    if frame is None or frame.childCount != 1:
        return None
    return frame.getChildAtIndex(0)


def shown(node):
    """What the live widget shows, with the check states of its buttons (a radio pair's)."""
    buttons = [checked(node.getChildAtIndex(i)) for i in range(node.childCount)]
    return (text_of(node), value_of(node), checked(node), buttons)


def try_remote_writes(app, role):
    """Makes one painted field of the role live and writes into it; False when none could be."""
    nodes = []
    walk(app, nodes, roles={role})
    for node in nodes:
        try:
            if node.getRole() != role:
                continue
            row = node.parent
            states = node.getState()
            if row is None or not states.contains(pyatspi.STATE_SHOWING) \
                    or not states.contains(pyatspi.STATE_ENABLED) \
                    or "SetFocus" not in all_actions(node):
                continue
            index = node.getIndexInParent()
            if not do_action(node, "SetFocus"):
                continue
            time.sleep(0.2)
            live = live_child(row, index)
            if live is None:
                continue
        except GLib.GError:
            # A node the panel made anew meanwhile (rows are made as they come into view).
            continue
        what = f"{live.getRoleName()} {live.name!r}"
        before = shown(live)
        try:
            editable = live.queryEditableText()
            editable.setTextContents("123")
            editable.insertText(0, "9", 1)
        except NotImplementedError:
            pass
        for target in [live] + [live.getChildAtIndex(i) for i in range(live.childCount)]:
            for action in all_actions(target):
                if action != "SetFocus":
                    do_action(target, action)
        frame = row.getChildAtIndex(index)
        for action in all_actions(frame):
            if action != "SetFocus":
                do_action(frame, action)
        time.sleep(0.3)
        after = shown(live)
        print(f"remote {what:40} {before!r} -> {after!r}")
        if after != before:
            fail(f"{what}: changed under remote operation, {before!r} to {after!r}")
        return True
    return False


def notices(app):
    """The shown labels that tell of a refusal under remote operation."""
    labels = []
    walk(app, labels, roles={pyatspi.ROLE_LABEL})
    return [n.name for n in labels
            if n.name.endswith(": refused under remote control")
            and n.getState().contains(pyatspi.STATE_SHOWING)]


def remote_writes(app, forms):
    """Under remote operation, one field of each kind: writes and actions change nothing."""
    if not switch_remote(app, True):
        return
    done = [role for role in WRITABLE if try_remote_writes(app, role)]
    print("kinds written under remote operation:", len(done))
    if len(done) < 6:
        fail(f"only {len(done)} kinds could be made live under remote operation")
    if forms:
        told = notices(app)
        print("notice:", told)
        if len(told) != 1:
            fail(f"one notice of the refusals expected, not {told!r}")
    switch_remote(app, False)
    if forms:
        time.sleep(0.3)
        if notices(app):
            fail("the notice stayed after remote operation ended")


def main():
    name = sys.argv[1] if len(sys.argv) > 1 else "tessel-demo"
    app = find_app(name)
    if app is None:
        print(f"{name} did not appear on the accessibility bus")
        return 1

    # 1. The tree.
    nodes = []
    walk(app, nodes)
    fields = [(n.getRoleName(), n.name, value_of(n)) for n in nodes]
    for role, field_name, value in fields:
        print(f"{role:14} {field_name!r:34} {value!r}")
    spins = [f for f in fields if f[0] == "spin button"]
    if not spins or not all(n for _, n, _ in spins):
        fail("no named numeric field")
    if len(fields) < 10:
        fail(f"only {len(fields)} fields")
    # A screen reader reads the value of painted choice fields too, not only of the live one.
    combos = [f for f in fields if f[0] == "combo box"]
    if not combos or not all(value for _, _, value in combos):
        fail("a choice field without its value")

    # 2. Tab through the panel.
    focused = tab_through()
    for info in focused:
        print("focus:", info)
        check_live(info)
    roles = {info[0] for info in focused}
    print("kinds focused:", sorted(roles))
    for needed in ("spin button", "combo box", "check box"):
        if needed not in roles:
            fail(f"Tab never reached a live {needed}")
    if not any(info[1] for info in focused):
        fail("no focus event with a name after Tab")

    # 3. Remote operation.
    remote_writes(app, forms=name == "tessel-form")

    if failures:
        print(f"{len(failures)} failures")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
