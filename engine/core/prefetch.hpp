// Asking for an object's memory ahead of reading it, for loops over thousands of heap objects.
#pragma once

#include <cstddef>

namespace eng {

/// Starts loading every cache line of object, so that reading it a few steps later need not wait.
template <class T>
void PrefetchWhole(const T* object) {
    const char* bytes = reinterpret_cast<const char*>(object);
    for (size_t line = 0; line < sizeof(T); line += 64) __builtin_prefetch(bytes + line);
}

}  // namespace eng
