/*
 * Plays the UI click, looking the sound service up anew on every call.
 */
#include "game/match/clicked_ui.hpp"

#include "game/services/sound_manager.hpp"

namespace game {

void ClickedUI::ClickingUI() {
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->Play(SoundTypes::UIClick, VolumeLevels::Silent);
}

}  // namespace game
