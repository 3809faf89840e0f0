// Small builders for the skin screens' UI: rectangles, images, labels, controls with the click
// sound, and the flat picture of a skin (a body disc with its accent).
#pragma once

#include <functional>
#include <string>

#include "content/skins.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace content::skins_ui {

/// A root overlay canvas laid out for 1080 x 1920 portrait, drawn in sortingOrder among the others.
eng::Canvas* OverlayCanvas(eng::Scene& scene, const std::string& name, int sortingOrder);
/// A rectangle of size at position, anchored and pivoted at the parent's centre unless told.
eng::RectTransform* Element(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                            eng::Vec2 size, eng::Vec2 position, eng::Vec2 anchor = {0.5f, 0.5f});
/// A rectangle that covers its parent.
eng::RectTransform* FullScreen(eng::Scene& scene, const std::string& name, eng::Transform* parent);
eng::Image* AddImage(eng::RectTransform* r, eng::Color color, const std::string& sprite = {},
                     bool raycastTarget = false);
/// A label that fills r, centred.
eng::Text* AddText(eng::RectTransform* r, const std::string& text, float fontSize, eng::Color color);
/// A label child that fills parent.
eng::Text* AddLabel(eng::Scene& scene, eng::Transform* parent, const std::string& text, float fontSize,
                    eng::Color color);
/// Makes r a control: an image that catches taps, a button that plays the click sound and then
/// runs onClick.
eng::Button* AddControl(eng::RectTransform* r, eng::Color color, const std::string& sprite,
                        std::function<void()> onClick);
/// The flat picture of skin: a disc in its body colour with a smaller accent disc; taps go through.
eng::RectTransform* SkinPicture(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                                const Skin& skin, float size, eng::Vec2 position);

}  // namespace content::skins_ui
