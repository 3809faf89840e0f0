// The browser's audio device: Web Audio plays the registered clips. Channels (sources) are kept by
// the silent base with their volume and mute flag; each becomes a gain node, and each one-shot a
// buffer source through it, up to a fixed number sounding at once (a full pool stops the oldest).
//
// Browsers start audio suspended until the player touches the page, so the device resumes itself on
// the first tap, click or key, and drops one-shots while it is not running rather than letting them
// pile up for that moment; a loop waits for it instead. Without Web Audio (node, locked-down
// browsers) it is silent.
#pragma once

#include "engine/io/silent_audio.hpp"

namespace eng {

class WebAudio : public SilentAudio {
public:
    /// Playbacks that can sound at once.
    static constexpr int kVoices = 32;

    WebAudio();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void RegisterClip(std::string_view name, const std::vector<float>& monoSamples, int sampleRate) override;
    AudioSourceId CreateSource(std::string_view name, float volume) override;
    void PlayOneShot(AudioSourceId source, std::string_view clip, float volume = 1.0f) override;
    /// Starts at once while the page's audio runs, else on the first touch that resumes it.
    void PlayLoop(AudioSourceId source, std::string_view clip, float volume = 1.0f) override;
    /// Also silences (or restores) the source's playbacks that are still sounding.
    void SetMuted(AudioSourceId source, bool muted) override;

    /// The page has Web Audio; false where it is silent.
    bool live() const { return live_; }

private:
    bool live_ = false;
};

}  // namespace eng
