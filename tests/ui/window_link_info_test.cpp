// The help button, the picture and the link button in the running window: the
// information box, the web link through the opener seam, the start-up caption
// and tool tip.

#include "tests/ui/flow_fixture.h"
#include "texts/web_settings.h"
#include "ui/info_box.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/timage.h"
#include "ui/web_link.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace rasterlot {
namespace {

using testing::Click;
using testing::FlowTest;
using testing::ScreenOf;
using testing::StartScreen;
using testing::StartValues;
using testing::ValuesOf;

TEST_F(FlowTest, TheHelpButtonShowsTheInformationBoxAndChangesNothing) {
    QStringList buttons;
    guard->Expect([&](QWidget& box) {
        for (const QAbstractButton* button : box.findChildren<QAbstractButton*>())
            buttons << button->text();
    });
    Click(*form->BitBtn1);
    ASSERT_EQ(guard->Seen().size(), 1u);
    const testing::BoxSeen& box = guard->Seen()[0];
    EXPECT_EQ(box.kind, "Information");
    EXPECT_EQ(box.caption, "Information");
    EXPECT_EQ(box.text, InfoText());
    const QStringList lines = box.text.split(u'\r');
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "Standard-Scans vom Papierbild : 300 ppi");
    for (int blank : {1, 4, 7})
        EXPECT_EQ(lines[blank], " ");
    EXPECT_EQ(lines[6], "Digitaldruck in guter Qualität : 250 ppi");
    EXPECT_EQ(lines[8], QString::fromUtf8(AuthorLine));
    EXPECT_EQ(lines[9], "Rasterlot Programmversion " RASTERLOT_VERSION);
    EXPECT_EQ(buttons, QStringList{"OK"});
    EXPECT_EQ(ScreenOf(*form), StartScreen());
    EXPECT_EQ(ValuesOf(*form), StartValues());
}

TEST_F(FlowTest, AfterStartUpOnlyThePictureHasAHintAndTheLinkButtonShowsTheAddress) {
    EXPECT_EQ(form->BitBtn_iNet->Caption(), QString::fromUtf8(WebAddress));
    EXPECT_EQ(form->Image1->Hint(), QString::fromUtf8(WebAddress));
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget != form->Image1) {
            EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->metaObject()->className();
        }
    }
}

TEST_F(FlowTest, ThePictureShowsTheAddressAsItsToolTip) {
    const QPoint at = form->Image1->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, form->Image1->mapToGlobal(at));
    QApplication::sendEvent(form->Image1, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8(WebAddress));
    QToolTip::hideText();
}

TEST_F(FlowTest, ThePointerRestingOnThePictureShowsTheToolTip) {
    QTest::mouseMove(form->Image1, form->Image1->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8(WebAddress));
    QToolTip::hideText();
}

struct OpenerCall {
    QString target, parameters, directory;
    int showCommand;
    bool operator==(const OpenerCall&) const = default;
};

// The window with a recording opener in the seam that answers `answer`.
class WebLinkClick : public FlowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        SetShellOpener([this](const QString& target, const QString& parameters,
                              const QString& directory, int showCommand) {
            calls.push_back({target, parameters, directory, showCommand});
            return answer;
        });
    }
    void TearDown() override {
        SetShellOpener({});
        FlowTest::TearDown();
    }
    std::vector<OpenerCall> calls;
    int answer = 42;
};

TEST_P(WebLinkClick, ThePictureAndTheLinkButtonEachOpenTheWebUrlOnce) {
    answer = GetParam();
    const OpenerCall expected{QString::fromUtf8(WebUrl), "", "", SW_SHOW};
    const QString link = QStringLiteral(">") + QString::fromUtf8(WebUrl);
    const QString box = answer == 2   ? link + QStringLiteral("< ist nicht ausführbar")
                        : answer == 0 ? link + QStringLiteral("< lässt sich nicht öffnen: "
                                                              "zu wenig Arbeitsspeicher")
                        : answer == 31
                            ? link + QStringLiteral("< lässt sich nicht öffnen: "
                                                    "kein Programm ist dafür eingerichtet")
                            : QString();
    for (QWidget* link : std::initializer_list<QWidget*>{form->Image1, form->BitBtn_iNet}) {
        SCOPED_TRACE(link->metaObject()->className());
        calls.clear();
        const std::size_t boxes = guard->Seen().size();
        if (!box.isEmpty())
            guard->Expect();
        Click(*link);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], expected);
        EXPECT_FALSE(calls[0].parameters.isNull());
        EXPECT_FALSE(calls[0].directory.isNull());
        if (!box.isEmpty()) {
            ASSERT_EQ(guard->Seen().size(), boxes + 1);
            EXPECT_EQ(guard->Seen().back().kind, "Error");
            EXPECT_EQ(guard->Seen().back().caption, "Fehler");
            EXPECT_EQ(guard->Seen().back().text, box);
        } else {
            EXPECT_EQ(guard->Seen().size(), boxes);
        }
    }
    EXPECT_EQ(ScreenOf(*form), StartScreen());
}

// 2 is "not found", 0 and 31 other refusals, each with its box; 42 is success,
// which is silent.
INSTANTIATE_TEST_SUITE_P(OpenerAnswers, WebLinkClick, ::testing::Values(2, 0, 31, 42));

} // namespace
} // namespace rasterlot
