#include "game/services/settings_menu.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/io/haptics.hpp"
#include "game/services/saved_keys.hpp"

namespace game {

namespace {
void Show(const eng::Ref<eng::GameObject>& image, bool shown) {
    if (image) image->SetActive(shown);
}
}  // namespace

void SettingsMenu::Start() {
    const int stored = ReadInt(keys::kVibration);
    eng::Log::Info("VIB INDEX " + std::to_string(stored));
    // Only -2 means off: an absent key reads as 0, counts as on and is stored as -1.
    const bool off = stored == kFlagSet;
    if (off)
        VibraionOff();
    else
        VibraionOn();
    Show(_offIm, off);
    Show(_onIm, !off);
}

// The switch sits on the start panel of the scene the match is played in: the pulses follow it at
// once, or a player who turned them off would still feel the match that follows.
void SettingsMenu::VibraionOff() {
    WriteVibration(false);
    eng::Haptics::Current().SetActive(false);
    eng::Log::Info("Vibration Off");
}

void SettingsMenu::VibraionOn() {
    WriteVibration(true);
    eng::Haptics::Current().SetActive(true);
    eng::Log::Info("Vibration On");
}

}  // namespace game
