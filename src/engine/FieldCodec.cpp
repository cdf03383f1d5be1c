/*
 * Converts field values between JSON and engine types, and turns operation argument text into
 * values. Each Read checks the JSON first and assigns its target last, so a FieldError thrown on
 * the way leaves the field with its old value. The small functions in `detail` do the JSON and
 * object work for the header's codec templates, which call them for lists, references,
 * enumerations and assets. Failures are reported as FieldError with a reason only, and list
 * readers put the item's index in front of it.
 */
#include "engine/FieldCodec.h"
#include "engine/Fraction.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"

namespace engine {

namespace {

// Goes through double so that the range can be tested before narrowing: 1e39 is a valid double but
// exceeds the largest float, and converting it would be undefined.
float ReadNumber(const nlohmann::json& j) {
    if (!j.is_number()) {
        throw FieldError("expected a number, got " + std::string(j.type_name()));
    }
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        throw FieldError("number out of range");
    }
    return static_cast<float>(d);
}

// Both bounds are inclusive. Callers index the result without further checks up to `minCount`, and
// must test the size before reading an optional item beyond it.
std::vector<float> ReadNumbers(const nlohmann::json& j, std::size_t minCount,
                               std::size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        throw FieldError(minCount == maxCount
                             ? "expected a list of " + std::to_string(minCount) + " numbers"
                             : "expected a list of " + std::to_string(minCount) + " to " +
                                   std::to_string(maxCount) + " numbers");
    }
    std::vector<float> out;
    for (const auto& item : j) {
        out.push_back(ReadNumber(item));
    }
    return out;
}

// Returns 0 to 15, or -1 for any other character, which the colour reader tests before combining
// two digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

void FieldCodec<bool>::Read(const nlohmann::json& j, bool& v, FieldContext&) {
    if (!j.is_boolean()) {
        throw FieldError("expected true or false, got " + std::string(j.type_name()));
    }
    v = j.get<bool>();
}

void FieldCodec<int>::Read(const nlohmann::json& j, int& v, FieldContext&) {
    // A number written with a fraction, such as 1.0, is stored as floating point and is refused
    // here even though its value is whole.
    if (!j.is_number_integer()) {
        throw FieldError("expected a whole number, got " +
                         (j.is_number() ? j.dump() : std::string(j.type_name())));
    }
    const auto wide = j.get<std::int64_t>();
    // The unsigned test is needed because `wide` may have wrapped: 18446744073709551615 becomes -1
    // as a signed 64-bit value and would pass the first two comparisons.
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max() ||
        (j.is_number_unsigned() && j.get<std::uint64_t>() > std::numeric_limits<int>::max())) {
        throw FieldError("whole number out of the 32-bit range");
    }
    v = static_cast<int>(wide);
}

void FieldCodec<float>::Read(const nlohmann::json& j, float& v, FieldContext&) {
    v = ReadNumber(j);
}

void FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& v, FieldContext&) {
    if (!j.is_string()) {
        throw FieldError("expected a text, got " + std::string(j.type_name()));
    }
    v = j.get<std::string>();
}

void FieldCodec<Vector2>::Read(const nlohmann::json& j, Vector2& v, FieldContext&) {
    auto n = ReadNumbers(j, 2, 2);
    v = {n[0], n[1]};
}

void FieldCodec<Vector3>::Read(const nlohmann::json& j, Vector3& v, FieldContext&) {
    auto n = ReadNumbers(j, 2, 3);
    // Two numbers are enough; z is then 0.
    v = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& v, FieldContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            throw FieldError("expected a colour as #RRGGBB or #RRGGBBAA");
        }
        // Alpha starts at 1 and keeps that value when the text has only six digits.
        float channels[4] = {1, 1, 1, 1};
        // Steps over the '#' and takes two digits per channel. "#FF8000" gives 255, 128 and 0, so
        // the channels are 1, about 0.502 and 0. The length check above keeps `i + 1` inside the
        // text and `c` at 3 or less.
        for (std::size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
            const int hi = HexDigit(s[i]);
            const int lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) {
                throw FieldError("bad hexadecimal digit in colour \"" + s + "\"");
            }
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        v = {channels[0], channels[1], channels[2], channels[3]};
        return;
    }
    auto n = ReadNumbers(j, 3, 4);
    for (float x : n) {
        if (x < 0 || x > 1) {
            throw FieldError("colour channels must lie in 0..1");
        }
    }
    v = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

// Reads through the float codec, so the same type and range errors apply before the value is
// converted to a Fraction.
void FieldCodec<Fraction>::Read(const nlohmann::json& j, Fraction& v, FieldContext& c) {
    float raw = 0;
    FieldCodec<float>::Read(j, raw, c);
    v = raw;
}

void FieldCodec<Fraction>::Write(const Fraction& v, nlohmann::json& out) {
    out = static_cast<float>(v);
}

void FieldCodec<Ref<GameObject>>::Read(const nlohmann::json& j, Ref<GameObject>& v,
                                       FieldContext& c) {
    v = detail::ResolveObjectOrThrow(j, c);
}

void FieldCodec<Ref<GameObject>>::Write(const Ref<GameObject>& v, nlohmann::json& out) {
    // Both branches are wrapped as JSON values because the conditional operator needs one common
    // type. An empty reference is written as null, which Read turns back into an empty reference.
    out = v ? nlohmann::json(detail::ObjectPathOf(v.Get())) : nlohmann::json(nullptr);
}

void FieldCodec<Ref<GameObject>>::Copy(Ref<GameObject>& dst, const Ref<GameObject>& src,
                                       const CloneMap& map) {
    dst = detail::RemapObject(src.Get(), map);
}

void FieldCodec<bool>::Write(const bool& v, nlohmann::json& out) {
    out = v;
}

void FieldCodec<int>::Write(const int& v, nlohmann::json& out) {
    out = v;
}

void FieldCodec<float>::Write(const float& v, nlohmann::json& out) {
    out = v;
}

void FieldCodec<std::string>::Write(const std::string& v, nlohmann::json& out) {
    out = v;
}

void FieldCodec<Vector2>::Write(const Vector2& v, nlohmann::json& out) {
    // A braced list of numbers becomes a JSON array, the form Read expects; the Vector3 and Color
    // writers rely on the same rule.
    out = {v.x, v.y};
}

void FieldCodec<Vector3>::Write(const Vector3& v, nlohmann::json& out) {
    out = {v.x, v.y, v.z};
}

void FieldCodec<Color>::Write(const Color& v, nlohmann::json& out) {
    out = {v.r, v.g, v.b, v.a};
}

void FieldCodec<std::vector<bool>>::Read(const nlohmann::json& j, std::vector<bool>& v,
                                         FieldContext& c) {
    if (!j.is_array()) {
        throw FieldError("expected a list");
    }
    // Items are gathered in a separate list, so a bad one leaves `v` untouched.
    std::vector<bool> parsed(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        bool flag = false;
        try {
            FieldCodec<bool>::Read(j[i], flag, c);
        } catch (const FieldError& e) {
            // Prefixes the position, giving for example "[2]: expected true or false, got string".
            // When this list is itself an item of another list, the outer codec adds its own index
            // in front.
            throw FieldError("[" + std::to_string(i) + "]: " + e.what());
        }
        parsed[i] = flag;
    }
    v = std::move(parsed);
}

void FieldCodec<std::vector<bool>>::Write(const std::vector<bool>& v, nlohmann::json& out) {
    out = nlohmann::json::array();
    for (bool flag : v) {
        out.push_back(flag);
    }
}

void CheckSceneIndex(long index, const FieldContext& context) {
    const int count = context.SceneCount();
    // A negative count means the list is unknown, and every index is then accepted. With 3 scenes,
    // 0 to 2 pass; with 0 scenes, nothing does.
    if (count >= 0 && (index < 0 || index >= count)) {
        throw FieldError("there is no scene with build index " + std::to_string(index) + " (" +
                         std::to_string(count) + " scenes are listed)");
    }
}

