/*
 * Plays named clips through OpenAL, either on an output device or on a loopback device whose sound
 * RenderFrame pulls into a WAV file. RegisterClip turns samples into an OpenAL buffer, PlayOneShot
 * puts that buffer on a voice from a fixed pool, and PlayLoop gives it a source of its own. All
 * OpenAL state sits in al_. The first failure drops it for good, after which live() is false and
 * the playing methods return at once, while RenderFrame goes on writing silence so the file keeps
 * its length.
 */
#include "engine/backends/openal/openal_audio.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/backends/openal/driver_lines.hpp"
#include "engine/backends/openal/wav_writer.hpp"
#include "engine/core/log.hpp"

namespace eng {

// Owns the device, the context and everything made in them. Destroying it is how both Fail and
// Close shut OpenAL down, and it copes with a start that stopped halfway, when the device or the
// context is still null.
struct OpenAlAudio::Al {
    struct Voice {
        ALuint id = 0;
        ALuint buffer = 0;  // the clip it plays or last played
        AudioSourceId channel;
        float volume = 1;
        uint64_t serial = 0;  // start order, to find the oldest
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // loopback devices only
    std::vector<Voice> voices;
    std::vector<Voice> loops;  // outside the pool: never taken for a one-shot
    // The transparent comparison lets a string_view be looked up without building a std::string.
    std::map<std::string, ALuint, std::less<>> clips;
    // Clips with several takes: how many, and which plays next. Take k > 0 is kept as its own
    // clip under TakeName(name, k).
    struct Takes {
        // Counts the take kept under the plain name as well, which is take 0.
        int count = 1;
        int next = 0;
    };
    std::map<std::string, Takes, std::less<>> takes;
    // Kept between frames so that RenderFrame can reuse its memory.
    std::vector<int16_t> scratch;
    uint64_t serial = 0;

