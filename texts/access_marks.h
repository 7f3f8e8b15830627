#pragma once
// A caption's access marks, read once for the window and the page. An "&"
// marks the character after it as the access key; "&&" shows one "&"; an "&"
// at the end is shown as it is. The first marked character is the key.
// A template over the caption's type, so that the window reads a QString and
// the page's bridge UTF-8 alike, with no Qt here: "&" is one code unit in
// both, and never a part of another character's.

#include <cstddef>
#include <string>

namespace rasterlot::texts {

template <typename Text> struct MarkedCaption {
    Text shown;                            // the caption as shown, without its marks
    std::size_t keyAt = std::string::npos; // the key's index in `shown`, or npos
};

//   ReadAccessMarks(std::string("&Scannen"))  -> {"Scannen", 0}
//   ReadAccessMarks(std::string("A && B"))    -> {"A & B", npos}
//   ReadAccessMarks(std::string("&&&Ja&"))    -> {"&Ja&", 1}
//   ReadAccessMarks(std::string("&A&B"))      -> {"AB", 0}: the first mark is the key
template <typename Text> MarkedCaption<Text> ReadAccessMarks(const Text& caption) {
    MarkedCaption<Text> read;
    const auto size = static_cast<std::size_t>(caption.size());
    for (std::size_t i = 0; i < size; ++i) {
        bool marked = false;
        if (caption[i] == u'&' && i + 1 < size) {
            ++i;
            marked = caption[i] != u'&';
        }
        if (marked && read.keyAt == std::string::npos)
            read.keyAt = static_cast<std::size_t>(read.shown.size());
        read.shown += caption[i];
    }
    return read;
}

} // namespace rasterlot::texts
