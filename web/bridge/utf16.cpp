/*
 * Decodes UTF-8 in one pass, checking each sequence in full before writing it as one or two UTF-16
 * units.
 */
#include "web/bridge/utf16.h"

namespace rasterlot::web {

std::u16string Utf16(std::string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 1 : byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : 2;
        // The mask keeps the lead byte's payload bits: 0x0f for length 3.
        char32_t code = length == 1 ? byte : byte & (0x7f >> length);
        // 0xc0 and 0xc1 could only begin overlong forms; the length test keeps the loop below
        // inside `text`.
        bool valid = (byte < 0x80 || byte >= 0xc2) && byte < 0xf5 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xc0) == 0x80;
            code = code << 6 | (next & 0x3f);
        }
        valid = valid && code < 0x110000 && !(code >= 0xd800 && code < 0xe000) &&
                code >= (length == 3   ? 0x800u
                         : length == 4 ? 0x10000u
                                       : 0u);
        if (!valid) {
            out += u'\ufffd';
            // Skips one byte, not `length`, so in "\xc3" "A" the A survives.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // U+1F4F7 leaves 0xf4f7, giving 0xd83d, then 0xdcf7.
            out += static_cast<char16_t>(0xd800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xdc00 + ((code - 0x10000) & 0x3ff));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += length;
    }
    return out;
}

} // namespace rasterlot::web
