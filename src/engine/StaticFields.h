#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// Process-wide fields of the game's classes ("MS_GameManger.GunId"), by name, so the runner
/// can print and set them. The game registers its statics at start-up.
class StaticFields {
public:
    struct Entry {
        std::function<nlohmann::json()> get;
        std::function<void(const nlohmann::json&)> set;  // throws FieldError on a bad value
    };

    static void Register(const std::string& name, Entry entry);
    /// Registers a static variable of a type the field codecs know.
    template <class T>
    static void RegisterVariable(const std::string& name, T& variable);

    /// The entry of a "Class.field" name; nullptr when none is registered.
    static const Entry* Find(const std::string& name);
    static std::vector<std::string> Names();

private:
    static std::map<std::string, Entry>& Table();
};

}  // namespace engine

#include "engine/FieldCodec.h"

namespace engine {

namespace detail {
/// Static values never hold references or assets.
class NoContext final : public FieldContext {
public:
    GameObject* ResolveObject(const std::string&) override { return nullptr; }
    std::shared_ptr<const Asset> ResolveAsset(const std::string&, AssetKind) override {
        throw FieldError("a static field cannot hold an asset");
    }
};
}  // namespace detail

template <class T>
void StaticFields::RegisterVariable(const std::string& name, T& variable) {
    Register(name, {[&variable] {
                        nlohmann::json out;
                        FieldCodec<T>::Write(variable, out);
                        return out;
                    },
                    [&variable](const nlohmann::json& j) {
                        detail::NoContext none;
                        T parsed = variable;
                        FieldCodec<T>::Read(j, parsed, none);
                        variable = parsed;
                    }});
}

}  // namespace engine
