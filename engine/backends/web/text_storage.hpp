// Named text items that outlive the page: the browser's localStorage, or a stand-in in tests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Text items by name. Every call may be refused (private mode, blocked site data, a full quota);
/// a refusal is reported with the browser's reason, never thrown.
class TextStorage {
public:
    virtual ~TextStorage() = default;

    /// Reads the item under name into text (nullopt when there is none). False, with the reason in
    /// problem, when storage refuses.
    virtual bool Read(std::string_view name, std::optional<std::string>& text, std::string& problem) = 0;
    /// Replaces the item under name. False, with the reason in problem, when storage refuses.
    virtual bool Write(std::string_view name, std::string_view text, std::string& problem) = 0;
};

/// The page's localStorage; every call is refused where there is none (node, some webviews).
std::unique_ptr<TextStorage> OpenLocalStorage();

}  // namespace eng
