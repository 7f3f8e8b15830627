#!/usr/bin/env python3
"""What Orca, the GNOME screen reader, says about the running window.

Starts a virtual X display, a private D-Bus session with the accessibility
bus, the program and Orca; gives the window the input focus, presses keys and
clicks as a user would, and reads Orca's "SPEECH OUTPUT" lines as Orca writes
them. Every wait is bounded and ends as soon as the awaited line is there.

Usage: orca_speaks.py PROGRAM LOG ADDRESS AUTHOR [EMULATOR...]
LOG receives Orca's whole debug output; ADDRESS and AUTHOR are the build's web
address and author, as the window and the information box show them. An
EMULATOR command starts the program (the arm64 build's: qemu-aarch64).
"""

import os
import subprocess
import sys
import time

from orca_session import (INFO_LINES, Failed, access_key, await_window, back_to, button, check,
                          expect_box, info_box, key, need, run_test, start_buses, start_display,
                          start_orca, stop_on_signals)


def start_program(session, command):
    env = dict(session.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    session.children.append(subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL))

    return await_window(session, "^Rasterlot$")


def press(session, pressed, hold):
    """Presses a key as xdotool taps it (`hold` 0: both halves at once) or as
    a person does, the key down for `hold` seconds; Orca then handles the
    press and the release apart."""
    if hold:
        session.run([need("xdotool"), "keydown", pressed])
        time.sleep(hold)
        session.run([need("xdotool"), "keyup", pressed])
    else:
        key(session, pressed)


# The keys that press "?" and how long each is held: Space clicks on its
# release, Return on its press.
HELP_KEYS = [("space", 0.0), ("space", 0.15), ("Return", 0.0), ("Return", 0.15)]


def info_box_by_keys(session, stream, address, author, failures):
    """With the focus on "?", Space and Return open the information box; a
    keyboard user hears its title and every line, as a mouse user does."""
    lines = info_box(address, author)
    for pressed, hold in HELP_KEYS:
        since = stream.mark()
        press(session, pressed, hold)
        how = f"{pressed} held {hold} s" if hold else pressed
        expect_box(stream, since, lines, f"the information box opened by {how}", failures)
        back_to(session, stream, ["Escape"], "Hilfe", failures)


def error_box_by_access_key(session, stream, failures):
    """With 0 ppi, Alt+D divides by zero; the report is read as an alert with
    its message."""
    since = stream.mark()
    key(session, "ctrl+a", "0")
    try:
        stream.await_speech(lambda s: s.strip() == "0", "the typed 0", since)
    except Failed as fault:
        failures.append(f"{fault}; Orca said {stream.speech(since)!r}")
    since = stream.mark()
    key(session, "alt+d")
    expect_box(stream, since, ["Fließkommadivision durch Null."], "the error report of Alt+D",
               failures)
    said = stream.speech(since)
    check(any(s.startswith("alert") for s in said), f"Alt+D: no alert: {said!r}", failures)
    key(session, "Escape")


def tab_to_button(session, stream, expected, access, failures):
    """Tab to the push button whose name starts with `expected`, spoken with
    its access key `access` where it has one."""
    since = stream.mark()
    key(session, "Tab")
    try:
        stream.await_speech(lambda s: s.startswith(expected) and button(s),
                            f"the push button {expected!r} after Tab", since)
        if access:
            stream.await_speech(lambda s: access_key(s, access), f"the access key {access}",
                                since)
    except Failed as fault:
        failures.append(f"{fault}; Orca said {stream.speech(since)!r}")


