/*
 * Turns the JSON table of event cases into EventCase values for the test runners. On first use
 * EventCases calls Read, which parses the compiled-in table, builds each case through CaseOf and
 * StepOf and, where a case is flagged for either mark, adds a comma twin right behind it. Unknown
 * names, missing required texts and unparsable JSON end in Refuse, which throws, so the caller
 * gets no half-read list.
 */
#include "tests/flow/event_cases.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace rasterlot::testing {
namespace {

// The order must be that of the Field enumerators: FieldNamed casts a position here to a Field,
// and FieldId uses a Field as the position.
constexpr std::array<std::string_view, FieldCount> fieldIds{
    "EditMMKurz", "EditMMLang", "EditPxKurz", "EditPxLang", "EditPxMio", "EditMByte", "EditDpi"};

[[noreturn]] void Refuse(const std::string& what) {
    throw std::runtime_error("event_cases.json: " + what);
}

std::string Utf8(const QJsonValue& value) {
    // A missing key arrives as an undefined value and is refused here too; toString alone would
    // turn it into an empty text.
    if (!value.isString())
        Refuse("a text expected");
    return value.toString().toStdString();
}

Field FieldNamed(const QJsonValue& value) {
    const std::string id = Utf8(value);
    const auto found = std::find(fieldIds.begin(), fieldIds.end(), id);
    if (found == fieldIds.end())
        Refuse("no field " + id);
    return static_cast<Field>(found - fieldIds.begin());
}

// The key that is present decides the kind, tested from top to bottom, so a step with several of
// them takes the first match. Members of other kinds keep their defaults.
EventStep StepOf(const QJsonObject& step) {
    EventStep out;
    if (step.contains("type") || step.contains("paste")) {
        out.kind = step.contains("type") ? EventStep::Kind::Type : EventStep::Kind::Paste;
        out.text = Utf8(step.contains("type") ? step["type"] : step["paste"]);
        out.field = FieldNamed(step["into"]);
    } else if (step.contains("erase")) {
        out.kind = EventStep::Kind::Erase;
        out.field = FieldNamed(step["erase"]);
        const std::string key = Utf8(step["key"]);
        if (key != "Backspace" && key != "Delete")
            Refuse("no erasing key " + key);
        out.backspace = key == "Backspace";
    } else if (step.contains("choose")) {
        out.kind = EventStep::Kind::Choose;
        out.item = step["choose"].toInt(-1);
        const std::string group = Utf8(step["in"]);
        if (group != "RadioGroupMm" && group != "RadioGroupPx")
            Refuse("no group " + group);
        out.group = group == "RadioGroupMm" ? Group::Mm : Group::Px;
    } else if (step.contains("press")) {
        out.kind = EventStep::Kind::Press;
        const std::string button = Utf8(step["press"]);
        if (button != "ButtonCMPx" && button != "ButtonPxCm")
            Refuse("no button " + button);
        out.print = button == "ButtonPxCm";
        if (step.contains("by")) {
            const std::string by = Utf8(step["by"]);
            if (by != (out.print ? "Alt+D" : "Alt+S"))
                Refuse("not the access key of " + button + ": " + by);
            // The comparison above leaves only "Alt+D" or "Alt+S", so the last character is the
            // key. Without "by" it stays 0, a click.
            out.accessKey = by.back();
        }
    } else {
        Refuse("a step of no kind");
    }
    return out;
}

std::vector<std::string> TextsOf(const QJsonValue& value) {
    std::vector<std::string> texts;
    for (const auto& text : value.toArray())
        texts.push_back(Utf8(text));
    return texts;
}

// Letters and digits kept, each word's first letter raised, the marks "_".
std::string TestNameOf(std::string_view name) {
    std::string out;
    bool wordStart = true;
    for (const char c : name) {
        // A char may be negative for bytes of UTF-8 beyond ASCII, and isalnum and toupper are
        // undefined for such values.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            out += wordStart ? static_cast<char>(std::toupper(u)) : c;
            wordStart = false;
        } else {
            // Without the underscore "12.5" and "125" would give the same test name, and
            // GoogleTest needs unique ones. Other characters vanish but still start a new word.
            if (c == '.' || c == ',')
                out += '_';
            wordStart = true;
        }
    }
    return out;
}

EventCase CaseOf(const QJsonObject& object) {
    EventCase out;
    out.name = Utf8(object["name"]);
    out.testName = TestNameOf(out.name);
    if (object.contains("decimalMark"))
        out.decimalMark = Utf8(object["decimalMark"]).at(0);
    for (const auto& step : object["steps"].toArray())
        out.steps.push_back(StepOf(step.toObject()));
    const std::vector<std::string> fields = TextsOf(object["fields"]);
    // The copy below writes into an array of fixed size, so the count must be right before it.
    if (fields.size() != out.fields.size())
        Refuse(out.name + ": seven fields expected");
    std::copy(fields.begin(), fields.end(), out.fields.begin());
    const QJsonArray marks = object["marks"].toArray();
    out.marks = {marks[0].toInt(), marks[1].toInt()};
    out.reports = TextsOf(object["reports"]);
    const QJsonObject model = object["model"].toObject();
    out.model = {model["mm"][0].toInt(), model["mm"][1].toInt(), model["px"][0].toInt(),
                 model["px"][1].toInt(), model["dpi"].toInt()};
    // Without the key the trace stays empty as an optional, which differs from a trace that lists
    // no handlers.
    if (object.contains("trace"))
        out.trace = TextsOf(object["trace"]);
    return out;
}

// Each "." of the typed texts and of the fields read as ",".
EventCase UnderComma(EventCase c) {
    // The parameter is a copy, so the original case keeps its points. The name stays the same; the
    // suffix keeps the test names apart.
    c.testName += "_Comma";
    c.decimalMark = ',';
    for (EventStep& step : c.steps)
        std::replace(step.text.begin(), step.text.end(), '.', ',');
    for (std::string& field : c.fields)
        std::replace(field.begin(), field.end(), '.', ',');
    return c;
}

std::vector<EventCase> Read() {
    // Compiled in as a resource, so that a test finds it wherever it runs.
    QFile file(QStringLiteral(":/tests/flow/event_cases.json"));
    if (!file.open(QIODevice::ReadOnly))
        Refuse("not compiled in");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (document.isNull())
        Refuse(error.errorString().toStdString());
    std::vector<EventCase> cases;
    for (const auto& value : document.object()["cases"].toArray()) {
        cases.push_back(CaseOf(value.toObject()));
        // UnderComma takes its argument by value, so the twin does not refer into the vector while
        // push_back may reallocate it.
        if (value.toObject()["eitherMark"].toBool())
            cases.push_back(UnderComma(cases.back()));
    }
    return cases;
}

} // namespace

void PrintTo(const EventCase& c, std::ostream* out) {
    *out << '"' << c.name << '"' << (c.decimalMark == ',' ? " under ','" : "");
}

const std::vector<EventCase>& EventCases() {
    // Built on the first call and kept until the program ends, so references to the cases stay
    // valid. If Read throws, the next call tries again.
    static const std::vector<EventCase> cases = Read();
    return cases;
}

std::string_view FieldId(Field field) {
    return fieldIds[static_cast<std::size_t>(field)];
}

} // namespace rasterlot::testing
