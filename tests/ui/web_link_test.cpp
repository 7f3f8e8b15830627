// The web link: what reaches the desktop opener and when the error box
// appears. The real opener of each system is tested on its own
// (shell_unix_test.cpp, tests/windows/).

#include "ui/web_link.h"

#include "core/failure.h"
#include "tests/ui/modal_box_guard.h"
#include "texts/web_settings.h"

#include <QAbstractButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace rasterlot {
namespace {

using testing::ModalBoxGuard;

QString NotFoundText(const QString& target) {
    return QStringLiteral(">") + target + QStringLiteral("< ist nicht ausführbar");
}

QStringList ButtonTexts(QWidget& box) {
    QStringList texts;
    for (const QAbstractButton* button : box.findChildren<QAbstractButton*>())
        texts << button->text();
    return texts;
}

struct OpenerCall {
    QString target;
    QString parameters;
    QString directory;
    int showCommand;
};

// Puts a recording opener that answers `answer` in the seam; restores the real one afterwards.
class WebLinkSeam : public ::testing::Test {
protected:
    void SetUp() override {
        SetShellOpener([this](const QString& target, const QString& parameters,
                              const QString& directory, int showCommand) {
            calls.push_back({target, parameters, directory, showCommand});
            return answer;
        });
    }
    void TearDown() override { SetShellOpener({}); }

    int LaunchWebUrl() {
        return LaunchDocument(QString::fromUtf8(WebUrl), QStringLiteral(""), QStringLiteral(""),
                              SW_SHOW);
    }

    ModalBoxGuard guard;
    std::vector<OpenerCall> calls;
    int answer = 42;
};

TEST_F(WebLinkSeam, OpenWebLinkHandsTheWebUrlWithEmptyTextsAndShowToTheOpener) {
    OpenWebLink();

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, QString::fromUtf8(WebUrl));
    EXPECT_TRUE(calls[0].parameters.isEmpty());
    EXPECT_FALSE(calls[0].parameters.isNull());
    EXPECT_TRUE(calls[0].directory.isEmpty());
    EXPECT_FALSE(calls[0].directory.isNull());
    EXPECT_EQ(calls[0].showCommand, 5);
    EXPECT_TRUE(guard.Seen().empty());
}

TEST_F(WebLinkSeam, NullTextsReachTheOpenerAsEmptyStrings) {
    LaunchDocument(QStringLiteral("http://rasterlot.example.org"), QString(), QString(), SW_SHOW);

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].parameters.isNull());
    EXPECT_FALSE(calls[0].directory.isNull());
}

TEST_F(WebLinkSeam, NotFoundShowsExactlyOneErrorBoxNamingTheTarget) {
    answer = 2;
    QStringList buttons;
    guard.Expect([&](QWidget& box) { buttons = ButtonTexts(box); });

    EXPECT_EQ(LaunchWebUrl(), 2);

    ASSERT_EQ(guard.Seen().size(), 1u);
    EXPECT_EQ(guard.Seen()[0].kind, QStringLiteral("Error"));
    EXPECT_EQ(guard.Seen()[0].caption, QStringLiteral("Fehler"));
    EXPECT_EQ(guard.Seen()[0].text, NotFoundText(QString::fromUtf8(WebUrl)));
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
}

TEST_F(WebLinkSeam, SuccessIsHandedBackSilently) {
    for (const int success : {33, 42, 1000}) {
        answer = success;
        EXPECT_EQ(LaunchWebUrl(), success);
    }
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_TRUE(guard.Seen().empty());
}

// Every other refusal of the shell is said too, with its reason: a click
// that silently opens nothing would report a failure as success.
struct Refusal {
    int answer;
    const char* reason;
};

TEST_F(WebLinkSeam, EveryOtherRefusalShowsOneErrorBoxWithItsReason) {
    const Refusal refusals[] = {
        {0, "zu wenig Arbeitsspeicher"},
        {1, "Fehler 1"},
        {3, "der Pfad wurde nicht gefunden"},
        {5, "der Zugriff wurde verweigert"},
        {8, "zu wenig Arbeitsspeicher"},
        {11, "das Programm dafür ist ungültig"},
        {26, "die Datei ist von einem anderen Programm gesperrt"},
        {27, "die Zuordnung eines Programms ist unvollständig"},
        {28, "das Programm antwortete nicht rechtzeitig"},
        {29, "das Programm lehnte die Anfrage ab"},
        {30, "das Programm ist beschäftigt"},
        {31, "kein Programm ist dafür eingerichtet"},
        {32, "eine Programmbibliothek fehlt"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.answer);
        answer = refusal.answer;
        const size_t before = guard.Seen().size();
        guard.Expect();

        EXPECT_EQ(LaunchWebUrl(), refusal.answer);

        ASSERT_EQ(guard.Seen().size(), before + 1);
        EXPECT_TRUE(guard.Seen().back().expected);
        EXPECT_EQ(guard.Seen().back().kind, QStringLiteral("Error"));
        EXPECT_EQ(guard.Seen().back().caption, QStringLiteral("Fehler"));
        EXPECT_EQ(guard.Seen().back().text, QStringLiteral(">") + QString::fromUtf8(WebUrl) +
                                                QStringLiteral("< lässt sich nicht öffnen: ") +
                                                QString::fromUtf8(refusal.reason));
    }
}

TEST_F(WebLinkSeam, TextsOf79CharactersReachTheOpenerUncut) {
    const QString target = QStringLiteral("http://") + QString(72, QLatin1Char('a'));
    // 78 letters and one outside the BMP: 79 characters in 80 UTF-16 units.
    const QString wide = QString(78, QLatin1Char('b')) + QString::fromUcs4(U"\U0001F5BC");
    ASSERT_EQ(target.size(), 79);

    LaunchDocument(target, wide, wide, SW_SHOW);

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, target);
    EXPECT_EQ(calls[0].parameters, wide);
    EXPECT_EQ(calls[0].directory, wide);
}

TEST_F(WebLinkSeam, TextsLongerThan79CharactersAreRefusedBeforeTheOpener) {
    const QString tooLong = QStringLiteral("http://") + QString(73, QLatin1Char('a'));
    const QString fine = QStringLiteral("x");
    struct Case {
        const char* name;
        QString target, parameters, directory;
    };
    const Case cases[] = {
        {"target", tooLong, fine, fine},
        {"parameters", fine, tooLong, fine},
        {"directory", fine, fine, tooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LaunchDocument(c.target, c.parameters, c.directory, SW_SHOW);
            ADD_FAILURE() << "an 80-character text was taken";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::InvalidOperation);
            EXPECT_EQ(QString::fromStdString(failure.message()),
                      QStringLiteral(">") + tooLong +
                          QStringLiteral("< ist länger als 79 Zeichen"));
        }
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(guard.Seen().empty());
}

} // namespace
} // namespace rasterlot