namespace detail {

const std::string* TextOf(const nlohmann::json& j) {
    // The pointer refers to the text inside `j`, so it must not outlive `j` or a change to it. A
    // value of another type yields null instead of an exception.
    return j.get_ptr<const std::string*>();
}

bool IsNull(const nlohmann::json& j) {
    return j.is_null();
}

std::size_t ListSize(const nlohmann::json& j) {
    if (!j.is_array()) {
        throw FieldError("expected a list");
    }
    return j.size();
}

const nlohmann::json& ListItem(const nlohmann::json& j, std::size_t index) {
    // There is no bounds check: `j` must be a list and `index` below its ListSize.
    return j[index];
}

void ForEachMember(const nlohmann::json& j, const char* notAnObject,
                   const std::function<void(const std::string&, const nlohmann::json&)>& each) {
    if (!j.is_object()) {
        throw FieldError(notAnObject);
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        each(it.key(), it.value());
    }
}

void WriteNull(nlohmann::json& out) {
    out = nullptr;
}

void WriteText(nlohmann::json& out, const std::string& text) {
    out = text;
}

void StartList(nlohmann::json& out) {
    out = nlohmann::json::array();
}

void StartObject(nlohmann::json& out) {
    out = nlohmann::json::object();
}

nlohmann::json& AppendItem(nlohmann::json& out) {
    // The returned reference points into the list's storage, and a later append may move that
    // storage. Fill each item before appending the next, as the vector codec does.
    out.push_back(nullptr);
    return out.back();
}

nlohmann::json& MemberOf(nlohmann::json& out, const std::string& key) {
    // Inserts a null under a key that is absent; a key already present gives its existing value,
    // ready to be overwritten.
    return out[key];
}

// Returns null only for a JSON null, meaning an intentionally empty reference. A path that leads
// to no object throws, so callers need not tell the two cases apart.
GameObject* ResolveObjectOrThrow(const nlohmann::json& j, FieldContext& c) {
    if (j.is_null()) {
        return nullptr;
    }
    if (!j.is_string()) {
        throw FieldError("expected the path of an object, got " + std::string(j.type_name()));
    }
    GameObject* object = c.ResolveObject(j.get<std::string>());
    if (!object) {
        throw FieldError("no object at \"" + j.get<std::string>() + "\"");
    }
    return object;
}

std::string ObjectPathOf(const GameObject* object) {
    return object ? object->Path() : "";
}

// An object that is not in the map, including one outside the copied subtree, comes back
// unchanged.
GameObject* RemapObject(GameObject* object, const CloneMap& map) {
    auto it = map.objects.find(object);
    return it == map.objects.end() ? object : it->second;
}

// The codec for component references casts the result straight to its own type, so the map must
// pair each component with a copy of the same type.
Component* RemapComponent(Component* component, const CloneMap& map) {
    auto it = map.components.find(component);
    return it == map.components.end() ? component : it->second;
}

// Returns the first match in the order of the object's components, or null. The pointer does not
// own the component; the object keeps it.
Component* FindComponentOfType(GameObject& object, const std::function<bool(Component*)>& isType) {
    for (const auto& c : object.Components()) {
        if (isType(c.get())) {
            return c.get();
        }
    }
    return nullptr;
}

}  // namespace detail

template <>
int ParseArgument<int>(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        // Zero can't equal the length of the non-empty text, so a failed conversion falls into the
        // error below.
        used = 0;
    }
    // Requires the whole text to be consumed: "12abc" stops after 2 of 5 characters and is
    // refused. The range test matters where long is wider than int.
    if (used != text.size() || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        throw FieldError("expected a whole number, got \"" + text + "\"");
    }
    return static_cast<int>(value);
}

template <>
float ParseArgument<float>(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    std::size_t used = 0;
    float value = 0;
    try {
        value = std::stof(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The finite test is needed because stof accepts words such as "inf" and "nan" without
    // throwing.
    if (used != text.size() || !std::isfinite(value)) {
        throw FieldError("expected a number, got \"" + text + "\"");
    }
    return value;
}

template <>
bool ParseArgument<bool>(const std::string& text) {
    // The match is exact and case-sensitive, so "True" is refused. Empty text counts as false, in
    // line with the zero that the number parsers give.
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0" || text.empty()) {
        return false;
    }
    throw FieldError("expected true or false, got \"" + text + "\"");
}

template <>
std::string ParseArgument<std::string>(const std::string& text) {
    return text;
}

}  // namespace engine
