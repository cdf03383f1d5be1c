#pragma once

#include <cstring>
#include <type_traits>

namespace engine {

/// The bits of a value read as another type of the same size, as std::bit_cast does; the
/// WebAssembly build's standard library has no bit_cast yet.
template <typename To, typename From>
To BitsOf(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace engine
