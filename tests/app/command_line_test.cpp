// The program started from a terminal without a desktop: --version and --help
// answer, wrong arguments and a missing display give one German line on
// stderr and an ordinary exit with status 1, quickly and without Qt's abort.

#include "app/command_line.h"
#include "app/platform.h"
#include "app/start_platform.h"
#include "tests/app/pipe_text.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace rasterlot {
namespace {

struct Invocation {
    const char* name;
    std::vector<const char*> arguments;
    // "NAME=value" set for the program; DISPLAY, WAYLAND_DISPLAY,
    // QT_QPA_PLATFORM and XDG_SESSION_TYPE are unset unless named here.
    std::vector<const char*> environment;
    int exitCode;
    bool toStdout; // the answer's stream; the other one stays empty
    const char* firstLine;
    // Looks for a display: where Qt has a platform of its own (Windows) the
    // window opens instead.
    bool aboutTheDisplay = false;
};

// Qt's own platform where it needs no display variable; empty on Linux.
bool OwnPlatform() {
    return !ReadDisplayEnvironment().ownPlatform.isEmpty();
}

class Started : public ::testing::TestWithParam<Invocation> {};

TEST_P(Started, AnswersWithItsFirstLineAndExitStatus) {
    const Invocation& run = GetParam();
    if (run.aboutTheDisplay && OwnPlatform())
        GTEST_SKIP() << "Qt starts on its own platform here and needs no display";
    QTemporaryDir runtime; // a private XDG_RUNTIME_DIR: no Wayland socket in it
    ASSERT_TRUE(runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(name);
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("LC_ALL", "C.UTF-8");
    for (const char* setting : run.environment) {
        const QString text = QString::fromUtf8(setting);
        environment.insert(text.section(u'=', 0, 0), text.section(u'=', 1));
    }
    QStringList arguments;
    for (const char* argument : run.arguments)
        arguments << QString::fromUtf8(argument);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(RASTERLOT_EXECUTABLE), arguments);
    ASSERT_TRUE(program.waitForStarted(10000));
    // A window would keep it running; an answer ends it within seconds (a few
    // more under Wine on a busy machine).
    ASSERT_TRUE(program.waitForFinished(15000)) << "still running after 15 s";

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by a signal (an abort?)";
    EXPECT_EQ(program.exitCode(), run.exitCode);
    const QString out = testing::FromPipe(program.readAllStandardOutput());
    const QString err = testing::FromPipe(program.readAllStandardError());
    const QString& answer = run.toStdout ? out : err;
    EXPECT_EQ(answer.section(u'\n', 0, 0), testing::ThroughPipe(QString::fromUtf8(run.firstLine)))
        << answer.toStdString();
    EXPECT_TRUE(answer.endsWith(u'\n'));
    EXPECT_EQ(run.toStdout ? err : out, QString()) << "the other stream";
    if (!run.toStdout) {
        EXPECT_EQ(err.count(u'\n'), 1) << "one line: " << err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Program, Started,
    ::testing::Values(
        Invocation{
            "NoDisplay",
            {},
            {},
            1,
            false,
            "rasterlot: keine grafische Oberfläche gefunden (DISPLAY und WAYLAND_DISPLAY sind "
            "nicht gesetzt)",
            true},
        Invocation{
            "DisplayThatDoesNotExist",
            {},
            {"DISPLAY=:87"},
            1,
            false,
            "rasterlot: keine grafische Oberfläche gefunden (die X-Anzeige „:87“ lässt sich nicht "
            "öffnen)",
            true},
        Invocation{
            "DisplayOptionThatDoesNotExist",
            {"-display", ":88"},
            {"DISPLAY=:87"},
            1,
            false,
            "rasterlot: keine grafische Oberfläche gefunden (die X-Anzeige „:88“ lässt sich nicht "
            "öffnen)",
            true},
        Invocation{
            "WaylandDisplayThatDoesNotExist",
            {},
            {"WAYLAND_DISPLAY=rasterlot-none"},
            1,
            false,
            "rasterlot: keine grafische Oberfläche gefunden (die Wayland-Anzeige „rasterlot-none“ "
            "lässt sich nicht öffnen)",
            true},
        Invocation{
            "PlatformVariableUnknown",
            {},
            {"QT_QPA_PLATFORM=nosuch"},
            1,
            false,
            "rasterlot: die Qt-Plattform „nosuch“ (QT_QPA_PLATFORM) lässt sich nicht starten"},
        Invocation{"PlatformOptionUnknown",
                   {"-platform", "nosuch"},
                   {"QT_QPA_PLATFORM=offscreen"},
                   1,
                   false,
                   "rasterlot: die Qt-Plattform „nosuch“ (-platform) lässt sich nicht starten"},
        Invocation{"Version", {"--version"}, {}, 0, true, "Rasterlot " RASTERLOT_VERSION},
        Invocation{"VersionShort", {"-v"}, {}, 0, true, "Rasterlot " RASTERLOT_VERSION},
        Invocation{"VersionAfterQtOptions",
                   {"--platform=xcb", "-style", "Fusion", "--version"},
                   {},
                   0,
                   true,
                   "Rasterlot " RASTERLOT_VERSION},
        Invocation{"Help", {"--help"}, {}, 0, true, "Aufruf: rasterlot [Optionen] [DATEI]"},
        Invocation{"HelpShort", {"-h"}, {}, 0, true, "Aufruf: rasterlot [Optionen] [DATEI]"},
        Invocation{"HelpAsOnWindows", {"/?"}, {}, 0, true, "Aufruf: rasterlot [Optionen] [DATEI]"},
        Invocation{"UnknownOption",
                   {"--bogus"},
                   {"DISPLAY=:0"},
                   1,
                   false,
                   "rasterlot: unbekannte Option „--bogus“ (rasterlot --help zeigt die Optionen)"},
        Invocation{"UnknownLetters",
                   {"-xyz", "--version"},
                   {},
                   1,
                   false,
                   "rasterlot: unbekannte Option „-xyz“ (rasterlot --help zeigt die Optionen)"},
        Invocation{"OptionWithoutItsValue",
                   {"-platform"},
                   {},
                   1,
                   false,
                   "rasterlot: der Option „-platform“ fehlt der Wert (rasterlot --help zeigt die "
                   "Optionen)"},
        Invocation{
            "SwitchWithValue",
            {"--version=2"},
            {},
            1,
            false,
            "rasterlot: die Option „--version“ nimmt keinen Wert (rasterlot --help zeigt die "
            "Optionen)"},
        Invocation{"MissingFile",
                   {"bild.png"},
                   {},
                   1,
                   false,
                   "rasterlot: die Datei „bild.png“ gibt es nicht"},
        // A file that exists passes; then the display is looked for.
        Invocation{"FileThatExistsWithoutDisplay",
                   {"/dev/null"},
                   {},
                   1,
                   false,
                   "rasterlot: keine grafische Oberfläche gefunden (DISPLAY und WAYLAND_DISPLAY "
                   "sind nicht gesetzt)",
                   true},
        Invocation{"TwoFileNames",
                   {"bild.png", "zweites.png"},
                   {},
                   1,
                   false,
                   "rasterlot: unerwartetes Argument „zweites.png“ (rasterlot --help zeigt die "
                   "Optionen)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpTest, NamesTheOptionsAndQtsPlatformOption) {
    QProcess program;
    program.start(QStringLiteral(RASTERLOT_EXECUTABLE), {QStringLiteral("--help")});
    ASSERT_TRUE(program.waitForFinished(5000));
    const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split(u'\n');
    const auto hasLine = [&lines](const QString& start) {
        return std::any_of(lines.begin(), lines.end(),
                           [&start](const QString& line) { return line.startsWith(start); });
    };
    for (const char* start : {"  -h, --help ", "  -v, --version ", "  -platform <Name> "})
        EXPECT_TRUE(hasLine(QString::fromUtf8(start))) << "no line starts with '" << start << "'";
    // -display names an X display, which Qt's own platform (Windows) has not.
    EXPECT_EQ(hasLine(QStringLiteral("  -display <Anzeige> ")), !OwnPlatform());
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

// Where Qt has a platform of its own, the usage names it and no display.
TEST(HelpTest, OnAPlatformOfQtsOwnNamesItAndNoDisplay) {
    const QString windows = HelpText(QStringLiteral("rasterlot"), QStringLiteral("windows"));
    EXPECT_TRUE(windows.contains(QStringLiteral("  -platform <Name>       Qt-Plattform: windows "
                                                "oder offscreen.\n")))
        << windows.toStdString();
    EXPECT_TRUE(windows.endsWith(QStringLiteral("Ohne -platform gilt QT_QPA_PLATFORM, sonst "
                                                "„windows“.\n")));
    for (const char* word : {"DISPLAY", "-display", "Wayland", "X11"})
        EXPECT_FALSE(windows.contains(QString::fromUtf8(word))) << word;

    const QString linux = HelpText(QStringLiteral("rasterlot"), QString());
    for (const char* word : {"WAYLAND_DISPLAY", "  -display <Anzeige> ", "xcb (X11)"})
        EXPECT_TRUE(linux.contains(QString::fromUtf8(word))) << word;
}

// The name that messages start with, from the executable as started: either
// separator, ".exe" or the console twin's ".com" left out, as a Windows user
// starts either from cmd.exe.
TEST(ProgramNameTest, IsTheFileNameWithoutExeOrCom) {
    const std::vector<std::pair<const char*, const char*>> rows{
        {"/usr/bin/rasterlot", "rasterlot"},
        {"rasterlot", "rasterlot"},
        {"C:\\Programme\\Rasterlot\\rasterlot.exe", "rasterlot"},
        {"C:/Users/Jörg/AppData/Local/Programs/Rasterlot/rasterlot.exe", "rasterlot"},
        {"RASTERLOT.EXE", "RASTERLOT"},
        {"C:\\Programme\\Rasterlot\\rasterlot.com", "rasterlot"},
        {"Rasterlot.COM", "Rasterlot"},
        {"rasterlot.com.exe", "rasterlot.com"},
        {"rasterlot.exe.bak", "rasterlot.exe.bak"},
        {"./exe", "exe"},
    };
    for (const auto& [executable, name] : rows)
        EXPECT_EQ(ProgramName(QString::fromUtf8(executable)), QString::fromUtf8(name))
            << executable;
}

} // namespace
} // namespace rasterlot
