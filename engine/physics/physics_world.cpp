#include "engine/physics/physics_world.hpp"

#include <new>

#include "engine/core/prefetch.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"

namespace eng {

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {}

void PhysicsWorld::Step(float dt) {
    for (Rigidbody* body : scene_.registry<Rigidbody>().items()) body->Integrate(dt, gravity_);
    RunContactPass();
}

uint32_t PhysicsWorld::NewId() {
    uint32_t id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        id = static_cast<uint32_t>(idTaken_.size());
        idTaken_.push_back(0);
        idSeen_.push_back(0);
    }
    idTaken_[id] = 1;
    return id;
}

// An id no collider held in this pass is in no touching pair any more, so it can serve a new
// collider from the next pass on without being mistaken for the old one.
void PhysicsWorld::ReleaseUnseenIds() {
    for (uint32_t id = 0; id < idTaken_.size(); ++id)
        if (idTaken_[id] && idSeen_[id] != passNumber_) {
            idTaken_[id] = 0;
            freeIds_.push_back(id);
        }
}

void PhysicsWorld::RunContactPass() {
    ++passNumber_;
    proxies_.clear();
    sides_.clear();
    const std::vector<Collider*>& colliders = scene_.registry<Collider>().items();
    const size_t n = colliders.size();
    for (size_t i = 0; i < n; ++i) {
        // Thousands of colliders and their transforms lie all over the heap, and each one's
        // reads wait on the last: fetch those a few colliders ahead while this one is read.
        if (i + 16 < n) PrefetchWhole(colliders[i + 16]);
        if (i + 8 < n) PrefetchWhole(colliders[i + 8]->transform());
        Collider* c = colliders[i];
        if (c->contactId_ == Collider::kNoContactId) c->contactId_ = NewId();
        idSeen_[c->contactId_] = passNumber_;
        // Made in place: copying a proxy out of a temporary the calls have just written would
        // wait for those writes on every collider.
        ContactProxy& p = proxies_.emplace_back();
        ::new (static_cast<void*>(&p.shape)) WorldShape(c->worldShape());
        p.id = c->contactId_;
        p.group = c->filterGroup_;
        p.isTrigger = c->isTrigger_;
        p.hasBody = c->hasBody();
        sides_.push_back({Ref<Collider>(c), c->contactId_});
    }
    pass_.Run(proxies_);
    ReleaseUnseenIds();

    // Handlers may run a query or change the scene; work from copies of this pass's events.
    began_ = pass_.began();
    ended_ = pass_.ended();
    for (const ContactPair& p : ended_)
        if (Deliver(sides_[p.a], sides_[p.b], false)) Deliver(sides_[p.b], sides_[p.a], false);
    for (const ContactPair& p : began_)
        if (Deliver(sides_[p.a], sides_[p.b], true)) Deliver(sides_[p.b], sides_[p.a], true);
}

Collider* PhysicsWorld::Live(const Side& s) {
    Collider* c = s.collider.get();
    return c && c->contactId_ == s.id ? c : nullptr;
}

bool PhysicsWorld::Deliver(const Side& self, const Side& other, bool enter) {
    Collider* me = Live(self);
    Collider* them = Live(other);
    if (!me || !them) return false;
    // A unit hears of enters only: its many exits need no walk over its components.
    if (!me->gameObject()->AnyComponentHandles(enter ? Callback::TriggerEnter : Callback::TriggerExit))
        return true;
    for (int group = 0; group < 2; ++group) {
        // Components added by a handler wait for the next event.
        const size_t count = me->gameObject()->components().size();
        for (size_t i = 0; i < count; ++i) {
            const auto& components = me->gameObject()->components();
            if (i >= components.size()) break;
            Component* c = components[i].get();
            // Most components of a unit have no trigger handler: skip them without a call.
            if (!c->Handles(enter ? Callback::TriggerEnter : Callback::TriggerExit)) continue;
            if ((c->updateGroup() == 0) != (group == 0)) continue;
            if (enter)
                c->OnTriggerEnter(them);
            else
                c->OnTriggerExit(them);
            // The handler may have taken either side out of play.
            me = Live(self);
            them = Live(other);
            if (!me || !them) return false;
        }
    }
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, bool includeTriggers) const {
    std::vector<Collider*> out;
    const WorldShape probe = WorldShape::Sphere(center, radius);
    const Aabb box = probe.bounds();
    for (Collider* c : scene_.registry<Collider>().items()) {
        if (!includeTriggers && c->isTrigger()) continue;
        WorldShape s = c->worldShape();
        if (s.bounds().Overlaps(box) && Overlap(probe, s)) out.push_back(c);
    }
    return out;
}

}  // namespace eng
