#include "game/services/saved_keys.hpp"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/log.hpp"

namespace game {

namespace {
void LogBadValue(std::string_view key, const std::string& why) {
    eng::Log::Warning("Saved \"" + std::string(key) + "\" " + why);
}
}  // namespace

// A bad value is repaired where it is read (and saved with the next flush), so its warning comes
// once rather than at every read of the key.
int ReadInt(std::string_view key, int def) {
    eng::KeyValueStore& store = eng::Prefs::Current();
    const int value = store.GetInt(key, def);
    // A key that answers two different defaults holds no integer: it holds a string.
    if (value == def && store.HasKey(key) && store.GetInt(key, def ^ 1) != def) {
        LogBadValue(key, "holds text, not a number; read as absent");
        store.DeleteKey(key);
    }
    return value;
}

int ReadInRange(std::string_view key, int lo, int hi, int def) {
    const int value = ReadInt(key, def);
    if (!eng::Prefs::Current().HasKey(key) || (value >= lo && value <= hi)) return value;
    const int held = std::clamp(value, lo, hi);
    LogBadValue(key, "is " + std::to_string(value) + ", outside " + std::to_string(lo) + " to " +
                         std::to_string(hi) + "; read as " + std::to_string(held));
    WriteInt(key, held, false);
    return held;
}

int ReadLevel() { return ReadInRange(keys::kLevel, keys::kLevelDefault, INT_MAX, keys::kLevelDefault); }

}  // namespace game
