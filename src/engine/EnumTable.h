#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

/// Looks names of enumeration values up in a table of (value, name) pairs; the EnumNames
/// specialisations are written with these.
template <class E, std::size_t N>
const char* EnumTableName(const std::pair<E, const char*> (&table)[N], E value) {
    for (const auto& [v, name] : table) {
        if (v == value) {
            return name;
        }
    }
    return "?";
}

template <class E, std::size_t N>
std::optional<E> EnumTableValue(const std::pair<E, const char*> (&table)[N],
                                std::string_view name) {
    for (const auto& [v, n] : table) {
        if (name == n) {
            return v;
        }
    }
    return std::nullopt;
}

}  // namespace engine
