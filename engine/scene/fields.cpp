/*
 * Splits a comma-separated field list into names, trimmed of spaces and kept in order, so that
 * names[i] in EmptyReferences fits the i-th field visited.
 */
#include "engine/scene/fields.hpp"

namespace eng {

std::vector<std::string> FieldNames(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        names.emplace_back(name);
        // Without a comma, substr took the whole rest.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

}  // namespace eng
