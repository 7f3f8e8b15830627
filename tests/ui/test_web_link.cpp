// The web link: what reaches the desktop opener, when the error box appears,
// and the real opener on targets it can answer without launching anything.

#include "ui/web_link.h"

#include "core/failure.h"
#include "tests/ui/modal_box_guard.h"
#include "ui/web_settings.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>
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

// One call as the opener received it, kept by value so that it can be checked after LaunchDocument
// has returned.
struct OpenerCall {
    QString target;
    QString parameters;
    QString directory;
    int showCommand;
};

// Puts a recording opener that answers `answer` in the seam; restores the real one afterwards.
class WebLinkSeam : public ::testing::Test {
protected:
    // The lambda captures this, so it must not stay installed longer than the fixture lives;
    // TearDown takes it out again.
    void SetUp() override {
        SetShellOpener([this](const QString& target, const QString& parameters,
                              const QString& directory, int showCommand) {
            calls.push_back({target, parameters, directory, showCommand});
            // Read at call time, not at installation, so a test can change the answer between
            // launches.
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
    // The default is one of the answers that bring up no box; a test that needs the error sets 2
    // before launching.
    int answer = 42;
};

TEST_F(WebLinkSeam, OpenWebLinkHandsTheWebUrlWithEmptyTextsAndShowToTheOpener) {
    OpenWebLink();

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, QString::fromUtf8(WebUrl));
    EXPECT_TRUE(calls[0].parameters.isEmpty());
    // isEmpty() holds for a null QString as well, so this check is what tells an empty text from a
    // null one.
    EXPECT_FALSE(calls[0].parameters.isNull());
    EXPECT_TRUE(calls[0].directory.isEmpty());
    EXPECT_FALSE(calls[0].directory.isNull());
    EXPECT_EQ(calls[0].showCommand, 5);
    EXPECT_TRUE(guard.Seen().empty());
}

// QString() is null, yet the opener must get a text that is empty and not null, so the replacement
// has to happen before the opener is called.
TEST_F(WebLinkSeam, NullTextsReachTheOpenerAsEmptyStrings) {
    LaunchDocument(QStringLiteral("http://rasterlot.example.org"), QString(), QString(), SW_SHOW);

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].parameters.isNull());
    EXPECT_FALSE(calls[0].directory.isNull());
}

TEST_F(WebLinkSeam, NotFoundShowsExactlyOneErrorBoxNamingTheTarget) {
    answer = 2;
    QStringList buttons;
    // The labels are gathered in the callback, while the box exists; once LaunchWebUrl has
    // returned only the record in Seen() is left.
    guard.Expect([&](QWidget& box) { buttons = ButtonTexts(box); });

    EXPECT_EQ(LaunchWebUrl(), 2);

    ASSERT_EQ(guard.Seen().size(), 1u);
    EXPECT_EQ(guard.Seen()[0].kind, QStringLiteral("Error"));
    EXPECT_EQ(guard.Seen()[0].caption, QStringLiteral("Fehler"));
    EXPECT_EQ(guard.Seen()[0].text, NotFoundText(QString::fromUtf8(WebUrl)));
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
}

TEST_F(WebLinkSeam, EveryOtherAnswerIsHandedBackSilently) {
    // Neighbours of 2 and of 32, with zero and a negative number: neither small answers other than
    // 2 nor large ones may open a box.
    for (const int other : {0, 1, 3, 31, 32, 33, 42, -2}) {
        answer = other;
        EXPECT_EQ(LaunchWebUrl(), other);
    }
    EXPECT_EQ(calls.size(), 8u);
    EXPECT_TRUE(guard.Seen().empty());
}

TEST_F(WebLinkSeam, TextsOf79CharactersReachTheOpenerUncut) {
    // The scheme part has 7 characters, so 7 + 72 = 79, the longest target taken.
    const QString target = QStringLiteral("http://") + QString(72, QLatin1Char('a'));
    // 78 letters and one outside the BMP: 79 characters in 80 UTF-16 units.
    const QString wide = QString(78, QLatin1Char('b')) + QString::fromUcs4(U"\U0001F5BC");
    ASSERT_EQ(target.size(), 79);

    // A limit counted in UTF-16 units would see 80 in the wide text and refuse it, so this call
    // shows that a surrogate pair counts as one character.
    LaunchDocument(target, wide, wide, SW_SHOW);

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, target);
    EXPECT_EQ(calls[0].parameters, wide);
    EXPECT_EQ(calls[0].directory, wide);
}

