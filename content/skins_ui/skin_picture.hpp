// The flat picture of a skin on the skin screens: the unit from the front, in its colours and
// with its head piece.
#pragma once

#include <string>

#include "content/skins.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/rect_transform.hpp"

namespace content::skins_ui {

/// The flat picture of skin: the unit seen from the front with its head piece; taps go through.
eng::RectTransform* SkinPicture(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                                const Skin& skin, float size, eng::Vec2 position);

}  // namespace content::skins_ui