def speak_through(session, stream, window, address, author):
    """Runs the user's steps; returns the faults found."""
    failures = []
    xdotool = need("xdotool")

    # Start: the window gets the focus; the focus is on the marked analog preset.
    since = stream.mark()
    session.run([xdotool, "windowfocus", "--sync", window])
    stream.await_speech(lambda s: "Abzug (7 x 10 cm)" in s, "the focused preset at the start",
                        since)
    # Its role follows its name, as a word of its own or in the same utterance.
    stream.await_speech(lambda s: "radio button" in s or "check box" in s,
                        "the role of the focused preset", since)
    start = " ".join(stream.speech(since))
    check("radio button" in start, f"the start says no 'radio button': {start!r}", failures)
    check("check box" not in start, f"the start says 'check box': {start!r}", failures)

    # Tab through the number fields: each is spoken with its name.
    walk = stream.mark()
    for name in ["Lange Seite (cm)", "Kurze Seite (cm)", "Mio Pixel", "MegaByte",
                 "Lange Seite (Pixel)", "Kurze Seite (Pixel)", "Auflösung (ppi)"]:
        since = stream.mark()
        key(session, "Tab")
        try:
            stream.await_speech(lambda s, n=name: s == n or s.startswith(n + " "),
                                f"the name {name!r} after Tab", since)
        except Failed as fault:
            failures.append(f"{fault}; Orca said {stream.speech(since)!r}")

    # On through the buttons, visible word first, with their access keys, to "?".
    for expected, access in [("Scannen", "Alt+S"), ("Drucken", "Alt+D"), ("Hilfe", None)]:
        tab_to_button(session, stream, expected, access, failures)
    # Leaving a field shows its start, which is no news to a listener.
    said = stream.speech(walk)
    check(not any("unselected" in s for s in said),
          f"the Tab walk says 'unselected': {said!r}", failures)

    # A blind user's way to the information box, and the first box of the run:
    # Tab from the start to "?", then Space or Return.
    info_box_by_keys(session, stream, address, author, failures)

    # The link button, spoken with its visible address.
    tab_to_button(session, stream, address, None, failures)

    # A click on "?" opens the information box; Orca reads its lines.
    since = stream.mark()
    # The help button's centre in the window: its box at 184, 176, the button at
    # 80, 48 in it, 33 x 25.
    session.run([xdotool, "mousemove", "--window", window, str(184 + 80 + 16),
                 str(176 + 48 + 12), "mousedown", "1"])
    # Orca takes a button press for a move of the focus to the active window.
    # Handled only once the box is open, it would make the box the focus before
    # the box's own activation and leave the box unannounced; so the button is
    # released only after Orca has handled the press.
    try:
        pressed = stream.await_line(lambda line: "Dequeued mouse:button:1p" in line,
                                    "Orca's handling of the button press", since)
        stream.await_line(lambda line: "EVENT MANAGER: locusOfFocus:" in line
                          or "FINISHED PRIORITY-4 OBJECT EVENT MOUSE:BUTTON:1P" in line,
                          "the end of Orca's handling of the button press", pressed)
    except Failed as fault:
        failures.append(str(fault))
    session.run([xdotool, "mouseup", "1"])
    try:
        stream.await_speech(lambda s: "Information" in s, "the information box", since)
        stream.await_speech(lambda s: INFO_LINES[-1] in s, "the last line of the box", since)
        said = "\n".join(stream.speech(since))
        for line in INFO_LINES + [f"{author} - {address}"]:
            check(line in said, f"the box's line {line!r} is not spoken", failures)
    except Failed as fault:
        failures.append(f"{fault}; Orca said {stream.speech(since)!r}")
    since = stream.mark()
    key(session, "Escape")
    try:
        stream.await_speech(lambda s: "Rasterlot" in s or s.startswith("Hilfe"),
                            "the window again after the box", since)
    except Failed as fault:
        failures.append(f"{fault}; Orca said {stream.speech(since)!r}")

    # Back from "?" (the click gave it the focus) to the ppi field; a wrong
    # text there is reported in an alert that Orca reads.
    for expected in ["Drucken", "Scannen", "Auflösung (ppi)"]:
        since = stream.mark()
        key(session, "shift+Tab")
        try:
            stream.await_speech(lambda s, e=expected: s.startswith(e), f"{expected!r} after Shift+Tab",
                                since)
        except Failed as fault:
            failures.append(f"{fault}; Orca said {stream.speech(since)!r}")
    since = stream.mark()
    key(session, "x")
    message = "'x' ist kein gültiger Integerwert."  # the resolution is a whole number
    try:
        stream.await_speech(lambda s: message in s, "the error report", since)
        stream.await_speech(lambda s: s.startswith("OK") and button(s), "the error report's button",
                            since)
        said = stream.speech(since)
        check(any(s.startswith("alert") for s in said), f"no alert: {said!r}", failures)
    except Failed as fault:
        failures.append(f"{fault}; Orca said {stream.speech(since)!r}")
    back_to(session, stream, ["Escape"], "Auflösung (ppi)", failures)
    error_box_by_access_key(session, stream, failures)
    return failures


def main():
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    program, log_path = map(os.path.abspath, sys.argv[1:3])
    address, author = sys.argv[3:5]
    command = sys.argv[5:] + [program]

    def steps(session, stream):
        start_display(session)
        start_buses(session)
        window = start_program(session, command)
        start_orca(session, stream)
        return speak_through(session, stream, window, address, author)

    return run_test(log_path, steps)


if __name__ == "__main__":
    stop_on_signals()
    sys.exit(main())
