// The flat picture of a skin on the skin screens: a body disc with its accent.
#pragma once

#include <string>

#include "content/skins.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/rect_transform.hpp"

namespace content::skins_ui {

/// The flat picture of skin: a disc in its body colour with a smaller accent disc; taps go through.
eng::RectTransform* SkinPicture(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                                const Skin& skin, float size, eng::Vec2 position);

}  // namespace content::skins_ui
