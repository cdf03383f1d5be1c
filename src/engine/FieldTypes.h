#pragma once

#include <nlohmann/json_fwd.hpp>

// The names a header needs to take part in describing fields without pulling in the JSON
// library or the descriptors: enough to name an enumeration's values for content, to declare
// a codec for a value type of its own, or to declare a type's Describe.

namespace engine {

class Component;
class GameObject;
class FieldContext;
struct CloneMap;

/// Names of an enumeration's values for content files and the runner. Specialise with
/// `static const char* Name(E)` and `static std::optional<E> FromName(std::string_view)`.
template <class E>
struct EnumNames {
    static constexpr bool kHasNames = false;
};

/// How one type of field is read from JSON, written back and copied: `Read(json, T&,
/// FieldContext&)`, `Write(const T&) -> json` and `Copy(T&, const T&, const CloneMap&)`.
template <class T, class Enable = void>
struct FieldCodec;

template <class H>
class TypeDescriptor;
template <class H>
class BasicDescriber;

/// The listing of a component type: its fields and operations by name.
using ComponentDescriptor = TypeDescriptor<Component>;
/// What a component type's `static void Describe(Describer&)` fills.
using Describer = BasicDescriber<Component>;

}  // namespace engine
