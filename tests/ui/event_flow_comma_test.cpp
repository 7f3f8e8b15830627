// The window under a German locale: "," is the decimal mark of every number
// text, read from the locale before the window exists and read again when the
// locale changes. Runs in its own process: Qt reads the system locale once.
// What the comma does to typing and pasting is in the flow's table of cases
// (event_table_test.cpp).

#include "core/number_text.h"
#include "tests/ui/flow_fixture.h"
#include "ui/decimal_mark.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/tradiogroup.h"

#include <QApplication>
#include <QSysInfo>

namespace rasterlot {
namespace {

using testing::Click;
using testing::FlowTest;
using testing::Press;
using testing::ScreenOf;
using testing::StartScreen;
using testing::TypeOver;

// Starts as the program does: the mark from the locale, then the window.
class CommaLocale : public FlowTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QLocale::system().decimalPoint(), ",") << "run with LC_ALL=de_DE.UTF-8";
        ReadDecimalMark();
        ASSERT_EQ(DecimalMark, ',');
        // Not FlowTest::SetUp: that pins the mark to '.', and this test starts from the locale.
        WindowTest::SetUp(); // NOLINT(bugprone-parent-virtual-call)
    }
};

TEST_F(CommaLocale, StartsWithCommas) {
    EXPECT_EQ(form->EditMMKurz->Text(), "7,0");
    EXPECT_EQ(form->EditMMLang->Text(), "10,0");
    EXPECT_EQ(form->EditPxMio->Text(), "0,976687014102936");
    EXPECT_EQ(form->EditMByte->Text(), "2,93006104230881");
    EXPECT_EQ(form->EditPxKurz->Text(), "827");
    EXPECT_EQ(form->RadioGroupMm->ItemIndex(), 1);
}

// The program started under "." and the user's settings change to ",".
class LocaleChange : public FlowTest {
protected:
    void Change() {
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(form.get(), &change);
    }
};

TEST_F(LocaleChange, ReadsTheMarkAgainAndShownTextsKeepTheirsUntilRefreshed) {
    ASSERT_EQ(ScreenOf(*form), StartScreen());
    Change();
    EXPECT_EQ(DecimalMark, ',');
    EXPECT_EQ(QLocale().decimalPoint(), ","); // the default locale is the user's again
    EXPECT_EQ(ScreenOf(*form), StartScreen());

    Click(*form->ButtonCMPx); // refreshes the digital side only
    EXPECT_EQ(form->EditPxMio->Text(), "0,976687014102936");
    EXPECT_EQ(form->EditMMKurz->Text(), "7.0");

    // A change event on a field written with "." parses with ",".
    Click(*form->EditMMKurz);
    Press(Qt::Key_End);
    ExpectReport([&] { Press(Qt::Key_4); }, "'7.04' ist kein gültiger Fließkommawert.");
    TypeOver(*form->EditMMKurz, "8");
    EXPECT_EQ(form->EditMMKurz->Text(), "8,0");
    EXPECT_EQ(form->EditMMLang->Text(), "10,0");
}

TEST_F(LocaleChange, ReachesTheWindowWhenTheApplicationIsTold) {
    if (QSysInfo::productType() == QStringLiteral("windows"))
        GTEST_SKIP() << "Qt on Windows passes no application's LocaleChange on to the windows; "
                        "Windows' own notice is tested in tests/windows/system_seams_test.cpp";
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
    QApplication::processEvents();
    EXPECT_EQ(DecimalMark, ',');
}

} // namespace
} // namespace rasterlot

// Pins the locale before Qt reads it.
int main(int argc, char** argv) {
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
