/*
 * Reads the stored vibration value at start, writes it back in one of its two forms and shows the
 * matching image.
 */
#include "game/services/settings_menu.hpp"

#include <string>

#include "engine/core/log.hpp"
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

void SettingsMenu::VibraionOff() {
    WriteVibration(false);
    eng::Log::Info("Vibration Off");
}

void SettingsMenu::VibraionOn() {
    WriteVibration(true);
    eng::Log::Info("Vibration On");
}

}  // namespace game
