// A picture given to the window, dropped from a file manager or named on the
// command line: its sides reach the pixel fields as typed text does, the print
// size follows as after "&Drucken", and every wrong input is one error box that
// names the file while the window stays exactly as it was. The picture
// check's table (tests/flow/picture_cases.h) runs here as files the window
// finds, dropped on it; the formats and the cases of Qt's readers are the
// window's own. Pictures are made at test time in a temporary folder. "." is
// the decimal mark throughout.

#include "core/failure.h"
#include "core/number_text.h"
#include "tests/flow/picture_cases.h"
#include "tests/ui/flow_fixture.h"
#include "tests/ui/system_files.h"
#include "ui/open_picture.h"
#include "ui/picture_size.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/tgroupbox.h"
#include "ui/toolkit/timage.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace rasterlot {
namespace {

using testing::FlowTest;
using testing::MakePipe;
using testing::Screen;
using testing::ScreenOf;
using testing::StartScreen;
using testing::StartValues;
using testing::TypeOver;
using testing::UnreadableFile;
using testing::Values;
using testing::ValuesOf;

// Writes a width x height picture in `format` ("png", "jpeg", "tiff", "webp").
bool WritePicture(const QString& path, const QByteArray& format, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    QImageWriter writer(path, format);
    if (!writer.write(image)) {
        ADD_FAILURE() << "cannot write " << format.toStdString() << ": "
                      << writer.errorString().toStdString();
        return false;
    }
    return true;
}

// A GIF header and one white pixel's data, the sides set; Qt writes no GIF.
QByteArray GifBytes(int width, int height) {
    QByteArray bytes("GIF89a\0\0\0\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\0\0\0\0\0\x02\x02"
                     "D\x01\0;",
                     35);
    for (const int at : {6, 24}) {
        bytes[at] = static_cast<char>(width & 0xff);
        bytes[at + 1] = static_cast<char>(width >> 8);
        bytes[at + 2] = static_cast<char>(height & 0xff);
        bytes[at + 3] = static_cast<char>(height >> 8);
    }
    return bytes;
}

// A TIFF header alone that claims `width` x `height` pixels in one strip,
// which Qt's reader sizes without the pixels.
QByteArray TiffHeader(std::uint32_t width, std::uint32_t height) {
    QByteArray bytes("II*\0\x08\0\0\0", 8);
    const auto put16 = [&bytes](unsigned value) {
        bytes.append(static_cast<char>(value & 0xff)).append(static_cast<char>(value >> 8));
    };
    const auto put32 = [&](std::uint32_t value) {
        put16(value & 0xffff);
        put16(value >> 16);
    };
    struct Entry {
        unsigned tag, type;
        std::uint32_t value;
    };
    const Entry entries[] = {{256, 4, width}, {257, 4, height}, {258, 3, 8},      {259, 3, 1},
                             {262, 3, 1},     {273, 4, 200},    {278, 4, height}, {279, 4, 1}};
    put16(std::size(entries));
    for (const Entry& entry : entries) {
        put16(entry.tag);
        put16(entry.type);
        put32(1);
        if (entry.type == 3) {
            put16(entry.value);
            put16(0);
        } else {
            put32(entry.value);
        }
    }
    put32(0);
    bytes.append(QByteArray(201 - bytes.size(), '\0'));
    return bytes;
}

QByteArray PictureBytes(const QByteArray& format, int width, int height) {
    if (format == "gif")
        return GifBytes(width, height);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Where on the window a drop lands.
enum class Target { Picture, PixelField, CentimetreField, ResolutionBox };

QWidget& WidgetOf(TFormRasterlot& form, Target target) {
    switch (target) {
    case Target::Picture:
        return *form.Image1;
    case Target::PixelField:
        return *form.EditPxKurz;
    case Target::CentimetreField:
        return *form.EditMMLang;
    case Target::ResolutionBox:
        break;
    }
    return *form.BoxAufloesung;
}

// Drags `data` over `point` of `widget` and drops it there, the way the window
// system hands a drag to the window, then lets the event loop run what the drop
// left for it. Returns whether the drop was accepted.
bool DropOn(QWidget& widget, QPoint point, QMimeData& data) {
    QWindow* window = widget.window()->windowHandle();
    const QPointF at = widget.mapTo(widget.window(), point);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return drop.isAccepted();
}

bool DropUrls(QWidget& widget, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    return DropOn(widget, widget.rect().center(), data);
}

class PictureTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    QString PathOf(const QString& name) const { return folder.filePath(name); }

    // The window after typing `lang` and `kurz` over the pixel fields and
    // clicking "&Drucken", in a second window: what a picture must give.
    static Screen TypedScreen(const QString& lang, const QString& kurz,
                              const QString& dpi = QStringLiteral("300")) {
        TFormRasterlot typed;
        EXPECT_TRUE(testing::ShowActive(typed));
        if (dpi != typed.EditDpi->Text())
            TypeOver(*typed.EditDpi, dpi);
        TypeOver(*typed.EditPxLang, lang);
        TypeOver(*typed.EditPxKurz, kurz);
        typed.ButtonPxCm->Click();
        return ScreenOf(typed);
    }

    QTemporaryDir folder;
};

// ---- Pictures that open ----------------------------------------------------

struct FormatCase {
    const char* name;
    const char* format;
    const char* fileName;
    int width, height;
    Target target;
    // What the pixel and centimetre fields and the digital mark show at 300 ppi.
    const char *pxLang, *pxKurz, *cmLang, *cmKurz;
    int markPx;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureOpens : public PictureTest, public ::testing::WithParamInterface<FormatCase> {};

// 600 px at 300 ppi are 50.8 mm, kept as 51; 400 px 33.87 mm, kept as 34.
const FormatCase kPictures[] = {
    {"PngLandscape", "png", "quer.png", 600, 400, Target::Picture, "600", "400", "5.1", "3.4", -1},
    {"PngPortrait", "png", "hoch.png", 400, 600, Target::PixelField, "600", "400", "5.1", "3.4",
     -1},
    {"JpegLandscape", "jpeg", "quer.jpg", 900, 300, Target::CentimetreField, "900", "300", "7.6",
     "2.5", -1},
    {"JpegPortrait", "jpeg", "hoch.jpg", 300, 900, Target::ResolutionBox, "900", "300", "7.6",
     "2.5", -1},
    {"TiffLandscape", "tiff", "scan.tif", 1181, 827, Target::Picture, "1181", "827", "10.0", "7.0",
     -1},
    {"TiffPortrait", "tiff", "scan hoch.tiff", 827, 1181, Target::PixelField, "1181", "827", "10.0",
     "7.0", -1},
    {"WebpLandscape", "webp", "quer.webp", 640, 480, Target::Picture, "640", "480", "5.4", "4.1",
     0},
    {"WebpPortrait", "webp", "hoch.webp", 480, 640, Target::CentimetreField, "640", "480", "5.4",
     "4.1", 0},
    {"NameWithBlanksAndUmlauts", "png", "Urlaub an der Ostsee – Möwe über Sand.png", 1200, 900,
     Target::Picture, "1200", "900", "10.2", "7.6", -1},
    // The format is told by the content: a JPEG named ".png", a file without an extension.
    {"JpegNamedPng", "jpeg", "eigentlich-jpeg.png", 1024, 768, Target::PixelField, "1024", "768",
     "8.7", "6.5", 3},
    {"TiffWithoutExtension", "tiff", "scan", 1920, 1080, Target::Picture, "1920", "1080", "16.3",
     "9.1", 6},
    {"PresetSizePortrait", "png", "xga hoch.png", 768, 1024, Target::ResolutionBox, "1024", "768",
     "8.7", "6.5", 3},
};

TEST_P(PictureOpens, DroppedItsSidesFillTheDigitalSideAndItsPrintSizeFollows) {
    const FormatCase& c = GetParam();
    const QString path = PathOf(QString::fromUtf8(c.fileName));
    ASSERT_TRUE(WritePicture(path, c.format, c.width, c.height));

    EXPECT_TRUE(DropUrls(WidgetOf(*form, c.target), {QUrl::fromLocalFile(path)}));

    const Screen screen = ScreenOf(*form);
    EXPECT_EQ(screen.pxLang, c.pxLang);
    EXPECT_EQ(screen.pxKurz, c.pxKurz);
    EXPECT_EQ(screen.mmLang, c.cmLang);
    EXPECT_EQ(screen.mmKurz, c.cmKurz);
    EXPECT_EQ(screen.markPx, c.markPx);
    EXPECT_EQ(screen.dpi, "300") << "the resolution stays as set";
    // Exactly what typing the two sides and clicking "&Drucken" shows.
    EXPECT_EQ(screen, TypedScreen(c.pxLang, c.pxKurz));
    const Values values = ValuesOf(*form);
    EXPECT_EQ(values.pxLang, std::stoi(c.pxLang));
    EXPECT_EQ(values.pxKurz, std::stoi(c.pxKurz));
    EXPECT_EQ(values.dpi, 300);
    EXPECT_EQ(guard->Seen().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Drop, PictureOpens, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureTest, APictureNamedAtTheStartOpensOnceTheEventLoopRuns) {
    const QString path = PathOf("Straße im Regen.jpg");
    ASSERT_TRUE(WritePicture(path, "jpeg", 4000, 3000));
    form->OpenPictureLater(path);
    EXPECT_EQ(ScreenOf(*form), StartScreen()) << "not before the event loop runs";
    QCoreApplication::processEvents();
    EXPECT_EQ(form->EditPxLang->Text(), "4000");
    EXPECT_EQ(form->EditPxKurz->Text(), "3000");
    EXPECT_EQ(form->EditMMLang->Text(), "33.9");
    EXPECT_EQ(form->EditMMKurz->Text(), "25.4");
    EXPECT_EQ(ScreenOf(*form), TypedScreen("4000", "3000"));
}

TEST_F(PictureTest, APictureNamedAtTheStartThatIsNoneGivesTheBoxInTheWindow) {
    const QString path = PathOf("notiz.txt");
    ASSERT_TRUE(WriteBytes(path, "Einkaufszettel\n"));
    form->OpenPictureLater(path);
    ExpectReport([] { QCoreApplication::processEvents(); },
                 "Die Datei „" + QDir::toNativeSeparators(path) +
                     "“ ist kein Bild, dessen Größe Rasterlot lesen kann.");
    EXPECT_EQ(ScreenOf(*form), StartScreen());
    EXPECT_EQ(ValuesOf(*form), StartValues());
}

// Text is no file: a field takes it where it lands, as any edit field does,
// and its change event runs as for typing.
TEST_F(PictureTest, TextDroppedOnAFieldIsInsertedThere) {
    QMimeData text;
    text.setText("0");
    TEdit& field = *form->EditPxLang;
    DropOn(field, QPoint(field.width() - 3, field.height() / 2), text);
    EXPECT_EQ(field.Text(), "11810");
    EXPECT_EQ(form->Model.PxLang, 11810);
    EXPECT_EQ(guard->Seen().size(), 0u);
}

TEST_F(PictureTest, TextDroppedBesideTheFieldsChangesNothing) {
    QMimeData text;
    text.setText("1234");
    EXPECT_FALSE(DropOn(*form->Image1, form->Image1->rect().center(), text));
    EXPECT_EQ(ScreenOf(*form), StartScreen());
    EXPECT_EQ(ValuesOf(*form), StartValues());
}

// ---- Wrong input -------------------------------------------------------------

struct WrongCase {
    const char* name;
    // Makes the input in `folder` and returns the URLs to drop; `shown` gets
    // the path the message names.
    std::function<QList<QUrl>(const QTemporaryDir& folder, QString& shown)> make;
    // The message with %1 for the path named.
    const char* message;
    // What is typed into the resolution field first; empty: nothing.
    const char* resolution = "";
};

QList<QUrl> FileWith(const QTemporaryDir& folder, QString& shown, const QString& name,
                     const QByteArray& bytes) {
    shown = folder.filePath(name);
    EXPECT_TRUE(WriteBytes(shown, bytes));
    return {QUrl::fromLocalFile(shown)};
}

void PrintTo(const WrongCase& c, std::ostream* out) {
    *out << c.name;
}

class WrongInput : public PictureTest, public ::testing::WithParamInterface<WrongCase> {};

// What Qt's readers give no size: each as the shared table's NoSize.
const WrongCase kWrong[] = {
    {"TextFile",
     [](const QTemporaryDir& folder, QString& shown) {
         return FileWith(folder, shown, "brief.txt", "Sehr geehrte Damen und Herren,\n");
     },
     "Die Datei „%1“ ist kein Bild, dessen Größe Rasterlot lesen kann."},
    {"TextFileNamedJpeg",
     [](const QTemporaryDir& folder, QString& shown) {
         return FileWith(folder, shown, "foto.jpg", "kein Foto\n");
     },
     "Die Datei „%1“ ist kein Bild, dessen Größe Rasterlot lesen kann."},
    {"EmptyFile",
     [](const QTemporaryDir& folder, QString& shown) {
         return FileWith(folder, shown, "leer.png", {});
     },
     "Die Datei „%1“ ist kein Bild, dessen Größe Rasterlot lesen kann."},
    // Cut off in the middle of the header, before the height.
    {"PngCutBeforeItsSize",
     [](const QTemporaryDir& folder, QString& shown) {
         return FileWith(folder, shown, "abgebrochen.png", PictureBytes("png", 600, 400).left(20));
     },
     "Die Datei „%1“ ist kein Bild, dessen Größe Rasterlot lesen kann."},
};

TEST_P(WrongInput, OneBoxNamesTheFileAndNothingChanges) {
    const WrongCase& c = GetParam();
    if (*c.resolution)
        TypeOver(*form->EditDpi, c.resolution);
    const Screen before = ScreenOf(*form);
    const Values valuesBefore = ValuesOf(*form);
    QString shown;
    const QList<QUrl> urls = c.make(folder, shown);
    if (shown.isEmpty())
        GTEST_SKIP() << "this system has no such file";
    // A path is named with the system's separators, an address as it is.
    if (!shown.contains(QStringLiteral("://")))
        shown = QDir::toNativeSeparators(shown);

    ExpectReport([&] { DropUrls(*form->Image1, urls); }, QString::fromUtf8(c.message).arg(shown));

    EXPECT_EQ(ScreenOf(*form), before);
    EXPECT_EQ(ValuesOf(*form), valuesBefore);
}

INSTANTIATE_TEST_SUITE_P(Drop, WrongInput, ::testing::ValuesIn(kWrong),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The picture check's table -------------------------------------------------

using testing::DropCase;
using testing::PictureCase;

// `message` with each file of the table, named "„name“", named by its path in
// `folder` as the window names it, and the box's full stop.
QString ShownMessage(const char* message, const std::vector<std::string>& names,
                     const QTemporaryDir& folder) {
    QString shown = QString::fromStdString(WithFullStop(message));
    for (const std::string& name : names) {
        const QString file = QString::fromStdString(name);
        shown.replace("„" + file + "“",
                      "„" + QDir::toNativeSeparators(folder.filePath(file)) + "“");
    }
    return shown;
}

class PictureChecks : public PictureTest, public ::testing::WithParamInterface<PictureCase> {
protected:
    // Makes the file at `path` as the window is to find it: a TIFF header that
    // claims the sides (one of 0 or less as the bytes it is stored as), a
    // folder, a pipe, a file held unreadable. False where this system has no
    // such file.
    bool MakeFile(const PictureCase& c, const QString& path) {
        switch (c.read.file) {
        case PictureFile::Read:
            return WriteBytes(path, TiffHeader(static_cast<std::uint32_t>(c.read.width),
                                               static_cast<std::uint32_t>(c.read.height)));
        case PictureFile::Missing:
            return true;
        case PictureFile::Folder:
            return QDir().mkdir(path);
        case PictureFile::NotRegular:
            return MakePipe(path);
        case PictureFile::Unreadable:
            if (!WritePicture(path, "png", 600, 400))
                return false;
            unreadable.emplace(path);
            return unreadable->Held();
        }
        return false;
    }

    std::optional<UnreadableFile> unreadable;
};

TEST_P(PictureChecks, DroppedOpenAsTypingTheirSidesAndPrintingOrGiveOneBox) {
    const PictureCase& c = GetParam();
    const QString dpi = QString::fromUtf8(c.dpi);
    if (dpi != form->EditDpi->Text())
        TypeOver(*form->EditDpi, dpi);
    const Screen before = ScreenOf(*form);
    const Values valuesBefore = ValuesOf(*form);
    const QString path = PathOf(QString::fromUtf8(c.fileName));
    if (!MakeFile(c, path))
        GTEST_SKIP() << "this system has no such file";

    if (*c.message) {
        ExpectReport([&] { DropUrls(*form->Image1, {QUrl::fromLocalFile(path)}); },
                     ShownMessage(c.message, {c.fileName}, folder));
        EXPECT_EQ(ScreenOf(*form), before);
        EXPECT_EQ(ValuesOf(*form), valuesBefore);
        return;
    }
    EXPECT_TRUE(DropUrls(*form->Image1, {QUrl::fromLocalFile(path)}));
    EXPECT_EQ(guard->Seen().size(), 0u);
    const QString lang = QString::fromStdString(FormatInt(c.sides.lang));
    const QString kurz = QString::fromStdString(FormatInt(c.sides.kurz));
    EXPECT_EQ(form->EditPxLang->Text(), lang);
    EXPECT_EQ(form->EditPxKurz->Text(), kurz);
    EXPECT_EQ(form->EditMMLang->Text(), c.cmLang);
    EXPECT_EQ(form->EditMMKurz->Text(), c.cmKurz);
    EXPECT_EQ(form->EditDpi->Text(), dpi) << "the resolution stays as set";
    EXPECT_EQ(form->Model.Dpi, valuesBefore.dpi);
    EXPECT_EQ(ScreenOf(*form), TypedScreen(lang, kurz, dpi));
}

INSTANTIATE_TEST_SUITE_P(Table, PictureChecks, ::testing::ValuesIn(testing::kPictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DropChecks : public PictureTest, public ::testing::WithParamInterface<DropCase> {};

// A drop of no URL never reaches the window's handler; the window asks for it
// all the same.
TEST_P(DropChecks, TakeTheOneFileOrGiveOneBoxAndChangeNothing) {
    const DropCase& c = GetParam();
    QList<QUrl> urls;
    std::vector<std::string> files;
    for (const DroppedItem& item : c.items) {
        const QString name = QString::fromStdString(item.name);
        urls << (item.isFile ? QUrl::fromLocalFile(folder.filePath(name)) : QUrl(name));
        if (item.isFile)
            files.push_back(item.name);
    }
    const QString message = ShownMessage(c.message, files, folder);
    if (!*c.message) {
        EXPECT_EQ(DroppedFile(urls), folder.filePath(QString::fromStdString(files.front())));
        return;
    }
    try {
        DroppedFile(urls);
        ADD_FAILURE() << "taken";
    } catch (const Failure& failure) {
        EXPECT_EQ(QString::fromStdString(WithFullStop(failure.message())), message);
    }
    if (urls.isEmpty())
        return;
    ExpectReport([&] { DropUrls(*form->Image1, urls); }, message);
    EXPECT_EQ(ScreenOf(*form), StartScreen());
    EXPECT_EQ(ValuesOf(*form), StartValues());
}

INSTANTIATE_TEST_SUITE_P(Table, DropChecks, ::testing::ValuesIn(testing::kDropCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The size reader -----------------------------------------------------------

struct SizeCase {
    const char* name;
    const char* format;
    int width, height;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

class SizeReader : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeReader, ReadsWidthAndHeightFromTheHeader) {
    const SizeCase& c = GetParam();
    QByteArray bytes = PictureBytes(c.format, c.width, c.height);
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReadPictureSize(buffer), QSize(c.width, c.height));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SizeReader,
    ::testing::Values(SizeCase{"Png", "png", 7, 3}, SizeCase{"Jpeg", "jpeg", 3, 7},
                      SizeCase{"Bmp", "bmp", 13, 2}, SizeCase{"Gif", "gif", 2, 13},
                      SizeCase{"Tiff", "tiff", 5, 11}, SizeCase{"Webp", "webp", 11, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// A TGA has no signature: its header (no colour map, true colour: 00 00 02 00)
// reads as a cursor's to Qt's content check, which gave 256 x 256. Its
// suffix tells it, and one that Qt's TGA reader cannot read (without the
// footer of version 2) gives no size; a ".jpg" that holds a TIFF is still
// told by its content.
TEST(SizeReaderOfFiles, TakesTheSuffixWhereTheContentIsOfItsFormat) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QByteArray tga(18, '\0');
    tga[2] = 2; // uncompressed true colour
    tga[12] = char(321 & 0xff);
    tga[13] = char(321 >> 8);
    tga[14] = char(203);
    tga[16] = 24; // bits per pixel
    tga.append(QByteArray(qsizetype{321} * 203 * 3, '\x7f'));
    QByteArray tga2 = tga;
    tga2.append(QByteArray(8, '\0')).append("TRUEVISION-XFILE.").append('\0');
    const std::pair<QString, QByteArray> files[] = {
        {QStringLiteral("scan.tga"), tga2},
        {QStringLiteral("old.tga"), tga},
        {QStringLiteral("scan.jpg"), PictureBytes("tiff", 5, 11)},
        {QStringLiteral("scan.png"), PictureBytes("png", 7, 3)},
    };
    const QSize sizes[] = {{321, 203}, {}, {5, 11}, {7, 3}};
    for (std::size_t i = 0; i < std::size(files); ++i) {
        QFile file(folder.filePath(files[i].first));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(files[i].second);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(ReadPictureSize(file), sizes[i]) << files[i].first.toStdString();
    }
}

} // namespace
} // namespace rasterlot
