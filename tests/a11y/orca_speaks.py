#!/usr/bin/env python3
"""What Orca, the GNOME screen reader, says about the running window.

Starts a virtual X display, a private D-Bus session with the accessibility
bus, the program and Orca; gives the window the input focus, presses keys and
clicks as a user would, and reads Orca's "SPEECH OUTPUT" lines as Orca writes
them. Every wait is bounded and ends as soon as the awaited line is there.

Usage: orca_speaks.py PROGRAM LOG ADDRESS AUTHOR
LOG receives Orca's whole debug output; ADDRESS and AUTHOR are the build's web
address and author, as the window and the information box show them.
"""

import faulthandler
import json
import os
import pty
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

WAIT = 20.0  # seconds for one awaited line; Orca answers within seconds, even when busy

# The lines of the information box but the author line (which the build sets)
# and the three blank ones.
INFO_LINES = [
    "Standard-Scans vom Papierbild : 300 ppi",
    "Standard-Scans vom Dia : 2000 ppi",
    "Top Scans vom Dia : 4000 ppi",
    "Digitaldruck : 150 ppi",
    "Digitaldruck in guter Qualität : 250 ppi",
    "Rasterlot Programmversion 8.1.2007",
]


class Failed(Exception):
    pass


def need(program):
    path = shutil.which(program) or (program if os.access(program, os.X_OK) else None)
    if not path:
        raise Failed(f"{program} is missing (tools/deps.sh installs it)")
    return path


def bus_launcher():
    for path in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"):
        if os.access(path, os.X_OK):
            return path
    raise Failed("at-spi-bus-launcher is missing (package at-spi2-core)")


def read_line_from(fd, what, timeout=WAIT):
    """The first line a child writes to the pipe `fd`, within `timeout`."""
    deadline = time.monotonic() + timeout
    data = b""
    while b"\n" not in data:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise Failed(f"no {what} within {timeout:.0f} s")
        chunk = os.read(fd, 4096)
        if not chunk:
            raise Failed(f"{what}: the process ended first")
        data += chunk
    os.close(fd)
    return data.split(b"\n", 1)[0].decode().strip()


def wait_until(condition, what, timeout=WAIT, poll=0.05):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise Failed(f"{what}: not within {timeout:.0f} s")
        time.sleep(poll)


class DebugStream:
    """Orca's debug output, read live: Orca writes it to a pseudo terminal,
    which makes Python flush every line at once."""

    # One utterance; a text of several lines runs over several lines of the log.
    SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{'established': (?:True|False)\}", re.DOTALL)

    def __init__(self, log_path):
        self.master, slave = pty.openpty()
        tty.setraw(slave)
        self.slave_path = os.ttyname(slave)
        self.slave = slave
        self.log = open(log_path, "w", encoding="utf-8", errors="replace")
        self.lines = []
        self.changed = threading.Condition()
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                break
            pending += chunk
            *complete, pending = pending.split(b"\n")
            with self.changed:
                for raw in complete:
                    line = raw.decode("utf-8", "replace").rstrip("\r")
                    self.lines.append(line)
                    self.log.write(line + "\n")
                self.log.flush()
                self.changed.notify_all()

    def mark(self):
        with self.changed:
            return len(self.lines)

    def _speech(self, since):
        text = "\n".join(self.lines[since:])
        return [m.group(1) for m in self.SPEECH.finditer(text)]

    def speech(self, since=0):
        with self.changed:
            return self._speech(since)

    def _await(self, found, what, timeout):
        deadline = time.monotonic() + timeout
        with self.changed:
            while not found():
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Failed(f"{what}: not within {timeout:.0f} s")
                self.changed.wait(left)

    def await_line(self, predicate, what, since=0, timeout=WAIT):
        """Waits for a line from `since` on; returns the index after it."""
        found = []

        def seen():
            for index in range(since + len(found), len(self.lines)):
                if predicate(self.lines[index]):
                    found.append(index)
                    return True
            return False

        self._await(seen, what, timeout)
        return found[0] + 1

    def await_speech(self, predicate, what, since=0, timeout=WAIT):
        self._await(lambda: any(map(predicate, self._speech(since))), what, timeout)

    def close(self):
        os.close(self.slave)
        self.thread.join(timeout=5)
        os.close(self.master)
        self.log.close()


