#!/usr/bin/env python3
"""What Orca says about the web page beside a browser, driven by keys alone.

Serves the built page (web/serve.mjs), starts a virtual X display, a private
D-Bus session with the accessibility bus, Orca and the browser (Chromium or
Firefox ESR, each with a profile of its own that shows its accessibility tree
to Orca), and presses keys as a blind user does: the information box, the
error box of "Drucken" at 0 ppi and the focus after it, a wrong text in a
field, and the result of "Scannen". Orca's "SPEECH OUTPUT" lines are compared
with what the user must hear. Every wait ends on a sign: a line the server or
Orca writes.

Usage: orca_page.py BROWSER PAGE LOG ADDRESS AUTHOR
BROWSER is chromium or firefox; PAGE the built page's folder (dist/web); LOG
receives Orca's whole debug output; ADDRESS and AUTHOR are the build's web
address and author, as the information box shows them.
"""

import json
import os
import subprocess
import sys

from orca_session import (Lines, await_window, back_to, check, expect_box, hear, info_box, key, need,
                          run_test, start_buses, start_display, start_orca, stop_on_signals)

PROJECT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
START = 120.0  # seconds for a browser to start and load the page on a busy machine

# The browser's language: the page's decimal mark is the comma.
LANGUAGE = "de-DE"


def start_server(session, page):
    """The page on a free loopback port; with each body's path as it is sent."""
    read_end, write_end = os.pipe()
    session.start([need("node"), os.path.join(PROJECT, "web", "serve.mjs"), page, "0"],
                  env=dict(session.env, RASTERLOT_SERVE_LOG="1"), stdout=write_end,
                  stderr=subprocess.DEVNULL)
    os.close(write_end)
    served = Lines(read_end)
    at = served.await_line(lambda line: line.startswith("http://"), "the page's address")
    return served, served.lines[at - 1].strip()


def chromium(session, profile, address):
    # A German page in an English browser makes Chromium offer a translation,
    # in a bubble Orca reads before the page.
    os.makedirs(os.path.join(profile, "Default"))
    with open(os.path.join(profile, "Default", "Preferences"), "w", encoding="utf-8") as out:
        json.dump({"translate": {"enabled": False}}, out)
    argv = [os.environ.get("RASTERLOT_CHROMIUM", "/usr/bin/chromium"),
            # Not headless, and the tree on from the start: Chromium builds
            # its accessibility tree only for a screen reader it knows of.
            "--force-renderer-accessibility", f"--user-data-dir={profile}",
            "--no-sandbox", "--no-first-run", "--no-default-browser-check", "--disable-gpu",
            "--disable-sync", "--password-store=basic", f"--accept-lang={LANGUAGE}",
            "--window-position=0,0", "--window-size=1024,768", address]
    # navigator.language comes from the locale's language.
    return argv, dict(session.env, LANGUAGE=LANGUAGE.split("-", 1)[0])


def firefox(session, profile, address):
    prefs = {
        "intl.accept_languages": LANGUAGE,
        "intl.locale.requested": LANGUAGE,
        "browser.shell.checkDefaultBrowser": False,
        "browser.aboutwelcome.enabled": False,
        "browser.startup.homepage_override.mstone": "ignore",
        "browser.newtab.preload": False,
        "browser.sessionstore.resume_from_crash": False,
        "datareporting.policy.dataSubmissionEnabled": False,
        "toolkit.telemetry.reportingpolicy.firstRun": False,
        "app.update.auto": False,
    }
    os.makedirs(profile)
    with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as out:
        for name, value in prefs.items():
            out.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
    argv = [os.environ.get("RASTERLOT_FIREFOX", "/usr/bin/firefox-esr"), "--no-remote",
            "--profile", profile, address]
    # Firefox shows its tree to the accessibility bus where GNOME's
    # accessibility is on.
    return argv, dict(session.env, GNOME_ACCESSIBILITY="1")


BROWSERS = {"chromium": chromium, "firefox": firefox}


