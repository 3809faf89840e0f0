// A small scene with a physics world, and a component that writes down its trigger events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/scene.hpp"

namespace physics_test {

/// Appends "<object> enter <other>" / "<object> exit <other>" (plus a label if given).
class TriggerLog : public eng::Component {
public:
    explicit TriggerLog(std::vector<std::string>* log, std::string label = {})
        : log_(log), label_(std::move(label)) {}
    void OnTriggerEnter(eng::Collider* other) override { Write("enter", other); }
    void OnTriggerExit(eng::Collider* other) override { Write("exit", other); }

private:
    void Write(const char* what, eng::Collider* other) {
        std::string line = gameObject()->name;
        line.append(" ").append(what).append(" ").append(other->gameObject()->name);
        if (!label_.empty()) line.append(" (").append(label_).append(")");
        log_->push_back(line);
    }
    std::vector<std::string>* log_;
    std::string label_;
};

/// A TriggerLog in the second update group.
class LateTriggerLog : public TriggerLog {
public:
    static constexpr int kUpdateGroup = 1;
    using TriggerLog::TriggerLog;
};

class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() { scene.SetPhysics(&world); }

    /// A crowd unit: trigger sphere of radius 0.5 with a rigid body, in filter group `group`.
    eng::GameObject* Unit(const std::string& name, eng::Vec3 at, int group = 0) {
        eng::GameObject* o = scene.CreateObject(name);
        o->transform()->SetPosition(at);
        auto* s = o->AddComponent<eng::SphereCollider>();
        s->SetIsTrigger(true);
        s->SetFilterGroup(group);
        o->AddComponent<eng::Rigidbody>();
        o->AddComponent<TriggerLog>(&log);
        return o;
    }
    /// A food item: a trigger sphere without a body.
    eng::GameObject* Food(const std::string& name, eng::Vec3 at) {
        eng::GameObject* o = scene.CreateObject(name);
        o->transform()->SetPosition(at);
        o->AddComponent<eng::SphereCollider>()->SetIsTrigger(true);
        o->AddComponent<TriggerLog>(&log);
        return o;
    }
    /// One frame holding exactly one physics step.
    void Step() { scene.Frame(eng::Time::fixedDeltaTime); }
    /// The lines logged since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    eng::Scene scene;
    eng::PhysicsWorld world{scene};
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

}  // namespace physics_test