class Session:
    """The processes of one run; each one ended by its own id."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="rasterlot-orca-")
        self.children = []
        home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "run")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        self.env = dict(os.environ)
        for key in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY",
                    "XAUTHORITY", "SESSION_MANAGER"):
            self.env.pop(key, None)
        self.env.update(
            HOME=home,
            XDG_RUNTIME_DIR=runtime,
            XDG_CONFIG_HOME=os.path.join(home, ".config"),
            XDG_DATA_HOME=os.path.join(home, ".local", "share"),
            XDG_CACHE_HOME=os.path.join(home, ".cache"),
            LANG="C.UTF-8",
            LC_ALL="C.UTF-8",
        )

    def start(self, argv, **options):
        process = subprocess.Popen(argv, env=self.env, **options)
        self.children.append(process)
        return process

    def run(self, argv, timeout=WAIT):
        return subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=timeout)

    def end(self):
        for process in reversed(self.children):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.children):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self.root, ignore_errors=True)


def start_display(session):
    read_end, write_end = os.pipe()
    session.start([need("Xvfb"), "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", "-noreset"],
                  pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    session.env["DISPLAY"] = ":" + read_line_from(read_end, "X display number")


def start_buses(session):
    read_end, write_end = os.pipe()
    session.start([need("dbus-daemon"), "--session", "--nofork", "--nopidfile",
                   f"--print-address={write_end}"],
                  pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    session.env["DBUS_SESSION_BUS_ADDRESS"] = read_line_from(read_end, "D-Bus session address")
    session.start([bus_launcher(), "--launch-immediately"],
                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def bus_ready():
        answer = session.run([need("dbus-send"), "--session", "--print-reply",
                              "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"])
        return answer.returncode == 0 and "unix:" in answer.stdout

    wait_until(bus_ready, "the accessibility bus")


def start_program(session, program):
    env = dict(session.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    session.children.append(subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL))

    def window():
        found = session.run([need("xdotool"), "search", "--name", "^Rasterlot$"])
        return found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None

    wait_until(lambda: window() is not None, "the window on the display")
    return window()


def orca_command(prefs, debug_path):
    """Orca in a process namespace of its own, where "--replace" (which ends
    every other Orca of this user) can reach no screen reader or test beside
    this one. Where no such namespace can be made (a chroot whose "/" is no
    mount point, a container without the right), plain Orca, which refuses to
    start beside another: then the test stops at once if this user runs one,
    and ends none."""
    orca = [need("orca"), "-u", prefs, "--debug-file", debug_path]
    isolate = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child=SIGTERM"]
    if os.geteuid() != 0:
        isolate.insert(1, "--map-root-user")
    if shutil.which("unshare"):
        probe = subprocess.run(isolate + ["true"], capture_output=True, text=True)
        if probe.returncode == 0:
            return isolate + orca[:1] + ["--replace"] + orca[1:]
        print("No process namespace for Orca (" + probe.stderr.strip() + "): plain Orca")
    others = subprocess.run([need("pgrep"), "-u", str(os.getuid()), "-x", "orca"],
                            capture_output=True, text=True).stdout.split()
    if others:
        raise Failed("Orca runs for this user already (process " + ", ".join(others) +
                     ") and no process namespace can be made for the test's own: "
                     "the test ends no screen reader in use")
    return orca


# The line Orca writes as it starts handling the accessibility bus's events:
# "ORCA: Starting registry" in Orca 43 (Debian 12), "ORCA: Starting Atspi main
# event loop" in Orca 48 (Debian 13).
ORCA_STARTED = re.compile(r"ORCA: Starting (registry|Atspi main event loop)\b")


def start_orca(session, stream):
    prefs = os.path.join(session.root, "orca-prefs")
    os.makedirs(prefs)
    # Orca's defaults, and the access keys spoken, as a user may turn them on.
    default = ["Default", "default"]
    with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as settings:
        json.dump({"general": {"profile": default, "activeProfile": default,
                               "startingProfile": default},
                   "profiles": {"default": {"profile": default, "enableMnemonicSpeaking": True}},
                   "pronunciations": {}, "keybindings": {}}, settings)
    session.start(orca_command(prefs, stream.slave_path), stdin=subprocess.DEVNULL,
                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # From here on Orca handles the events of the accessibility bus.
    stream.await_line(lambda line: ORCA_STARTED.search(line) is not None, "Orca's start")


def key(session, *keys):
    session.run([need("xdotool"), "key", "--delay", "0", *keys])


def button(said):
    """A push button's role as Orca 43 ("push button.") or Orca 48 ("button.") says it."""
    return said.endswith(" button.")


def access_key(said, key):
    """An access key as Orca 43 ("Alt+S") or Orca 48 ("S.") says it."""
    return said in (key, key.rsplit("+", 1)[-1] + ".")


def check(condition, message, failures):
    if not condition:
        failures.append(message)


def expect_box(stream, since, lines, what, failures):
    """Orca speaks every one of `lines` from `since` on; the last one ends the wait."""
    try:
        stream.await_speech(lambda s: lines[-1] in s, f"the last line of {what}", since)
    except Failed as fault:
        failures.append(f"{fault}; Orca said {stream.speech(since)!r}")
        return
    said = "\n".join(stream.speech(since))
    for line in lines:
        check(line in said, f"{what}: the line {line!r} is not spoken; Orca said {said!r}",
              failures)


def back_to(session, stream, keys, expected, failures):
    """Presses `keys` and waits until Orca speaks something starting with `expected`."""
    since = stream.mark()
    key(session, *keys)
    try:
        stream.await_speech(lambda s: s.startswith(expected), f"{expected!r} after {keys}", since)
    except Failed as fault:
        failures.append(f"{fault}; Orca said {stream.speech(since)!r}")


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
    lines = ["Information"] + INFO_LINES[:-1] + [f"{author} - {address}", INFO_LINES[-1]]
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
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    program, log_path = map(os.path.abspath, sys.argv[1:3])
    address, author = sys.argv[3:5]
    began = time.monotonic()
    session = Session()
    stream = DebugStream(log_path)
    failures = []
    try:
        start_display(session)
        start_buses(session)
        window = start_program(session, program)
        start_orca(session, stream)
        failures = speak_through(session, stream, window, address, author)
    except (Failed, subprocess.TimeoutExpired) as fault:
        failures.append(str(fault))
    finally:
        spoken = stream.speech()
        session.end()
        stream.close()
    print("Orca said:")
    for line in spoken:
        print("  " + line)
    print(f"{time.monotonic() - began:.1f} s; Orca's debug output: {log_path}")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


def stop_on(signum, _frame):
    raise Failed(f"stopped by signal {signal.Signals(signum).name}")


if __name__ == "__main__":
    sys.stdout.reconfigure(line_buffering=True)
    faulthandler.enable()
    for stopping in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(stopping, stop_on)
    sys.exit(main())
