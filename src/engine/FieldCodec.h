#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

/// A field value that does not fit its field; `what()` is the reason, without the location
/// (the loader adds the file and the JSON path).
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What reading a field may need from outside it: the objects of the file being read, by
/// path, and the assets under the content folder.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// The object at `path` ("Panel/Button"), or nullptr when there is none.
    virtual GameObject* ResolveObject(const std::string& path) = 0;
    /// The asset at `path` inside the content folder; throws FieldError when it cannot be had.
    virtual std::shared_ptr<const Asset> ResolveAsset(const std::string& path, AssetKind kind) = 0;
    /// How many scenes the game lists, so a scene's build index can be checked; -1 when that
    /// is not known here.
    virtual int SceneCount() const { return -1; }
};

/// Throws FieldError unless `index` is the build index of a listed scene (when the list is
/// known to `context`).
void CheckSceneIndex(long index, const FieldContext& context);

/// The copies made by Instantiate, by original: references inside a copied subtree are moved
/// to the copies, references outside it stay as they are.
struct CloneMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

/// Parses an operation's argument text; throws FieldError when it does not fit.
template <class A>
A ParseArgument(const std::string& text);
template <>
int ParseArgument<int>(const std::string& text);
template <>
float ParseArgument<float>(const std::string& text);
template <>
bool ParseArgument<bool>(const std::string& text);
template <>
std::string ParseArgument<std::string>(const std::string& text);

// ---- codecs -------------------------------------------------------------------------------
//
// A codec reads `Read(json, T&, FieldContext&)`, writes into a value it is handed
// (`Write(const T&, json& out)`) and copies. The templates below touch a JSON value only
// through the functions of `detail`, so a unit that describes its fields never parses the
// JSON library.

namespace detail {
/// The text a value holds, or nullptr when it holds none.
const std::string* TextOf(const nlohmann::json& j);
bool IsNull(const nlohmann::json& j);
/// The number of items of a list; throws FieldError("expected a list") for anything else.
std::size_t ListSize(const nlohmann::json& j);
const nlohmann::json& ListItem(const nlohmann::json& j, std::size_t index);
/// Calls `each` with every key and value of an object, in the object's order; throws
/// FieldError(`notAnObject`) for anything else.
void ForEachMember(const nlohmann::json& j, const char* notAnObject,
                   const std::function<void(const std::string&, const nlohmann::json&)>& each);
void WriteNull(nlohmann::json& out);
void WriteText(nlohmann::json& out, const std::string& text);
/// Makes `out` an empty list, or an empty object.
void StartList(nlohmann::json& out);
void StartObject(nlohmann::json& out);
/// A new null item at the end of the list `out`, or under `key` of the object `out`.
nlohmann::json& AppendItem(nlohmann::json& out);
nlohmann::json& MemberOf(nlohmann::json& out, const std::string& key);
}  // namespace detail

template <class T>
struct PlainCopy {
    static void Copy(T& dst, const T& src, const CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static void Read(const nlohmann::json& j, bool& v, FieldContext&);
    static void Write(const bool& v, nlohmann::json& out);
};
template <>
struct FieldCodec<int> : PlainCopy<int> {
    static void Read(const nlohmann::json& j, int& v, FieldContext&);
    static void Write(const int& v, nlohmann::json& out);
};
template <>
struct FieldCodec<float> : PlainCopy<float> {
    static void Read(const nlohmann::json& j, float& v, FieldContext&);
    static void Write(const float& v, nlohmann::json& out);
};
template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, FieldContext&);
    static void Write(const std::string& v, nlohmann::json& out);
};
template <>
struct FieldCodec<Vector2> : PlainCopy<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& v, FieldContext&);
    static void Write(const Vector2& v, nlohmann::json& out);
};
template <>
struct FieldCodec<Vector3> : PlainCopy<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& v, FieldContext&);
    static void Write(const Vector3& v, nlohmann::json& out);
};
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    /// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    static void Read(const nlohmann::json& j, Color& v, FieldContext&);
    static void Write(const Color& v, nlohmann::json& out);
};