    // The order matters: a buffer cannot be deleted while a source holds it, so the sources go
    // first, and the device can be closed only once its context is gone.
    ~Al() {
        if (context) {
            Bind();
            for (auto* pool : {&voices, &loops})
                for (Voice& v : *pool) {
                    alSourceStop(v.id);
                    alSourcei(v.id, AL_BUFFER, 0);
                    alDeleteSources(1, &v.id);
                }
            for (auto& [name, buffer] : clips) alDeleteBuffers(1, &buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // OpenAL keeps one current context per process; another device may have taken it.
    void Bind() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // The pending AL error as text, or empty when there is none.
    static std::string Error() {
        // Reading the error also clears it. OpenAL keeps the first error until it is read, so the
        // text may belong to any AL call since the last check, not just the latest one.
        const ALenum e = alGetError();
        if (e == AL_NO_ERROR) return {};
        const ALchar* text = alGetString(e);
        return text ? text : "error " + std::to_string(e);
    }

    // The state starts as stopped, so a query that fails reports the voice as free.
    bool Sounding(const Voice& v) const {
        ALint state = AL_STOPPED;
        alGetSourcei(v.id, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    // A free voice, or the one that started first when all are sounding.
    Voice& TakeVoice() {
        // Needs a non-empty pool, which Start provides. If every voice is sounding with serials 7,
        // 5 and 9, the one with 5 is cut off and reused.
        Voice* oldest = &voices.front();
        for (Voice& v : voices) {
            if (!Sounding(v)) return v;
            if (v.serial < oldest->serial) oldest = &v;
        }
        alSourceStop(oldest->id);
        return *oldest;
    }

    // A source that plays flat, on the listener, as every voice does.
    static void MakeFlat(ALuint id) {
        // Position zero relative to the listener, with no rolloff, leaves the gain as the only
        // thing that sets how loud a clip is.
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(id, AL_POSITION, 0, 0, 0);
        alSourcef(id, AL_ROLLOFF_FACTOR, 0);
    }

    // Creates the context and the voices; the error text, or empty on success.
    std::string Start(const ALCint* attributes) {
        context = alcCreateContext(device, attributes);
        if (!context || !alcMakeContextCurrent(context)) return "OpenAL cannot create a context";
        // Clears any earlier error, so the check after the loop speaks only for the voices.
        alGetError();
        voices.resize(kVoices);
        for (Voice& v : voices) {
            alGenSources(1, &v.id);
            MakeFlat(v.id);
        }
        // One check covers the whole loop. On failure some ids may still be 0, and emptying the
        // pool keeps the destructor from handing those to OpenAL.
        if (std::string e = Error(); !e.empty()) {
            voices.clear();  // the sources that were made go with the context
            return "OpenAL cannot create its voices (" + e + ")";
        }
        return {};
    }
};

namespace {
// Muting gives 0 without changing either volume, so unmuting brings back the same product: 0.8 *
// 0.5 = 0.4.
float Gain(float channelVolume, float volume, bool muted) { return muted ? 0.0f : channelVolume * volume; }

// The private clip name of a clip's take k (k > 0); the unit separator keeps it from any real name.
std::string TakeName(std::string_view clip, int k) { return std::string(clip) + "\x1f" + std::to_string(k); }
int16_t ToPcm(float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); }
}  // namespace

// Defined here rather than inline because Al is complete only in this file, and the owning pointer
// needs the full type to destroy it.
OpenAlAudio::OpenAlAudio() = default;

OpenAlAudio::~OpenAlAudio() { Close(); }

// Does not return null: when the device or context fails, the caller still gets an object, one
// that plays nothing. An empty name asks for the default device.
std::unique_ptr<OpenAlAudio> OpenAlAudio::Open(const std::string& deviceName) {
    std::unique_ptr<OpenAlAudio> audio(new OpenAlAudio());
    audio->al_ = std::make_unique<Al>();
    RouteSoundDriverLines();
    audio->al_->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!audio->al_->device) {
        audio->Fail("no output device (OpenAL cannot open " +
                    (deviceName.empty() ? std::string("the default device") : "'" + deviceName + "'") + ")");
        return audio;
    }
    if (std::string e = audio->al_->Start(nullptr); !e.empty()) audio->Fail(e);
    return audio;
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::OpenLoopback(int sampleRate, const std::string& wavPath) {
    RouteSoundDriverLines();
    std::unique_ptr<OpenAlAudio> audio(new OpenAlAudio());
    audio->renderRate_ = sampleRate;
    // The file is opened before OpenAL is tried, so a failure further down still leaves a writer
    // for RenderFrame to fill with silence. wavPath_ is set only when the file opened, and Close
    // relies on that to avoid a second warning.
    audio->wav_ = std::make_unique<WavWriter>(wavPath, sampleRate, 1);
    if (audio->wav_->ok())
        audio->wavPath_ = wavPath;
    else
        Log::Warning("Audio: cannot write the sound file " + wavPath);

    audio->al_ = std::make_unique<Al>();
    Al& al = *audio->al_;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        audio->Fail("OpenAL has no loopback rendering (ALC_SOFT_loopback)");
        return audio;
    }
    // Extension functions are fetched by name at run time, and any of them may come back null,
    // hence the check below.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    al.renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !al.renderSamples) {
        audio->Fail("OpenAL has no loopback rendering (ALC_SOFT_loopback)");
        return audio;
    }
    al.device = openLoopback(nullptr);
    if (!al.device || !formatSupported(al.device, sampleRate, ALC_MONO_SOFT, ALC_SHORT_SOFT)) {
        audio->Fail("OpenAL cannot render mono 16-bit sound at " + std::to_string(sampleRate) + " Hz");
        return audio;
    }
    // Key and value pairs ended by 0. The format has to agree with RenderFrame, which reads one
    // int16_t per sample into scratch.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    if (std::string e = al.Start(attributes); !e.empty()) audio->Fail(e);
    return audio;
}

bool OpenAlAudio::live() const { return al_ != nullptr && al_->context != nullptr; }

// Warns only the first time. It destroys al_, so a reference to Al or to one of its voices is dead
// after this call, and callers must not touch it again.
void OpenAlAudio::Fail(const std::string& why) {
    if (!failed_) Log::Warning("Audio: " + why + "; the game goes on without sound");
    failed_ = true;
    al_.reset();
}

void OpenAlAudio::RegisterClip(std::string_view name, const std::vector<float>& monoSamples, int sampleRate) {
    if (!live()) return;
    Al& al = *al_;
    al.Bind();
    // A plain registration replaces any set of takes under the same name, so PlayOneShot stops
    // rotating for it.
    if (auto t = al.takes.find(name); t != al.takes.end()) al.takes.erase(t);
    if (auto it = al.clips.find(name); it != al.clips.end()) {
        // A buffer cannot be deleted while a voice holds it.
        for (auto* pool : {&al.voices, &al.loops})
            for (Al::Voice& v : *pool)
                if (v.buffer == it->second) {
                    alSourceStop(v.id);
                    alSourcei(v.id, AL_BUFFER, 0);
                    // The voice forgets the id because OpenAL may give it to a later buffer. A
                    // loop stopped here stays in loops without a buffer and does not start again
                    // with the new clip.
                    v.buffer = 0;
                }
        alDeleteBuffers(1, &it->second);
        al.clips.erase(it);
    }
    if (monoSamples.empty()) return;  // nothing to play: the name stays unknown
    std::vector<int16_t> pcm(monoSamples.size());
    std::transform(monoSamples.begin(), monoSamples.end(), pcm.begin(), ToPcm);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes, two per sample. OpenAL copies the data, so pcm may go out of scope
    // afterwards.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 sampleRate);
    // One clip that cannot be loaded turns the sound off altogether, not just that clip.
    if (std::string e = Al::Error(); !e.empty()) {
        alDeleteBuffers(1, &buffer);
        Fail("OpenAL cannot load the clip " + std::string(name) + " (" + e + ")");
        return;
    }
    al.clips.emplace(std::string(name), buffer);
}

void OpenAlAudio::RegisterClipTakes(std::string_view name, const std::vector<std::vector<float>>& takes,
                                    int sampleRate) {
    if (!live()) return;
    // Take 0 goes under the plain name, where PlayLoop also finds it. This call erases the old
    // rotation for the name, so the new one has to be stored after it.
    RegisterClip(name, takes.empty() ? std::vector<float>{} : takes.front(), sampleRate);
    for (size_t k = 1; k < takes.size(); ++k)
        RegisterClip(TakeName(name, static_cast<int>(k)), takes[k], sampleRate);
    if (takes.size() > 1) al_->takes[std::string(name)] = {static_cast<int>(takes.size()), 0};
}

void OpenAlAudio::PlayOneShot(AudioSourceId source, std::string_view clip, float volume) {
    if (!live()) return;
    Al& al = *al_;
    std::string take;
    if (auto t = al.takes.find(clip); t != al.takes.end()) {
        // With three takes, successive calls play 0, 1, 2, then 0 again. The rotation moves on
        // before the lookup, so a take that was registered empty uses up its turn silently.
        const int k = t->second.next;
        t->second.next = (k + 1) % t->second.count;
        if (k > 0) take = TakeName(clip, k);
    }
    auto it = al.clips.find(take.empty() ? clip : std::string_view(take));
    if (it == al.clips.end()) return;  // an unknown clip plays nothing
    al.Bind();
    Al::Voice& v = al.TakeVoice();
    v.buffer = it->second;
    v.channel = source;
    v.volume = volume;
    // Counting starts at 1, and the volume and channel are kept beside it so UpdateGains can work
    // out the gain again while the clip sounds.
    v.serial = ++al.serial;
    // OpenAL refuses a new buffer on a playing source; TakeVoice has returned one that is not
    // playing.
    alSourcei(v.id, AL_BUFFER, static_cast<ALint>(v.buffer));
    alSourcef(v.id, AL_GAIN, Gain(sourceVolume(source), volume, muted(source)));
    alSourcePlay(v.id);
    if (std::string e = Al::Error(); !e.empty())
        Fail("OpenAL cannot play " + std::string(clip) + " (" + e + ")");
}

void OpenAlAudio::PlayLoop(AudioSourceId source, std::string_view clip, float volume) {
    if (!live()) return;
    Al& al = *al_;
    auto it = al.clips.find(clip);
    if (it == al.clips.end()) return;
    al.Bind();
    // Each call adds another source, so starting the same loop twice makes both sound together.
    // These sources are released only when al_ is destroyed.
    Al::Voice& v = al.loops.emplace_back();
    alGenSources(1, &v.id);
    Al::MakeFlat(v.id);
    v.buffer = it->second;
    v.channel = source;
    v.volume = volume;
    alSourcei(v.id, AL_BUFFER, static_cast<ALint>(v.buffer));
    alSourcei(v.id, AL_LOOPING, AL_TRUE);
    alSourcef(v.id, AL_GAIN, Gain(sourceVolume(source), volume, muted(source)));
    alSourcePlay(v.id);
    if (std::string e = Al::Error(); !e.empty())
        Fail("OpenAL cannot loop " + std::string(clip) + " (" + e + ")");
}

void OpenAlAudio::SetMuted(AudioSourceId source, bool muted) {
    // The base class goes first because UpdateGains reads the state back through muted(source).
    SilentAudio::SetMuted(source, muted);
    if (live()) UpdateGains(source);
}

// Callers check live() first, since al_ is used here without a test. Voices that have finished are
// updated too, which does no harm: their gain is set again when they next play.
void OpenAlAudio::UpdateGains(AudioSourceId source) {
    Al& al = *al_;
    al.Bind();
    for (const auto* pool : {&al.voices, &al.loops})
        for (const Al::Voice& v : *pool)
            if (v.channel == source)
                alSourcef(v.id, AL_GAIN, Gain(sourceVolume(source), v.volume, muted(source)));
    if (std::string e = Al::Error(); !e.empty()) Fail("OpenAL cannot change a volume (" + e + ")");
}

void OpenAlAudio::RenderFrame(double seconds) {
    if (!wav_ || !wav_->ok() || seconds <= 0) return;
    renderedTime_ += seconds;
    // The total is rounded, not each frame, so errors do not add up. At 8000 Hz and 60 frames a
    // second the totals are 133, 267 and 400, giving counts of 133, 134 and 133.
    const long long target = std::llround(renderedTime_ * renderRate_);
    const long long count = target - renderedSamples_;
    // A frame too short for a whole sample writes nothing, but its time stays in renderedTime_ and
    // counts towards a later frame.
    if (count <= 0) return;
    renderedSamples_ = target;
    if (!live()) {
        wav_->WriteSilence(count);
        return;
    }
    Al& al = *al_;
    al.Bind();
    al.scratch.resize(static_cast<size_t>(count));
    al.renderSamples(al.device, al.scratch.data(), static_cast<ALCsizei>(count));
    // The device has its own error state, separate from the one Al::Error reads.
    if (alcGetError(al.device) != ALC_NO_ERROR) {
        Fail("OpenAL cannot render sound");
        // renderedSamples_ has already moved on, so the gap is filled to keep the file in step
        // with the time passed. Fail has destroyed al_, and only wav_ is used from here.
        wav_->WriteSilence(count);
        return;
    }
    wav_->Write(al.scratch);
}

bool OpenAlAudio::Close() {
    // Playback stops before the file is finished. Calling Close again, as the destructor does,
    // finds both pointers empty and returns true.
    al_.reset();
    const bool written = !wav_ || wav_->Finish();
    // An empty wavPath_ means the file never opened, which OpenLoopback has already reported.
    if (!written && !wavPath_.empty())
        Log::Warning("Audio: the sound file " + wavPath_ + " could not be written completely");
    wav_.reset();
    return written;
}

// False for an object made by Open, which has no writer, and after Close.
bool OpenAlAudio::writingWav() const { return wav_ && wav_->ok(); }

}  // namespace eng
