// The scene's physics: per fixed step, integrates the rigid bodies, then runs the contact pass
// over every collider in play and dispatches trigger enters and exits.
//
// Dispatch rules:
// - Events are collected by the whole pass first; no handler runs while pairs are searched.
// - Exits come first, then enters, each in pair order (lower collider id first); ids are
//   handed out in the order colliders first take part in a pass, so a given game always
//   dispatches in the same order.
// - Each event goes to the side with the lower id, then to the other; on one side, to every
//   component of the collider's object, disabled ones included, group 0 before group 1.
// - A collider that leaves play (disabled, object deactivated or destroyed) drops its pairs
//   silently: no exit. That includes leaving during this dispatch: from then on neither side
//   hears of its events in this pass. Back in play and still overlapping, it gets an enter at
//   the next pass, as a new collider.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/contact_pass.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

class PhysicsWorld : public PhysicsSystem {
public:
    /// Walks scene's colliders and bodies; the owner hands it to scene.SetPhysics.
    explicit PhysicsWorld(Scene& scene);

    /// One fixed step: bodies move by their velocities, then the contact pass.
    void Step(float dt) override;
    /// The contact pass alone: pairs found, then their enters and exits dispatched.
    void RunContactPass();

    /// Acceleration of bodies with useGravity, in units per second squared.
    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 g) { gravity_ = g; }
    /// Cell edge of the contact grid: the diameter of the common small trigger.
    float cellSize() const { return pass_.cellSize(); }
    void SetCellSize(float s) { pass_.SetCellSize(s); }

    /// Colliders in play overlapping the sphere, in no set order. Don't keep the pointers.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, bool includeTriggers = true) const;

private:
    struct Side {
        Ref<Collider> collider;
        uint32_t id;
    };

    uint32_t NewId();
    void ReleaseUnseenIds();
    static Collider* Live(const Side& s);
    /// Sends one event to self's object; false once either side left play.
    static bool Deliver(const Side& self, const Side& other, bool enter);

    Scene& scene_;
    Vec3 gravity_{0, -9.81f, 0};
    ContactPass pass_;
    std::vector<ContactProxy> proxies_;
    std::vector<Side> sides_;       // parallel to proxies_
    std::vector<uint32_t> idSeen_;  // id -> number of the last pass that saw it
    std::vector<uint8_t> idTaken_;
    std::vector<uint32_t> freeIds_;
    uint32_t passNumber_ = 0;
    std::vector<ContactPair> began_, ended_;
};

}  // namespace eng
