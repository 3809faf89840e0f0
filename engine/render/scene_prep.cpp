#include "engine/render/scene_prep.hpp"

#include <algorithm>
#include <typeinfo>

#include "engine/core/log.hpp"
#include "engine/render/body_pose.hpp"
#include "engine/view/animator.hpp"
#include "engine/view/camera.hpp"
#include "engine/view/mesh_renderer.hpp"
#include "engine/view/particle_system.hpp"

namespace eng {

namespace {
constexpr float kShadowLift = 0.03f;     // above the ground, against z-fighting
constexpr float kShadowFadeHeight = 25;  // a body this high above the ground casts its smallest shadow
}  // namespace

void ScenePrep::Prepare(Scene& scene, Vec2 targetSize, RenderFrame& frame) {
    frame.width = static_cast<int>(targetSize.x);
    frame.height = static_cast<int>(targetSize.y);
    std::vector<Camera*> cameras = scene.registry<Camera>().items();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cameras) AddView(*c, targetSize, frame);
    AddMeshes(scene, frame);
    AddParticles(scene, frame);
}

void ScenePrep::AddView(const Camera& camera, Vec2 targetSize, RenderFrame& frame) const {
    ViewPass v;
    const ViewportRect& r = camera.rect;
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    v.x = static_cast<int>(x0 * targetSize.x);
    v.y = static_cast<int>(y0 * targetSize.y);
    v.width = static_cast<int>(x1 * targetSize.x) - v.x;
    v.height = static_cast<int>(y1 * targetSize.y) - v.y;
    if (v.width <= 0 || v.height <= 0) return;
    // The lens is rebuilt for the target's own aspect: an offscreen target need not match the
    // screen size the camera knows.
    float aspect = static_cast<float>(v.width) / static_cast<float>(v.height);
    if (camera.orthographic) {
        float h = camera.orthographicSize, w = h * aspect;
        v.projection = Mat4::Ortho(-w, w, -h, h, camera.nearClipPlane, camera.farClipPlane);
    } else {
        v.projection =
            Mat4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
    }
    v.view = camera.worldToCameraMatrix();
    v.viewProjection = v.projection * v.view;
    const Transform* t = camera.transform();
    v.eye = t->position();
    v.right = t->right();
    v.up = t->up();
    v.clearColor = camera.backgroundColor;
    v.mapStyle = (x1 - x0) * (y1 - y0) < kMapShare;
    frame.views.push_back(v);
}

int ScenePrep::MeshId(const std::string& name) {
    // A short list kept most recent first beats hashing: a scene draws a few dozen meshes, and
    // renderers come in repeating runs (body, head, hat, body...).
    for (size_t i = 0; i < knownMeshes_.size(); ++i)
        if (knownMeshes_[i].first == name) {
            if (i > 0) std::swap(knownMeshes_[i], knownMeshes_[i - 1]);
            return knownMeshes_[i > 0 ? i - 1 : 0].second;
        }
    int id = meshes_.Find(name);
    if (id == MeshLibrary::kNone)
        Log::Warning("render: no mesh named \"" + name + "\"; its renderers draw nothing");
    knownMeshes_.emplace_back(name, id);
    return id;
}

namespace {
/// The animator on obj. Matching the exact type is much cheaper than a cast that fails, and
/// most objects a renderer sits on have none.
const Animator* AnimatorOn(const GameObject& obj) {
    for (const auto& c : obj.components()) {
        const Component& component = *c;
        if (typeid(component) == typeid(Animator)) return static_cast<const Animator*>(&component);
    }
    return nullptr;
}
}  // namespace

const ScenePrep::Posed* ScenePrep::PoseOf(const Animator* animator) {
    if (!animator) return nullptr;
    if (animator == posed_.animator) return &posed_;
    posed_.animator = animator;
    BodyPose pose = PoseFor(*animator);
    const Transform* t = animator->transform();
    posed_.world = Affine::TRS(t->position(), t->rotation(), t->lossyScale());
    if (!pose.still()) posed_.world = posed_.world * pose.matrix();
    posed_.limbSwing = pose.limbSwing;
    return &posed_;
}

void ScenePrep::AddMeshes(Scene& scene, RenderFrame& frame) {
    const float ground = frame.lighting.groundHeight;
    posed_ = Posed{};
    const std::vector<MeshRenderer*>& renderers = scene.registry<MeshRenderer>().items();
    const size_t n = renderers.size();
    for (size_t i = 0; i < n; ++i) {
        MeshRenderer* r = renderers[i];
        // The renderers and their objects lie all over the heap: ask for the memory of the ones
        // a few steps ahead while this one is worked on.
        // Each stage reads what the one before brought in.
        if (i + 16 < n) __builtin_prefetch(renderers[i + 16]);
        if (i + 8 < n) __builtin_prefetch(renderers[i + 8]->gameObject());
        if (i + 4 < n) {
            const GameObject* ahead = renderers[i + 4]->gameObject();
            __builtin_prefetch(ahead->transform());
            __builtin_prefetch(ahead->components().data());
        }
        int id = MeshId(r->mesh);
        if (id == MeshLibrary::kNone) continue;
        const MeshData& mesh = meshes_.Get(id);
        // The animator sits on the renderer's object or on its parent (a unit's body, head and
        // hat hang under one animated node): the pose turns that node and everything on it.
        const GameObject& go = *r->gameObject();
        const Transform* t = go.transform();
        Affine world;
        float swing = 0;
        bool posed = true;
        if (const Posed* own = PoseOf(AnimatorOn(go))) {
            world = own->world;
            swing = own->limbSwing;
        } else if (const Posed* up = t->parent() ? PoseOf(AnimatorOn(*t->parent()->gameObject())) : nullptr) {
            world = up->world * Affine::TRS(t->localPosition(), t->localRotation(), t->localScale());
            swing = up->limbSwing;
        } else {
            world = Affine::TRS(t->position(), t->rotation(), t->lossyScale());
            posed = false;
        }
        InstanceData& inst = frame.meshes.Add(id, r->material, posed || mesh.shadowRadius > 0);
        inst.SetMatrix(world);
        inst.color = r->material.color;
        inst.pose[0] = swing;
        if (mesh.shadowRadius > 0) {
            Vec3 position = t->position(), scale = t->lossyScale();
            float height = std::max(0.0f, position.y - ground);
            float shrink = 1.0f - 0.6f * Mathf::Clamp01(height / kShadowFadeHeight);
            float radius = mesh.shadowRadius * std::max(std::fabs(scale.x), std::fabs(scale.z)) * shrink;
            frame.shadows.push_back(
                {{position.x, ground + kShadowLift, position.z}, radius, r->material.color});
            if (posed) frame.dots.push_back(frame.shadows.back());
        }
    }
}

void ScenePrep::AddParticles(Scene& scene, RenderFrame& frame) const {
    for (ParticleSystem* ps : scene.registry<ParticleSystem>().items())
        for (const Particle& p : ps->particles()) {
            // Particles shrink and fade over the last part of their life.
            float life = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
            float fade = Mathf::Clamp01((1.0f - life) / 0.35f);
            Color c = ps->startColor;
            c.a *= fade;
            frame.particles.push_back({p.position, p.size * 0.5f * (0.4f + 0.6f * fade), c});
        }
}

}  // namespace eng
