// The monkey test: a seeded random user works the real main window with real
// key and mouse events, and after every single event the window is judged
// (tests/monkey/event_checker.h lists what is asserted).
//
//   RASTERLOT_MONKEY_SEED    the seed of the random user (default 20070108)
//   RASTERLOT_MONKEY_EVENTS  how many events (default 10000; a full run: 100000)
//   RASTERLOT_MONKEY_MARK    the decimal mark, "." (default) or ","
//
// A failed check names the seed, the event and the events before it; the same
// seed replays the same sequence.

#include "core/number_text.h"
#include "tests/monkey/event_checker.h"
#include "tests/monkey/random_user.h"
#include "tests/monkey/window_observer.h"
#include "tests/ui/window_fixture.h"
#include "ui/toolkit/app_title.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/timage.h"
#include "ui/toolkit/tradiogroup.h"

#include <QApplication>
#include <QLocale>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <sstream>

namespace rasterlot {
namespace {

using monkey::EventChecker;
using monkey::RandomUser;
using monkey::UserEvent;
using monkey::WindowObserver;

struct Settings {
    std::uint32_t seed = 20070108;
    long events = 10000;
    char mark = '.';
};

Settings FromEnvironment() {
    Settings settings;
    if (const char* seed = std::getenv("RASTERLOT_MONKEY_SEED"); seed && *seed)
        settings.seed = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
    if (const char* events = std::getenv("RASTERLOT_MONKEY_EVENTS"); events && *events)
        settings.events = std::strtol(events, nullptr, 10);
    if (const char* mark = std::getenv("RASTERLOT_MONKEY_MARK"); mark && *mark)
        settings.mark = *mark;
    return settings;
}

// The control that has the keyboard focus, by its name in the window.
std::string FocusName(const TFormRasterlot& f) {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return "nothing";
    const std::pair<const QWidget*, const char*> named[] = {
        {f.EditMMKurz, "EditMMKurz"}, {f.EditMMLang, "EditMMLang"},   {f.EditPxKurz, "EditPxKurz"},
        {f.EditPxLang, "EditPxLang"}, {f.EditPxMio, "EditPxMio"},     {f.EditMByte, "EditMByte"},
        {f.EditDpi, "EditDpi"},       {f.ButtonCMPx, "ButtonCMPx"},   {f.ButtonPxCm, "ButtonPxCm"},
        {f.BitBtn1, "BitBtn1"},       {f.BitBtn_iNet, "BitBtn_iNet"}, {&f, "FormRasterlot"}};
    for (const auto& [widget, name] : named)
        if (widget == focus)
            return name;
    for (const TRadioGroup* group : {f.RadioGroupMm, f.RadioGroupPx})
        for (int i = 0; i < group->Count(); ++i)
            if (group->Item(i) == focus)
                return std::string(group == f.RadioGroupMm ? "RadioGroupMm" : "RadioGroupPx") +
                       " item " + std::to_string(i);
    return focus->metaObject()->className();
}

std::string Report(const Settings& settings, long index, const std::deque<std::string>& recent,
                   const std::vector<std::string>& problems) {
    std::ostringstream out;
    out << "seed " << settings.seed << ", event " << index << " (decimal mark '" << settings.mark
        << "')\n";
    for (const std::string& problem : problems)
        out << "  " << problem << "\n";
    out << "the last events, the failing one last:\n";
    for (const std::string& line : recent)
        out << "  " << line << "\n";
    out << "replay: RASTERLOT_MONKEY_SEED=" << settings.seed
        << " RASTERLOT_MONKEY_EVENTS=" << index + 1 << " RASTERLOT_MONKEY_MARK=" << settings.mark;
    return out.str();
}

// The offscreen platform says for every error report that it cannot raise a
// window; a hundred thousand such lines would hide everything else.
QtMessageHandler PassedOn = nullptr;
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    PassedOn(type, context, message);
}

TEST(Monkey, RandomUserEventsKeepTheWindowInStepWithItsModel) {
    PassedOn = qInstallMessageHandler(QuietOffscreen);
    const Settings settings = FromEnvironment();
    const QLocale savedDefault;
    QLocale::setDefault(QLocale::c());
    DecimalMark = settings.mark;
    InitAppTitle(QApplication::applicationFilePath());

    TFormRasterlot form;
    ASSERT_TRUE(testing::ShowActive(form));
    WindowObserver observer(form);
    EventChecker checker(form);
    RandomUser user(form, settings.seed);
    const std::vector<std::string> atStart = checker.CheckStart();
    ASSERT_TRUE(atStart.empty()) << Report(settings, -1, {}, atStart);

    std::deque<std::string> recent;
    const auto started = std::chrono::steady_clock::now();
    for (long index = 0; index < settings.events; ++index) {
        UserEvent event = user.Next();
        recent.push_back("#" + std::to_string(index) + " " + event.description + " [focus " +
                         FocusName(form) + "]");
        if (recent.size() > 20)
            recent.pop_front();
        const monkey::Snapshot before = monkey::Take(form);
        observer.BeginEvent();
        event.deliver();
        QCoreApplication::processEvents(); // what the event loop does between two inputs
        const std::vector<std::string> problems =
            checker.Check(before, observer, event.key, event.modifiers);
        ASSERT_TRUE(problems.empty()) << Report(settings, index, recent, problems);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::cout << "monkey: seed " << settings.seed << ", " << settings.events
              << " events, decimal mark '" << settings.mark << "', " << seconds << " s\n";
    std::cout << "boxes by message:\n";
    for (const auto& [message, count] : checker.boxCounts)
        std::cout << "  " << count << "  " << message << "\n";
    std::cout << "  (" << checker.rewriteReports
              << " of them raised by the program's rewrite of a centimetre field)\n";
    std::cout << "handlers reached by the user's events:\n";
    for (const auto& [name, count] : checker.handlerCounts)
        std::cout << "  " << count << "  " << name << "\n";

    DecimalMark = '.';
    QLocale::setDefault(savedDefault);
    qInstallMessageHandler(PassedOn);
}

} // namespace
} // namespace rasterlot
