/*
 * Plays an effect through two lookups: the channel gives an audio source, the effect gives a clip,
 * and both go to the audio device. Awake fills the two maps from the authored lists, so it has to
 * run before Play can find anything. ToggleSound works on the authored list instead of the maps.
 */
#include "game/services/sound_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace game {

void SoundManager::Awake() {
    if (!_instance) {
        _instance = this;
        scene().DontDestroyOnLoad(gameObject());
    } else {
        scene().Destroy(gameObject());
    }
    // A broken authored list is reported, not repaired: the later duplicate wins.
    for (const SoundUnit& unit : units) {
        if (clipsMap.count(unit.Type))
            eng::Log::Warning("SoundManager: more than one clip for " +
                              std::string(SoundTypesName(unit.Type)));
        clipsMap[unit.Type] = unit.Clip;
    }
    for (const AudioSourceUnit& source : sources) {
        if (audioSourcesMap.count(source.VolumeLevel))
            eng::Log::Warning("SoundManager: more than one source for " +
                              std::string(VolumeLevelsName(source.VolumeLevel)));
        audioSourcesMap[source.VolumeLevel] = source.AudioSource;
    }
}

void SoundManager::Play(SoundTypes soundType, VolumeLevels volume) {
    auto source = audioSourcesMap.find(volume);
    // A channel may be in the map with an unset source, so finding its entry is not enough.
    if (source == audioSourcesMap.end() || !source->second) {
        eng::Log::Warning("SoundManager: no source for " + std::string(VolumeLevelsName(volume)));
        return;
    }
    auto clip = clipsMap.find(soundType);
    if (clip == clipsMap.end()) {
        eng::Log::Warning("SoundManager: no clip for " + std::string(SoundTypesName(soundType)));
        return;
    }
    eng::AudioDevice::Current().PlayOneShot(source->second, clip->second);
}

void SoundManager::ToggleSound(bool state) {
    // Walking the list also reaches a source whose place in the map was taken by a later duplicate
    // of its channel.
    for (const AudioSourceUnit& source : sources)
        if (source.AudioSource) eng::AudioDevice::Current().SetMuted(source.AudioSource, state);
}

}  // namespace game