TEST_F(WebLinkSeam, TextsLongerThan79CharactersAreRefusedBeforeTheOpener) {
    // 7 + 73 = 80, one more than is taken.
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
    // Each round puts the overlong text in one place and fine ones in the others, so an argument
    // that goes unchecked shows up under its own name.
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

// Receives what the real opener hands to QDesktopServices for a scheme registered here.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    // This has to be a slot: setUrlHandler finds it by name through the meta-object system, so a
    // new name here needs the same change to the "open" in Catch.
    void open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

// The real opener. The offscreen platform opens nothing by itself, so a scheme
// without a registered handler is "not found"; a handler registered here stands
// in for the desktop's.
class RealOpener : public ::testing::Test {
protected:
    void SetUp() override {
        SetShellOpener({});
        if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
            GTEST_SKIP() << "only the offscreen platform is sure to launch nothing";
    }
    void TearDown() override {
        // Handlers are registered for the whole process while the catcher lives only as long as
        // the fixture, so each one must be taken out here.
        for (const QString& scheme : registered)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    void Catch(const QString& scheme) {
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        registered << scheme;
    }

    ModalBoxGuard guard;
    UrlCatcher catcher;
    QStringList registered;
};

TEST_F(RealOpener, HandsATargetWithASchemeToTheDesktopAsThatUrl) {
    Catch(QStringLiteral("rasterlot-test"));
    const QString target = QStringLiteral("rasterlot-test://host/a%20b?x=1");

    EXPECT_GT(LaunchDocument(target, QStringLiteral(""), QStringLiteral(""), SW_SHOW), 32);

    ASSERT_EQ(catcher.urls.size(), 1u);
    // Comparing with QUrl(target) shows that the escaped blank and the query arrive as written and
    // are not encoded a second time.
    EXPECT_EQ(catcher.urls[0], QUrl(target));
    EXPECT_TRUE(guard.Seen().empty());
}

TEST_F(RealOpener, OpensAFileRelativeToTheDirectory) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString name = QStringLiteral("Bild 1.txt");
    QFile file(directory.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Catch(QStringLiteral("file"));

    EXPECT_GT(LaunchDocument(name, QStringLiteral(""), directory.path(), SW_SHOW), 32);

    ASSERT_EQ(catcher.urls.size(), 1u);
    // The blank in the name is encoded by fromLocalFile on the expected side, and the directory
    // must have been joined to the name before the URL was built.
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(QDir(directory.path()).absoluteFilePath(name)));
}

TEST_F(RealOpener, ReportsWhatNothingCanOpenAsNotFound) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // With "file" caught, an attempt to open the missing file would be recorded, so the empty
    // catcher at the end shows that it was turned down before the desktop.
    Catch(QStringLiteral("file"));
    // A scheme without a handler, a file that does not exist, no target at all.
    const QString targets[] = {QStringLiteral("rasterlot-nohandler:x"), QStringLiteral("fehlt.txt"),
                               QStringLiteral("")};
    std::size_t boxes = 0;
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        guard.Expect();
        EXPECT_EQ(LaunchDocument(target, QStringLiteral(""), directory.path(), SW_SHOW), 2);
        // The count goes up by one a round; the fatal check stops the test before back() could
        // read an empty list or the box of an earlier target.
        ASSERT_EQ(guard.Seen().size(), ++boxes);
        EXPECT_EQ(guard.Seen().back().kind, QStringLiteral("Error"));
        EXPECT_EQ(guard.Seen().back().text, NotFoundText(target));
    }
    EXPECT_TRUE(catcher.urls.empty());
}

} // namespace
} // namespace rasterlot

#include "test_web_link.moc"
