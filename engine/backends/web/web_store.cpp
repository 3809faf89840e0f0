#include "engine/backends/web/web_store.hpp"

#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"

namespace eng {

namespace {
using Json = nlohmann::json;

const std::string kWhere = std::string("Store ") + WebStore::kItem + " in browser storage";

// The stored values as one JSON object; text that is not valid UTF-8 is stored with replacements
// rather than failing the whole flush.
std::string Encode(const MemoryStore& values) {
    Json out = Json::object();
    for (const auto& [key, value] : values.values()) {
        if (const int* i = std::get_if<int>(&value))
            out[key] = *i;
        else
            out[key] = std::get<std::string>(value);
    }
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Why a stored value cannot be read back as an int or a string, or empty when it can.
std::string Unreadable(const Json& value) {
    if (value.is_string()) return {};
    if (value.is_number_integer()) {
        const bool fits = value.is_number_unsigned()
                              ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}
                              : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                    value.get<int64_t>() <= std::numeric_limits<int>::max();
        return fits ? std::string() : value.dump() + " is beyond the 32-bit range";
    }
    return "is not an integer or a string";
}
}  // namespace

WebStore::WebStore(std::unique_ptr<TextStorage> storage) : storage_(std::move(storage)) { Load(); }

WebStore::~WebStore() { Flush(); }

void WebStore::Load() {
    std::optional<std::string> text;
    std::string problem;
    if (!storage_->Read(kItem, text, problem)) {
        Log::Error(kWhere + " is unavailable (" + problem + "); progress stays in memory");
        storage_.reset();
        return;
    }
    if (!text) return;
    Json root = Json::parse(*text, nullptr, false);
    if (!root.is_object()) {
        KeepAside(*text, root.is_discarded() ? "not JSON" : "not an object");
        return;
    }
    // A value the game cannot read costs its own key only.
    for (const auto& [key, value] : root.items()) {
        if (std::string why = Unreadable(value); !why.empty())
            Log::Warning(kWhere + ": the value of \"" + key + "\" " + why + "; read as absent");
        else if (value.is_string())
            values_.SetString(key, value.get<std::string>());
        else
            values_.SetInt(key, value.get<int>());
    }
}

// An item that is not a store is never overwritten unseen: it moves to a name of its own first.
void WebStore::KeepAside(const std::string& text, const std::string& problem) {
    const std::string aside = std::string(kItem) + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string refused;
    if (!storage_->Write(aside, text, refused)) {
        Log::Error(kWhere + " is unreadable (" + problem + ") and could not be kept aside (" + refused +
                   "); progress stays in memory");
        storage_.reset();
        return;
    }
    Log::Error(kWhere + " is unreadable (" + problem + "); kept it as " + aside +
               " and started with an empty store");
    dirty_ = true;
}

void WebStore::SetInt(std::string_view key, int value) {
    values_.SetInt(key, value);
    dirty_ = true;
}

void WebStore::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    dirty_ = true;
}

void WebStore::DeleteKey(std::string_view key) {
    values_.DeleteKey(key);
    dirty_ = true;
}

void WebStore::DeleteAll() {
    values_.DeleteAll();
    dirty_ = true;
}

void WebStore::Flush() {
    if (!storage_ || !dirty_) return;
    std::string problem;
    if (storage_->Write(kItem, Encode(values_), problem)) {
        dirty_ = false;
        flushFailing_ = false;
        return;
    }
    if (!flushFailing_)
        Log::Warning(kWhere + " could not be written (" + problem +
                     "); the changes stay pending for the next flush");
    flushFailing_ = true;
}

}  // namespace eng