def start_browser(session, stream, served, browser, address):
    """The browser showing the page, once the page has started and Orca has
    read its load; returns the browser's window."""
    argv, env = BROWSERS[browser](session, os.path.join(session.root, "profile"), address)
    since = stream.mark()
    session.start(argv, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                  stderr=subprocess.DEVNULL)
    window = await_window(session, "^Rasterlot", timeout=START)
    # The page registers its service worker once its core has started.
    served.await_line(lambda line: line.startswith("sent /sw.js "), "the page's start",
                      timeout=START)
    stream.await_speech(lambda s: s.startswith("Finished loading Rasterlot"),
                        "Orca's reading of the page's load", since, timeout=START)
    session.run([need("xdotool"), "windowfocus", "--sync", window])
    return window


def tab_to(session, stream, keys, expected, failures):
    """Presses `keys` and waits until Orca speaks each of `expected`, in turn."""
    for name in expected:
        back_to(session, stream, keys, name, failures, anywhere=True)


# The Tab walk from the page's start to "Hilfe", each stop by what Orca says
# of it: the marked analog preset, the two centimetre fields (the digital
# presets, none of them marked, are passed over, as in the window), the four
# pixel figures, the resolution and the three buttons.
TAB_WALK = ["Abzug (7 x 10 cm)", "Lange Seite (cm)", "Kurze Seite (cm)",
            "Mio Pixel", "MegaByte", "Lange Seite (Pixel)", "Kurze Seite (Pixel)",
            "Auflösung (ppi)", "Scannen: Pixel aus Zentimetern berechnen",
            "Drucken: Zentimeter aus Pixeln berechnen", "Hilfe: typische Auflösungen"]

# "Scannen" at 600 ppi from the start's 10 x 7 cm, as the result is announced.
SCAN_600 = ("Mio Pixel: 3,90674805641174, MegaByte: 11,7202441692352, "
            "Lange Seite (Pixel): 2362, Kurze Seite (Pixel): 1654")


def typed(session, stream, keys, text, failures, since=None):
    """Types `keys` into the focused field and waits until Orca has echoed the
    last key, `text`. Returns `since`, or the mark before the keys."""
    mark = stream.mark()
    key(session, *keys)
    hear(stream, lambda s: s.strip() == text, f"the typed {text!r}", mark, failures)
    return mark if since is None else since


def let_go(session, stream, name, expected, failures):
    """Presses the key `name` as a person does: Orca has spoken it before it
    is let go, and the page closes a box on the key's release. Then Orca
    speaks `expected` first."""
    since = stream.mark()
    session.run([need("xdotool"), "keydown", name])
    heard = hear(stream, lambda s: s.strip() == name.lower(), f"Orca's echo of {name}", since, failures)
    since = stream.mark()
    session.run([need("xdotool"), "keyup", name])
    if heard:
        hear(stream, lambda s: s.startswith(expected), f"{expected!r} after {name}", since,
             failures)


def said_once(stream, since, text, what, failures):
    """Orca spoke `text` in exactly one utterance from `since` on."""
    said = stream.speech(since)
    check(sum(text in s for s in said) == 1, f"{what}: {text!r} is not said once: {said!r}", failures)


def zero_and_print(session, stream, what, failures):
    """In the resolution field, 0 and Alt+D: the box of the division by zero
    says so in full; Escape closes it, and the focus is back on the field,
    where Orca leaves the box's browse mode (only then do the keys typed next
    reach the field rather than Orca's navigation). Returns the marks before
    the box opened and before it closed."""
    typed(session, stream, ["ctrl+a", "0"], "0", failures)
    opened = stream.mark()
    key(session, "alt+d")
    expect_box(stream, opened, ["Rasterlot", "Fließkommadivision durch Null."], what, failures)
    closed = stream.mark()
    let_go(session, stream, "Escape", "Auflösung (ppi)", failures)
    hear(stream, lambda s: s == "Focus mode", f"Orca's focus mode after {what}", closed, failures)
    return opened, closed


