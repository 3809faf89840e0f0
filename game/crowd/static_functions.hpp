// Names are the crowd simulation's addresses: rosters and units are named with their list index in
// decimal. These helpers read such a name back.
#pragma once

#include <optional>
#include <string_view>

namespace game {

class StaticFunctions {
public:
    /// The 32-bit integer written in text in decimal (optional sign, white space around it); nullopt
    /// when the text holds no such number (empty, stray characters, out of range).
    static std::optional<int> TryToInt(std::string_view text);
    /// As above; absent text (null) reads 0.
    static std::optional<int> TryToInt(const char* text) {
        if (!text) return 0;
        return TryToInt(std::string_view(text));
    }
    /// The number in text, or 0 when it holds none. Lookups that index lists use TryToInt instead,
    /// so a stray name finds nothing rather than entry 0.
    static int ToInt(std::string_view text) { return TryToInt(text).value_or(0); }
    static int ToInt(const char* text) { return TryToInt(text).value_or(0); }
};

}  // namespace game
