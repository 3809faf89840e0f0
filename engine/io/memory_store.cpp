/*
 * Implements the store over one ordered map of variants. Typed reads go through Find and then test
 * the variant's kind, so a mismatch falls back to the default just as an absent key does.
 */
#include "engine/io/memory_store.hpp"

namespace eng {

const StoreValue* MemoryStore::Find(std::string_view key) const {
    // The map's transparent comparator allows a lookup by string_view without building a string.
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int MemoryStore::GetInt(std::string_view key, int def) const {
    const StoreValue* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view def) const {
    const StoreValue* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(def);
}

void MemoryStore::SetInt(std::string_view key, int value) {
    // Replaces the whole variant, so a key that held a string becomes an integer.
    values_.insert_or_assign(std::string(key), value);
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryStore::DeleteAll() { values_.clear(); }

}  // namespace eng
