#!/usr/bin/env python3
"""Checks three of the house's rules (ARCHITECTURE.md, "The rules") on the
sources, without a build:

  arrows   rule 1: a file includes (C++) or imports (the page's JavaScript)
           only what stands in its own room or below it; core/, flow/ and
           texts/ include no Qt.
  system   rule 7: a test of which system the program runs on (_WIN32,
           Q_OS_..., __linux__, QSysInfo ...) stands only in the file of its
           system (*_unix.*, *_windows.*) or in a place named below.
  texts    rule 8: a text the window or the page shows or speaks stands in
           texts/ (or core/, the calculator's), not in the code that shows it.

  tools/house_rules.py [--root DIR] [--summary]

Prints one line per finding, "path:line: rule: what", and exits 1 on any.
--summary adds the rooms and the arrows between them, counted from the
includes. DIR is the project (default: this checkout); tests/tools/ runs the
checker over small trees of its own.
"""

import argparse
import json
import os
import re
import subprocess
import sys
from collections import Counter

# --- rooms and arrows --------------------------------------------------------

# The rooms, the longest first where one holds another.
ROOMS = [
    'ui/toolkit', 'web/bridge', 'web/src', 'core', 'texts', 'flow', 'ui', 'app', 'assets', 'web',
    'tests', 'bench', 'tools',
]

# What each room may include beside itself: the rooms below it. tests/,
# bench/ and tools/ stand beside the house and may include what they test,
# measure or run; nothing of the house includes them.
BELOW = {
    'core': set(),
    'texts': set(),
    'flow': {'core', 'texts'},
    'ui/toolkit': {'flow', 'core', 'texts'},
    'ui': {'ui/toolkit', 'flow', 'core', 'texts', 'assets'},
    'app': {'ui', 'ui/toolkit', 'flow', 'core', 'texts', 'assets'},
    'web/bridge': {'flow', 'core', 'texts'},
    # The page imports the bridge as its build made it (core.mjs, core_js.mjs).
    'web/src': {'web/bridge'},
    'web': {'web/src', 'web/bridge', 'texts', 'assets'},
    'assets': set(),
}
HOUSE = set(BELOW)
BESIDE = {'tests', 'bench', 'tools'}

# Rooms that are plain C++: no Qt header.
QT_FREE = {'core', 'texts', 'flow', 'web/bridge'}

# The page's modules that its build takes from the bridge's build.
BRIDGE_MODULES = {'core.mjs', 'core_js.mjs', 'core_node.cjs'}

CPP = ('.cpp', '.h', '.h.in', '.cpp.in')
SKIPPED = ('build/', 'dist/', 'tests/fuzz/corpus/')

# --- system tests --------------------------------------------------------------

SYSTEM_MACRO = re.compile(
    r'\b(_WIN32|_WIN64|WIN32|_WINDOWS|_MSC_VER|__MINGW32__|__MINGW64__|__CYGWIN__|'
    r'__linux__|__linux|linux|__gnu_linux__|__unix__|__unix|unix|__APPLE__|__MACH__|'
    r'__FreeBSD__|__NetBSD__|__OpenBSD__|__DragonFly__|__sun|__HAIKU__|__ANDROID__|'
    r'__EMSCRIPTEN__|__wasm__|__wasm32__|__wasm64__|__wasi__|Q_OS_\w+|Q_WS_\w+)\b')
CONDITION = re.compile(r'^\s*#\s*(if|ifdef|ifndef|elif|elifdef|elifndef)\b(.*)$')
# Asked at run time.
SYSTEM_ASK_CPP = re.compile(r'\b(QSysInfo|QOperatingSystemVersion)\b')
SYSTEM_ASK_JS = re.compile(r'\b(navigator\s*\.\s*(platform|userAgent|userAgentData|oscpu)|'
                           r'process\s*\.\s*platform)\b')
SYSTEM_ROOM = re.compile(r'_(unix|windows)\.[a-z.]+$')
# The few places beside the systems' files, each with its reason (ARCHITECTURE.md, rule 7).
SYSTEM_ALLOWED = {
    'tests/ui/event_flow_comma_test.cpp':
        'skips the one case that Qt on Windows cannot reach; the Windows test covers it',
}
# Built for Windows alone: CMake picks the folder.
SYSTEM_FOLDERS = ('tests/windows/',)

# --- texts ---------------------------------------------------------------------

