#include "content/food/food_templates.hpp"

#include <string>

#include "engine/physics/sphere_collider.hpp"
#include "engine/view/mesh_renderer.hpp"
#include "game/pickups/eat_trigger.hpp"

namespace content {

using namespace eng;

namespace {

// Food meshes are about 0.3 wide at scale 1; at these scales an item is about as big as a unit.
constexpr float kCommonScale = 1.6f;
constexpr float kSpecialScale = 2.2f;
constexpr float kPartScale = 1.7f;
// Trigger radius in the item's own units, centred a little above the ground.
constexpr float kTriggerRadius = 0.35f;
constexpr Vec3 kTriggerCentre{0, 0.25f, 0};

void AddRenderer(GameObject* o, const char* mesh) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material.name = mesh;
}

void MakeEatable(GameObject* o, game::EatName kind) {
    auto* trigger = o->AddComponent<SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(kTriggerRadius);
    trigger->SetCenter(kTriggerCentre);
    o->AddComponent<game::EatTrigger>()->eatName = kind;
}

// The look on a "Mesh" child and the map icon beside it: eaten, the icon goes at once and the mesh
// shrinks.
void AddLookAndIcon(Scene& scene, GameObject* item, const char* mesh) {
    AddRenderer(scene.CreateObject("Mesh", item->transform()), mesh);
    scene.CreateObject("MiniMapIcon", item->transform());
}

// The common kind: the look on the trigger node itself, which shrinks as a whole.
GameObject* Common(Scene& scene) {
    GameObject* item = scene.CreateTemplate("Apple");
    item->transform()->SetLocalScale(Vec3::one() * kCommonScale);
    AddRenderer(item, "food_apple");
    MakeEatable(item, game::EatName::Other);
    return item;
}

GameObject* Single(Scene& scene, const char* name, const char* mesh, game::EatName kind) {
    GameObject* item = scene.CreateTemplate(name);
    item->transform()->SetLocalScale(Vec3::one() * kSpecialScale);
    MakeEatable(item, kind);
    AddLookAndIcon(scene, item, mesh);
    return item;
}

// A group: parts in a ring around the root, each turned by yawStep from the last (pizza slices meet
// tip to tip); the group goes, and is replaced, once two parts or fewer are left.
GameObject* Group(Scene& scene, const char* name, const char* mesh, game::EatName kind, int parts, float ring,
                  bool facingIn) {
    GameObject* group = scene.CreateTemplate(name);
    for (int i = 0; i < parts; ++i) {
        const float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(parts);
        const Quat turn = Quat::AngleAxis(yaw, Vec3::up());
        GameObject* part =
            scene.CreateObject(name + std::string("Part") + std::to_string(i), group->transform());
        part->transform()->SetLocalPosition(turn * Vec3{0, 0, ring});
        // A slice's tip points along its +z: turned round, it points at the centre.
        part->transform()->SetLocalRotation(facingIn ? turn * Quat::AngleAxis(180, Vec3::up()) : turn);
        part->transform()->SetLocalScale(Vec3::one() * kPartScale);
        MakeEatable(part, kind);
        AddLookAndIcon(scene, part, mesh);
    }
    return group;
}

}  // namespace

std::vector<GameObject*> BuildFoodTemplates(Scene& scene) {
    using game::EatName;
    return {
        Common(scene),
        Single(scene, "Pizza", "food_pizza", EatName::Pizza),
        Single(scene, "Burger", "food_burger", EatName::Other),
        Single(scene, "Donut", "food_donut", EatName::Other),
        Group(scene, "WholePizza", "food_pizza", EatName::Pizza, 6, 0.72f, true),
        Group(scene, "CakeTable", "food_cake", EatName::Other, 6, 1.4f, false),
        Group(scene, "CandyPile", "food_candy", EatName::Other, 5, 0.9f, false),
    };
}

}  // namespace content
