// Named assets the renderer draws from: meshes and textures that content makes at start.
// Ids are indexes that stay valid for the library's life; replacing an asset bumps its revision
// so the GPU copy is made again.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/bitmap.hpp"
#include "engine/render/mesh_data.hpp"

namespace eng {

template <class T>
class Library {
public:
    static constexpr int kNone = -1;

    /// Adds data under name, or replaces what the name held; returns its id.
    int Add(const std::string& name, T data) {
        auto it = ids_.find(name);
        if (it != ids_.end()) {
            Entry& e = entries_[static_cast<size_t>(it->second)];
            e.data = std::move(data);
            ++e.revision;
            return it->second;
        }
        int id = static_cast<int>(entries_.size());
        entries_.push_back({name, std::move(data), 1});
        ids_.emplace(name, id);
        return id;
    }
    /// The id of name, or kNone.
    int Find(const std::string& name) const {
        auto it = ids_.find(name);
        return it == ids_.end() ? kNone : it->second;
    }
    const T& Get(int id) const { return entries_[static_cast<size_t>(id)].data; }
    const std::string& Name(int id) const { return entries_[static_cast<size_t>(id)].name; }
    /// Changes whenever the asset under id is replaced.
    uint32_t Revision(int id) const { return entries_[static_cast<size_t>(id)].revision; }
    int size() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        std::string name;
        T data;
        uint32_t revision = 0;
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::string, int> ids_;
};

/// Meshes by the ids MeshRenderer::mesh names.
using MeshLibrary = Library<MeshData>;
/// Textures by the ids Material::texture names; they repeat, so ground textures tile.
using TextureLibrary = Library<Bitmap>;

}  // namespace eng
