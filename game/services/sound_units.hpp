// The authored records of the sound service: which clip an effect plays and which audio source a
// channel plays on.
#pragma once

#include <string>

#include "engine/io/audio.hpp"
#include "game/services/sound_types.hpp"

namespace game {

/// One effect and its clip, named as registered on the audio device.
struct SoundUnit {
    SoundTypes Type = SoundTypes::UIClick;
    std::string Clip;
};

/// One channel and the audio source it plays on.
struct AudioSourceUnit {
    VolumeLevels VolumeLevel = VolumeLevels::Medium;
    eng::AudioSourceId AudioSource;
};

}  // namespace game
