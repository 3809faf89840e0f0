// One field list per component drives copying, reference remapping and the check for references
// the scene builder left empty.
//
//   class Mover : public Component {
//       float _speed = 15; Ref<Transform> _target;
//       Vec3 _velocity{};               // runtime, not listed: reset in every copy
//       THRONG_FIELDS(_speed, _target)
//   };
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/ref.hpp"

namespace eng {

class Component;

/// Template handles to their copies' objects, filled while a hierarchy is copied.
class CopyMap {
public:
    // Instantiate registers each object, Transform and component here before it copies fields, so
    // references to parts created later in the walk resolve too.
    void Add(Handle from, Object* to) { map_[from] = to; }
    /// The copy of the target when it lies inside the copied hierarchy; otherwise the target.
    template <class T>
    Ref<T> Remap(const Ref<T>& r) const {
        // Index and generation must both match, so a stale handle never finds the copy of a newer
        // object in the same slot. A null handle is not in the map and comes back unchanged.
        auto it = map_.find(r.handle());
        if (it == map_.end()) return r;
        // The cast is unchecked: it relies on the copy being of the original's class.
        return Ref<T>(static_cast<T*>(it->second));
    }

private:
    std::map<Handle, Object*> map_;
};

// Fallback for plain values. A Ref inside a struct is copied by this assignment too and keeps its
// old target, because only Ref and vector fields have overloads of their own.
template <class T>
void CopyField(T& to, const T& from, const CopyMap&) {
    to = from;
}
template <class T>
void CopyField(Ref<T>& to, const Ref<T>& from, const CopyMap& map) {
    to = map.Remap(from);
}
template <class T>
void CopyField(std::vector<T>& to, const std::vector<T>& from, const CopyMap& map) {
    // Elements go through CopyField one by one so that a list of Refs is remapped as well.
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) CopyField(to[i], from[i], map);
}

/// Whether v is a reference left empty (for a list: with an empty entry).
template <class T>
bool IsEmptyReference(const T& v) {
    if constexpr (requires { v.handle(); })
        return !v;
    else if constexpr (requires { v.begin()->handle(); }) {
        for (const auto& e : v)
            if (!e) return true;
        return false;
    } else
        return false;
}

/// The names in a field list as THRONG_FIELDS spells it ("_speed, _target").
std::vector<std::string> FieldNames(std::string_view list);

}  // namespace eng

#define THRONG_FIELDS(...)                                                                   \
public:                                                                                      \
    template <class V>                                                                       \
    void VisitFields(V&& v) {                                                                \
        v(__VA_ARGS__);                                                                      \
    }                                                                                        \
    template <class V>                                                                       \
    void VisitFields(V&& v) const {                                                          \
        v(__VA_ARGS__);                                                                      \
    }                                                                                        \
    std::unique_ptr<::eng::Component> NewSame() const override {                             \
        return std::make_unique<std::remove_cvref_t<decltype(*this)>>();                     \
    }                                                                                        \
    void CopyFieldsFrom(const ::eng::Component& src, const ::eng::CopyMap& map) override {   \
        const auto& s = static_cast<const std::remove_cvref_t<decltype(*this)>&>(src);       \
        s.VisitFields([&](const auto&... from) {                                             \
            this->VisitFields([&](auto&... to) { (::eng::CopyField(to, from, map), ...); }); \
        });                                                                                  \
    }                                                                                        \
    std::vector<std::string> EmptyReferences() const override {                              \
        [[maybe_unused]] static const auto names = ::eng::FieldNames(#__VA_ARGS__);          \
        std::vector<std::string> out;                                                        \
        [[maybe_unused]] size_t i = 0;                                                       \
        VisitFields([&](const auto&... f) {                                                  \
            ((::eng::IsEmptyReference(f) ? out.push_back(names[i]) : void(), ++i), ...);     \
        });                                                                                  \
        return out;                                                                          \
    }                                                                                        \
                                                                                             \
private:
