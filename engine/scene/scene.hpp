// The scene: owns every object, runs the frame, loads scenes by build index.
//
// One frame, in this order:
//   1. (the backend polls input before calling Frame)
//   2. fixed physics steps of Time::fixedDeltaTime as the accumulated time asks; per step
//      FixedUpdate (group 0, then 1), the physics system's step (integration and the contact
//      pass with its trigger callbacks), then AfterPhysicsStep (group 0, then 1)
//   3. Start for every enabled component on an active object not started yet (0, then 1)
//   4. Update (0, then 1)
//   5. sequences whose wait is over resume; tweens advance
//   6. LateUpdate (0, then 1)
//   7. marked objects are destroyed, then a requested scene load runs
// Objects created or destroyed from inside a callback take effect safely: lists are walked by
// index up to their length at the start of the pass, and removals leave holes that are
// compacted once no pass is running.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/flow/time.hpp"
#include "engine/flow/tween.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

/// Implemented by the physics module; the scene calls it once per fixed step.
class PhysicsSystem {
public:
    virtual ~PhysicsSystem() = default;
    virtual void Step(float dt) = 0;
};

/// A background scene load; the load happens at the end of a frame once activation is allowed.
struct AsyncOperation {
    int buildIndex = -1;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

/// Live components of one type, for systems that walk them every frame (renderers, colliders).
/// Components add themselves in OnEnable and remove themselves in OnDisable.
template <class T>
class Registry {
public:
    void Add(T* c) {
        if (c->registrySlot_ != Component::kNoSlot) return;
        c->registrySlot_ = items_.size();
        items_.push_back(c);
    }
    void Remove(T* c) {
        size_t i = c->registrySlot_;
        if (i == Component::kNoSlot || i >= items_.size() || items_[i] != c) return;
        items_[i] = items_.back();
        items_[i]->registrySlot_ = i;
        items_.pop_back();
        c->registrySlot_ = Component::kNoSlot;
    }
    /// Order changes on removal (swap with the last); don't rely on it.
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// A new active object (child of parent when given). Its components wake as they are added.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// A template root, kept out of play; children made under it are template objects too.
    GameObject* CreateTemplate(std::string name);
    /// Deep copy of original under parent, keeping the original's local pose.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    /// Deep copy of original under parent, placed at a world position and rotation.
    GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    /// Marks obj and its descendants; they go at the end of the frame.
    void Destroy(GameObject* obj);
    /// Keeps a root object (and its children) across scene loads.
    void DontDestroyOnLoad(GameObject* obj);

    /// First active object with that name, or null.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_)
            if (o && !o->template_ && (includeInactive || o->activeInHierarchy()))
                if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o && !o->template_ && (includeInactive || o->activeInHierarchy()))
                for (T* c : o->GetComponents<T>()) out.push_back(c);
        return out;
    }
    /// Every object in creation-slot order (templates included), for tools and renderers.
    template <class F>
    void ForEachObject(F&& f) const {
        for (auto& o : objects_)
            if (o) f(*o);
    }

    /// The registry of live components of type T.
    template <class T>
    Registry<T>& registry() {
        auto& slot = registries_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<Registry<T>>();
        return *std::static_pointer_cast<Registry<T>>(slot);
    }

    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(int buildIndex, SceneBuilder build);
    /// Loads at the end of the current frame.
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Loads at once (start-up and tests): every non-persistent object is destroyed first.
    void LoadSceneNow(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }

    /// Runs one frame covering dt seconds of real time.
    void Frame(float dt);
    void SetPhysics(PhysicsSystem* physics) { physics_ = physics; }
    Tweens& tweens() { return tweens_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct CoroutineRecord {
        Task::Handle handle;
        Component* owner = nullptr;
        CoroutineId id = 0;
        bool running = false;
        bool killed = false;
    };

    /// A re-parented object may have become active or inactive with its new parent.
    void OnParentChanged(GameObject* obj, bool wasActive);
    void SetObjectActive(GameObject* obj, bool on);
    GameObject* NewObject(std::string name, Transform* parent, bool asTemplate);
    void Wake(GameObject* root);  // Awake/OnEnable down a newly active hierarchy
    void WakeAll(const std::vector<Ref<GameObject>>& roots);
    void Sleep(GameObject* root);      // OnDisable down a newly inactive hierarchy
    void WakeComponent(Component* c);  // a component added to a live object
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void RunPass(int list, void (Component::*fn)());
    void Unlist(Component* c, int list);
    void RunStarts();
    void RunCoroutines();
    CoroutineId StartCoroutine(Component* owner, Task t);
    void StopCoroutine(Component* owner, CoroutineId id);
    void KillCoroutines(Component* owner);
    void DestroyMarked();
    void DestroyNow(GameObject* obj);
    void PerformLoad(int buildIndex);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<size_t> freeSlots_;
    std::vector<Component*> calls_[kListedCallbacks][2];  // per callback, per group
    std::vector<Ref<Component>> pendingStart_[2];
    std::vector<CoroutineRecord> coroutines_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::map<std::type_index, std::shared_ptr<void>> registries_;
    std::map<int, SceneBuilder> builders_;
    std::shared_ptr<AsyncOperation> asyncLoad_;
    int requestedLoad_ = -1;
    int activeScene_ = -1;
    int passDepth_ = 0;
    bool liveHoles_ = false;
    bool building_ = false;
    CoroutineId nextCoroutineId_ = 1;
    double fixedAccumulator_ = 0;
    PhysicsSystem* physics_ = nullptr;
    Tweens tweens_;
};

}  // namespace eng
