#pragma once
// What every fuzz target checks besides "no crash". A broken property prints
// what was seen and aborts, so libFuzzer keeps the input as a crash artifact.

#include "core/failure.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace rasterlot::fuzz {

[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "\n*** property broken: %s\n", what.c_str());
    std::abort();
}

// The text with its unprintable bytes as \xNN, for the report of a broken property.
inline std::string Shown(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out + '"';
}

// Runs `parse(text)`: it either gives a value or throws exactly the conversion
// failure "'" + text + "'" + tail. Anything else, another failure kind, another
// message or another exception type, is a broken property.
template <typename Parse>
auto ValueOrConversionFailure(Parse parse, std::string_view text, std::string_view tail)
    -> std::optional<decltype(parse(text))> {
    try {
        return parse(text);
    } catch (const Failure& failure) {
        if (failure.kind() != FailureKind::Conversion) {
            Broken("not a conversion failure for " + Shown(text) + ": " + failure.message());
        }
        std::string expected = "'";
        expected += text;
        expected += '\'';
        expected += tail;
        if (failure.message() != expected) {
            Broken("message " + Shown(failure.message()) + ", expected " + Shown(expected));
        }
        return std::nullopt;
    } catch (const std::exception& e) {
        Broken("unexpected exception for " + Shown(text) + ": " + e.what());
    } catch (...) {
        Broken("unexpected exception of unknown type for " + Shown(text));
    }
}

inline constexpr std::string_view kNotFloat = " ist kein gültiger Fließkommawert";
inline constexpr std::string_view kNotInteger = " ist kein gültiger Integerwert";

} // namespace rasterlot::fuzz
