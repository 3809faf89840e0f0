/*
 * Places the AI crowds' score labels while all those crowds are stopped. Each late update averages
 * the positions of a crowd's active units and follows the line to that point from the main crowd.
 * The label sits on the average, or where the line leaves the view if that comes first. Once one
 * crowd is no longer stopped, the component disables itself.
 */
#include "content/match/start_labels.hpp"

#include "engine/core/geometry.hpp"
#include "engine/scene/game_object.hpp"
#include "game/opponents/view_exit.hpp"

namespace content {

namespace {

using eng::Vec2;
using eng::Vec3;

// The average position of the crowd's units in play; false when none is.
bool CentreOf(const eng::Transform& units, Vec3& out) {
    Vec3 sum{};
    int active = 0;
    for (eng::Transform* unit : units.children()) {
        if (!unit->gameObject()->activeSelf()) continue;
        sum += unit->position();
        ++active;
    }
    // Avoids dividing by zero; the caller then leaves the label where it was.
    if (active == 0) return false;
    out = sum / static_cast<float>(active);
    return true;
}

void PlaceLabel(const game::AICrowdMovement& crowd) {
    eng::RectTransform* label = crowd._scoreRect.get();
    eng::Camera* camera = crowd._camera.get();
    eng::Transform* units = crowd._allUnitsMain.get();
    Vec3 centre{};
    if (!label || !camera || !units || !CentreOf(*units, centre)) return;

    Vec2 pivot{0.5f, 0.5f};
    Vec3 at = centre;
    eng::Transform* main = crowd._mainCrowd.get();
    const Vec3 dir = main ? centre - main->position() : Vec3{};
    // A crowd on the player's own spot is in view and points nowhere.
    if (dir.magnitude() > 0) {
        const eng::Ray ray(main->position(), dir);
        const game::ViewExit exit = game::FindViewExit(*camera, ray);
        if (exit.side >= 0) {
            const game::AICrowdMovement::SideLook& look = game::AICrowdMovement::SideLookOf(exit.side);
            if (auto* text = label->gameObject()->GetComponentInChildren<eng::Text>(true))
                text->alignment = look.alignment;
            // With the centre 30 away, an exit at 12 pins the label there, while one at 40 leaves
            // it over the crowd.
            if (exit.distance < dir.magnitude()) {
                pivot = look.pivot;
                at = ray.GetPoint(exit.distance);
            }
        }
    }
    label->SetPivot(pivot);
    label->transform()->SetPosition(camera->WorldToScreenPoint(at));
}

}  // namespace

void StartLabels::LateUpdate() {
    // Runs before any placement, so one moving crowd ends it for all.
    for (const auto& crowd : crowds)
        if (crowd && !crowd->_isStopped) {
            SetEnabled(false);
            return;
        }
    for (const auto& crowd : crowds)
        if (crowd) PlaceLabel(*crowd);
}

}  // namespace content
