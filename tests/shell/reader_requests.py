#!/usr/bin/python3
"""Makes a screen reader's odd requests of the editor through the accessibility bus.

reader_requests.py PROGRAM MAKE_SAMPLE, on an X display with an accessibility bus. Each request must be answered at
once, the editor must still answer after it, and none may change a field beyond what typing could: Save then stores
the very bytes of the game.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Atspi

from accessibles import descendants, find

# A request that takes longer holds a reader, and the user, up.
SLOWEST = 2.0
LARGEST = 2**31 - 1
# Qt makes the extents of a range from those of each offset in it, in a loop that never ends for a range that ends at
# the largest offset.
RANGES = [(-1, 10**8), (0, LARGEST), (LARGEST - 1, LARGEST), (-LARGEST - 1, LARGEST)]
BOUNDARIES = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
              pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END,
              pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END]
failures = []


class Gone(Exception):
    """The editor no longer answers."""


def editor():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "kv2ed":
                return app
        time.sleep(0.1)
    raise Gone("The editor is not on the accessibility bus")


def wait_for(roles, name):
    for _ in range(50):
        found = find(editor(), roles, name)
        if found is not None:
            return found
        time.sleep(0.1)
    raise Gone(f"Nothing is named {name} in {[window.name for window in editor()]}")


def press(roles, name):
    wait_for(roles, name).queryAction().doAction(0)


def close_with(name):
    """Presses the button of the dialog in front, and waits until the dialog has gone: until then, the editor opens
    no other."""
    press([pyatspi.ROLE_PUSH_BUTTON], name)
    for _ in range(50):
        if editor().childCount == 1:
            return
        time.sleep(0.1)
    raise Gone(f"{name} left {[window.name for window in editor()]} open")


def timed(what, request, answering):
    """Makes the request, which may be refused, and expects it and the next question to be answered at once."""
    start = time.monotonic()
    try:
        request()
    except NotImplementedError:
        pass  # The control offers no such request.
    except Exception as error:  # A refusal comes back as an error; a hang or an end as one of these.
        if any(word in str(error) for word in ["NoReply", "Did not receive a reply", "ServiceUnknown", "disconnected"]):
            raise Gone(f"{what}: {error}") from error
    took = time.monotonic() - start
    if took > SLOWEST:
        failures.append(f"{what} took {took:.1f} s")
    try:
        answering.name
    except Exception as error:
        raise Gone(f"After {what} the editor no longer answers: {error}") from error


def ask_of_a_text(field, what, untyped):
    text = field.queryText()
    end = text.characterCount
    shown = text.getText(0, -1)
    for boundary in BOUNDARIES:
        for asked in ["getTextAtOffset", "getTextBeforeOffset", "getTextAfterOffset"]:
            timed(f"{what}: {asked} {boundary} at the end", lambda: getattr(text, asked)(end, boundary), field)
            timed(f"{what}: {asked} {boundary} past the end", lambda: getattr(text, asked)(LARGEST, boundary), field)
    timed(f"{what}: a range as wide as can be", lambda: text.getText(-LARGEST - 1, LARGEST), field)
    for first, last in RANGES:
        timed(f"{what}: the extents of {first}..{last}", lambda: text.getRangeExtents(first, last, 0), field)
    timed(f"{what}: a character's extents past the end", lambda: text.getCharacterExtents(LARGEST, 0), field)
    timed(f"{what}: a selection past the end", lambda: text.setSelection(0, end, LARGEST), field)
    timed(f"{what}: the caret past the end", lambda: text.setCaretOffset(LARGEST), field)
    edit = field.queryEditableText()
    for first, last in [(1, 1), (-5, 2), (end, end + 3), (3, 1), (-LARGEST - 1, LARGEST)]:
        timed(f"{what}: deleting {first}..{last}", lambda: edit.deleteText(first, last), field)
    for offset in [-1, end + 1, LARGEST]:
        timed(f"{what}: inserting at {offset}", lambda: edit.insertText(offset, "1", 1), field)
    for character in untyped:
        timed(f"{what}: inserting {character!r}", lambda: edit.insertText(2, character, len(character)), field)
        timed(f"{what}: a text with {character!r}", lambda: edit.setTextContents(character + shown), field)
    if text.getText(0, -1) != shown:
        failures.append(f"{what} became {text.getText(0, -1)!r}")


def ask_of_a_list(box, what):
    entries = box[0]
    rows = entries.childCount
    asked = {"IsChildSelected": lambda row: entries.querySelection().isChildSelected(row),
             "SelectChild": lambda row: entries.querySelection().selectChild(row),
             "IsSelected": lambda row: entries.queryTable().isSelected(row, 0),
             "GetRowExtentAt": lambda row: entries.queryTable().getRowExtentAt(row, 0),
             "GetColumnExtentAt": lambda row: entries.queryTable().getColumnExtentAt(row, 0),
             "GetIndexAt": lambda row: entries.queryTable().getIndexAt(row, 0),
             "GetRowColumnExtentsAtIndex": lambda row: entries.queryTable().getRowColumnExtentsAtIndex(row),
             "GetChildAtIndex": lambda row: entries.getChildAtIndex(row)}
    for name, request in asked.items():
        for row in [rows, rows + 1, LARGEST, -1]:
            timed(f"{what}: {name} of row {row}", lambda: request(row), box)


def ask_of_the_files_in_detail():
    """Asks the file dialog's list of files, shown in detail as a table, of the cells in rows past its end."""
    press([pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON], "Detail View")
    dialog = editor()[editor().childCount - 1]
    tables = descendants(dialog, lambda node: node.getRole() in [pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE,
                                                                  pyatspi.ROLE_TREE])
    if not tables:
        failures.append("The file dialog shows no files in detail")
    for files in tables:
        table = files.queryTable()
        asked = {"IsSelected": table.isSelected, "GetRowExtentAt": table.getRowExtentAt,
                 "GetColumnExtentAt": table.getColumnExtentAt, "GetIndexAt": table.getIndexAt,
                 "GetAccessibleAt": table.getAccessibleAt}
        for name, request in asked.items():
            for row, column in [(table.nRows, 0), (table.nRows + 1, 0), (LARGEST, 0), (-1, 0), (0, table.nColumns),
                                (0, LARGEST), (0, -1)]:
                timed(f"the files in detail: {name} of row {row}, column {column}", lambda: request(row, column),
                      dialog)
        for index in [0, files.childCount, LARGEST, -1]:
            timed(f"the files in detail: GetChildAtIndex {index}", lambda: files.getChildAtIndex(index), dialog)
            timed(f"the files in detail: GetRowColumnExtentsAtIndex {index}",
                  lambda: table.getRowColumnExtentsAtIndex(index), dialog)
        for place in [table.nColumns, LARGEST, -1]:
            timed(f"the files in detail: the description of row {place}", lambda: table.getRowDescription(place),
                  dialog)
            timed(f"the files in detail: the description of column {place}",
                  lambda: table.getColumnDescription(place), dialog)


