#!/usr/bin/env python3
"""tools/house_rules.py over small trees of its own: a clean house passes, and
each kind of break, added to it alone, fails with its finding.

  python3 tests/tools/house_rules_test.py
"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, '..', '..', 'tools', 'house_rules.py')

# A tiny house that keeps every rule, with what a checker could take for a
# break: object names, Qt names, a German comment, a regular expression with
# a quote, the system's own files, a page filled from placeholders.
CLEAN = {
    'core/failure.h': '#pragma once\n#include <string>\n// Fehler: die Meldung\n',
    'texts/window_texts.h': (
        '#pragma once\n'
        'inline constexpr char AppName[] = "Rasterlot";\n'
        'inline constexpr char ButtonOk[] = "OK";\n'
        'inline constexpr char Hint[] = "Zur Webseite";\n'),
    'texts/page_texts.json': '{"openPicture": "Bild öffnen …"}\n',
    'flow/event_flow.h': '#pragma once\n#include "core/failure.h"\n#include "texts/window_texts.h"\n',
    'ui/toolkit/tform.cpp': (
        '#include "ui/toolkit/tform.h"\n#include "flow/event_flow.h"\n#include <QWidget>\n'
        'void F() { w.setObjectName(QStringLiteral("FormRasterlot")); w.setProperty("messageText", t); }\n'),
    'ui/toolkit/tform.h': '#pragma once\n',
    'ui/toolkit/shell_windows.cpp': '#ifdef _WIN32\n#include <windows.h>\n#endif\n',
    'ui/toolkit/design_font_unix.cpp': 'QFont font(QStringLiteral("DejaVu Sans Condensed"));\n',
    'ui/handlers.cpp': (
        '#include "ui/toolkit/tform.h"\n#include "texts/window_texts.h"\n'
        'void G() { setWindowTitle(QString::fromUtf8(texts::AppName)); auto c = QApplication::font("QMessageBox"); }\n'),
    'app/main.cpp': (
        '#include "ui/toolkit/tform.h"\n'
        'int main() { setDesktopFileName(QStringLiteral("rasterlot")); Warn("die Option fehlt"); }\n'),
    'web/bridge/exports.cpp': (
        '#include "flow/event_flow.h"\n#include <emscripten/emscripten.h>\n'
        'void T() { Append(out, "appTitle", texts::AppName); out += ",\\"marks\\":["; }\n'),
    'web/src/app.mjs': (
        "import { a } from './touch.mjs';\n"
        "const core = await import('./core.mjs');\n"
        "const mark = /['\"]/g; // die Marke\n"
        "byId('MessageOk').textContent = texts.buttonOk;\n"
        "field.setAttribute('aria-invalid', 'true');\n"),
    'web/src/touch.mjs': "export const a = matchMedia('(hover: none) and (pointer: coarse)');\n",
    'web/src/index.html': (
        '<!doctype html>\n<html lang="de">\n<head>\n<meta name="viewport" content="width=device-width">\n'
        '<meta name="description" content="{{description}}">\n<title>{{appTitle}}</title>\n'
        '<script>\nconst link = document.createElement("link");\n</script>\n</head>\n<body>\n'
        '<button id="MessageOk" aria-label="{{nameOk}}">{{buttonOk}}</button>\n'
        '<img src="a.png" alt="">\n</body>\n</html>\n'),
    'web/src/manifest.webmanifest': '{"name": "{{appTitle}}", "display": "standalone"}\n',
    'tests/ui/window_test.cpp': '#include "ui/toolkit/tform.h"\n#include "app/answer.h"\nEXPECT_EQ(t, "die Datei");\n',
}

# Each break: the files it changes or adds, and the finding it must give.
BREAKS = [
    ('flow_includes_ui', {'flow/typing.cpp': '#include "ui/toolkit/tform.h"\n'},
     'flow/typing.cpp:1: arrows: flow -> ui/toolkit runs against the arrows: "ui/toolkit/tform.h"'),
    ('ui_includes_app', {'ui/info_box.cpp': '#include "texts/window_texts.h"\n#include "app/answer.h"\n'},
     'ui/info_box.cpp:2: arrows: ui -> app runs against the arrows: "app/answer.h"'),
    ('toolkit_includes_window', {'ui/toolkit/tedit.cpp': '#include "ui/unit_rasterlot.h"\n'},
     'ui/toolkit/tedit.cpp:1: arrows: ui/toolkit -> ui runs against the arrows: "ui/unit_rasterlot.h"'),
    ('bridge_includes_ui', {'web/bridge/page_window.cpp': '#include "ui/open_picture.h"\n'},
     'web/bridge/page_window.cpp:1: arrows: web/bridge -> ui runs against the arrows: "ui/open_picture.h"'),
    ('core_includes_texts', {'core/size_model.cpp': '#include "texts/window_texts.h"\n'},
     'core/size_model.cpp:1: arrows: core -> texts runs against the arrows'),
    ('ui_includes_a_test', {'ui/artwork.cpp': '#include "tests/ui/window_fixture.h"\n'},
     'ui/artwork.cpp:1: arrows: ui includes "tests/ui/window_fixture.h" of tests/, which stands beside the house'),
    ('flow_includes_qt', {'flow/typing.h': '#pragma once\n#include <QString>\n'},
     'flow/typing.h:2: arrows: flow/ is plain C++ but includes <QString...>'),
    ('page_imports_its_build', {'web/src/touch.mjs': "import { x } from '../build.mjs';\n"},
     "web/src/touch.mjs:1: arrows: web/src -> web runs against the arrows: '../build.mjs'"),
    ('window_asks_for_windows', {'ui/handlers.cpp': 'void H() {\n#ifdef _WIN32\n  Beep();\n#endif\n}\n'},
     'ui/handlers.cpp:2: system: _WIN32 outside a system\'s own file'),
    ('toolkit_asks_qt_for_macos', {'ui/toolkit/tform.h': '#pragma once\n#if defined(Q_OS_MACOS)\n#endif\n'},
     'ui/toolkit/tform.h:2: system: Q_OS_MACOS outside'),
    ('flow_asks_at_run_time', {'flow/event_flow.cpp': 'bool w = QSysInfo::productType() == "windows";\n'},
     'flow/event_flow.cpp:1: system: QSysInfo outside'),
    ('page_asks_the_browser', {'web/src/touch.mjs': "export const mac = navigator.platform.startsWith('Mac');\n"},
     'web/src/touch.mjs:1: system: navigator.platform asks which system the page runs on'),
    ('window_phrase', {'ui/web_link.cpp': 'QString R() { return QStringLiteral("zu wenig Arbeitsspeicher"); }\n'},
     'ui/web_link.cpp:1: texts: "zu wenig Arbeitsspeicher" outside texts/ (a phrase)'),
    ('window_umlaut', {'flow/event_flow.cpp': 'Fail(std::string(">") + t + "< ist länger");\n'},
     'flow/event_flow.cpp:1: texts: "< ist länger" outside texts/'),
    ('window_german_word', {'ui/web_link.cpp': 'QString R(int a) { return QStringLiteral("Fehler %1").arg(a); }\n'},
     'ui/web_link.cpp:1: texts: "Fehler %1" outside texts/ (a German word)'),
    ('button_caption', {'ui/message_dialog.cpp': 'auto* ok = new QPushButton(QStringLiteral("OK"), this);\n'},
     'ui/message_dialog.cpp:1: texts: "OK" outside texts/ (a text handed to the screen)'),
    ('window_title_from_the_entry', {'app/main.cpp': 'void M() { w.setWindowTitle(QStringLiteral("Rasterlot")); }\n'},
     'app/main.cpp:1: texts: "Rasterlot" outside texts/ (a text handed to the screen)'),
    ('bridge_copies_a_text', {'web/bridge/exports.cpp': 'void T() { Append(out, "appTitle", "Rasterlot"); }\n'},
     'web/bridge/exports.cpp:1: texts: "Rasterlot" outside texts/ (a copy of a text of texts/)'),
    ('page_script_text', {'web/src/app.mjs': "box.textContent = 'Hello';\n"},
     "web/src/app.mjs:1: texts: 'Hello' outside texts/ (a text handed to the screen)"),
    ('page_script_german', {'web/src/app.mjs': "const words = ['Bild'];\n"},
     "web/src/app.mjs:1: texts: 'Bild' outside texts/ (a German word)"),
    ('page_markup_text', {'web/src/index.html': '<body>\n<button id="MessageOk">OK</button>\n</body>\n'},
     'web/src/index.html:2: texts: "OK" outside texts/ (the page\'s text, not a placeholder)'),
    ('page_markup_name', {'web/src/index.html': '<body>\n<button aria-label="Hilfe">{{help}}</button>\n</body>\n'},
     'web/src/index.html:2: texts: aria-label="Hilfe" outside texts/'),
    ('page_inline_script', {'web/src/index.html': '<body>\n<script>\nalert("Kein Bild");\n</script>\n</body>\n'},
     'web/src/index.html:3: texts: \'Kein Bild\' outside texts/ (a text handed to the screen)'),
    ('manifest_name', {'web/src/manifest.webmanifest': '{"name": "Rasterlot"}\n'},
     'web/src/manifest.webmanifest:1: texts: "name": "Rasterlot" outside texts/'),
]


def check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                f.write(text)
        run = subprocess.run([sys.executable, CHECKER, '--root', root], capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr


class HouseRules(unittest.TestCase):
    def test_a_clean_house_passes(self):
        status, output = check(CLEAN)
        self.assertEqual((status, output), (0, f'house rules: kept ({len(CLEAN)} files)\n'))

    def test_each_break_fails_with_its_finding(self):
        for name, files, finding in BREAKS:
            with self.subTest(name):
                status, output = check({**CLEAN, **files})
                lines = output.splitlines()
                self.assertEqual(status, 1, output)
                # The one finding, and the count.
                self.assertEqual(len(lines), 2, output)
                self.assertTrue(lines[0].startswith(finding), output)
                self.assertEqual(lines[1], 'house rules: 1 finding (ARCHITECTURE.md, "The rules")')


if __name__ == '__main__':
    unittest.main()
