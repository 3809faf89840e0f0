/*
 * Keeps the chosen device as a non-owning static pointer and resolves null to one built-in
 * RecordingAudio on every lookup.
 */
#include "engine/io/audio.hpp"

#include "engine/io/recording_audio.hpp"

namespace eng {

namespace {
AudioDevice*& chosen() {
    static AudioDevice* device = nullptr;
    return device;
}
}  // namespace

AudioDevice& AudioDevice::Current() {
    static RecordingAudio fallback;
    return chosen() ? *chosen() : fallback;
}

void AudioDevice::Use(AudioDevice* device) { chosen() = device; }

}  // namespace eng
