// The Windows side of the seams to the system, on Qt's windows platform (under
// Wine on a virtual X display, or on Windows itself): the decimal mark from the
// Region settings and their change while the program runs, and the shell
// behind the web link.

#include "core/number_text.h"
#include "tests/ui/flow_fixture.h"
#include "ui/decimal_mark.h"
#include "ui/toolkit/regional_settings.h"
#include "ui/toolkit/shell.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/web_link.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include <windows.h>

namespace rasterlot {
namespace {

using testing::Click;
using testing::FlowTest;
using testing::ModalBoxGuard;

std::wstring DecimalSymbol() {
    std::array<wchar_t, 8> text{};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text.data(),
                    static_cast<int>(text.size()));
    return text.data();
}

// As Region in the Control Panel does it: the user's item changes, and every
// window is told that the section "intl" changed.
void SetDecimalSymbol(const std::wstring& symbol) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol.c_str()));
}
void Announce(const wchar_t* section) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(section),
                        SMTO_ABORTIFHUNG, 5000, &result);
    QApplication::processEvents();
}

// These tests change the settings of the user who runs them, on a real
// Windows too. The symbol found at construction is put back, and every window
// told, however the scope ends: a failed assertion (which returns from the
// test or SetUp), an exception.
class SavedDecimalSymbol {
public:
    SavedDecimalSymbol() : saved_(DecimalSymbol()) {}
    ~SavedDecimalSymbol() {
        if (DecimalSymbol() == saved_)
            return;
        if (saved_.empty() ||
            SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.c_str()) == 0) {
            ADD_FAILURE() << "the decimal symbol stays changed; it was \""
                          << QString::fromStdWString(saved_).toStdString() << "\"";
            return;
        }
        Announce(L"intl");
    }
    SavedDecimalSymbol(const SavedDecimalSymbol&) = delete;
    SavedDecimalSymbol& operator=(const SavedDecimalSymbol&) = delete;

private:
    std::wstring saved_;
};

class RegionalSettings : public FlowTest {
protected:
    void SetUp() override {
        SetDecimalSymbol(L".");
        FlowTest::SetUp();
        WatchRegionalSettings();
    }

private:
    // A member: made before SetUp, destroyed after TearDown.
    SavedDecimalSymbol saved_;
};

void ChangeAndFail() {
    SavedDecimalSymbol saved;
    SetDecimalSymbol(L";");
    FAIL() << "failed on purpose";
}
void ChangeAndThrow() {
    SavedDecimalSymbol saved;
    SetDecimalSymbol(L";");
    throw std::runtime_error("thrown on purpose");
}

TEST(SavedDecimalSymbolTest, PutsTheSymbolBackWhenTheTestFailsOrThrows) {
    const std::wstring before = DecimalSymbol();
    ASSERT_FALSE(before.empty());
    ASSERT_NE(before, L";");
    EXPECT_FATAL_FAILURE(ChangeAndFail(), "failed on purpose");
    EXPECT_EQ(DecimalSymbol(), before) << "after a failed assertion";
    EXPECT_THROW(ChangeAndThrow(), std::runtime_error);
    EXPECT_EQ(DecimalSymbol(), before) << "after an exception";
    // Should the guard be broken, the user gets the symbol back all the same.
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, before.c_str());
}

TEST_F(RegionalSettings, TheDecimalPointIsTheSymbolAsItStandsNow) {
    SetDecimalSymbol(L",");
    EXPECT_EQ(SystemDecimalPoint(), QStringLiteral(","));
    SetDecimalSymbol(L".");
    EXPECT_EQ(SystemDecimalPoint(), QStringLiteral("."));
    // Windows allows up to three characters; the number texts take one.
    SetDecimalSymbol(L",,");
    ReadDecimalMark();
    EXPECT_EQ(DecimalMark, '.');
}

TEST_F(RegionalSettings, AChangeTakesEffectWhenWindowsAnnouncesIt) {
    ASSERT_EQ(form->EditMMKurz->Text(), QStringLiteral("7.0"));
    SetDecimalSymbol(L",");
    QApplication::processEvents();
    EXPECT_EQ(DecimalMark, '.') << "read before the notice";

    Announce(L"intl");
    EXPECT_EQ(DecimalMark, ',');
    // As on Linux: shown texts keep their mark until their side is refreshed.
    EXPECT_EQ(form->EditMMKurz->Text(), QStringLiteral("7.0"));
    Click(*form->ButtonCMPx);
    EXPECT_EQ(form->EditPxMio->Text(), QStringLiteral("0,976687014102936"));
}

TEST_F(RegionalSettings, ANoticeOfAnotherSectionLeavesTheMark) {
    SetDecimalSymbol(L",");
    Announce(L"Environment");
    EXPECT_EQ(DecimalMark, '.');
}

// The real opener: ShellExecuteW, whose "not found" is the web link's error box.
class Shell : public ::testing::Test {
protected:
    void SetUp() override { SetShellOpener({}); }
    ModalBoxGuard guard;
};

TEST_F(Shell, AMissingFileIsNotFoundAndShowsTheErrorBox) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString target =
        QDir::toNativeSeparators(directory.filePath(QStringLiteral("fehlt.txt")));
    EXPECT_EQ(ShellOpen(target, QStringLiteral(""), QStringLiteral(""), SW_SHOW), ShellNotFound);

    guard.Expect();
    EXPECT_EQ(LaunchDocument(target, QStringLiteral(""), QStringLiteral(""), SW_SHOW),
              ShellNotFound);
    ASSERT_EQ(guard.Seen().size(), 1u);
    EXPECT_EQ(guard.Seen()[0].kind, QStringLiteral("Error"));
    EXPECT_EQ(guard.Seen()[0].text,
              QStringLiteral(">") + target + QStringLiteral("< ist nicht ausführbar"));
}

// A scheme that no program is registered for: the shell refuses it with
// another answer than "not found", and the web link says so in a box.
TEST_F(Shell, ATargetNothingOpensIsRefusedAndShowsItsBox) {
    const QString target = QStringLiteral("rasterlot-unbekannt:probe");
    const int answer = ShellOpen(target, QStringLiteral(""), QStringLiteral(""), SW_SHOW);
    ASSERT_GE(answer, 0);
    ASSERT_LE(answer, ShellLastRefusal);
    ASSERT_NE(answer, ShellNotFound);

    guard.Expect();
    EXPECT_EQ(LaunchDocument(target, QStringLiteral(""), QStringLiteral(""), SW_SHOW), answer);
    ASSERT_EQ(guard.Seen().size(), 1u);
    EXPECT_EQ(guard.Seen()[0].kind, QStringLiteral("Error"));
    EXPECT_TRUE(guard.Seen()[0].text.startsWith(QStringLiteral(">") + target +
                                                QStringLiteral("< lässt sich nicht öffnen: ")))
        << guard.Seen()[0].text.toStdString();
}

TEST_F(Shell, AMissingFileInTheDirectoryIsNotFound) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    EXPECT_EQ(ShellOpen(QStringLiteral("fehlt.txt"), QStringLiteral(""),
                        QDir::toNativeSeparators(directory.path()), SW_SHOW),
              ShellNotFound);
}

} // namespace
} // namespace rasterlot

// On Qt's windows platform: the notices of Windows reach only real windows.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "windows");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
