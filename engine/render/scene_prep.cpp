#include "engine/render/scene_prep.hpp"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "engine/core/log.hpp"
#include "engine/core/prefetch.hpp"
#include "engine/render/body_pose.hpp"
#include "engine/view/animator.hpp"
#include "engine/view/camera.hpp"
#include "engine/view/mesh_renderer.hpp"
#include "engine/view/particle_system.hpp"

namespace eng {

namespace {
constexpr float kShadowFadeHeight = 25;  // a body this high above the ground casts its smallest shadow
// How far a posed body reaches from its animated node, in the node's units: the tallest figure
// swinging and stretched, with room to spare.
constexpr float kBodyReach = 3.0f;
// A minimap draws a dot wider than the shadow it stands for, and never under a few pixels.
constexpr float kDotMargin = 2.0f;
constexpr int kUnresolved = -2;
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

int ScenePrep::MeshId(MeshRenderer& r) {
    MeshRenderer::PrepLookup& known = r.prepLookup;
    if (known.library == &meshes_ && known.mesh == r.mesh) return known.meshId;
    known.library = &meshes_;
    known.mesh = r.mesh;
    known.meshId = meshes_.Find(r.mesh);
    if (known.meshId == MeshLibrary::kNone)
        Log::Warning("render: no mesh named \"" + r.mesh + "\"; its renderers draw nothing");
    return known.meshId;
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

const Animator* ScenePrep::AnimatorOf(MeshRenderer& r) {
    // The animator sits on the renderer's object or on its parent (a unit's body, head and
    // hat hang under one animated node): looked up again only when the parent changes.
    MeshRenderer::PrepLookup& known = r.prepLookup;
    const Transform* parent = r.transform()->parent();
    const Handle parentHandle = parent ? parent->handle() : Handle{};
    if (!known.animatorKnown || known.parentSeen != parentHandle) {
        const Animator* found = AnimatorOn(*r.gameObject());
        if (!found && parent) found = AnimatorOn(*parent->gameObject());
        known.animator = const_cast<Animator*>(found);
        known.parentSeen = parentHandle;
        known.animatorKnown = true;
    }
    return known.animator.get();
}

const ScenePrep::Bounds& ScenePrep::BoundsOf(int meshId) {
    if (static_cast<size_t>(meshId) >= bounds_.size()) bounds_.resize(static_cast<size_t>(meshId) + 1);
    Bounds& b = bounds_[static_cast<size_t>(meshId)];
    if (b.radius < 0) {
        Vec3 min, max;
        meshes_.Get(meshId).Bounds(min, max);
        b.center = (min + max) * 0.5f;
        b.radius = (max - min).magnitude() * 0.5f;
    }
    return b;
}

const MeshData::Look& ScenePrep::LookOf(int meshId) {
    const size_t at = static_cast<size_t>(meshId);
    if (at >= looks_.size()) looks_.resize(at + 1, MeshData::Look{{}, {}, -1, {}, {}});
    if (looks_[at].area < 0) looks_[at] = meshes_.Get(meshId).Surface();
    return looks_[at];
}

int ScenePrep::LowDetailOf(int meshId) {
    const size_t at = static_cast<size_t>(meshId);
    if (at >= lowDetail_.size()) lowDetail_.resize(at + 1, kUnresolved);
    if (lowDetail_[at] == kUnresolved) {
        const std::string& name = meshes_.Get(meshId).lowDetail;
        const int found = name.empty() ? MeshLibrary::kNone : meshes_.Find(name);
        if (!name.empty() && found == MeshLibrary::kNone)
            Log::Warning("render: no low-detail mesh named \"" + name + "\"; the full one draws");
        lowDetail_[at] = found == MeshLibrary::kNone ? meshId : found;
    }
    return lowDetail_[at];
}

float ScenePrep::PixelsPerUnit(Vec3 position, float scale) const {
    float most = 0;
    for (const DetailView& v : detailViews_) {
        const float w =
            v.depth[0] * position.x + v.depth[1] * position.y + v.depth[2] * position.z + v.depth[3];
        // A body behind the eye is not shown by this view; one at the eye is as large as can be.
        if (w <= 0) continue;
        most = std::max(most, v.pixels * scale / w);
    }
    return detailViews_.empty() ? std::numeric_limits<float>::infinity() : most;
}

bool ScenePrep::Seen(Vec3 center, float radius, bool map) const {
    if (frustums_.empty()) return true;  // nothing to tell by: a scene without cameras keeps all
    for (const Frustum& f : frustums_) {
        if (f.map != map) continue;
        bool inside = true;
        for (const Plane& p : f.planes)
            if (p.GetDistanceToPoint(center) < -radius) {
                inside = false;
                break;
            }
        if (inside) return true;
    }
    return false;
}

void ScenePrep::PlacementOf(const Transform& t, const Posed* posed, Vec3& position, Vec3& scale) {
    if (posed && t.gameObject() == posed->animator->gameObject()) {
        position = posed->position;
        scale = posed->scale;
    } else if (posed && t.parent() == posed->animator->transform()) {
        // The sums the transform itself would make, without waking it for a shadow.
        position = posed->position + posed->rotation * Vec3::Scale(posed->scale, t.localPosition());
        scale = Vec3::Scale(posed->scale, t.localScale());
    } else {
        position = t.position();
        scale = t.lossyScale();
    }
}

const ScenePrep::Posed* ScenePrep::PoseOf(const Animator* animator) {
    if (!animator) return nullptr;
    if (animator == posed_.animator) return &posed_;
    posed_.animator = animator;
    posed_.impostor = -1;
    const Transform* t = animator->transform();
    posed_.position = t->position();
    posed_.rotation = t->rotation();
    posed_.scale = t->lossyScale();
    const Vec3 scale = posed_.scale;
    const float size = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const float reach = kBodyReach * size;
    posed_.inView = Seen(posed_.position, reach, false);
    posed_.inMap = Seen(posed_.position, reach + kDotMargin, true);
    if (!posed_.inView) return &posed_;
    BodyPose pose = PoseFor(*animator);
    posed_.world = Affine::TRS(posed_.position, posed_.rotation, scale);
    if (!pose.still()) posed_.world = posed_.world * pose.matrix();
    posed_.limbSwing = pose.limbSwing;
    posed_.lowDetail = PixelsPerUnit(posed_.position, size) < kLowDetailPixels;
    return &posed_;
}

namespace {
/// A blob on the ground under the body, smaller the higher the body is.
SpriteInstance ShadowAt(Vec3 position, Vec3 scale, float ground, const MeshData& mesh, Color color) {
    const float height = std::max(0.0f, position.y - ground);
    const float shrink = 1.0f - 0.6f * Mathf::Clamp01(height / kShadowFadeHeight);
    const float radius = mesh.shadowRadius * std::max(std::fabs(scale.x), std::fabs(scale.z)) * shrink;
    return SpriteInstance{{position.x, ground + Lighting::kShadowLift, position.z}, radius, color};
}
}  // namespace

void ScenePrep::AddToImpostor(const MeshRenderer& r, int meshId, const MeshData& mesh, RenderFrame& frame) {
    const Posed& posed = posed_;
    if (posed.impostor < 0) {
        posed_.impostor = static_cast<int>(frame.impostors.size());
        // The pose's bob, lean and squash are left out: a few pixels tall, they would not show.
        ImpostorInstance& a = frame.impostors.emplace_back();
        a.position = posed.position;
        const Vec3 s = posed.scale;
        a.size = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        const Vec3 forward = posed.rotation * Vec3::forward();
        a.forward[0] = forward.x;
        a.forward[1] = forward.z;
        a.limbSwing = posed.limbSwing;
    }
    ImpostorInstance& a = frame.impostors[static_cast<size_t>(posed_.impostor)];
    const Color c = r.material.color;
    if (mesh.farPart == FarPart::kBody) a.body = c;
    if (mesh.farPart == FarPart::kHead) a.head = c;
    if (mesh.farPart == FarPart::kAccent) {
        // An accessory shows as its average colour over its bounds, as much of them as its
        // surface fills (half a unit of it fills a cap's), and never under a third.
        const MeshData::Look& look = LookOf(meshId);
        const Vec3 rgb = look.fixed + Vec3::Scale(look.tinted, {c.r, c.g, c.b});
        a.accent = Color(rgb.x, rgb.y, rgb.z, Mathf::Clamp(std::sqrt(look.area * 2), 0.35f, 1.0f));
        a.accentShape[0] = std::max(std::fabs(look.min.x), std::fabs(look.max.x));
        a.accentShape[1] = look.min.y;
        a.accentShape[2] = look.max.y;
        a.accentShape[3] = std::max(std::fabs(look.min.z), std::fabs(look.max.z));
    }
    if (mesh.shadowRadius > 0) {
        Vec3 position, scale;
        PlacementOf(*r.transform(), &posed, position, scale);
        const SpriteInstance shadow = ShadowAt(position, scale, frame.lighting.groundHeight, mesh, c);
        a.shadowRadius = shadow.radius;
        frame.dots.push_back(shadow);
    }
}

void ScenePrep::AddMeshes(Scene& scene, RenderFrame& frame) {
    const float ground = frame.lighting.groundHeight;
    auto ShadowOf = [ground](const Transform& t, const Posed* posed, const MeshData& mesh, Color color) {
        Vec3 position, scale;
        PlacementOf(t, posed, position, scale);
        return ShadowAt(position, scale, ground, mesh, color);
    };
    frustums_.clear();
    detailViews_.clear();
    for (const ViewPass& v : frame.views) {
        frustums_.push_back({Camera::FrustumPlanesOf(v.viewProjection), v.mapStyle});
        if (v.mapStyle) continue;  // a minimap draws bodies as dots
        const Mat4& m = v.viewProjection;
        detailViews_.push_back({{m.at(3, 0), m.at(3, 1), m.at(3, 2), m.at(3, 3)},
                                v.projection.at(1, 1) * 0.5f * static_cast<float>(v.height)});
    }
    posed_ = Posed{};
    const std::vector<MeshRenderer*>& renderers = scene.registry<MeshRenderer>().items();
    const size_t n = renderers.size();
    for (size_t i = 0; i < n; ++i) {
        MeshRenderer* r = renderers[i];
        // The renderers and their transforms lie all over the heap: ask for the memory of the
        // ones a few steps ahead while this one is worked on, each stage reading what the one
        // before brought in. Both span a few cache lines, and preparing reads all of them.
        if (i + 16 < n) PrefetchWhole(renderers[i + 16]);
        if (i + 8 < n) PrefetchWhole(renderers[i + 8]->transform());
        if (i + 4 < n)
            if (const Transform* parent = renderers[i + 4]->transform()->parent()) PrefetchWhole(parent);
        int id = MeshId(*r);
        if (id == MeshLibrary::kNone) continue;
        const MeshData& mesh = meshes_.Get(id);
        const Transform* t = r->transform();
        const Posed* posed = PoseOf(AnimatorOf(*r));
        Affine world;
        if (posed) {
            // A posed body outside every full view only leaves its minimap dot.
            if (!posed->inView) {
                if (posed->inMap && mesh.shadowRadius > 0)
                    frame.dots.push_back(ShadowOf(*t, posed, mesh, r->material.color));
                continue;
            }
            if (posed->lowDetail && mesh.farPart != FarPart::kNone) {
                AddToImpostor(*r, id, mesh, frame);
                continue;
            }
            world = t->gameObject() == posed->animator->gameObject()
                        ? posed->world
                        : posed->world * Affine::TRS(t->localPosition(), t->localRotation(), t->localScale());
        } else {
            world = Affine::TRS(t->position(), t->rotation(), t->lossyScale());
            const Bounds& b = BoundsOf(id);
            const Vec3 centre{world.r[0][0] * b.center.x + world.r[0][1] * b.center.y +
                                  world.r[0][2] * b.center.z + world.r[0][3],
                              world.r[1][0] * b.center.x + world.r[1][1] * b.center.y +
                                  world.r[1][2] * b.center.z + world.r[1][3],
                              world.r[2][0] * b.center.x + world.r[2][1] * b.center.y +
                                  world.r[2][2] * b.center.z + world.r[2][3]};
            const Vec3 scale = t->lossyScale();
            const float radius =
                b.radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            // Shadow casters are bodies: full views only; other scenery shows in minimaps too.
            if (!Seen(centre, radius, false) && (mesh.shadowRadius > 0 || !Seen(centre, radius, true)))
                continue;
        }
        const bool figure = posed || mesh.shadowRadius > 0;
        InstanceData& inst =
            frame.meshes.Add(posed && posed->lowDetail ? LowDetailOf(id) : id, r->material, figure);
        inst.SetMatrix(world);
        inst.color = r->material.color;
        inst.pose[0] = posed ? posed->limbSwing : 0;
        if (mesh.shadowRadius > 0) {
            frame.shadows.push_back(ShadowOf(*t, posed, mesh, r->material.color));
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