/// Enumerations: the value's name where names are known, else its number.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static void Read(const nlohmann::json& j, E& v, FieldContext& c) {
        if constexpr (EnumNames<E>::kHasNames) {
            if (const std::string* text = detail::TextOf(j)) {
                auto parsed = EnumNames<E>::FromName(*text);
                if (!parsed) {
                    throw FieldError("unknown value \"" + *text + "\"");
                }
                v = *parsed;
                return;
            }
        }
        int number = 0;
        FieldCodec<int>::Read(j, number, c);
        if constexpr (EnumNames<E>::kHasNames) {
            // A number is taken only when it names one of the values: its name must lead back
            // to it, as a name lookup may answer some default for a number it does not know.
            const char* name = EnumNames<E>::Name(static_cast<E>(number));
            const auto named = name != nullptr ? EnumNames<E>::FromName(name) : std::nullopt;
            if (!named || static_cast<int>(*named) != number) {
                throw FieldError("no value numbered " + std::to_string(number));
            }
        }
        v = static_cast<E>(number);
    }
    static void Write(const E& v, nlohmann::json& out) {
        if constexpr (EnumNames<E>::kHasNames) {
            WriteName(EnumNames<E>::Name(v), out);
        } else {
            FieldCodec<int>::Write(static_cast<int>(v), out);
        }
    }

private:
    // A name lookup may answer null for a number it does not know: that writes as null.
    static void WriteName(const char* name, nlohmann::json& out) {
        if (name == nullptr) {
            detail::WriteNull(out);
        } else {
            detail::WriteText(out, name);
        }
    }
};

namespace detail {
GameObject* ResolveObjectOrThrow(const nlohmann::json& j, FieldContext& c);
std::string ObjectPathOf(const GameObject* object);
GameObject* RemapObject(GameObject* object, const CloneMap& map);
Component* RemapComponent(Component* component, const CloneMap& map);
Component* FindComponentOfType(GameObject& object, const std::function<bool(Component*)>& isType);
}  // namespace detail

/// A reference to a scene object: its path inside the same file, or null.
template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(const nlohmann::json& j, Ref<GameObject>& v, FieldContext& c);
    static void Write(const Ref<GameObject>& v, nlohmann::json& out);
    static void Copy(Ref<GameObject>& dst, const Ref<GameObject>& src, const CloneMap& map);
};

/// A reference to a component: the path of its object inside the same file (the first
/// component of the field's type on it), or null.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& j, Ref<T>& v, FieldContext& c) {
        GameObject* object = detail::ResolveObjectOrThrow(j, c);
        if (!object) {
            v = nullptr;
            return;
        }
        Component* found = detail::FindComponentOfType(
            *object, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
        if (!found) {
            throw FieldError("object \"" + detail::ObjectPathOf(object) + "\" has no " +
                             std::string(T::kTypeName));
        }
        v = static_cast<T*>(found);
    }
    static void Write(const Ref<T>& v, nlohmann::json& out) {
        if (!v) {
            detail::WriteNull(out);
            return;
        }
        detail::WriteText(out,
                          detail::ObjectPathOf(&static_cast<Component*>(v.Get())->gameObject()));
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) {
        dst = static_cast<T*>(detail::RemapComponent(src.Get(), map));
    }
};

/// An asset under the content folder, by its path there.
template <class T>
struct FieldCodec<std::shared_ptr<const T>, std::enable_if_t<std::is_base_of_v<Asset, T>>>
    : PlainCopy<std::shared_ptr<const T>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<const T>& v, FieldContext& c) {
        if (detail::IsNull(j)) {
            v = nullptr;
            return;
        }
        const std::string* path = detail::TextOf(j);
        if (path == nullptr) {
            throw FieldError("expected the path of " + std::string(AssetKindName(T::kKind)));
        }
        v = std::static_pointer_cast<const T>(c.ResolveAsset(*path, T::kKind));
    }
    static void Write(const std::shared_ptr<const T>& v, nlohmann::json& out) {
        if (v) {
            detail::WriteText(out, v->path());
        } else {
            detail::WriteNull(out);
        }
    }
};

/// A list of any of the above.
template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, FieldContext& c) {
        const std::size_t size = detail::ListSize(j);
        std::vector<T> parsed(size);
        for (std::size_t i = 0; i < size; ++i) {
            try {
                FieldCodec<T>::Read(detail::ListItem(j, i), parsed[i], c);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        v = std::move(parsed);
    }
    static void Write(const std::vector<T>& v, nlohmann::json& out) {
        detail::StartList(out);
        for (const auto& item : v) {
            FieldCodec<T>::Write(item, detail::AppendItem(out));
        }
    }
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& map) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) {
            FieldCodec<T>::Copy(dst[i], src[i], map);
        }
    }
};

/// A list of flags: std::vector<bool> hands out proxies, not references, so it reads and
/// copies element by element through plain values.
template <>
struct FieldCodec<std::vector<bool>> : PlainCopy<std::vector<bool>> {
    static void Read(const nlohmann::json& j, std::vector<bool>& v, FieldContext& c);
    static void Write(const std::vector<bool>& v, nlohmann::json& out);
};

}  // namespace engine
