# SPDX-License-Identifier: BSD-3-Clause
"""Reads the demo through the accessibility bus as a screen reader would: every field's role,
name and value, then a Tab and the focus event it sends. Exits 0 on success, 1 on a failure."""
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


def walk(node, out, depth=0):
    if depth > 30:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRole() in FIELD_ROLES:
            out.append((child.getRoleName(), child.name, value_of(child)))
        walk(child, out, depth + 1)


def main():
    app = find_app("tessel-demo")
    if app is None:
        print("the demo did not appear on the accessibility bus")
        return 1
    fields = []
    walk(app, fields)
    for role, name, value in fields:
        print(f"{role:14} {name!r:34} {value!r}")
    spins = [f for f in fields if f[0] == "spin button"]
    if not spins or not all(name for _, name, _ in spins):
        print("no named numeric field")
        return 1
    if len(fields) < 10:
        print(f"only {len(fields)} fields")
        return 1
    # A screen reader reads the value of painted choice fields too, not only of the live one.
    combos = [f for f in fields if f[0] == "combo box"]
    if not combos or not all(value for _, _, value in combos):
        print("a choice field without its value")
        return 1

    focused = []

    def on_focus(event):
        if event.detail1:
            focused.append((event.source.getRoleName(), event.source.name))

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")

    def press_tab():
        subprocess.run(["xdotool", "key", "Tab"], check=False)
        return False

    GLib.timeout_add(500, press_tab)
    GLib.timeout_add(2500, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    print("focus events:", focused)
    if not any(name for _, name in focused):
        print("no focus event with a name after Tab")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
