/*
 * Picks the audio device: the current services scope's, or one shared recording device when there
 * is no scope.
 */
#include "engine/io/audio.hpp"

#include "engine/io/recording_audio.hpp"
#include "engine/io/services.hpp"

namespace eng {

AudioDevice& AudioDevice::Current() {
    static RecordingAudio outsideEveryScope;
    ServicesScope* scope = ServicesScope::current();
    return scope ? scope->audio() : outsideEveryScope;
}

}  // namespace eng
