"""Orca, the GNOME screen reader, isolated for a test: a virtual X display, a
private D-Bus session with the accessibility bus, a home of its own, and Orca
with its own settings, whose "SPEECH OUTPUT" lines are read live as Orca writes
them. Every wait is bounded and ends as soon as the awaited line is there.
The window's test (orca_speaks.py) and the page's (orca_page.py) use it.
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


def project_version():
    """The version the program shows, from the project() of CMakeLists.txt."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "CMakeLists.txt")
    with open(path, encoding="utf-8") as cmake:
        found = re.search(r"^project\(Rasterlot\s[^)]*?VERSION\s+([0-9.]+)", cmake.read(), re.M)
    return found.group(1)


# The lines of the information box, in the window and on the page, but the
# author line (which the build sets) and the three blank ones.
INFO_LINES = [
    "Standard-Scans vom Papierbild : 300 ppi",
    "Standard-Scans vom Dia : 2000 ppi",
    "Top Scans vom Dia : 4000 ppi",
    "Digitaldruck : 150 ppi",
    "Digitaldruck in guter Qualität : 250 ppi",
    "Rasterlot Programmversion " + project_version(),
]


def info_box(address, author):
    """The information box as it is read: its title and every line but the blank ones."""
    return ["Information"] + INFO_LINES[:-1] + [f"{author} - {address}", INFO_LINES[-1]]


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


class Lines:
    """The lines a child writes to the pipe or terminal `fd`, read live by a
    thread of their own, and copied to `log` where one is given."""

    def __init__(self, fd, log=None):
        self.fd = fd
        self.log = log
        self.lines = []
        self.changed = threading.Condition()
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.fd, 65536)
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
                    if self.log:
                        self.log.write(line + "\n")
                if self.log:
                    self.log.flush()
                self.changed.notify_all()

    def mark(self):
        with self.changed:
            return len(self.lines)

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


class DebugStream(Lines):
    """Orca's debug output, read live: Orca writes it to a pseudo terminal,
    which makes Python flush every line at once."""

    # One utterance; a text of several lines runs over several lines of the log.
    # Most end in Orca's "{'established': ...}" (Orca 48 now and then quotes
    # its value); those of a reading of the whole page, and Orca 48's of a
    # box ("' None"), end the line, and the next one starts with its time.
    SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: ?\{'established': '?(?:True|False)'?\}"
                        r"|(?: None)?(?=\n\d\d:\d\d:\d\d\.\d+ - ))", re.DOTALL)

    def __init__(self, log_path):
        master, slave = pty.openpty()
        tty.setraw(slave)
        self.slave_path = os.ttyname(slave)
        self.slave = slave
        super().__init__(master, open(log_path, "w", encoding="utf-8", errors="replace"))

    def _speech(self, since):
        text = "\n".join(self.lines[since:])
        return [m.group(1) for m in self.SPEECH.finditer(text)]

    def speech(self, since=0):
        with self.changed:
            return self._speech(since)

    def await_speech(self, predicate, what, since=0, timeout=WAIT):
        self._await(lambda: any(map(predicate, self._speech(since))), what, timeout)

    def close(self):
        os.close(self.slave)
        self.thread.join(timeout=5)
        os.close(self.fd)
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

    def start(self, argv, env=None, **options):
        process = subprocess.Popen(argv, env=env or self.env, **options)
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
                   "-nolisten", "tcp", "-noreset",
                   # No repeats of a key held down until Orca has spoken it.
                   "-r"],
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


def start_orca(session, stream, settings=None):
    """Orca with the settings of a user who turned on the access keys, and
    `settings` beside them."""
    prefs = os.path.join(session.root, "orca-prefs")
    os.makedirs(prefs)
    default = ["Default", "default"]
    profile = {"profile": default, "enableMnemonicSpeaking": True, **(settings or {})}
    with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as out:
        json.dump({"general": {"profile": default, "activeProfile": default,
                               "startingProfile": default},
                   "profiles": {"default": profile},
                   "pronunciations": {}, "keybindings": {}}, out)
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


def hear(stream, predicate, what, since, failures):
    """Waits until Orca speaks something that `predicate` takes, from `since`
    on; else notes the fault with what Orca said. Returns whether it spoke."""
    try:
        stream.await_speech(predicate, what, since)
        return True
    except Failed as fault:
        failures.append(f"{fault}; Orca said {stream.speech(since)!r}")
        return False


def expect_box(stream, since, lines, what, failures):
    """Orca speaks every one of `lines` from `since` on; the last one ends the wait."""
    if not hear(stream, lambda s: lines[-1] in s, f"the last line of {what}", since, failures):
        return
    said = "\n".join(stream.speech(since))
    for line in lines:
        check(line in said, f"{what}: the line {line!r} is not spoken; Orca said {said!r}",
              failures)


def back_to(session, stream, keys, expected, failures, anywhere=False):
    """Presses `keys` and waits until Orca speaks something starting with
    `expected`, or holding it `anywhere`."""
    since = stream.mark()
    key(session, *keys)
    hear(stream, lambda s: expected in s if anywhere else s.startswith(expected),
         f"{expected!r} after {keys}", since, failures)


def await_window(session, name, timeout=WAIT):
    """The id of the first window on the display whose name matches `name`."""
    def window():
        found = session.run([need("xdotool"), "search", "--name", name])
        return found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None

    wait_until(lambda: window() is not None, f"a window named {name!r} on the display", timeout)
    return window()


def run_test(log_path, steps):
    """Runs `steps(session, stream)`, which returns the faults it found, in a
    session of its own with Orca's output in `log_path`; ends the session,
    prints what Orca said and each fault, and returns the exit status."""
    began = time.monotonic()
    session = Session()
    stream = DebugStream(log_path)
    failures = []
    try:
        failures = steps(session, stream)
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


def stop_on_signals():
    """A test stopped by ctest or by hand still ends its processes."""
    def stop_on(signum, _frame):
        raise Failed(f"stopped by signal {signal.Signals(signum).name}")

    sys.stdout.reconfigure(line_buffering=True)
    faulthandler.enable()
    for stopping in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(stopping, stop_on)
