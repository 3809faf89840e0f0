/*
 * Hands out and takes back the slots behind handles, reusing the most recently released slot
 * first.
 */
#include "engine/scene/ref.hpp"

namespace eng {

std::vector<uint32_t>& HandleTable::freeList() {
    static std::vector<uint32_t> list;
    return list;
}

Handle HandleTable::Allocate(Object* target) {
    auto& s = slots_;
    auto& f = freeList();
    if (s.empty()) s.emplace_back();  // slot 0 stays null
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.emplace_back();
    }
    s[index].target = target;
    return {index, s[index].generation};
}

void HandleTable::Release(Handle h) {
    auto& s = slots_;
    // A null or stale handle is ignored, so a second release cannot list a slot twice.
    if (h.index == 0 || h.index >= s.size() || s[h.index].generation != h.generation) return;
    s[h.index].target = nullptr;
    // Makes old handles stale: {5, 1} stops resolving, and the next object in slot 5 gets {5, 2}.
    ++s[h.index].generation;
    freeList().push_back(h.index);
}

}  // namespace eng