def ask_of_the_help(page):
    text = page.queryText()
    shown = text.getText(0, -1)
    timed("help: inserting", lambda: page.queryEditableText().insertText(0, "Not ", 4), page)
    timed("help: deleting", lambda: page.queryEditableText().deleteText(0, 5), page)
    timed("help: a new text", lambda: page.queryEditableText().setTextContents("Nothing"), page)
    for boundary in BOUNDARIES:
        timed(f"help: the unit {boundary} at the end",
              lambda: text.getTextAtOffset(text.characterCount, boundary), page)
    if text.getText(0, -1) != shown:
        failures.append("A reader changed the help page")


def ask_of_greyed_spin_buttons(dialog):
    greyed = descendants(dialog, lambda node: node.getRole() == pyatspi.ROLE_SPIN_BUTTON and
                         not node.getState().contains(pyatspi.STATE_ENABLED))
    if not greyed:
        failures.append("No spin button is greyed")
    for spin in greyed:
        actions = spin.queryAction()
        offered = [actions.getName(i) for i in range(actions.nActions)]
        if offered:
            failures.append(f"The greyed {spin.name} offers {offered}")
        if not spin.queryText().getText(0, -1).strip().isdigit():
            failures.append(f"The greyed {spin.name} reads {spin.queryText().getText(0, -1)!r}")


def main():
    program, make_sample = sys.argv[1:3]
    folder = tempfile.mkdtemp()
    os.chdir(folder)
    subprocess.run([make_sample, "GAME.KV"], check=True)
    shutil.copy("GAME.KV", "ORIGINAL.KV")
    env = dict(os.environ, XDG_CONFIG_HOME=folder, XDG_RUNTIME_DIR=folder, QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # A request that the editor leaves unanswered is not waited for as long as a reader would.
    Atspi.set_timeout(int(SLOWEST * 2000), 10000)
    running = subprocess.Popen([program, "GAME.KV"], env=env)
    menu_item = [pyatspi.ROLE_MENU_ITEM]
    try:
        press(menu_item, "Player")
        ask_of_a_text(wait_for([pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY], "Player"), "a name", ["\t", "\n", "\x1b"])
        close_with("OK")
        press(menu_item, "Money")
        ask_of_a_text(wait_for([pyatspi.ROLE_SPIN_BUTTON], "desired capital:"), "a spin button", ["x"])
        close_with("Cancel")
        press(menu_item, "single")
        box = wait_for([pyatspi.ROLE_COMBO_BOX], "Starship Name")
        for boundary in BOUNDARIES:
            timed(f"a drop-down: the unit {boundary} at the end",
                  lambda: box.queryText().getTextAtOffset(box.queryText().characterCount, boundary), box)
        close_with("Cancel")
        press(menu_item, "Language")
        ask_of_a_list(wait_for([pyatspi.ROLE_COMBO_BOX], "Language"), "the languages")
        close_with("Cancel")
        press(menu_item, "War and Peace")
        ask_of_greyed_spin_buttons(wait_for([pyatspi.ROLE_DIALOG], "Change War & Alliances"))
        close_with("Cancel")
        press(menu_item, "Save As...")
        ask_of_the_files_in_detail()
        close_with("Cancel")
        press(menu_item, "General Help")
        ask_of_the_help(wait_for([pyatspi.ROLE_LABEL], "General help"))
        unsaved = os.stat("GAME.KV").st_mtime_ns
        press(menu_item, "Save")
        for _ in range(50):
            if os.stat("GAME.KV").st_mtime_ns != unsaved:
                break
            time.sleep(0.1)
        else:
            failures.append("Save stored nothing")
        editor().name
    except Gone as gone:
        failures.append(str(gone))
    finally:
        running.kill()
    if running.wait() not in (0, -9):
        failures.append(f"The editor ended with {running.returncode}")
    with open("GAME.KV", "rb") as saved, open("ORIGINAL.KV", "rb") as original:
        if saved.read() != original.read():
            failures.append("Save stored a change")
    if failures:
        sys.exit("\n".join(failures))
    print("Every request was answered at once, and Save stored the game unchanged")


main()
