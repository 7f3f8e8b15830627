#pragma once
// The flow's event cases (event_cases.json) for the C++ front ends' runners:
// the window's (tests/ui) and the page's bridge built natively (tests/web).
// The file says what a step is and what a case expects; this reads it.
//
//   for (const EventCase& c : EventCases())  // "9 typed into EditMMKurz" ...
//       c.steps[0].kind                      -> EventStep::Kind::Type
//       c.fields[0]                          -> "9.0"

#include "flow/event_flow.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rasterlot::testing {

struct EventStep {
    enum class Kind { Type, Paste, Erase, Choose, Press };
    Kind kind = Kind::Type;
    Field field = Field::MmKurz; // Type, Paste, Erase
    std::string text;            // Type, Paste: UTF-8
    bool backspace = false;      // Erase: Backspace, else Delete
    Group group = Group::Mm;     // Choose
    int item = -1;               // Choose
    bool print = false;          // Press: ButtonPxCm ("Drucken"), else ButtonCMPx
    char accessKey = 0;          // Press: 'S' or 'D' with Alt, 0 for a click
};

struct EventModel {
    int mmKurz = 0, mmLang = 0, pxKurz = 0, pxLang = 0, dpi = 0;
    bool operator==(const EventModel&) const = default;
};

struct EventCase {
    std::string name;     // as the table names it
    std::string testName; // the name in letters, digits and '_', for GoogleTest
    char decimalMark = '.';
    std::vector<EventStep> steps;
    std::array<std::string, FieldCount> fields;
    std::array<int, 2> marks{};
    std::vector<std::string> reports;
    EventModel model;
    std::optional<std::vector<std::string>> trace; // the window's handlers, last step
};

// A case by its name, in a failure's message.
void PrintTo(const EventCase& c, std::ostream* out);

// Every case of the table in its order; a case that holds under either mark
// twice, under "," the second time, its testName ending in "_Comma".
//   "12.5 pasted into EditMMKurz"  -> testName "12_5PastedIntoEditMMKurz"
const std::vector<EventCase>& EventCases();

// The window's name of a field, the page's element id: "EditMMKurz".
std::string_view FieldId(Field field);

} // namespace rasterlot::testing
