/*
 * Keeps one process-wide listener list: Listen appends an entry, Post calls the entries in the
 * order they were added, and Unlisten erases by id.
 */
#include "game/feel/feel_events.hpp"

#include <algorithm>

namespace game {

std::vector<FeelEvents::Entry>& FeelEvents::entries() {
    static std::vector<Entry> list;
    return list;
}

void FeelEvents::Post(const FeelEvent& event) {
    // A copy: a listener may add or remove listeners while it runs.
    if (entries().empty()) return;
    // A listener removed during this loop still gets the current event; one added misses it.
    const std::vector<Entry> now = entries();
    for (const Entry& e : now) e.listener(event);
}

int FeelEvents::Listen(Listener listener) {
    // Ids count up from 1.
    static int next = 0;
    entries().push_back({++next, std::move(listener)});
    return next;
}

void FeelEvents::Unlisten(int id) {
    auto& list = entries();
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; }),
               list.end());
}

}  // namespace game
