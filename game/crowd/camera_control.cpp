#include "game/crowd/camera_control.hpp"

#include <cmath>
#include <limits>

#include "engine/flow/time.hpp"
#include "engine/io/input.hpp"
#include "engine/scene/scene.hpp"

namespace game {

namespace {
// How far one unit moves the zoom, and the range each value is held in.
constexpr float kZStep = 0.4f, kZMin = -80.5f, kZMax = -25.0f;
constexpr float kYStep = 0.6f, kYMin = 27.0f, kYMax = 92.0f;
constexpr float kY1Step = 0.32f, kY1Min = 27.0f, kY1Max = 46.0f;
constexpr float kFontStep = 0.04f, kFontMin = 1.3f, kFontMax = 4.5f;

// Moves node a rate-per-second fraction of the way to target; a long frame lands on it.
void Follow(eng::Transform& node, eng::Vec3 target, float rate) {
    float t = eng::Mathf::Clamp01(rate * eng::Time::deltaTime);
    eng::Vec3 p = node.position();
    node.SetPosition(p + (target - p) * t);
}
}  // namespace

void CameraControl::CamearaAdd() { Step(-kZStep, kYStep, kY1Step, kFontStep); }

void CameraControl::CameraRemove() { Step(kZStep, -kYStep, -kY1Step, -kFontStep); }

void CameraControl::Step(float zStep, float yStep, float y1Step, float fontStep) {
    zOffset = eng::Mathf::Clamp(zOffset + zStep, kZMin, kZMax);
    yOffset = eng::Mathf::Clamp(yOffset + yStep, kYMin, kYMax);
    yOffset_1 = eng::Mathf::Clamp(yOffset_1 + y1Step, kY1Min, kY1Max);
    if (eng::Text* text = _mainScoreText.get()) {
        text->fontSize += fontStep;
        text->fontSize = eng::Mathf::Clamp(text->fontSize, kFontMin, kFontMax);
    }
}

eng::Vec3 CameraControl::AvaragePos() {
    eng::Transform* units = _allUnitsMain.get();
    if (!units || units->childCount() == 0) {
        if (eng::GameObject* canvas = _scoreCanvas.get()) scene().Destroy(canvas);
        return transform()->position();
    }
    eng::Vec3 sum{};
    int active = 0;
    for (eng::Transform* child : units->children()) {
        if (!child->gameObject()->activeInHierarchy()) continue;
        sum += child->position();
        ++active;
    }
    // No unit in play: a NaN centre tells the follow step to hold the camera still.
    if (active == 0) return eng::Vec3{1, 1, 1} * std::numeric_limits<float>::quiet_NaN();
    return sum / static_cast<float>(active);
}

void CameraControl::Update() {
    // Development shortcut; a scene assembled by hand has no build index to reload.
    if (eng::Input::GetKeyDown(eng::Key::Q) && scene().activeSceneIndex() >= 0)
        scene().LoadScene(scene().activeSceneIndex());
}

void CameraControl::LateUpdate() {
    if (!_allUnitsMain) return;
    eng::Vec3 c = AvaragePos();
    eng::Vec3 target{c.x, yOffset, c.z + zOffset};
    if (std::isnan(target.x) || std::isnan(target.y) || std::isnan(target.z)) return;
    Follow(*transform(), target, _speed);
    if (eng::Transform* mini = _miniMapCamera.get()) Follow(*mini, {c.x, yOffset_1, c.z}, _speed);
    if (eng::GameObject* canvas = _scoreCanvas.get()) {
        eng::Transform* node = canvas->transform();
        Follow(*node, {c.x, node->position().y, c.z}, _scoreSpeed);
    }
}

}  // namespace game
