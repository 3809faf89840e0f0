// The unit template of one skin: a small person with its walking body, its splitting body, the
// two points where a split lands, the piece it wears, its trigger sphere and rigid body.
#pragma once

#include "content/skins.hpp"
#include "engine/scene/scene.hpp"

namespace content {

/// Builds the template (kept out of play) for skin; every unit of a crowd in that skin is a copy.
eng::GameObject* BuildUnitTemplate(eng::Scene& scene, const Skin& skin);

}  // namespace content
