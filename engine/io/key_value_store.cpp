/*
 * Looks up the store on every call, so a switch through Use takes effect at once; null selects one
 * static MemoryStore.
 */
#include "engine/io/key_value_store.hpp"

#include "engine/io/memory_store.hpp"

namespace eng {

namespace {
KeyValueStore*& chosen() {
    static KeyValueStore* store = nullptr;
    return store;
}
}  // namespace

KeyValueStore& Prefs::Current() {
    static MemoryStore fallback;
    return chosen() ? *chosen() : fallback;
}

void Prefs::Use(KeyValueStore* store) { chosen() = store; }

}  // namespace eng