# Where the window and the page show texts: every text there comes from texts/.
TEXT_ROOMS_CPP = ('ui/', 'flow/', 'web/bridge/')
TEXT_ROOMS_JS = ('web/src/', 'web/build.mjs')
# app/ hands the window only what texts/ gives it; its own texts are the
# command line's answers, written to the terminal before any window.
CALLS_ONLY_CPP = ('app/',)

# A call that shows or speaks its text.
SHOWING_CALL = re.compile(
    r'\b(setWindowTitle|setText|SetCaption|SetText|setAccessibleName|setAccessibleDescription|'
    r'setToolTip|SetHint|setWhatsThis|setStatusTip|setPlaceholderText|setTitle|addItem|'
    r'QPushButton|QLabel|QMessageBox|MessageDialog|Fail|Failure|tr|translate)\s*\(\s*'
    r'(?:(?:QStringLiteral|QString::fromUtf8|QString|QLatin1String|QLatin1StringView|'
    r'QByteArrayLiteral)\s*\(\s*)?(?:u8|u|U|L)?$')
SHOWING_JS = re.compile(
    r'(\.\s*(textContent|innerText|innerHTML|outerHTML|title|alt|placeholder|ariaLabel|'
    r'ariaDescription|ariaValueText|label)\s*[+]?=\s*|\b(alert|confirm|prompt)\s*\(\s*|'
    r'setAttribute\s*\(\s*[\'"](aria-label|aria-description|title|alt|placeholder|'
    r'aria-valuetext)[\'"]\s*,\s*)$')
# A phrase: a word and a blank (the code's names have no blanks).
PHRASE = re.compile(r'[A-Za-z]{2,} +\S|\S +[A-Za-z]{2,}')
# German words that no code name of the house is made of.
GERMAN_WORD = re.compile(
    r'\b(ist|sind|nicht|kein|keine|keinen|der|die|das|den|dem|des|ein|eine|einen|einem|'
    r'und|oder|mit|von|vom|zu|zum|zur|auf|bei|sich|wird|wurde|Fehler|Datei|Bild|Seite|'
    r'Feld|Programm|Zeichen)\b')
PRINTF = re.compile(r'%(\d+|[-+ #0]*\d*(\.\d+)?[a-zA-Z])')
LETTER = re.compile(r'[A-Za-z]')
# Literals there that no one sees, each with its reason.
TEXTS_ALLOWED = {
    ('ui/toolkit/design_font_unix.cpp', 'DejaVu Sans Condensed'): 'a font family',
    ('ui/toolkit/design_font_windows.cpp', 'Microsoft Sans Serif'): 'a font family',
    ('ui/message_dialog.cpp', 'Information'): "the box's kind, a property the tests read",
    ('ui/unit_rasterlot.cpp', 'BitBtn_iNet'):
        "the design's caption, which the show event replaces before the window is seen",
}

# HTML: the texts a reader sees or hears are placeholders the build fills in.
HTML_TEXT_ATTRIBUTES = {'alt', 'title', 'aria-label', 'aria-description', 'placeholder', 'label',
                        'aria-valuetext'}
HTML_SHOWN_META = {'description', 'application-name', 'apple-mobile-web-app-title'}
PLACEHOLDER = re.compile(r'\{\{&?\w+\}\}')
MANIFEST_TEXT_KEYS = {'name', 'short_name', 'description'}


def room_of(path):
    for room in ROOMS:
        if path == room or path.startswith(room + '/'):
            return room
    return None


def project_files(root):
    try:
        listed = subprocess.run(['git', '-C', root, 'ls-files', '-z'], check=True,
                                capture_output=True).stdout.decode().split('\0')
        inside = subprocess.run(['git', '-C', root, 'rev-parse', '--show-prefix'], check=True,
                                capture_output=True, text=True).stdout.strip()
        if inside:
            raise subprocess.CalledProcessError(1, 'git')
        files = [f for f in listed if f]
    except (subprocess.CalledProcessError, FileNotFoundError):
        files = []
        for folder, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if d not in ('.git', 'node_modules', 'build', 'dist')]
            files += [os.path.relpath(os.path.join(folder, n), root) for n in names]
    return sorted(f.replace(os.sep, '/') for f in files
                  if not f.startswith(SKIPPED) and os.path.isfile(os.path.join(root, f)))


# --- reading sources -------------------------------------------------------------

class Literal:
    def __init__(self, text, line, start):
        self.text, self.line, self.start = text, line, start


