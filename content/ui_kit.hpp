// The UI building blocks of every screen: canvases, rectangles, images, labels and controls. Sizes
// and positions are in reference pixels of the 1080 x 1920 portrait layout the overlay canvases scale.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace content {

/// Whether an image stops the touches that land on it (buttons, backdrops that keep taps from play).
enum class Touches { Pass, Catch };

/// A root overlay canvas (under parent when given) that scales the portrait layout to the screen,
/// drawn in sortingOrder among the others.
eng::Canvas* OverlayCanvas(eng::Scene& scene, const std::string& name, int sortingOrder = 0,
                           eng::Transform* parent = nullptr);
/// A world-space canvas at a local position under parent.
eng::Canvas* WorldCanvas(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                         eng::Vec3 position);
/// A rectangle of size whose pivot sits at position from its anchor point (the parent's centre unless told).
eng::RectTransform* Element(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                            eng::Vec2 size, eng::Vec2 position = {}, eng::Vec2 anchor = {0.5f, 0.5f},
                            eng::Vec2 pivot = {0.5f, 0.5f});
/// A rectangle that covers its parent, inset on each side.
eng::RectTransform* Stretched(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                              eng::Vec2 inset = {});
eng::Image* AddImage(eng::RectTransform* r, eng::Color color, const std::string& sprite = {},
                     Touches touches = Touches::Pass);
/// A one-line label that fills r.
eng::Text* AddText(eng::RectTransform* r, const std::string& text, float fontSize,
                   eng::Color color = eng::Color::white(),
                   eng::TextAnchor align = eng::TextAnchor::MiddleCenter);
/// A label child that fills parent, centred.
eng::Text* AddLabel(eng::Scene& scene, eng::Transform* parent, const std::string& text, float fontSize,
                    eng::Color color = eng::Color::white());
/// Makes r a control: an image that catches taps, a button that plays the click sound and then runs
/// onClick.
eng::Button* AddControl(eng::RectTransform* r, eng::Color color, const std::string& sprite,
                        std::function<void()> onClick);

}  // namespace content
