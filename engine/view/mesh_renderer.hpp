// What to draw for an object: a mesh from the content's mesh library and a material. The
// renderer draws every enabled renderer of an active object at that object's world transform.
#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace eng {

class Animator;

/// Surface look of a mesh. Held by value: assigning one to a renderer copies it.
struct Material {
    std::string name;
    Color color = Color::white();
    /// Optional texture id in the content's texture library; empty for a plain colour.
    std::string texture;
    bool operator==(const Material&) const = default;
};

class MeshRenderer : public Component {
public:
    /// Id of the mesh in the content's mesh library.
    std::string mesh;
    Material material;

    void OnEnable() override;
    void OnDisable() override;

    /// What render preparation looked up for this renderer, kept so that it looks once; runtime
    /// state, so every copy looks again.
    struct PrepLookup {
        const void* library = nullptr;  // the mesh library meshId is from
        std::string mesh;               // the name meshId was found for
        int meshId = -1;
        /// The animator that poses the renderer (on its object, else on its parent's), found
        /// while the object had the parent parentSeen.
        bool animatorKnown = false;
        Handle parentSeen;
        Ref<Animator> animator;
    };
    PrepLookup prepLookup;

    THRONG_FIELDS(mesh, material)
};

}  // namespace eng
