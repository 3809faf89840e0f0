// Weak handles to scene objects and components: slot index plus generation. A handle whose
// target was destroyed resolves to null, so game code can test "still exists" with if (ref).
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

class Object;

/// Slot index + generation; index 0 is the null handle.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
    constexpr bool operator<(const Handle& o) const {
        return index != o.index ? index < o.index : generation < o.generation;
    }
};

/// The process-wide table that resolves handles. Single-threaded, like the frame loop.
class HandleTable {
public:
    static Handle Allocate(Object* target);
    static void Release(Handle h);
    /// The live object behind h, or null when it was destroyed (or h is null).
    static Object* Resolve(Handle h) {
        if (h.index == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.target : nullptr;
    }

private:
    struct Slot {
        Object* target = nullptr;
        uint32_t generation = 1;
    };
    // Index 0 is never handed out (it is the null handle). Constant-initialised, so it exists
    // before and outlives every static that holds a handle, and resolving needs no guard.
    static inline std::vector<Slot> slots_;
    static std::vector<uint32_t>& freeList();
};

/// Base of everything a Ref can point at.
class Object {
public:
    Object() : handle_(HandleTable::Allocate(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { HandleTable::Release(handle_); }
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

/// Weak handle to an Object subclass; false once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : handle_(p ? static_cast<const Object*>(p)->handle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    /// The target, or null when it is gone. Don't keep the pointer across frames.
    T* get() const { return static_cast<T*>(HandleTable::Resolve(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool operator==(const T* p) const { return get() == p; }
    Handle handle() const { return handle_; }
    /// Rebinds to the object with handle h (used by copy remapping).
    static Ref FromHandle(Handle h) {
        Ref r;
        r.handle_ = h;
        return r;
    }

private:
    Handle handle_;
};

}  // namespace eng
