/*
 * Turns what a front end found out about a drop or a picture file into either a plain return or a
 * Picture failure with its message. CheckPicture goes from the cheap checks to the costly one:
 * first the file's state and sides, then a trial conversion on a copy of the model.
 */
#include "flow/picture_check.h"

#include "core/failure.h"
#include "core/number_text.h"
#include "texts/window_texts.h"

#include <algorithm>
#include <vector>

namespace rasterlot {

namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw Failure(FailureKind::Picture, message);
}

// Read leaves the switch for the last return: a file that was read gets a message only when its
// sides are unusable.
const char* FileMessage(PictureFile file) {
    switch (file) {
    case PictureFile::Missing:
        return texts::PictureNotFound;
    case PictureFile::Folder:
        return texts::PictureIsFolder;
    case PictureFile::NotRegular:
        return texts::PictureNotRegular;
    case PictureFile::Unreadable:
        return texts::PictureUnreadable;
    case PictureFile::Read:
        break;
    }
    return texts::PictureUnknown;
}

} // namespace

void CheckDrop(std::span<const DroppedItem> items) {
    if (items.empty())
        Fail(texts::DropNone);
    if (items.size() > 1) {
        std::vector<std::string> names;
        names.reserve(items.size());
        for (const DroppedItem& item : items)
            names.push_back(item.name);
        Fail(texts::DropManyMessage(names));
    }
    // Exactly one item is left here, so front() is valid.
    if (!items.front().isFile)
        Fail(texts::Filled(texts::DropNotLocal, texts::Quoted(items.front().name)));
}

PictureSides CheckPicture(std::string_view name, const PictureRead& read, const SizeModel& model) {
    const std::string quoted = texts::Quoted(name);
    if (read.file != PictureFile::Read || read.width <= 0 || read.height <= 0)
        Fail(texts::Filled(FileMessage(read.file), quoted));
    const PictureSides sides{std::max(read.width, read.height), std::min(read.width, read.height)};
    const std::string langText = FormatInt(sides.lang);
    const std::string kurzText = FormatInt(sides.kurz);
    try {
        // The trial takes all the changes and is dropped afterwards; `model` stays as it was, even
        // when a step throws halfway.
        SizeModel trial = model;
        trial.SetPxFromText(Side::Lang, langText);
        trial.SetPxFromText(Side::Kurz, kurzText);
        trial.Print();
    } catch (const Failure& failure) {
        // The model's own failure text becomes the reason within the picture's message, so the
        // caller sees one Picture failure. Exceptions of other types pass through.
        Fail(texts::PictureUnconvertible(quoted, langText, kurzText, FormatInt(model.Dpi),
                                         failure.message()));
    }
    return sides;
}

} // namespace rasterlot
