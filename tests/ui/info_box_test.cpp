// The information box: its text to the byte and the box that shows it.

#include "ui/info_box.h"

#include "tests/ui/modal_box_guard.h"
#include "texts/web_settings.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace rasterlot {
namespace {

TEST(InfoText, IsTenLinesJoinedByCarriageReturns) {
    const QStringList expected{
        QStringLiteral("Standard-Scans vom Papierbild : 300 ppi"),
        QStringLiteral(" "),
        QStringLiteral("Standard-Scans vom Dia : 2000 ppi"),
        QStringLiteral("Top Scans vom Dia : 4000 ppi"),
        QStringLiteral(" "),
        QStringLiteral("Digitaldruck : 150 ppi"),
        QStringLiteral("Digitaldruck in guter Qualität : 250 ppi"),
        QStringLiteral(" "),
        QString::fromUtf8(AuthorLine),
        QStringLiteral("Rasterlot Programmversion " RASTERLOT_VERSION),
    };
    const QString text = InfoText();

    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    EXPECT_EQ(text.split(QLatin1Char('\r')), expected);
}

TEST(InfoText, HasTheExactBytes) {
    const QByteArray expected = QByteArray("Standard-Scans vom Papierbild : 300 ppi\r"
                                           " \r"
                                           "Standard-Scans vom Dia : 2000 ppi\r"
                                           "Top Scans vom Dia : 4000 ppi\r"
                                           " \r"
                                           "Digitaldruck : 150 ppi\r"
                                           "Digitaldruck in guter Qualit\xC3\xA4t : 250 ppi\r"
                                           " \r") +
                                AuthorLine + "\rRasterlot Programmversion " RASTERLOT_VERSION;
    EXPECT_EQ(InfoText().toUtf8(), expected);
}

TEST(WebSettings, AreTheHostTheUrlAndTheAuthorLine) {
    const QString address = QString::fromUtf8(WebAddress);
    EXPECT_EQ(QString::fromUtf8(WebUrl), QStringLiteral("http://") + address);
    EXPECT_TRUE(QString::fromUtf8(AuthorLine).endsWith(QStringLiteral(" - ") + address));
    EXPECT_LE(QString::fromUtf8(WebUrl).size(), 79);
}

TEST(InfoBox, ShowsOneInformationBoxWithTheTextAndOneOkButton) {
    testing::ModalBoxGuard guard;
    QStringList buttons;
    guard.Expect([&](QWidget& box) {
        for (const QAbstractButton* button : box.findChildren<QAbstractButton*>())
            buttons << button->text();
    });

    ShowInfoBox();

    ASSERT_EQ(guard.Seen().size(), 1u);
    EXPECT_EQ(guard.Seen()[0].kind, QStringLiteral("Information"));
    EXPECT_EQ(guard.Seen()[0].caption, QStringLiteral("Information"));
    EXPECT_EQ(guard.Seen()[0].text, InfoText());
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
}

} // namespace
} // namespace rasterlot
