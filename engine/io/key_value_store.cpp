/*
 * Outside every scope, reads and writes share one in-memory store that lasts until the process
 * ends.
 */
#include "engine/io/key_value_store.hpp"

#include "engine/io/memory_store.hpp"
#include "engine/io/services.hpp"

namespace eng {

KeyValueStore& Prefs::Current() {
    static MemoryStore outsideEveryScope;
    ServicesScope* scope = ServicesScope::current();
    return scope ? scope->store() : outsideEveryScope;
}

}  // namespace eng
