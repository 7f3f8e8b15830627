// The real opener outside Windows (ui/toolkit/shell_unix.cpp) behind the web
// link, on targets it can answer without launching anything.

#include "ui/web_link.h"

#include "tests/ui/modal_box_guard.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace rasterlot {
namespace {

using testing::ModalBoxGuard;

QString NotFoundText(const QString& target) {
    return QStringLiteral(">") + target + QStringLiteral("< ist nicht ausführbar");
}

// Receives what the real opener hands to QDesktopServices for a scheme registered here.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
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
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(QDir(directory.path()).absoluteFilePath(name)));
}

TEST_F(RealOpener, ReportsWhatNothingCanOpenAsNotFound) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    Catch(QStringLiteral("file"));
    // A scheme without a handler, a file that does not exist, no target at all.
    const QString targets[] = {QStringLiteral("rasterlot-nohandler:x"), QStringLiteral("fehlt.txt"),
                               QStringLiteral("")};
    std::size_t boxes = 0;
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        guard.Expect();
        EXPECT_EQ(LaunchDocument(target, QStringLiteral(""), directory.path(), SW_SHOW), 2);
        ASSERT_EQ(guard.Seen().size(), ++boxes);
        EXPECT_EQ(guard.Seen().back().kind, QStringLiteral("Error"));
        EXPECT_EQ(guard.Seen().back().text, NotFoundText(target));
    }
    EXPECT_TRUE(catcher.urls.empty());
}

} // namespace
} // namespace rasterlot

#include "shell_unix_test.moc"
