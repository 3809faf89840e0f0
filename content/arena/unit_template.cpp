/*
 * Assembles one template object per call: a walking body, a splitting body, two side points, then
 * the trigger and rigid body. The parts come first because AddUnitComponents takes their pointers
 * in one bundle. The modifier it returns is then given the worn piece and the point on the
 * splitting body that goes with it.
 */
#include "content/arena/unit_template.hpp"

#include "content/tuning.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/view/animator.hpp"
#include "engine/view/mesh_renderer.hpp"
#include "game/crowd/player_movement.hpp"
#include "game/crowd/unit_parts.hpp"

namespace content {

namespace {
eng::MeshRenderer* AddMesh(eng::Scene& scene, eng::Transform* parent, const char* name,
                           const std::string& mesh, eng::Color color) {
    auto* r = scene.CreateObject(name, parent)->AddComponent<eng::MeshRenderer>();
    r->mesh = mesh;
    // The material takes the mesh's name, so parts built from the same mesh share a material name
    // and differ here by colour alone.
    r->material.name = mesh;
    r->material.color = color;
    return r;
}

eng::Transform* AddNode(eng::Scene& scene, eng::Transform* parent, const char* name, eng::Vec3 local) {
    eng::Transform* t = scene.CreateObject(name, parent)->transform();
    t->SetLocalPosition(local);
    return t;
}
}  // namespace

eng::GameObject* BuildUnitTemplate(eng::Scene& scene, const Skin& skin) {
    using namespace eng;
    GameObject* unit = scene.CreateTemplate("Unit_" + skin.name);
    unit->tag = "Unit";
    Transform* root = unit->transform();

    GameObject* action = scene.CreateObject("Action", root);
    action->AddComponent<Animator>()->controller = "walk";
    AddMesh(scene, action->transform(), "Body", "person_body", skin.body);
    AddMesh(scene, action->transform(), "Head", "person_head", Color::Rgb(255, 214, 170));
    MeshRenderer* piece = AddMesh(scene, action->transform(), "Accessory", skin.accessory, skin.accent);

    GameObject* multiply = scene.CreateObject("Multiply", root);
    multiply->AddComponent<Animator>()->controller = "multiply";
    AddMesh(scene, multiply->transform(), "Body", "person_multiply", skin.body);
    // Head pieces are modelled on the head, so on the multiply person they stay where they are.
    Transform* skinPoint = AddNode(scene, multiply->transform(), "SkinPoint", {0, 0, 0});
    // Both bodies stand at the same root, so only the walking one starts active; otherwise the two
    // would show on top of each other.
    multiply->SetActive(false);

    // The points hang from the root and not from either body, so switching Multiply off leaves
    // them active.
    Transform* first = AddNode(scene, root, "FirstPoint", {-tuning::kSplitOffset, 0, 0});
    Transform* second = AddNode(scene, root, "SecondPoint", {tuning::kSplitOffset, 0, 0});

    auto* collider = unit->AddComponent<SphereCollider>();
    collider->SetIsTrigger(true);
    collider->SetRadius(tuning::kUnitTriggerRadius);
    collider->SetCenter({0, 0.5f, 0});
    auto* body = unit->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);

    game::PlayerModifier* modifier =
        game::AddUnitComponents(unit, {action, multiply, first, second, collider, body, skin.body});
    // Runs after AddUnitComponents because the movement component must already be on the unit when
    // it is looked up.
    unit->GetComponent<game::PLayerMovement>()->_lookAngle = 0;  // our people face +z
    modifier->_skin = {Ref<GameObject>(piece->gameObject())};
    modifier->_isSkinInBone = true;
    modifier->_skinMovePoint = {Ref<Transform>(skinPoint)};
    return unit;
}

}  // namespace content
