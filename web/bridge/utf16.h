#pragma once
// The page's texts as the browser counts them: the bridge takes UTF-8, the
// browser's positions count UTF-16 code units.

#include <string>
#include <string_view>

namespace rasterlot::web {

// `text` in UTF-16; a byte that starts no valid UTF-8 sequence (a stray
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF, cut
// short) is read as U+FFFD and the next byte read anew.
//   Utf16("12,5")          -> u"12,5"
//   Utf16("Fotö")          -> u"Fotö"        (4 code units)
//   Utf16("\xf0\x9f\x93\xb7") -> u"\U0001F4F7"  (2 code units, a surrogate pair)
//   Utf16("\xc3")          -> u"\ufffd"
std::u16string Utf16(std::string_view text);

} // namespace rasterlot::web
