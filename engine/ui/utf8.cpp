/*
 * Decodes and encodes UTF-8 one codepoint at a time. Next is the single decoder: Length and Prefix
 * walk a string with it and PopBack tests its guess with it, so they agree on what counts as one
 * codepoint even in malformed text. Append goes the other way under the same scalar check.
 */
#include "engine/ui/utf8.hpp"

namespace eng::Utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
bool IsScalar(char32_t cp) { return cp < 0xD800 || (cp > 0xDFFF && cp <= 0x10FFFF); }
}  // namespace

// The caller must keep i below s.size(), since s[i] is read unchecked. An error moves i by one
// byte only, so the bytes after a bad lead are tried on their own: C0 80 gives two U+FFFD.
char32_t Next(std::string_view s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    size_t extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return kReplacement;
    }
    // The mask drops the length bits of the lead byte. E2 82 AC starts as 2, becomes 0x82 and ends
    // as 0x20AC.
    char32_t cp = c & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(b)) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8: a writer that checks its
    // text would refuse them, so they never leave this function.
    constexpr char32_t kShortestOf[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kShortestOf[extra] || !IsScalar(cp)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

void Append(std::string& out, char32_t cp) {
    if (!IsScalar(cp)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) Next(s, i);
    return n;
}

void PopBack(std::string& s) {
    if (s.empty()) return;
    // Step back over continuation bytes to the lead byte, but never more than a sequence allows.
    size_t i = s.size() - 1;
    int steps = 0;
    while (i > 0 && steps < 3 && IsContinuation(static_cast<unsigned char>(s[i]))) {
        --i;
        ++steps;
    }
    size_t probe = i;
    Next(s, probe);
    // If decoding from i stops short of the end, the last byte is a stray and goes alone: in "a"
    // followed by 80, Next takes just the "a", so the "a" stays.
    s.erase(probe == s.size() ? i : s.size() - 1);
}

// The result is a view into the caller's bytes, valid only as long as they are; an n past the end
// gives all of s.
std::string_view Prefix(std::string_view s, size_t n) {
    size_t i = 0;
    for (size_t k = 0; k < n && i < s.size(); ++k) Next(s, i);
    return s.substr(0, i);
}

}  // namespace eng::Utf8
