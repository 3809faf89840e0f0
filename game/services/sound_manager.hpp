// The one sound service: plays an effect's clip once on a channel's audio source. The first copy
// registers itself when it is created and survives scene loads; later copies remove themselves.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/services/sound_types.hpp"
#include "game/services/sound_units.hpp"

namespace game {

class SoundManager : public eng::Component {
public:
    using SoundUnit = game::SoundUnit;
    using AudioSourceUnit = game::AudioSourceUnit;

private:
    static inline eng::Ref<SoundManager> _instance;

public:
    /// The registered service; false until one is created. Only the service sets it.
    static inline const eng::Ref<SoundManager>& Instance = _instance;

    /// One entry per effect (authored).
    std::vector<SoundUnit> units;
    /// One entry per channel (authored).
    std::vector<AudioSourceUnit> sources;
    /// Built from `units` and `sources` when the component is created; never changed afterwards.
    std::map<SoundTypes, std::string> clipsMap;
    std::map<VolumeLevels, eng::AudioSourceId> audioSourcesMap;

    void Awake() override;

    /// Starts one playback of soundType's clip on volume's source; playbacks overlap.
    void Play(SoundTypes soundType, VolumeLevels volume);
    /// Mutes (true) or unmutes every source in `sources`, in list order. Not stored.
    void ToggleSound(bool state);

    THRONG_FIELDS(units, sources)
};

}  // namespace game
