// The desktop audio device: OpenAL plays the registered clips. Channels (sources) are kept by the
// silent base with their volume and mute flag; each one-shot takes a voice from a fixed pool of
// OpenAL sources, so playbacks overlap and a full pool replaces its oldest voice. A loop gets an
// OpenAL source of its own outside the pool.
//
// A loopback device renders into memory instead of a sound card, exactly as much as the game
// advanced (RenderFrame), and streams it to a WAV file: a headless run that goes faster than real
// time still records what it played in game time.
//
// OpenAL never stops the game: when there is no output device, or OpenAL fails later, one line is
// logged and the device goes on silently.
#pragma once

#include <memory>
#include <string>

#include "engine/io/silent_audio.hpp"

namespace eng {

class WavWriter;

class OpenAlAudio : public SilentAudio {
public:
    /// Voices in the pool: how many one-shots can sound at once.
    static constexpr int kVoices = 32;

    /// Plays on deviceName, or on the system's default output when it is empty.
    static std::unique_ptr<OpenAlAudio> Open(const std::string& deviceName = "");
    /// Mixes mono 16-bit output at sampleRate Hz into memory and writes it to wavPath as
    /// RenderFrame advances; the file is finished by Close.
    static std::unique_ptr<OpenAlAudio> OpenLoopback(int sampleRate, const std::string& wavPath);
    ~OpenAlAudio() override;

    void RegisterClip(std::string_view name, const std::vector<float>& monoSamples, int sampleRate) override;
    void RegisterClipTakes(std::string_view name, const std::vector<std::vector<float>>& takes,
                           int sampleRate) override;
    void PlayOneShot(AudioSourceId source, std::string_view clip, float volume = 1.0f) override;
    void PlayLoop(AudioSourceId source, std::string_view clip, float volume = 1.0f) override;
    /// Also silences (or restores) the source's playbacks that are still sounding.
    void SetMuted(AudioSourceId source, bool muted) override;

    /// OpenAL is playing; false when it could not start, after a failure and after Close.
    bool live() const;
    /// Loopback: renders the next `seconds` of output into the WAV (silence once OpenAL is gone).
    /// Sample counts are kept exact over many frames. Does nothing on an output device.
    void RenderFrame(double seconds);
    /// Loopback: the WAV file is open and every write so far succeeded.
    bool writingWav() const;
    /// Stops every voice, releases OpenAL and finishes the WAV; later playbacks are silent. False
    /// when a WAV was asked for and could not be written completely.
    bool Close();

private:
    struct Al;
    OpenAlAudio();
    void Fail(const std::string& why);
    void UpdateGains(AudioSourceId source);

    std::unique_ptr<Al> al_;
    std::unique_ptr<WavWriter> wav_;
    std::string wavPath_;  // set once the file is open
    int renderRate_ = 0;
    double renderedTime_ = 0;
    long long renderedSamples_ = 0;
    bool failed_ = false;
};

}  // namespace eng
