// UI pieces for the game's test scenes: a screen canvas with an event system, rectangles, labels.
#pragma once

#include <string>

#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace game::test {

/// A rectangle of size under parent, its pivot at `at` from the parent's centre.
inline eng::RectTransform* Rect(eng::Scene& s, const std::string& name, eng::Transform* parent,
                                eng::Vec2 size, eng::Vec2 at = {}) {
    auto* r = s.CreateObject(name, parent)->AddComponent<eng::RectTransform>();
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(at);
    return r;
}

/// An empty 300 x 60 label under parent.
inline eng::Text* Label(eng::Scene& s, const std::string& name, eng::Transform* parent) {
    return Rect(s, name, parent, {300, 60})->gameObject()->AddComponent<eng::Text>();
}

/// A 1080 x 1920 screen canvas with the scene's event system.
inline eng::Transform* ScreenCanvas(eng::Scene& s) {
    eng::GameObject* root = s.CreateObject("Canvas");
    root->AddComponent<eng::RectTransform>();
    root->AddComponent<eng::Canvas>()->SetPixelSize({1080, 1920});
    root->AddComponent<eng::EventSystem>();
    return root->transform();
}

}  // namespace game::test
