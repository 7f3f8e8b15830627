// What the page calls in the WebAssembly core: one page window, its events,
// and the texts it shares with the window. Texts cross as UTF-8; every answer
// is a JSON text that stays valid until the next call.
//
// The state after each event:
//   {"fields":["7.0","10.0","827","1181","0.976687014102936","2.93006104230881","300"],
//    "marks":[1,-1],"reports":[],"selection":null}
// fields in the order of Field, marks analog then digital (-1: none), reports
// the messages of the failures the event met, as the boxes show them.

#include "core/size_model.h"
#include "flow/keyboard_walk.h"
#include "texts/access_marks.h"
#include "texts/web_settings.h"
#include "texts/window_texts.h"
#include "web/bridge/page_walk.h"
#include "web/bridge/page_window.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rasterlot::web {
namespace {

// A new page at each start; the flow holds on to the one it runs on.
std::unique_ptr<PageWindow>& PageSlot() {
    static std::unique_ptr<PageWindow> page = std::make_unique<PageWindow>();
    return page;
}

PageWindow& Page() {
    return *PageSlot();
}

std::string& Answer() {
    static std::string answer;
    return answer;
}

void AppendJson(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void AppendPair(std::string& out, std::string_view key, std::string_view value) {
    if (out.back() != '{')
        out += ',';
    AppendJson(out, key);
    out += ':';
    AppendJson(out, value);
}

template <class Texts> void AppendList(std::string& out, std::string_view key, const Texts& texts) {
    if (out.back() != '{')
        out += ',';
    AppendJson(out, key);
    out += ":[";
    bool first = true;
    for (const auto& text : texts) {
        if (!first)
            out += ',';
        first = false;
        AppendJson(out, text);
    }
    out += ']';
}

// A caption with access marks as the page shows it: the text before its key,
// the key (one character of UTF-8) and the text after it; the key empty where
// the caption has none. ["", "S", "cannen"] for "&Scannen".
std::array<std::string, 3> CaptionParts(std::string_view caption) {
    const auto read = texts::ReadAccessMarks(std::string(caption));
    if (read.keyAt == std::string::npos)
        return {read.shown, "", ""};
    const auto lead = static_cast<unsigned char>(read.shown[read.keyAt]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return {read.shown.substr(0, read.keyAt), read.shown.substr(read.keyAt, length),
            read.shown.substr(read.keyAt + length)};
}

const char* State() {
    PageWindow& page = Page();
    std::string& out = Answer();
    out = "{";
    std::array<std::string_view, FieldCount> fields;
    for (int i = 0; i < FieldCount; ++i)
        fields[static_cast<std::size_t>(i)] = page.Text(static_cast<Field>(i));
    AppendList(out, "fields", fields);
    out += ",\"marks\":[" + std::to_string(page.Mark(Group::Mm)) + ',' +
           std::to_string(page.Mark(Group::Px)) + ']';
    AppendList(out, "reports", page.TakeReports());
    const std::optional<Selection> selection = page.TakeSelection();
    out += selection ? ",\"selection\":[" + std::to_string(selection->anchor) + ',' +
                           std::to_string(selection->caret) + ']'
                     : std::string(",\"selection\":null");
    out += '}';
    return out.c_str();
}

std::vector<std::string_view> PresetTexts(std::span<const Preset> presets) {
    std::vector<std::string_view> texts;
    for (const Preset& preset : presets)
        texts.push_back(preset.text);
    return texts;
}

bool IsField(int field) {
    return field >= 0 && field < FieldCount;
}

} // namespace
} // namespace rasterlot::web

using namespace rasterlot;
using namespace rasterlot::web;

extern "C" {

// Sets the decimal mark from the browser language's decimal point ("," or
// "."); the fields keep their texts until the next event writes them.
EMSCRIPTEN_KEEPALIVE void rl_set_decimal_point(const char* point) {
    DecimalMark = DecimalMarkOf(point);
}

EMSCRIPTEN_KEEPALIVE const char* rl_start() {
    PageSlot() = std::make_unique<PageWindow>();
    Page().Start();
    return State();
}

EMSCRIPTEN_KEEPALIVE const char* rl_choose(int group, int index) {
    if (group == 0 || group == 1)
        Page().Choose(group == 0 ? Group::Mm : Group::Px, index);
    return State();
}

EMSCRIPTEN_KEEPALIVE const char* rl_scan() {
    Page().PressScan();
    return State();
}

EMSCRIPTEN_KEEPALIVE const char* rl_print() {
    Page().PressPrint();
    return State();
}

// A picture's stored width and height from its header, 0 for none; `read` 0
// when the file could not be read at all.
EMSCRIPTEN_KEEPALIVE const char* rl_open_picture(const char* name, int read, int width,
                                                 int height) {
    Page().OpenPicture(name, read != 0 ? PictureRead{PictureFile::Read, width, height}
                                       : PictureRead{PictureFile::Unreadable});
    return State();
}

// The user's edit of a field: its text after it and where the caret stands,
// counted in UTF-16 code units as the browser counts. The state tells where
// the caret and the selection then go ("selection":[anchor,caret], or null:
// where the browser put them).
EMSCRIPTEN_KEEPALIVE const char* rl_type(int field, const char* text, int caret) {
    if (IsField(field))
        Page().Type(static_cast<Field>(field), text, static_cast<std::size_t>(std::max(caret, 0)));
    return State();
}

// A plain Backspace in a field showing `text`, selected from `anchor` to
// `caret`: "[from,to]", the characters to erase in place of the browser's own
// Backspace (then reported as an edit), or "null".
EMSCRIPTEN_KEEPALIVE const char* rl_backspace(int field, const char* text, int anchor, int caret) {
    std::string& out = Answer();
    const std::optional<Range> range =
        IsField(field) ? Page().Backspace(static_cast<Field>(field), text, {anchor, caret})
                       : std::nullopt;
    out =
        range ? '[' + std::to_string(range->from) + ',' + std::to_string(range->to) + ']' : "null";
    return out.c_str();
}

// The focus left a field.
EMSCRIPTEN_KEEPALIVE void rl_leave(int field) {
    if (IsField(field))
        Page().Leave(static_cast<Field>(field));
}

// The page's keyboard walk, on its controls as web/bridge/page_walk.h reads
// them. Which of them are tab stops, node for node: "[0,0,1,0,1]".
EMSCRIPTEN_KEEPALIVE const char* rl_tab_stops(const char* tree) {
    std::string& out = Answer();
    out = "[";
    for (const WalkNode& node : ReadWalkTree(tree))
        out += std::string(out.size() > 1 ? "," : "") + (IsTabStop(node) ? "1" : "0");
    out += ']';
    return out.c_str();
}

// Where an arrow key (ArrowKey's number) takes the focus from the node
// `from`, and whether it marks that node: {"focus":3,"marks":true}; the
// focus -1 where the key is not the walk's.
EMSCRIPTEN_KEEPALIVE const char* rl_arrow(const char* tree, int from, int key) {
    std::string& out = Answer();
    ArrowMove move;
    if (key >= static_cast<int>(ArrowKey::Left) && key <= static_cast<int>(ArrowKey::Down))
        move = MoveByArrow(ReadWalkTree(tree), from, static_cast<ArrowKey>(key));
    out = "{\"focus\":" + std::to_string(move.focus) +
          ",\"marks\":" + (move.marks ? "true" : "false") + '}';
    return out.c_str();
}

// The names of the files dropped or chosen at once, one a line. No report:
// the one file is taken, and its picture is opened next.
EMSCRIPTEN_KEEPALIVE const char* rl_drop(const char* lines) {
    std::vector<std::string> names;
    std::string_view rest = lines;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        names.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    Page().Drop(names);
    return State();
}

// Every text the page shows, from the same sources as the window's.
EMSCRIPTEN_KEEPALIVE const char* rl_texts() {
    std::string& out = Answer();
    out = "{";
    AppendList(out, "fieldIds",
               std::array{FieldName(Field::MmKurz), FieldName(Field::MmLang),
                          FieldName(Field::PxKurz), FieldName(Field::PxLang),
                          FieldName(Field::PxMio), FieldName(Field::MByte), FieldName(Field::Dpi)});
    AppendList(out, "mmPresets", PresetTexts(PresetsOf(Group::Mm)));
    AppendList(out, "pxPresets", PresetTexts(PresetsOf(Group::Px)));
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {"boxAnalog", texts::BoxAnalog},
        {"boxDigital", texts::BoxDigital},
        {"boxResolution", texts::BoxResolution},
        {"presetGroup", texts::PresetGroup},
        {"times", texts::Times},
        {"equals", texts::Equals},
        {"unitCm", texts::UnitCm},
        {"unitPixel", texts::UnitPixel},
        {"unitPpi", texts::UnitPpi},
        {"mioPixel", texts::MioPixel},
        {"megaByte", texts::MegaByte},
        {"pictureHint", texts::PictureHint},
        {"startResolution", texts::StartResolution},
        {"nameMmKurz", texts::NameMmKurz},
        {"nameMmLang", texts::NameMmLang},
        {"namePxKurz", texts::NamePxKurz},
        {"namePxLang", texts::NamePxLang},
        {"namePxMio", texts::NamePxMio},
        {"nameMByte", texts::NameMByte},
        {"nameDpi", texts::NameDpi},
        {"namePresetsMm", texts::NamePresetsMm},
        {"namePresetsPx", texts::NamePresetsPx},
        {"nameScan", texts::NameScan},
        {"namePrint", texts::NamePrint},
        {"nameHelp", texts::NameHelp},
        {"nameLinkSuffix", texts::NameLinkSuffix},
        {"namePictureSuffix", texts::NamePictureSuffix},
        // A failure's box is titled with the program's name, as the window's.
        {"appTitle", texts::AppName},
        {"titleError", texts::TitleError},
        {"titleInformation", texts::TitleInformation},
        {"webAddress", WebAddress},
        {"webUrl", WebUrl},
        {"buttonOk", texts::ButtonOk},
    };
    for (const auto& [key, value] : pairs)
        AppendPair(out, key, value);
    AppendPair(out, "infoText", texts::InfoText(AuthorLine, RASTERLOT_VERSION, '\n'));
    // The buttons' captions in parts, their access keys marked.
    AppendList(out, "scan", CaptionParts(texts::Scan));
    AppendList(out, "print", CaptionParts(texts::Print));
    out += '}';
    return out.c_str();
}

} // extern "C"
