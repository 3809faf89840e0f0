/*
 * Carries the stress options into the arena settings before the scenes are registered, and builds
 * the run's one-line summary from the session's observer and game count.
 */
#include "app/scenes.hpp"

#include <sstream>

#include "app/session.hpp"
#include "content/scenes.hpp"
#include "game/match/scene_indices.hpp"

namespace app {

void RegisterScenes(eng::Scene& scene, const AppOptions& options) {
    content::GameSettings settings;
    // Needs the current audio device, so the session installs its services before it registers the
    // scenes.
    content::CreateSoundChannels(eng::AudioDevice::Current(), settings);
    settings.arena.stressCrowds = options.stressCrowds;
    settings.arena.stressUnits = options.stressUnits;
    content::RegisterScenes(scene, settings);
}

int FirstScene() { return game::kLoadingScene; }

std::string SummaryLine(Session& session) {
    std::ostringstream os;
    // Before the arena and after it (loading screen, city) no crowd is watched: no field then.
    if (!session.observer().sizes().empty()) {
        os << "crowds:";
        for (auto& [name, size] : session.observer().sizes()) os << ' ' << name << '=' << size;
        os << "; ";
    }
    // With crowds a=12 and b=7 the line reads "crowds: a=12 b=7; eliminated 1; games 0". Games
    // ended by the time limit count too.
    os << "eliminated " << session.observer().eliminated() << "; games " << session.gamesEnded();
    return os.str();
}

}  // namespace app
