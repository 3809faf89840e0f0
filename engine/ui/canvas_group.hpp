// Alpha and touch switches for a whole subtree of the UI (panels fading in and out).
#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class GameObject;

class CanvasGroup : public Component {
public:
    /// Controls below react to touches when set (and every group above agrees).
    bool interactable = true;
    /// Elements below catch touches when set (and every group above agrees).
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    /// Kept within 0..1.
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

    /// Product of the alphas of the enabled groups on obj and its ancestors.
    static float GroupAlpha(const GameObject& obj);
    /// No enabled group on obj or above turns interaction off.
    static bool GroupsAllowInteraction(const GameObject& obj);
    /// No enabled group on obj or above turns raycasts off or is fully transparent.
    static bool GroupsAllowRaycasts(const GameObject& obj);

    THRONG_FIELDS(alpha_, interactable, blocksRaycasts)

private:
    float alpha_ = 1.0f;
};

}  // namespace eng
