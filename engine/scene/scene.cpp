/*
 * Keeps the objects of a scene and drives their components from creation to destruction. NewObject
 * gives an object its slot; waking then calls Awake once, lists the component under the callbacks
 * it handles and queues its Start, while sleeping takes it off those lists and ends its
 * coroutines. Frame walks the lists in a fixed order and leaves destruction and requested loads to
 * its end. While building_ is set, WakeComponent does nothing, so code that sets it must restore
 * it and wake what was built. Callbacks can change the lists during a walk, so removals leave null
 * entries that Compact squeezes out later.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>
#include <string>

#include "engine/core/check.hpp"

namespace eng {

namespace {
// Descendants that are active through their own flags, pre-order; root always included.
void CollectActiveBelow(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* c : root->transform()->children())
        if (c->gameObject()->activeSelf()) CollectActiveBelow(c->gameObject(), out);
}

// Ignores the active flags, unlike the walk above, because destruction must also reach inactive
// descendants.
void CollectAll(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* c : root->transform()->children()) CollectAll(c->gameObject(), out);
}
}  // namespace

Scene::Scene() = default;

Scene::~Scene() {
    // Sequences first: their frames may hold handles into objects.
    for (auto& rec : coroutines_)
        if (rec.handle) rec.handle.destroy();
    coroutines_.clear();
    objects_.clear();
}

GameObject* Scene::NewObject(std::string name, Transform* parent, bool asTemplate) {
    auto obj = std::make_unique<GameObject>();
    GameObject* raw = obj.get();
    raw->name = std::move(name);
    raw->scene_ = this;
    // Template status is inherited from the parent, so even a plain CreateObject under a template
    // stays out of play.
    raw->template_ = asTemplate || (parent && parent->gameObject()->template_);
    // The transform goes in first and so holds component index 0; the loops over components
    // elsewhere start at 1 for that reason.
    raw->AddComponent<Transform>();
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    }
    raw->activeInHierarchy_ = !raw->template_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // Slots of destroyed objects are reused, last freed first, so slot order is not the order of
    // creation.
    if (!freeSlots_.empty()) {
        raw->slot_ = freeSlots_.back();
        freeSlots_.pop_back();
        objects_[raw->slot_] = std::move(obj);
    } else {
        raw->slot_ = objects_.size();
        objects_.push_back(std::move(obj));
    }
    return raw;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false);
}

GameObject* Scene::CreateTemplate(std::string name) { return NewObject(std::move(name), nullptr, true); }

// ---- activation ---------------------------------------------------------------------------

void Scene::WakeComponent(Component* c) {
    // A component skipped here is not lost: it gets its Awake when its object becomes active or
    // the build ends and WakeAll reaches it.
    if (building_ || !c->go_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Tested again because Awake may have disabled the component or deactivated its object. A
    // disabled component has had its Awake by now but gets no OnEnable.
    if (c->enabled_ && c->go_->activeInHierarchy()) EnableComponent(c);
}

void Scene::EnableComponent(Component* c) {
    if (c->live_) return;
    c->live_ = true;
    // Group 0 is kept apart and any other value shares list 1: groups 3 and 7 both land there.
    int g = c->updateGroup() == 0 ? 0 : 1;
    for (int k = 0; k < kListedCallbacks; ++k) {
        if (!c->Handles(static_cast<Callback>(k))) continue;
        c->listed_[k] = true;
        // The remembered index lets Unlist clear the entry without a search; Compact must rewrite
        // it whenever the entry moves.
        c->callSlots_[k] = static_cast<uint32_t>(calls_[k][g].size());
        calls_[k][g].push_back(c);
    }
    // The flag stops a second entry when a component is disabled and enabled again before
    // RunStarts gets to it.
    if (!c->started_ && !c->pendingStart_) {
        c->pendingStart_ = true;
        pendingStart_[c->updateGroup() == 0 ? 0 : 1].push_back(Ref<Component>(c));
    }
    c->OnEnable();
}

void Scene::Unlist(Component* c, int k) {
    if (!c->listed_[k]) return;
    c->listed_[k] = false;
    // Nulled, not erased, since a pass may be walking this list and erasing would shift the
    // indexes stored in other components. updateGroup must give the same group as when the
    // component was listed, or another list's entry is hit.
    calls_[k][c->updateGroup() == 0 ? 0 : 1][c->callSlots_[k]] = nullptr;
    liveHoles_ = true;  // compacted after the next pass
}

void Scene::DisableComponent(Component* c) {
    if (!c->live_) return;
    // Cleared before OnDisable so that a nested call returns at once. started_ is left alone, so
    // enabling again does not repeat Start.
    c->live_ = false;
    for (int k = 0; k < kListedCallbacks; ++k) Unlist(c, k);
    c->OnDisable();
}

void Scene::Wake(GameObject* root) { WakeAll({Ref<GameObject>(root)}); }

void Scene::WakeAll(const std::vector<Ref<GameObject>>& roots) {
    // All objects are gathered before the first callback, as Awake may change the hierarchy.
    // Objects that an earlier callback deactivated are turned away by WakeComponent.
    std::vector<GameObject*> objs;
    for (auto& r : roots)
        if (GameObject* o = r.get()) CollectActiveBelow(o, objs);
    // Group 0 of the whole set wakes before group 1 of any object: with roots A and B, B's group 0
    // comes before A's group 1.
    for (int g = 0; g < 2; ++g)
        for (GameObject* o : objs)
            for (size_t i = 1; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if ((c->updateGroup() == 0) == (g == 0)) WakeComponent(c);
            }
}

void Scene::Sleep(GameObject* root) {
    std::vector<GameObject*> objs;
    // The active flags have usually changed by now, so the root is taken whatever its own flag
    // says. Children switched off by their own flag are passed over, being asleep already.
    CollectActiveBelow(root, objs);
    for (int g = 0; g < 2; ++g)
        for (GameObject* o : objs)
            for (size_t i = 1; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if ((c->updateGroup() == 0) != (g == 0)) continue;
                // Coroutines end with deactivation and are not resumed by a later Wake. Disabling
                // a single component through DisableComponent does not end them.
                KillCoroutines(c);
                DisableComponent(c);
            }
}

void Scene::SetObjectActive(GameObject* obj, bool on) {
    if (obj->activeSelf_ == on) return;
    bool was = obj->activeInHierarchy();
    obj->activeSelf_ = on;
    obj->RefreshActiveInHierarchy();
    bool now = obj->activeInHierarchy();
    // Under an inactive parent the object's own flag changes but its state in the hierarchy does
    // not, so there is nothing to wake or put to sleep.
    if (building_ || was == now) return;
    if (now)
        Wake(obj);
    else
        Sleep(obj);
}

void Scene::OnParentChanged(GameObject* obj, bool wasActive) {
    // The caller must read wasActive before changing the parent and refresh the flag before
    // calling, as Transform::SetParent does; otherwise both values agree and the change is missed.
    bool now = obj->activeInHierarchy();
    if (building_ || wasActive == now) return;
    if (now)
        Wake(obj);
    else
        Sleep(obj);
}

// ---- copies -------------------------------------------------------------------------------

GameObject* Scene::Instantiate(const GameObject* original, Transform* parent) {
    if (!THRONG_CHECK(original, "Instantiate of no object")) return nullptr;
    bool wasBuilding = building_;
    building_ = true;  // nothing wakes until every field of the copy is set
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;

    auto copy = [&](auto& self, const GameObject* src, Transform* into) -> GameObject* {
        // Passing false makes a copy of a template a live object, unless the parent is itself a
        // template.
        GameObject* dst = NewObject(src->name, into, false);
        dst->tag = src->tag;
        dst->activeSelf_ = src->activeSelf_;
        // NewObject worked out the active state before activeSelf_ was copied, so it is worked out
        // again before any child is created from it.
        dst->RefreshActiveInHierarchy();
        Transform* st = src->transform_;
        dst->transform_->localPos_ = st->localPos_;
        dst->transform_->localRot_ = st->localRot_;
        dst->transform_->localScale_ = st->localScale_;
        map.Add(src->handle(), dst);
        map.Add(st->handle(), dst->transform_);
        for (size_t i = 1; i < src->components_.size(); ++i) {
            const Component* sc = src->components_[i].get();
            std::unique_ptr<Component> c = sc->NewSame();
            if (!THRONG_CHECK(c,
                              "a component of " + src->name + " has no THRONG_FIELDS and cannot be copied"))
                continue;
            c->enabled_ = sc->enabled_;
            Component* raw = c.get();
            dst->Attach(std::move(c), sc->class_);  // a copy is of the same class
            map.Add(sc->handle(), raw);
            pairs.emplace_back(sc, raw);
        }
        for (Transform* child : st->children_) self(self, child->gameObject(), dst->transform_);
        return dst;
    };
    GameObject* root = copy(copy, original, parent);
    // Fields are copied only once the whole tree exists, because a field may refer to an object or
    // component that comes later in the tree, and map must already know its copy.
    for (auto& [src, dst] : pairs) dst->CopyFieldsFrom(*src, map);
    // Restored, not cleared: inside a scene builder or the overload below, the copy has to stay
    // asleep until the outer code wakes it.
    building_ = wasBuilding;
    if (!building_ && root->activeInHierarchy()) Wake(root);
    return root;
}

GameObject* Scene::Instantiate(const GameObject* original, Vec3 position, Quat rotation, Transform* parent) {
    bool wasBuilding = building_;
    // Keeps the inner call from waking the copy, so Awake and OnEnable already see the final
    // position and rotation.
    building_ = true;
    GameObject* root = Instantiate(original, parent);
    root->transform_->SetPositionAndRotation(position, rotation);
    building_ = wasBuilding;
    if (!building_ && root->activeInHierarchy()) Wake(root);
    return root;
}

// ---- destruction --------------------------------------------------------------------------

void Scene::Destroy(GameObject* obj) {
    if (!obj || obj->destroyMarked_) return;
    std::vector<GameObject*> all;
    CollectAll(obj, all);
    for (GameObject* o : all) o->destroyMarked_ = true;
    // Only the top object is queued, since DestroyNow gathers the descendants itself. Their marks
    // make a later Destroy on one of them return early.
    destroyQueue_.push_back(Ref<GameObject>(obj));
}

void Scene::DestroyNow(GameObject* obj) {
    // Sleeping first puts OnDisable ahead of OnDestroy.
    if (obj->activeInHierarchy()) Sleep(obj);
    std::vector<GameObject*> all;
    CollectAll(obj, all);
    for (GameObject* o : all)
        for (size_t i = 1; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // Repeated after Sleep because Sleep does not visit inactive branches and an OnDisable
            // may have started a new coroutine.
            KillCoroutines(c);
            // A component that never had Awake gets no OnDestroy either.
            if (c->awoken_) c->OnDestroy();
        }
    // OnDestroy may have re-parented or destroyed things; collect again.
    all.clear();
    CollectAll(obj, all);
    // The parent outlives this object, so its child list must drop the pointer before the memory
    // goes.
    if (Transform* p = obj->transform_->parent_) {
        auto& sib = p->children_;
        sib.erase(std::find(sib.begin(), sib.end(), obj->transform_));
        obj->transform_->parent_ = nullptr;
    }
    for (GameObject* o : all) {
        size_t slot = o->slot_;
        freeSlots_.push_back(slot);
        objects_[slot].reset();
    }
}

void Scene::DestroyMarked() {
    while (!destroyQueue_.empty()) {
        // The queue is moved out because OnDestroy may call Destroy and add to it. The outer loop
        // then handles those additions in the same frame.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue)
            if (GameObject* o = ref.get()) DestroyNow(o);
    }
}

void Scene::DontDestroyOnLoad(GameObject* obj) {
    // PerformLoad tests persistent_ on roots only, so the flag is put on the topmost ancestor.
    Transform* t = obj->transform_;
    while (t->parent_) t = t->parent_;
    t->gameObject()->persistent_ = true;
}

// ---- lookups ------------------------------------------------------------------------------

GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (o && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

// ---- sequences ----------------------------------------------------------------------------

CoroutineId Scene::StartCoroutine(Component* owner, Task t) {
    // Ids start at 1, so 0 tells the caller that nothing was started.
    if (!owner->go_->activeInHierarchy()) return 0;
    Task::Handle h = t.Release();
    CoroutineId id = nextCoroutineId_++;
    size_t index = coroutines_.size();
    // The record is stored as running before the first resume, so that a stop issued from inside
    // the coroutine finds it and sets killed.
    coroutines_.push_back({h, owner, id, true, false});
    h.resume();
    // Looked up by index afterwards, because the coroutine may start others and make the vector
    // reallocate. A finished record keeps its place with an empty handle until RunCoroutines
    // removes it.
    CoroutineRecord& rec = coroutines_[index];
    rec.running = false;
    if (h.done() || rec.killed) {
        h.destroy();
        rec.handle = {};
    }
    return id;
}

void Scene::StopCoroutine(Component* owner, CoroutineId id) {
    for (auto& rec : coroutines_) {
        if (rec.owner != owner || rec.id != id || !rec.handle) continue;
        // A coroutine frame may be destroyed only while suspended, so a running one is just
        // flagged and whoever resumed it destroys it.
        if (rec.running) {
            rec.killed = true;
        } else {
            rec.handle.destroy();
            rec.handle = {};
        }
    }
}

void Scene::KillCoroutines(Component* owner) {
    for (auto& rec : coroutines_) {
        if (rec.owner != owner || !rec.handle) continue;
        if (rec.running) {
            rec.killed = true;
        } else {
            // Frames can own child sequences; destroying them must not reach this list.
            Task::Handle h = rec.handle;
            rec.handle = {};
            h.destroy();
        }
    }
}

void Scene::RunCoroutines() {
    // Coroutines started during this walk have already run up to their first suspension and wait
    // for the next frame.
    size_t n = coroutines_.size();
    for (size_t i = 0; i < n; ++i) {
        Task::Handle h = coroutines_[i].handle;
        if (!h) continue;
        coroutines_[i].running = true;
        bool done = Task::Advance(h);
        // Fetched again after the resume, which may have grown the vector and moved the records.
        CoroutineRecord& rec = coroutines_[i];
        rec.running = false;
        if (done || rec.killed) {
            rec.handle = {};
            h.destroy();
        }
    }
    // Emptied records go only after the walk, so the indexes used here and in StartCoroutine stay
    // valid.
    coroutines_.erase(std::remove_if(coroutines_.begin(), coroutines_.end(),
                                     [](const CoroutineRecord& r) { return !r.handle; }),
                      coroutines_.end());
}

// ---- the frame ----------------------------------------------------------------------------

void Scene::Compact() {
    if (passDepth_ > 0 || !liveHoles_) return;
    for (int k = 0; k < kListedCallbacks; ++k)
        for (auto& list : calls_[k]) {
            size_t w = 0;
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i]) {
                    // Entries slide down in order: [A, null, B] becomes [A, B], and B's stored
                    // index changes from 2 to 1.
                    list[i]->callSlots_[k] = static_cast<uint32_t>(w);
                    list[w++] = list[i];
                }
            list.resize(w);
        }
    liveHoles_ = false;
}

void Scene::RunPass(int k, void (Component::*fn)()) {
    ++passDepth_;
    for (auto& list : calls_[k]) {
        size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = list[i];
            // Null entries are components disabled since the last compaction. The started_ test
            // holds back one enabled after this frame's RunStarts, or before it during fixed
            // steps, until its Start has run.
            if (c && c->started_) (c->*fn)();
        }
    }
    --passDepth_;
    Compact();
}

void Scene::RunStarts() {
    bool any = true;
    // Repeats until a round starts nothing, so components created by a Start get their own Start
    // before this frame's Update.
    while (any) {
        any = false;
        for (auto& pending : pendingStart_) {
            auto batch = std::move(pending);
            pending.clear();
            for (auto& ref : batch) {
                Component* c = ref.get();
                if (!c) continue;
                c->pendingStart_ = false;
                if (c->started_ || !c->live_) continue;  // disabled: queued again when enabled
                c->started_ = true;
                c->Start();
                any = true;
            }
        }
    }
}

void Scene::Frame(float dt) {
    float d = std::min(dt, Time::maximumDeltaTime);
    ++Time::frameCount;
    Time::time += d;

    fixedAccumulator_ += d;
    const double step = Time::fixedDeltaTime;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The small
    // tolerance lets a sum that rounding left just short of a step still count.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        // Callbacks in the fixed steps read the step length from deltaTime; the frame's own value
        // is put back after the loop.
        Time::deltaTime = Time::fixedDeltaTime;
        RunPass(static_cast<int>(Callback::FixedUpdate), &Component::FixedUpdate);
        if (physics_) physics_->Step(Time::fixedDeltaTime);
        RunPass(static_cast<int>(Callback::AfterPhysicsStep), &Component::AfterPhysicsStep);
    }
    Time::deltaTime = d;

    RunStarts();
    RunPass(static_cast<int>(Callback::Update), &Component::Update);
    RunCoroutines();
    tweens_.Advance(d);
    RunPass(static_cast<int>(Callback::LateUpdate), &Component::LateUpdate);

    DestroyMarked();
    if (asyncLoad_) {
        // The first frame end only reports 0.9; the load itself happens at a later one, once
        // activation is allowed.
        if (asyncLoad_->progress < 0.9f) {
            asyncLoad_->progress = 0.9f;  // "loaded", waiting for activation
        } else if (asyncLoad_->allowSceneActivation) {
            auto op = asyncLoad_;
            // Cleared before loading, so an asynchronous load requested by a callback during
            // PerformLoad is not wiped out.
            asyncLoad_.reset();
            PerformLoad(op->buildIndex);
            op->progress = 1.0f;
            op->isDone = true;
        }
    }
    if (requestedLoad_ >= 0) {
        int index = requestedLoad_;
        requestedLoad_ = -1;
        PerformLoad(index);
    }
}

// ---- scene loading ------------------------------------------------------------------------

void Scene::RegisterScene(int buildIndex, SceneBuilder build) { builders_[buildIndex] = std::move(build); }

// Only the index is kept, so of several calls in one frame the last wins.
void Scene::LoadScene(int buildIndex) { requestedLoad_ = buildIndex; }

std::shared_ptr<AsyncOperation> Scene::LoadSceneAsync(int buildIndex) {
    asyncLoad_ = std::make_shared<AsyncOperation>();
    asyncLoad_->buildIndex = buildIndex;
    return asyncLoad_;
}

void Scene::LoadSceneNow(int buildIndex) { PerformLoad(buildIndex); }

void Scene::PerformLoad(int buildIndex) {
    auto it = builders_.find(buildIndex);
    // An unregistered index returns here, before anything is destroyed, and the current scene
    // stays.
    if (!THRONG_CHECK(it != builders_.end(), "scene " + std::to_string(buildIndex) + " is not registered"))
        return;
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o && !o->transform_->parent_ && !o->persistent_) roots.push_back(o.get());
    // Handles are used because one root's destroy callbacks may remove another root before its
    // turn.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    // Everything going is marked first, so destroy callbacks can tell a scene change from play.
    for (GameObject* root : roots) {
        std::vector<GameObject*> all;
        CollectAll(root, all);
        for (GameObject* o : all) o->destroyMarked_ = true;
    }
    for (auto& r : refs)
        if (GameObject* o = r.get()) DestroyNow(o);
    destroyQueue_.clear();
    activeScene_ = buildIndex;

    // Waking is held back until the builder returns, so the first Awake can already find the
    // objects built last.
    building_ = true;
    it->second(*this);
    building_ = false;
    // Waking is idempotent, so persistent objects simply pass through.
    std::vector<Ref<GameObject>> built;
    for (auto& o : objects_)
        if (o && !o->transform_->parent_ && o->activeInHierarchy()) built.emplace_back(o.get());
    WakeAll(built);
}

}  // namespace eng
