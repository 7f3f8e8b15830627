// The platform chosen before QApplication starts: where the environment names
// no display the program stops with its line; where Wayland alone is named it
// asks Qt for Wayland, which Qt would not try outside a Wayland session.

#include "app/command_line.h"
#include "app/start_platform.h"

#include <gtest/gtest.h>

#include <string>

namespace rasterlot {
namespace {

struct Choice {
    const char* name;
    const char* platformOption; // -platform
    const char* displayOption;  // -display
    DisplayEnvironment environment;
    const char* failure;
    const char* platform;
    const char* failureIfQtCannotStart;
};

class Chosen : public ::testing::TestWithParam<Choice> {};

TEST_P(Chosen, PlatformAndLines) {
    const Choice& choice = GetParam();
    CommandLine commandLine;
    commandLine.platform = QString::fromUtf8(choice.platformOption);
    commandLine.display = QString::fromUtf8(choice.displayOption);
    const StartPlatform start = ChooseStartPlatform("rasterlot", commandLine, choice.environment);
    EXPECT_EQ(start.failure, QString::fromUtf8(choice.failure));
    EXPECT_EQ(start.platform, QString::fromUtf8(choice.platform));
    EXPECT_EQ(start.failureIfQtCannotStart, QString::fromUtf8(choice.failureIfQtCannotStart));
}

const char* const NoX = "rasterlot: keine grafische Oberfläche gefunden (die X-Anzeige „:0“ lässt "
                        "sich nicht öffnen)";

INSTANTIATE_TEST_SUITE_P(
    Environment, Chosen,
    ::testing::Values(
        Choice{"Nothing",
               "",
               "",
               {},
               "rasterlot: keine grafische Oberfläche gefunden (DISPLAY und WAYLAND_DISPLAY sind "
               "nicht gesetzt)",
               "",
               ""},
        Choice{"X11", "", "", {"", ":0", "", true, "", {}}, "", "", NoX},
        // Qt decides between the two (Wayland first in a Wayland session) and
        // falls back to X11.
        Choice{"X11AndWayland", "", "", {"", ":0", "wayland-0", true, "", {}}, "", "", NoX},
        Choice{"DisplayOption", "", ":0", {"", "", "wayland-0", true, "", {}}, "", "", NoX},
        Choice{"WaylandAlone",
               "",
               "",
               {"", "", "wayland-0", true, "", {}},
               "",
               "wayland",
               "rasterlot: keine grafische Oberfläche gefunden (die Wayland-Anzeige „wayland-0“ "
               "lässt sich nicht öffnen)"},
        Choice{"WaylandAloneWithoutPlugin",
               "",
               "",
               {"", "", "wayland-0", false, "", {}},
               "rasterlot: keine grafische Oberfläche gefunden (für die Wayland-Anzeige "
               "„wayland-0“ fehlt Qts Wayland-Plugin, Paket qt6-wayland)",
               "",
               ""},
        // A chosen platform is Qt's to try; offscreen needs no display.
        Choice{"PlatformVariable",
               "",
               "",
               {"offscreen", "", "", false, "", {}},
               "",
               "",
               "rasterlot: die Qt-Plattform „offscreen“ (QT_QPA_PLATFORM) lässt sich nicht "
               "starten"},
        // Windows: Qt's own platform, whatever the display variables say;
        // only a missing plugin stops it.
        Choice{"Windows",
               "",
               "",
               {"", "", "", false, "windows", {"windows"}},
               "",
               "",
               "rasterlot: die Qt-Plattform „windows“ lässt sich nicht starten (fehlt der Ordner "
               "„platforms“ neben dem Programm?)"},
        Choice{"WindowsWithDisplaySet",
               "",
               "",
               {"", ":0", "wayland-0", true, "windows", {"windows"}},
               "",
               "",
               "rasterlot: die Qt-Plattform „windows“ lässt sich nicht starten (fehlt der Ordner "
               "„platforms“ neben dem Programm?)"},
        // A platform whose plugin is missing fails before Qt, which would show
        // a box of its own in English.
        Choice{"WindowsWithoutItsPlugin",
               "",
               "",
               {"", "", "", false, "windows", {"offscreen"}},
               "rasterlot: die Qt-Plattform „windows“ lässt sich nicht starten (fehlt der Ordner "
               "„platforms“ neben dem Programm?)",
               "",
               "rasterlot: die Qt-Plattform „windows“ lässt sich nicht starten (fehlt der Ordner "
               "„platforms“ neben dem Programm?)"},
        Choice{"WindowsPlatformVariableWithoutItsPlugin",
               "",
               "",
               {"offscreen", "", "", false, "windows", {"windows"}},
               "rasterlot: die Qt-Plattform „offscreen“ (QT_QPA_PLATFORM) lässt sich nicht "
               "starten",
               "",
               "rasterlot: die Qt-Plattform „offscreen“ (QT_QPA_PLATFORM) lässt sich nicht "
               "starten"},
        Choice{"WindowsPlatformVariable",
               "",
               "",
               {"offscreen", "", "", false, "windows", {"windows", "offscreen"}},
               "",
               "",
               "rasterlot: die Qt-Plattform „offscreen“ (QT_QPA_PLATFORM) lässt sich nicht "
               "starten"},
        // Options after the name are the plugin's; the name decides.
        Choice{"WindowsPlatformOptionWithArguments",
               "Windows:darkmode=2",
               "",
               {"", "", "", false, "windows", {"windows"}},
               "",
               "",
               "rasterlot: die Qt-Plattform „Windows:darkmode=2“ (-platform) lässt sich nicht "
               "starten"},
        Choice{"PlatformOptionBeforeVariable",
               "wayland",
               "",
               {"xcb", ":0", "", false, "", {}},
               "",
               "",
               "rasterlot: die Qt-Plattform „wayland“ (-platform) lässt sich nicht starten"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rasterlot
