// The flow's table of event cases (tests/flow/event_cases.json) in the running
// window, driven by real keys and mouse clicks: every field, both marks, the
// model, each error report and the handlers of the last step.

#include "tests/flow/event_cases.h"
#include "tests/ui/flow_fixture.h"
#include "ui/toolkit/app_title.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/tradiogroup.h"

#include <memory>

namespace rasterlot {
namespace {

using testing::Click;
using testing::EventCase;
using testing::EventCases;
using testing::EventModel;
using testing::EventStep;
using testing::FlowTest;
using testing::HandlerTrace;
using testing::PasteOver;
using testing::Press;
using testing::SelectAllIn;
using testing::TypeOver;

// The array has to keep the order of Field's enumerators, since the enumerator's value is used as
// the index. A field added or moved there needs the same change here, or steps would type into one
// field and the test would read another.
TEdit& EditOf(TFormRasterlot& form, Field field) {
    TEdit* const edits[] = {form.EditMMKurz, form.EditMMLang, form.EditPxKurz, form.EditPxLang,
                            form.EditPxMio,  form.EditMByte,  form.EditDpi};
    return *edits[static_cast<std::size_t>(field)];
}

// Plays one row of the table through the fixture's key and mouse helpers, so focus, selection and
// change events arise as they do for a user; no text is set directly.
void RunStep(TFormRasterlot& form, const EventStep& step) {
    const QString text = QString::fromStdString(step.text);
    switch (step.kind) {
    case EventStep::Kind::Type:
        TypeOver(EditOf(form, step.field), text);
        break;
    case EventStep::Kind::Paste:
        PasteOver(EditOf(form, step.field), text);
        break;
    case EventStep::Kind::Erase:
        // With the whole text selected, a single press of either key empties the field; the case
        // picks which of the two is tried.
        SelectAllIn(EditOf(form, step.field));
        Press(step.backspace ? Qt::Key_Backspace : Qt::Key_Delete);
        break;
    case EventStep::Kind::Choose:
        Click(*(step.group == Group::Mm ? form.RadioGroupMm : form.RadioGroupPx)->Item(step.item));
        break;
    case EventStep::Kind::Press:
        // The access key works from wherever the focus is and leaves it there, while the other
        // branch clicks the button itself.
        if (step.accessKey != 0)
            Press(step.print ? Qt::Key_D : Qt::Key_S, Qt::AltModifier);
        else
            Click(*(step.print ? form.ButtonPxCm : form.ButtonCMPx));
        break;
    }
}

class EventTable : public FlowTest, public ::testing::WithParamInterface<EventCase> {
protected:
    void SetUp() override {
        // Has to come before FlowTest::SetUp, which copies startMark_ into DecimalMark before the
        // window exists. Set later, a "," case would start with ".".
        startMark_ = GetParam().decimalMark;
        FlowTest::SetUp();
    }
};

TEST_P(EventTable, ShowsWhatTheTableSays) {
    const EventCase& c = GetParam();
    // The guard fails the test on a box nobody announced, so all expected reports are announced
    // before the first step, whichever step raises them.
    for (std::size_t i = 0; i < c.reports.size(); ++i)
        guard->Expect();
    // The handlers of the last step, where the case names them.
    std::unique_ptr<HandlerTrace> trace;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        // Wrapping the handlers just before the last step keeps earlier runs out of the trace:
        // with three steps it happens at i == 2.
        if (i + 1 == c.steps.size() && c.trace)
            trace = std::make_unique<HandlerTrace>(*form);
        RunStep(*form, c.steps[i]);
    }

    std::vector<std::string> reports;
    for (const testing::BoxSeen& box : guard->Seen()) {
        EXPECT_EQ(box.kind, "Error");
        EXPECT_EQ(box.caption, AppTitle());
        reports.push_back(box.text.toStdString());
    }
    EXPECT_EQ(reports, c.reports);
    std::array<std::string, FieldCount> fields;
    for (int i = 0; i < FieldCount; ++i)
        fields[static_cast<std::size_t>(i)] =
            EditOf(*form, static_cast<Field>(i)).Text().toStdString();
    EXPECT_EQ(fields, c.fields);
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((std::array{form->RadioGroupMm->ItemIndex(), form->RadioGroupPx->ItemIndex()}),
              c.marks);
    const SizeModel& m = form->Model;
    EXPECT_EQ((EventModel{m.MmKurz, m.MmLang, m.PxKurz, m.PxLang, m.Dpi}), c.model);
    // A case without a trace leaves the handlers unchecked, whereas one with an empty list demands
    // that the last step ran none.
    if (c.trace.has_value()) {
        ASSERT_NE(trace, nullptr);
        EXPECT_EQ(trace->runs, *c.trace);
    }
}

INSTANTIATE_TEST_SUITE_P(Flow, EventTable, ::testing::ValuesIn(EventCases()),
                         [](const auto& info) { return info.param.testName; });

} // namespace
} // namespace rasterlot
