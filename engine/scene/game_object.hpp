// A scene object: name, tag, own active flag, a Transform and components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace eng {

class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    Transform* transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    /// Own flag and every ancestor's; kept up to date as flags and parents change, since thousands
    /// of units ask every frame.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation runs Awake/OnEnable (or OnDisable, ending running sequences) at once.
    void SetActive(bool on);
    bool CompareTag(const std::string& t) const { return tag == t; }
    /// Template objects are kept out of play; Instantiate copies them.
    bool isTemplate() const { return template_; }
    bool isDestroyed() const { return destroyMarked_; }

    /// Adds a component; its Awake and OnEnable run at once if the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), ComponentClass::Of<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    /// On this object or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const;
    /// On this object or a descendant (depth first, child order).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Whether the class of any component on this object overrides callback c.
    bool AnyComponentHandles(Callback c) const { return (handled_ >> static_cast<int>(c)) & 1; }

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c, const ComponentClass* cls);
    /// c as a T, or null. A final class is known by its class record alone: lookups that miss
    /// (most of them, on per-frame paths) cost a compare instead of a walk of c's bases.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return c->class_ == ComponentClass::Of<std::remove_cv_t<T>>() ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    /// Recomputes activeInHierarchy from the own flag and the parent's, and below where it changed.
    void RefreshActiveInHierarchy();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool template_ = false;
    bool activeInHierarchy_ = true;
    uint8_t handled_ = 0;  // the union of the components' classes' callback bits
    bool persistent_ = false;
    bool destroyMarked_ = false;
    size_t slot_ = 0;  // index in the scene's object storage
};

template <class T>
T* Component::GetComponent() const {
    return go_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
        if (auto* t = As<T>(c.get())) out.push_back(t);
    for (Transform* child : transform_->children())
        child->gameObject()->CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // Searched without a result list: this is called on per-frame paths.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* child : transform_->children())
        if (T* c = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

}  // namespace eng