def comment_end(source, i):
    """Where a comment that starts at i ends (C++ and JavaScript alike), or None."""
    if source.startswith('//', i):
        end = source.find('\n', i)
        return len(source) if end < 0 else end
    if source.startswith('/*', i):
        end = source.find('*/', i + 2)
        return len(source) if end < 0 else end + 2
    return None


def blank_comment(source, i, end, out):
    """Blanks the comment from i to end out, keeping its line breaks; how many it has."""
    chunk = source[i:end]
    out.append(re.sub(r'[^\n]', ' ', chunk))
    return chunk.count('\n')


def scan_cpp(source):
    """The source with its comments blanked out, and its string literals."""
    out, literals = [], []
    i, n, line = 0, len(source), 1
    while i < n:
        c = source[i]
        end = comment_end(source, i)
        if end is not None:
            line += blank_comment(source, i, end, out)
            i = end
        elif c == '"' or (c == 'R' and source.startswith('R"', i)):
            raw = c == 'R'
            start = len(''.join(out))
            if raw:
                open_end = source.index('(', i)
                delimiter = ')' + source[i + 2:open_end] + '"'
                end = source.index(delimiter, open_end) + len(delimiter)
                text = source[open_end + 1:end - len(delimiter)]
            else:
                j = i + 1
                while j < n and source[j] != '"':
                    j += 2 if source[j] == '\\' else 1
                end = j + 1
                text = source[i + 1:j]
            literals.append(Literal(text, line, start))
            chunk = source[i:end]
            out.append(chunk)
            line += chunk.count('\n')
            i = end
        elif c == "'" and not (i > 0 and source[i - 1].isalnum() and i + 1 < n and source[i + 1].isalnum()):
            j = i + 1
            while j < n and source[j] != "'":
                j += 2 if source[j] == '\\' else 1
            out.append(source[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            line += c == '\n'
            i += 1
    return ''.join(out), literals


REGEX_BEFORE = set('(,=:[!&|?{};+-*%<>~^') | {''}


def scan_js(source):
    """As scan_cpp, for JavaScript: strings, templates and regular expressions."""
    out, literals = [], []
    i, n, line = 0, len(source), 1
    while i < n:
        c = source[i]
        end = comment_end(source, i)
        if end is not None:
            line += blank_comment(source, i, end, out)
            i = end
        elif c in '\'"`':
            j = i + 1
            depth = 0
            while j < n and (source[j] != c or depth > 0):
                if source[j] == '\\':
                    j += 1
                elif c == '`' and source.startswith('${', j):
                    depth += 1
                elif c == '`' and depth and source[j] == '}':
                    depth -= 1
                j += 1
            start = len(''.join(out))
            literals.append(Literal(source[i + 1:j], line, start))
            chunk = source[i:j + 1]
            out.append(chunk)
            line += chunk.count('\n')
            i = j + 1
        elif c == '/':
            before = ''.join(out).rstrip()
            word = re.search(r'(\w+)$', before)
            if (before[-1:] in REGEX_BEFORE) or (word and word.group(1) in ('return', 'typeof', 'of', 'in')):
                j, in_class = i + 1, False
                while j < n and (source[j] != '/' or in_class) and source[j] != '\n':
                    if source[j] == '\\':
                        j += 1
                    elif source[j] == '[':
                        in_class = True
                    elif source[j] == ']':
                        in_class = False
                    j += 1
                out.append(' ' * (j + 1 - i))
                i = j + 1
            else:
                out.append(c)
                i += 1
        else:
            out.append(c)
            line += c == '\n'
            i += 1
    return ''.join(out), literals


def line_at(text, offset):
    return text.count('\n', 0, offset) + 1


# --- the checks --------------------------------------------------------------------

class Checker:
    def __init__(self, root):
        self.root = root
        self.files = project_files(root)
        self.present = set(self.files)
        self.findings = []
        self.arrows = Counter()
        self.room_files = Counter()

    def read(self, path):
        with open(os.path.join(self.root, path), encoding='utf-8') as f:
            return f.read()

    def find(self, path, line, rule, what):
        self.findings.append(f'{path}:{line}: {rule}: {what}')

    # rule 1
    def arrow(self, path, line, target, spelled):
        source, goal = room_of(path), room_of(target)
        if goal is None or source is None:
            return
        if source != goal:
            self.arrows[(source, goal)] += 1
        if source == goal or source in BESIDE:
            return
        if goal in BESIDE:
            self.find(path, line, 'arrows', f'{source} includes {spelled} of {goal}/, which stands beside the house')
        elif goal not in BELOW.get(source, set()):
            self.find(path, line, 'arrows', f'{source} -> {goal} runs against the arrows: {spelled}')

    def check_includes(self, path, code):
        folder = os.path.dirname(path)
        room = room_of(path)
        for number, text in enumerate(code.split('\n'), 1):
            quoted = re.match(r'\s*#\s*include\s*"([^"]+)"', text)
            if quoted:
                name = quoted.group(1)
                beside = os.path.normpath(os.path.join(folder, name)).replace(os.sep, '/')
                target = beside if beside in self.present else name
                self.arrow(path, number, target, f'"{name}"')
                continue
            angled = re.match(r'\s*#\s*include\s*<(Q\w*|Qt\w*/)', text)
            if angled and room in QT_FREE:
                self.find(path, number, 'arrows', f'{room}/ is plain C++ but includes <{angled.group(1)}...>')

    def check_imports(self, path, code):
        folder = os.path.dirname(path)
        for match in re.finditer(r'\b(?:import|from|require)\s*\(?\s*[\'"]([^\'"]+)[\'"]', code):
            name = match.group(1)
            if not name.startswith('.'):
                continue  # node: and the packages
            target = os.path.normpath(os.path.join(folder, name)).replace(os.sep, '/')
            if os.path.basename(target) in BRIDGE_MODULES and target not in self.present:
                target = 'web/bridge/' + os.path.basename(target)
            self.arrow(path, line_at(code, match.start()), target, f"'{name}'")

    # rule 7
    def system_room(self, path):
        return SYSTEM_ROOM.search(path) or path in SYSTEM_ALLOWED or path.startswith(SYSTEM_FOLDERS)

    def check_system_cpp(self, path, code):
        if self.system_room(path):
            return
        for number, text in enumerate(code.split('\n'), 1):
            condition = CONDITION.match(text)
            found = SYSTEM_MACRO.search(condition.group(2)) if condition else SYSTEM_ASK_CPP.search(text)
            if found:
                self.find(path, number, 'system', f'{found.group(0)} outside a system\'s own file (*_unix, *_windows)')

    def check_system_js(self, path, code):
        for match in SYSTEM_ASK_JS.finditer(code):
            asked = re.sub(r'\s+', '', match.group(0))
            self.find(path, line_at(code, match.start()), 'system', f'{asked} asks which system the page runs on')

    # rule 8
    def known_texts(self):
        known = set()
        for path in self.files:
            if path.startswith('texts/') and path.endswith(CPP):
                known |= {lit.text for lit in scan_cpp(self.read(path))[1]}
            elif path.startswith('texts/') and path.endswith('.json'):
                known |= {v for v in json.loads(self.read(path)).values() if isinstance(v, str)}
        # Only those that are words: "x", "=" and "300" may be anything.
        return {t for t in known if len(LETTER.findall(t)) >= 2}

    def literal_is_text(self, path, literal, before, showing, phrases):
        text = literal.text
        if not LETTER.search(text) and text.isascii():
            return None
        if (path, text) in TEXTS_ALLOWED:
            return None
        if showing.search(before[-200:]):
            return 'a text handed to the screen'
        if text in self.texts:
            return 'a copy of a text of texts/'
        if not text.isascii():
            return 'a text with letters or marks outside ASCII'
        words = PRINTF.sub(' ', text)
        if phrases and PHRASE.search(words):
            return 'a phrase'
        if GERMAN_WORD.search(words):
            return 'a German word'
        return None

    def check_texts_cpp(self, path, code, literals, calls_only):
        for literal in literals:
            line_start = code.rfind('\n', 0, literal.start) + 1
            if re.match(r'\s*#\s*include', code[line_start:literal.start]):
                continue
            before = code[:literal.start]
            if calls_only:
                if not (LETTER.search(literal.text) and SHOWING_CALL.search(before[-200:])) and \
                        literal.text not in self.texts:
                    continue
                if (path, literal.text) in TEXTS_ALLOWED:
                    continue
                why = 'a text handed to the screen' if SHOWING_CALL.search(before[-200:]) \
                    else 'a copy of a text of texts/'
            else:
                why = self.literal_is_text(path, literal, before, SHOWING_CALL, phrases=True)
            if why:
                self.find(path, literal.line, 'texts', f'"{literal.text}" outside texts/ ({why})')

    def check_texts_js(self, path, code, literals):
        for literal in literals:
            why = self.literal_is_text(path, literal, code[:literal.start], SHOWING_JS, phrases=False)
            if why:
                self.find(path, literal.line, 'texts', f"'{literal.text}' outside texts/ ({why})")

    def check_html(self, path, source):
        blank = lambda m: re.sub(r'[^\n]', ' ', m.group(0))
        # The inline scripts as the page's code, each in its place.
        scripts = re.sub(r'(?s)^.*?<script\b[^>]*>|</script>.*?(<script\b[^>]*>|$)', blank, source)
        code, literals = scan_js(scripts)
        self.check_system_js(path, code)
        self.check_texts_js(path, code, literals)
        page = re.sub(r'<!--.*?-->|<(script|style)\b[^>]*>.*?</\1>', blank, source, flags=re.S)
        for match in re.finditer(r'>([^<]+)<', page):
            shown = PLACEHOLDER.sub('', match.group(1)).strip()
            if shown and LETTER.search(shown) or not shown.isascii():
                self.find(path, line_at(page, match.start(1)), 'texts',
                          f'"{shown}" outside texts/ (the page\'s text, not a placeholder)')
        for tag in re.finditer(r'<(\w+)\b([^>]*)>', page):
            attributes = dict((k.lower(), v) for k, v in re.findall(r'([\w-]+)\s*=\s*"([^"]*)"', tag.group(2)))
            for name, value in attributes.items():
                if name in HTML_TEXT_ATTRIBUTES or (tag.group(1) == 'meta' and name == 'content' and
                                                    attributes.get('name') in HTML_SHOWN_META):
                    shown = PLACEHOLDER.sub('', value).strip()
                    if LETTER.search(shown) or not shown.isascii():
                        self.find(path, line_at(page, tag.start()), 'texts',
                                  f'{name}="{value}" outside texts/ (the page\'s text, not a placeholder)')

    def check_manifest(self, path, source):
        for key, value in json.loads(source).items():
            if key in MANIFEST_TEXT_KEYS and PLACEHOLDER.sub('', value).strip():
                self.find(path, line_at(source, source.find(f'"{key}"')), 'texts',
                          f'"{key}": "{value}" outside texts/ (the page\'s text, not a placeholder)')

    def run(self):
        self.texts = self.known_texts()
        for path in self.files:
            room = room_of(path)
            if room:
                self.room_files[room] += 1
            if path.endswith(CPP):
                code, literals = scan_cpp(self.read(path))
                self.check_includes(path, code)
                self.check_system_cpp(path, code)
                if path.startswith(TEXT_ROOMS_CPP):
                    self.check_texts_cpp(path, code, literals, calls_only=False)
                elif path.startswith(CALLS_ONLY_CPP):
                    self.check_texts_cpp(path, code, literals, calls_only=True)
            elif path.endswith(('.mjs', '.js', '.cjs')) and path.startswith('web/'):
                code, literals = scan_js(self.read(path))
                self.check_imports(path, code)
                self.check_system_js(path, code)
                if path.startswith(TEXT_ROOMS_JS):
                    self.check_texts_js(path, code, literals)
            elif path.startswith('web/src/') and path.endswith('.html'):
                self.check_html(path, self.read(path))
            elif path.startswith('web/src/') and path.endswith('.webmanifest'):
                self.check_manifest(path, self.read(path))
        return self.findings


def summary(checker):
    lines = ['rooms (files): ' + ', '.join(f'{room} {count}' for room, count in sorted(checker.room_files.items()))]
    lines.append('arrows between the rooms of the house (includes and imports):')
    for (source, goal), count in sorted(checker.arrows.items()):
        if source in HOUSE:
            back = '' if goal in BELOW.get(source, set()) else '   <- against the arrows'
            lines.append(f'  {source} -> {goal}: {count}{back}')
    beside = Counter()
    for (source, goal), count in checker.arrows.items():
        if source in BESIDE:
            beside[source] += count
    lines.append('from beside the house: ' + ', '.join(f'{room} {count}' for room, count in sorted(beside.items())))
    return '\n'.join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    parser.add_argument('--summary', action='store_true')
    args = parser.parse_args()
    checker = Checker(os.path.abspath(args.root))
    findings = checker.run()
    for finding in findings:
        print(finding)
    if args.summary:
        print(summary(checker))
    if findings:
        count = f'{len(findings)} finding' + ('s' if len(findings) > 1 else '')
        print(f'house rules: {count} (ARCHITECTURE.md, "The rules")')
        return 1
    print(f'house rules: kept ({len(checker.files)} files)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
