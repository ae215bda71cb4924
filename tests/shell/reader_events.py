#!/usr/bin/python3
"""Counts what the editor tells a screen reader of the entries of its lists while it fills a dialog.

reader_events.py PROGRAM MAKE_SAMPLE, on an X display with an accessibility bus. A reader asks back about each thing
that it is told, and keys typed meanwhile wait for it: a civilization's dialog that told it of every technology as the
list was filled held a reader up for half a minute.
"""
import os
import subprocess
import sys
import tempfile

import pyatspi
from gi.repository import GLib

from accessibles import find

# Every technology has a name, and the first civilization has them all, so that each would be told as its entry is
# marked.
FIRST_TECHNOLOGY = 701654
TECHNOLOGY_SIZE = 44
TECHNOLOGIES = 149
FIRST_EMPIRE = 359153
TECH_DONE = 6636
DIALOGS = ["1. Humanity", "War and Peace"]
# What a reader is told of the list as it is shown, its current entry among them, but none for each entry.
MOST_EVENTS = 10


def main():
    program, make_sample = sys.argv[1:3]
    folder = tempfile.mkdtemp()
    os.chdir(folder)
    subprocess.run([make_sample, "GAME.KV"], check=True)
    with open("GAME.KV", "r+b") as game:
        for n in range(1, TECHNOLOGIES + 1):
            game.seek(FIRST_TECHNOLOGY + TECHNOLOGY_SIZE * (n - 1))
            game.write(f"Technology {n}".encode().ljust(32, b"\0"))
        game.seek(FIRST_EMPIRE + TECH_DONE + 1)
        game.write(b"\x01" * TECHNOLOGIES)
    env = dict(os.environ, XDG_CONFIG_HOME=folder, XDG_RUNTIME_DIR=folder, QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    editor = subprocess.Popen([program, "GAME.KV"], env=env)
    loop = GLib.MainLoop()
    counts = {}
    state = {"counting": None, "failure": None, "tries": 0}

    def on_event(event):
        dialog = state["counting"]
        if dialog is None:
            return
        try:
            if event.host_application.name != "kv2ed":
                return
            if event.type.startswith("window:activate") and event.source.name != "KV/2: GAME.KV":
                state["counting"] = None
                subprocess.run(["xdotool", "key", "Escape"], check=True)
                GLib.timeout_add(1000, next_dialog)
            elif event.source.parent is not None and event.source.parent.getRole() == pyatspi.ROLE_LIST:
                counts[dialog] += 1
        except Exception:
            pass

    def next_dialog():
        if len(counts) == len(DIALOGS):
            loop.quit()
            return False
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "kv2ed":
                item = find(app, [pyatspi.ROLE_MENU_ITEM], DIALOGS[len(counts)])
                if item is not None:
                    counts[item.name] = 0
                    state["counting"] = item.name
                    item.queryAction().doAction(0)
                    return False
        state["tries"] += 1
        if state["tries"] < 600:
            return True
        state["failure"] = "No menu item " + DIALOGS[len(counts)]
        loop.quit()
        return False

    def give_up():
        state["failure"] = "Timed out"
        loop.quit()
        return False

    pyatspi.Registry.registerEventListener(on_event, "object", "window")
    GLib.timeout_add(100, next_dialog)
    GLib.timeout_add_seconds(120, give_up)
    loop.run()
    editor.kill()
    if state["failure"]:
        sys.exit(state["failure"])
    for dialog, count in counts.items():
        print(f"{dialog}: {count} events of list entries before it was shown")
    if any(count > MOST_EVENTS for count in counts.values()):
        sys.exit(f"A dialog told more than {MOST_EVENTS} events of list entries before it was shown")


main()
