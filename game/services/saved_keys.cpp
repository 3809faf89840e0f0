#include "game/services/saved_keys.hpp"

#include "engine/core/log.hpp"

namespace game {

namespace {
void LogBadValue(std::string_view key, const std::string& why) {
    eng::Log::Warning("Saved \"" + std::string(key) + "\" " + why);
}
}  // namespace

int ReadInt(std::string_view key, int def) {
    const eng::KeyValueStore& store = eng::Prefs::Current();
    const int value = store.GetInt(key, def);
    // A key that answers two different defaults holds no integer: it holds a string.
    if (value == def && store.HasKey(key) && store.GetInt(key, def ^ 1) != def)
        LogBadValue(key, "holds text, not a number; read as absent");
    return value;
}

int ReadLevel() {
    const int level = ReadInt(keys::kLevel, keys::kLevelDefault);
    if (level >= keys::kLevelDefault) return level;
    LogBadValue(keys::kLevel, "is " + std::to_string(level) + ", below the first level; read as 1");
    return keys::kLevelDefault;
}

}  // namespace game