def speak_through(session, stream, address, author):
    """Runs the user's steps; returns the faults found."""
    failures = []

    # Tab from the start to "Hilfe"; Space opens the information box, which
    # is read whole, title and every line; Enter closes it, and the focus is
    # back on "Hilfe", which is said.
    tab_to(session, stream, ["Tab"], TAB_WALK, failures)
    since = stream.mark()
    key(session, "space")
    lines = info_box(address, author)
    expect_box(stream, since, lines, "the information box", failures)
    let_go(session, stream, "Return", "Hilfe", failures)
    for line in lines[1:]:
        said_once(stream, since, line, "the information box", failures)

    # Back to the resolution; with 0 ppi Alt+D divides by zero.
    tab_to(session, stream, ["shift+Tab"], TAB_WALK[-2:-5:-1], failures)
    opened, _ = zero_and_print(session, stream, "the error box of Alt+D", failures)
    said_once(stream, opened, "Fließkommadivision durch Null.", "the error box", failures)

    # A wrong text is told at the field, without a box: the keys after it
    # still reach the field, which the result of "Scannen" shows.
    # Orca 48 has to have spoken the selection's key before the next one
    # comes, or the field does not get the "x" (Orca 43 takes either).
    typed(session, stream, ["ctrl+a"], "a", failures)
    since = stream.mark()
    key(session, "x")
    message = "'x' ist kein gültiger Integerwert."
    hear(stream, lambda s: message in s, "the failure at the field", since, failures)
    # Once, and again when the user asks where they are (Orca's "where am
    # I", KP_Enter).
    since = typed(session, stream, ["ctrl+a"], "a", failures, since)
    said_once(stream, since, message, "the failure at the field", failures)
    since = stream.mark()
    key(session, "KP_Enter")
    hear(stream, lambda s: message in s, "the failure at the field, where am I", since, failures)
    # The selection deleted: its failure once too (Firefox said it twice,
    # for the field's changed description and for the alert).
    typed(session, stream, ["ctrl+a"], "a", failures)
    since = stream.mark()
    key(session, "BackSpace")
    emptied = "'' ist kein gültiger Integerwert."
    hear(stream, lambda s: emptied in s, "the failure of the emptied field", since, failures)
    typed(session, stream, ["6"], "6", failures)
    said_once(stream, since, emptied, "the failure of the emptied field", failures)
    typed(session, stream, ["ctrl+a", "6", "0", "0"], "0", failures)

    # Alt+S: the result is announced once, in the fields' names and texts,
    # and the focus stays in the field, as in the window: Tab goes on to
    # "Scannen".
    since = stream.mark()
    key(session, "alt+s")
    hear(stream, lambda s: SCAN_600 in s, "the announced result of Alt+S", since, failures)
    # Whatever a second click would announce comes before Tab's answer.
    back_to(session, stream, ["Tab"], TAB_WALK[-3], failures)
    said_once(stream, since, SCAN_600, "Alt+S", failures)

    # A box after a result: closing it says where the focus is, and nothing
    # of the result before.
    tab_to(session, stream, ["shift+Tab"], TAB_WALK[-4:-5:-1], failures)
    _, closed = zero_and_print(session, stream, "the error box after a result", failures)
    said = stream.speech(closed)
    check(not any("Mio Pixel:" in s for s in said),
          f"closing the box after a result: the result is said again: {said!r}", failures)
    return failures


def main():
    if len(sys.argv) != 6 or sys.argv[1] not in BROWSERS:
        print(__doc__, file=sys.stderr)
        return 2
    browser = sys.argv[1]
    page, log_path = map(os.path.abspath, sys.argv[2:4])
    address, author = sys.argv[4:6]
    if not os.path.isfile(os.path.join(page, "index.html")):
        print(f"{page} holds no built page (tools/web.sh builds it)", file=sys.stderr)
        return 1

    def steps(session, stream):
        start_display(session)
        start_buses(session)
        served, at = start_server(session, page)
        # A reading of the whole page as it loads would run into the keys
        # that follow; the user's keys are what is under test.
        start_orca(session, stream, {"sayAllOnLoad": False})
        start_browser(session, stream, served, browser, at)
        return speak_through(session, stream, address, author)

    return run_test(log_path, steps)


if __name__ == "__main__":
    stop_on_signals()
    sys.exit(main())
