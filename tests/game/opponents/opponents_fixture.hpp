// A small arena for the opponents' tests: a 1000 x 1000 screen, a camera 50 above the origin looking
// straight down (world +x is screen right, world +z screen up; the view covers |x|, |z| < 28.87 on the
// ground), an overlay canvas, the player's crowd node at the origin and AI crowds made of a holder
// object with the steering node and a units node whose children stand where a test puts them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/input.hpp"
#include "engine/io/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/camera.hpp"
#include "game/opponents/ai_crowd_movement.hpp"

namespace game::test {

inline constexpr float kCameraHeight = 50;
inline constexpr float kScreen = 1000;
/// Half the ground span the camera sees: 50 * tan(30 degrees).
inline const float kViewHalf = kCameraHeight * std::tan(30.0f * eng::Mathf::Deg2Rad);
inline constexpr float kFrame = 1.0f / 60.0f;

inline ::testing::AssertionResult Near(eng::Vec3 a, eng::Vec3 b, float eps) {
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}
inline ::testing::AssertionResult Near(eng::Vec2 a, eng::Vec2 b, float eps) {
    return Near(eng::Vec3{a.x, a.y, 0}, eng::Vec3{b.x, b.y, 0}, eps);
}

/// One AI crowd of the fixture.
struct AiCrowd {
    eng::GameObject* holder;  // the crowd's parent object
    AICrowdMovement* steering;
    eng::Transform* units;
    eng::RectTransform* label;
    eng::Text* text;
};

class OpponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Random::InitState(7);
        eng::GameObject* cam = scene.CreateObject("Arena camera");
        cam->transform()->SetPositionAndRotation({0, kCameraHeight, 0}, eng::Quat::Euler(90, 0, 0));
        camera = cam->AddComponent<eng::Camera>();
        canvas = scene.CreateObject("AI scores")->AddComponent<eng::Canvas>();
        mainCrowd = scene.CreateObject("You")->transform();
        mainCrowd->gameObject()->tag = "MainCrowd";
    }

    /// An AI crowd whose node stands at node, with one active unit at each of units, released.
    AiCrowd MakeCrowd(eng::Vec3 node, const std::vector<eng::Vec3>& units, const std::string& name = "Bob") {
        AiCrowd c{};
        c.holder = scene.CreateObject(name + " holder");
        eng::GameObject* crowd = scene.CreateObject(name, c.holder->transform());
        crowd->transform()->SetPosition(node);
        c.units = scene.CreateObject("units", c.holder->transform())->transform();
        for (size_t i = 0; i < units.size(); ++i)
            scene.CreateObject(std::to_string(i), c.units)->transform()->SetPosition(units[i]);
        eng::GameObject* label = scene.CreateObject(name + " score", canvas->transform());
        c.label = label->AddComponent<eng::RectTransform>();
        c.label->SetSizeDelta({120, 40});
        c.text = label->AddComponent<eng::Text>();
        c.steering = crowd->AddComponent<AICrowdMovement>();
        c.steering->_scoreRect = c.label;
        c.steering->_allUnitsMain = c.units;
        c.steering->_mainCrowd = mainCrowd;
        c.steering->_camera = camera;
        c.steering->_isStopped = false;
        return c;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }

    eng::Log::Silence quiet;
    eng::ServicesScope services{{.screen = {kScreen, kScreen}}};
    eng::Scene scene;
    eng::Camera* camera = nullptr;
    eng::Canvas* canvas = nullptr;
    eng::Transform* mainCrowd = nullptr;
};

}  // namespace game::test
