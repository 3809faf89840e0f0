/*
 * Reads and writes browser localStorage items, passing text between JavaScript and C++ in two
 * steps. The first call does the work and returns a UTF-8 byte count; TakeText then allocates that
 * much and copies the parked text out. There is a single parking slot, so the copy must come
 * before another storage call that may fill it.
 */
#include <emscripten.h>

#include <string>

#include "engine/backends/web/text_storage.hpp"

// Each call leaves its text (the item, or the reason for a refusal) in Module.throngStorageText for
// the copy that follows, so C++ can size its buffer first.
// clang-format off
EM_JS(int, throng_storage_read, (const char* name, int nameSize, int* refused), {
    HEAP32[refused >> 2] = 0;
    try {
        // Merely reaching for localStorage can throw when the browser denies it, so the lookup
        // sits inside the try.
        var storage = globalThis.localStorage;
        if (!storage) throw new Error("this browser has no localStorage");
        var text = storage.getItem(UTF8ToString(name, nameSize));
        // Minus one means no such item, which keeps it apart from an item holding empty text,
        // whose length is 0.
        if (text === null) return -1;
        Module.throngStorageText = text;
        return lengthBytesUTF8(text);
    } catch (e) {
        // The flag is needed because the returned length looks the same for an item and for a
        // reason. The shift turns a byte address into an index of 32-bit cells.
        HEAP32[refused >> 2] = 1;
        Module.throngStorageText = (e && e.name ? e.name + ": " + e.message : String(e));
        return lengthBytesUTF8(Module.throngStorageText);
    }
});

EM_JS(int, throng_storage_write, (const char* name, int nameSize, const char* text, int textSize), {
    try {
        var storage = globalThis.localStorage;
        if (!storage) throw new Error("this browser has no localStorage");
        storage.setItem(UTF8ToString(name, nameSize), UTF8ToString(text, textSize));
        return 0;
    } catch (e) {
        Module.throngStorageText = (e && e.name ? e.name + ": " + e.message : String(e));
        return lengthBytesUTF8(Module.throngStorageText);
    }
});

EM_JS(void, throng_storage_take, (char* out, int size), {
    stringToUTF8(Module.throngStorageText, out, size);
    Module.throngStorageText = "";
});
// clang-format on

namespace eng {

namespace {
std::string TakeText(int bytes) {
    // stringToUTF8 counts its terminating zero within the given size. For "é", bytes is 2, the
    // buffer is 3, and the resize drops the zero.
    std::string text(static_cast<size_t>(bytes) + 1, '\0');
    throng_storage_take(text.data(), bytes + 1);
    text.resize(static_cast<size_t>(bytes));
    return text;
}

class LocalStorage : public TextStorage {
public:
    bool Read(std::string_view name, std::optional<std::string>& text, std::string& problem) override {
        int refused = 0;
        const int bytes = throng_storage_read(name.data(), static_cast<int>(name.size()), &refused);
        if (refused) {
            problem = TakeText(bytes);
            return false;
        }
        // A missing item is still a successful read: text is emptied and the result is true.
        if (bytes < 0)
            text.reset();
        else
            text = TakeText(bytes);
        return true;
    }

    bool Write(std::string_view name, std::string_view text, std::string& problem) override {
        const int reason = throng_storage_write(name.data(), static_cast<int>(name.size()), text.data(),
                                                static_cast<int>(text.size()));
        if (reason == 0) return true;
        problem = TakeText(reason);
        return false;
    }
};
}  // namespace

std::unique_ptr<TextStorage> OpenLocalStorage() { return std::make_unique<LocalStorage>(); }

}  // namespace eng
