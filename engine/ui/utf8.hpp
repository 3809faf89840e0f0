// UTF-8 helpers for text fields and text layout. Malformed bytes (overlong forms, surrogates and
// values past U+10FFFF included) decode one at a time as U+FFFD, so a broken string never stalls a
// loop and text rebuilt from decoded codepoints is always valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace eng::Utf8 {

/// The codepoint starting at byte i; advances i past it.
char32_t Next(std::string_view s, size_t& i);
/// Appends the encoding of cp; a surrogate or a value past U+10FFFF appends U+FFFD.
void Append(std::string& out, char32_t cp);
/// Number of codepoints.
size_t Length(std::string_view s);
/// Removes the last codepoint (no-op on an empty string).
void PopBack(std::string& s);
/// The first n codepoints of s.
std::string_view Prefix(std::string_view s, size_t n);

}  // namespace eng::Utf8
