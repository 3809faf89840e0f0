// The scenes the program plays, by build index, and a one-line account of where a run stands.
#pragma once

#include <string>

#include "app/options.hpp"
#include "engine/scene/scene.hpp"

namespace app {

class Session;

/// Registers every scene of the build with the scene manager.
void RegisterScenes(eng::Scene& scene, const AppOptions& options);
/// The build index the program starts with.
int FirstScene();
/// What the progress line and the summary say about the run so far.
std::string SummaryLine(Session& session);

}  // namespace app
