#pragma once

#include <ostream>

#include "engine/Math.h"

namespace engine {

/// Vectors as tests print them when an expectation fails.
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace engine
