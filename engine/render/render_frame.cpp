/*
 * Collects instances into batches keyed by mesh and material, then counts the draw calls they lead
 * to. Add looks for a batch through Find, which tries the one the mesh last used before the hash
 * index. Both lookups hold positions in the batch array, so Clear has to refresh them once it
 * erases batches.
 */
#include "engine/render/render_frame.hpp"

#include <cstring>
#include <functional>

namespace eng {

namespace {
// Serves only as a bucket key: Find compares mesh and material in full, so a collision costs time
// and never merges two batches.
size_t Hash(int mesh, const Material& m) {
    auto mix = [](size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); };
    uint32_t bits[4];
    std::memcpy(bits, &m.color, sizeof bits);
    size_t h = std::hash<int>{}(mesh);
    for (uint32_t b : bits) h = mix(h, b);
    h = mix(h, std::hash<std::string>{}(m.texture));
    return mix(h, std::hash<std::string>{}(m.name));
}
}  // namespace

// The fourth element of each row is the translation, which position() reads back.
void InstanceData::SetMatrix(const Affine& a) {
    std::memcpy(row0, a.r[0], sizeof row0);
    std::memcpy(row1, a.r[1], sizeof row1);
    std::memcpy(row2, a.r[2], sizeof row2);
}

// Fill the returned slot before the next Add, which may grow the array and leave the reference
// dangling.
InstanceData& BatchSet::Add(int mesh, const Material& material, bool figure) {
    size_t i = Find(mesh, material);
    if (i == kNoBatch) {
        i = batches_.size();
        DrawBatch b;
        b.mesh = mesh;
        b.material = material;
        batches_.push_back(std::move(b));
        index_.emplace(Hash(mesh, material), i);
    }
    if (mesh >= 0) {
        if (lastOfMesh_.size() <= static_cast<size_t>(mesh))
            lastOfMesh_.resize(static_cast<size_t>(mesh) + 1, kNoBatch);
        lastOfMesh_[static_cast<size_t>(mesh)] = i;
    }
    // One figure marks the whole batch until Clear, and map-style views then skip all of it.
    batches_[i].figure = batches_[i].figure || figure;
    return batches_[i].instances.emplace_back();
}

size_t BatchSet::Find(int mesh, const Material& material) {
    auto same = [&](size_t i) { return batches_[i].mesh == mesh && batches_[i].material == material; };
    // Renderers of one mesh mostly repeat their material (a crowd's bodies, every head).
    if (mesh >= 0 && static_cast<size_t>(mesh) < lastOfMesh_.size()) {
        size_t last = lastOfMesh_[static_cast<size_t>(mesh)];
        // The range check also rejects kNoBatch, the largest size_t.
        if (last < batches_.size() && same(last)) return last;
    }
    auto [lo, hi] = index_.equal_range(Hash(mesh, material));
    for (auto it = lo; it != hi; ++it)
        if (same(it->second)) return it->second;
    return kNoBatch;
}

void BatchSet::Clear() {
    // A batch that stayed empty for a whole frame goes, so materials that come and go (a fading
    // colour) don't pile up; the others keep their storage.
    size_t before = batches_.size();
    std::erase_if(batches_, [](const DrawBatch& b) { return b.instances.empty(); });
    // Erasing moves later batches down: with batch 1 of three gone, batch 2 becomes 1 and its
    // index entry would point past the end.
    if (batches_.size() != before) Reindex();
    for (auto& b : batches_) {
        b.instances.clear();
        b.figure = false;
    }
    lastOfMesh_.clear();
}

void BatchSet::Reindex() {
    index_.clear();
    for (size_t i = 0; i < batches_.size(); ++i)
        index_.emplace(Hash(batches_[i].mesh, batches_[i].material), i);
}

int BatchSet::liveCount() const {
    int n = 0;
    for (const auto& b : batches_) n += b.instances.empty() ? 0 : 1;
    return n;
}

size_t BatchSet::instanceCount() const {
    size_t n = 0;
    for (const auto& b : batches_) n += b.instances.size();
    return n;
}

void RenderFrame::Clear() {
    views.clear();
    meshes.Clear();
    shadows.clear();
    impostors.clear();
    particles.clear();
    dots.clear();
    ui.Clear();
}

// Five live batches, two of them figures, with shadows and particles cost a full view 5 + 2 = 7
// calls.
int RenderFrame::DrawCalls() const {
    int calls = 0;
    for (const auto& view : views) {
        for (const auto& b : meshes.batches())
            if (!b.instances.empty() && !(view.mapStyle && b.figure)) ++calls;
        if (view.mapStyle)
            calls += dots.empty() ? 0 : 1;
        else
            calls += (shadows.empty() ? 0 : 1) + (particles.empty() ? 0 : 1) + (impostors.empty() ? 0 : 1);
    }
    if (!ui.indices.empty()) ++calls;
    return calls;
}

}  // namespace eng
