#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/ContentLimits.h"
#include "engine/FieldCodec.h"

namespace engine {

/// One field of a described type, bound once for the whole type: it reads, writes and copies
/// that field of any object of the type. A field listed with a setter is written through it,
/// so a write by name (content, the runner) does what the same write in code does.
template <class H>
class FieldDescriptor {
public:
    explicit FieldDescriptor(std::string name) : name_(std::move(name)) {}
    virtual ~FieldDescriptor() = default;
    const std::string& name() const { return name_; }

    /// The values a number field may take; any other is refused as it is read.
    const std::optional<limits::Range>& range() const { return range_; }
    /// The field holds a scene's build index: one the game does not list is refused.
    bool isSceneIndex() const { return sceneIndex_; }

    /// Reads a JSON value into the field; throws FieldError when it does not fit, and then the
    /// field keeps its value.
    virtual void Read(H& object, const nlohmann::json& value, FieldContext& context) const = 0;
    /// Writes the field's value into `out`.
    virtual void Write(const H& object, nlohmann::json& out) const = 0;
    /// The field's value. A template only so that the JSON library is needed where it is
    /// called, not where the field is described.
    template <class Json = nlohmann::json>
    Json Write(const H& object) const {
        Json out;
        Write(object, out);
        return out;
    }
    /// Copies the field of another object of the same type; references into a copied subtree
    /// move to the copies.
    virtual void Copy(H& to, const H& from, const CloneMap& map) const = 0;

protected:
    /// Holds a value just read to the field's range and scene list; throws FieldError.
    template <class T>
    void CheckValue(const T& value, const FieldContext& context) const {
        if constexpr (std::is_arithmetic_v<T>) {
            if (range_ && !(value >= range_->least && value <= range_->most)) {
                std::ostringstream reason;
                reason << "expected a value from " << range_->least << " to " << range_->most
                       << ", got " << value;
                throw FieldError(reason.str());
            }
            if (sceneIndex_) {
                CheckSceneIndex(static_cast<long>(value), context);
            }
        }
    }

private:
    friend class BasicDescriber<H>;
    std::string name_;
    std::optional<limits::Range> range_;
    bool sceneIndex_ = false;
};

/// An operation callable by name (by a button, a delayed call or the runner), bound once for
/// the whole type. The argument is the text a button binding or a scenario carries ("" for
/// none).
template <class H>
class OperationDescriptor {
public:
    using Call = std::function<void(H&, const std::string&)>;
    /// Throws FieldError when an argument text does not fit the operation.
    using ArgumentCheck = std::function<void(const std::string&, const FieldContext&)>;
    OperationDescriptor(std::string name, Call call, ArgumentCheck check)
        : name_(std::move(name)), call_(std::move(call)), check_(std::move(check)) {}
    const std::string& name() const { return name_; }
    /// Throws FieldError when the argument text does not fit the operation.
    void Invoke(H& object, const std::string& argument) const { call_(object, argument); }
    /// Checks an argument text before any call (a button binding as it is read): it must be
    /// what the operation takes, and a scene index must name a listed scene.
    void CheckArgument(const std::string& argument, const FieldContext& context) const {
        if (check_) {
            check_(argument, context);
        }
    }

private:
    friend class BasicDescriber<H>;
    std::string name_;
    Call call_;
    ArgumentCheck check_;
};

namespace detail {

std::uint32_t NextDescribedTypeId();

}  // namespace detail

/// The listing of one type: its fields in the order they were described (loading, copying
/// and printing go in that order) and its operations, both found by name in a hash table.
/// Built once per type and never changed afterwards.
template <class H>
class TypeDescriptor {
public:
    using Describe = void (*)(BasicDescriber<H>&);

    TypeDescriptor(std::string typeName, Describe describe, ComponentHooks hooks = {});
    TypeDescriptor(const TypeDescriptor&) = delete;
    TypeDescriptor& operator=(const TypeDescriptor&) = delete;

    const std::string& typeName() const { return typeName_; }
    /// A number of this type alone, from 0 up in the order types were first described.
    std::uint32_t id() const { return id_; }
    /// Which per-frame hooks the type overrides (components only).
    ComponentHooks hooks() const { return hooks_; }

    const FieldDescriptor<H>* FindField(const std::string& name) const;
    const OperationDescriptor<H>* FindOperation(const std::string& name) const;
    const std::vector<std::unique_ptr<FieldDescriptor<H>>>& Fields() const { return fields_; }
    const std::vector<std::unique_ptr<OperationDescriptor<H>>>& Operations() const {
        return operations_;
    }
    /// Copies every field of `from`, an object of this type, to `to`, another one.
    void CopyFields(H& to, const H& from, const CloneMap& map) const;

private:
    friend class BasicDescriber<H>;
    void AddField(std::unique_ptr<FieldDescriptor<H>> field);
    void AddOperation(std::string name, typename OperationDescriptor<H>::Call call,
                      typename OperationDescriptor<H>::ArgumentCheck check = {});

    std::string typeName_;
    std::uint32_t id_;
    ComponentHooks hooks_;
    std::vector<std::unique_ptr<FieldDescriptor<H>>> fields_;
    std::vector<std::unique_ptr<OperationDescriptor<H>>> operations_;
    std::unordered_map<std::string, const FieldDescriptor<H>*> fieldsByName_;
    std::unordered_map<std::string, const OperationDescriptor<H>*> operationsByName_;
};

namespace detail {

template <class H, class C, class T>
class MemberField final : public FieldDescriptor<H> {
public:
    MemberField(std::string name, T C::*member)
        : FieldDescriptor<H>(std::move(name)), member_(member) {}
    void Read(H& object, const nlohmann::json& value, FieldContext& context) const override {
        T& field = static_cast<C&>(object).*member_;
        T parsed = field;
        FieldCodec<T>::Read(value, parsed, context);
        this->CheckValue(parsed, context);
        field = std::move(parsed);
    }
    void Write(const H& object, nlohmann::json& out) const override {
        FieldCodec<T>::Write(static_cast<const C&>(object).*member_, out);
    }
    void Copy(H& to, const H& from, const CloneMap& map) const override {
        FieldCodec<T>::Copy(static_cast<C&>(to).*member_, static_cast<const C&>(from).*member_,
                            map);
    }

private:
    T C::*member_;
};

template <class H, class T>
class AccessorField final : public FieldDescriptor<H> {
public:
    using Get = std::function<T(const H&)>;
    using Set = std::function<void(H&, T)>;
    AccessorField(std::string name, Get get, Set set)
        : FieldDescriptor<H>(std::move(name)), get_(std::move(get)), set_(std::move(set)) {}
    void Read(H& object, const nlohmann::json& value, FieldContext& context) const override {
        T parsed = get_(object);
        FieldCodec<T>::Read(value, parsed, context);
        this->CheckValue(parsed, context);
        set_(object, std::move(parsed));
    }
    void Write(const H& object, nlohmann::json& out) const override {
        FieldCodec<T>::Write(get_(object), out);
    }
    void Copy(H& to, const H& from, const CloneMap& map) const override {
        T value = get_(to);
        FieldCodec<T>::Copy(value, get_(from), map);
        set_(to, std::move(value));
    }

private:
    Get get_;
    Set set_;
};

}  // namespace detail

/// What a type's `static void Describe(...)` is handed: it lists the type's designer fields
/// and its operations callable by name. A type lists its base's first by calling the base's
/// Describe. Members are named by member pointers, so the listing is made once per type:
///
///     void MuzzleHandler::Describe(engine::Describer& d) {
///         CartridgeFirearm::Describe(d);
///         d.Field("MuzzelsEffects", &MuzzleHandler::MuzzelsEffects);
///         d.Method("OffFlash", &MuzzleHandler::OffFlash);
///     }
template <class H>
class BasicDescriber {
public:
    explicit BasicDescriber(TypeDescriptor<H>& type) : type_(type) {}

    /// The field listed last takes only values in `range` (see ContentLimits.h).
    BasicDescriber& Within(limits::Range range) {
        type_.fields_.back()->range_ = range;
        return *this;
    }
    /// The field listed last holds a scene's build index.
    BasicDescriber& SceneIndex() {
        type_.fields_.back()->sceneIndex_ = true;
        return *this;
    }
    /// The operation listed last takes a scene's build index as its argument.
    BasicDescriber& SceneIndexArgument() {
        type_.operations_.back()->check_ = [](const std::string& text, const FieldContext& c) {
            CheckSceneIndex(ParseArgument<int>(text), c);
        };
        return *this;
    }

    /// A field read and written as it is.
    template <class C, class T>
    BasicDescriber& Field(std::string name, T C::*member) {
        static_assert(std::is_base_of_v<H, C>, "a field of another type");
        type_.AddField(std::make_unique<detail::MemberField<H, C, T>>(std::move(name), member));
        return *this;
    }

    /// A field written through its setter, so what the setter does happens on every write.
    template <class C, class G, class S>
    BasicDescriber& Property(std::string name, G (C::*get)() const, void (C::*set)(S)) {
        static_assert(std::is_base_of_v<H, C>, "a property of another type");
        using T = std::remove_cvref_t<G>;
        return Accessor<T>(
            std::move(name), [get](const H& h) -> T { return (static_cast<const C&>(h).*get)(); },
            [set](H& h, T value) { (static_cast<C&>(h).*set)(std::move(value)); });
    }

    /// A field of any value reached through two functions of the object.
    template <class T>
    BasicDescriber& Accessor(std::string name, std::function<T(const H&)> get,
                             std::function<void(H&, T)> set) {
        type_.AddField(std::make_unique<detail::AccessorField<H, T>>(
            std::move(name), std::move(get), std::move(set)));
        return *this;
    }

    /// An operation without argument.
    template <class C>
    BasicDescriber& Method(std::string name, void (C::*call)()) {
        static_assert(std::is_base_of_v<H, C>, "an operation of another type");
        type_.AddOperation(std::move(name),
                           [call](H& h, const std::string&) { (static_cast<C&>(h).*call)(); });
        return *this;
    }

    /// An operation with one argument (int, float, bool or text), parsed from the caller's
    /// text.
    template <class C, class A>
    BasicDescriber& Method(std::string name, void (C::*call)(A)) {
        static_assert(std::is_base_of_v<H, C>, "an operation of another type");
        using Arg = std::remove_cvref_t<A>;
        type_.AddOperation(
            std::move(name),
            [call](H& h, const std::string& text) {
                (static_cast<C&>(h).*call)(ParseArgument<Arg>(text));
            },
            [](const std::string& text, const FieldContext&) { ParseArgument<Arg>(text); });
        return *this;
    }

    /// An operation written as a function of the object and the argument text.
    template <class C>
    BasicDescriber& Operation(std::string name, std::function<void(C&, const std::string&)> call) {
        static_assert(std::is_base_of_v<H, C>, "an operation of another type");
        type_.AddOperation(std::move(name),
                           [call = std::move(call)](H& h, const std::string& text) {
                               call(static_cast<C&>(h), text);
                           });
        return *this;
    }

private:
    TypeDescriptor<H>& type_;
};

// ---- the descriptor's own functions -----------------------------------------------------------

template <class H>
TypeDescriptor<H>::TypeDescriptor(std::string typeName, Describe describe, ComponentHooks hooks)
    : typeName_(std::move(typeName)), id_(detail::NextDescribedTypeId()), hooks_(hooks) {
    BasicDescriber<H> describer(*this);
    describe(describer);
}

template <class H>
const FieldDescriptor<H>* TypeDescriptor<H>::FindField(const std::string& name) const {
    auto it = fieldsByName_.find(name);
    return it == fieldsByName_.end() ? nullptr : it->second;
}

template <class H>
const OperationDescriptor<H>* TypeDescriptor<H>::FindOperation(const std::string& name) const {
    auto it = operationsByName_.find(name);
    return it == operationsByName_.end() ? nullptr : it->second;
}

template <class H>
void TypeDescriptor<H>::CopyFields(H& to, const H& from, const CloneMap& map) const {
    for (const auto& field : fields_) {
        field->Copy(to, from, map);
    }
}

template <class H>
void TypeDescriptor<H>::AddField(std::unique_ptr<FieldDescriptor<H>> field) {
    if (!fieldsByName_.emplace(field->name(), field.get()).second) {
        throw std::logic_error(typeName_ + " lists the field \"" + field->name() + "\" twice");
    }
    fields_.push_back(std::move(field));
}

template <class H>
void TypeDescriptor<H>::AddOperation(std::string name, typename OperationDescriptor<H>::Call call,
                                     typename OperationDescriptor<H>::ArgumentCheck check) {
    auto op = std::make_unique<OperationDescriptor<H>>(std::move(name), std::move(call),
                                                       std::move(check));
    if (!operationsByName_.emplace(op->name(), op.get()).second) {
        throw std::logic_error(typeName_ + " lists the operation \"" + op->name() + "\" twice");
    }
    operations_.push_back(std::move(op));
}

extern template class TypeDescriptor<Component>;

// ---- records ------------------------------------------------------------------------------

/// A plain record of designer values (not a component) that lists its own fields with
/// `static void Describe(engine::BasicDescriber<Record>&)`; read from a JSON object of those
/// fields.
template <class T>
concept DescribedRecord = !std::is_base_of_v<Component, T> && requires(BasicDescriber<T> & d) {
    T::Describe(d);
};

/// The listing of a record type, made the first time it is asked for.
template <DescribedRecord T>
const TypeDescriptor<T>& RecordDescriptor() {
    static const TypeDescriptor<T> descriptor("", &T::Describe);
    return descriptor;
}

template <class T>
struct FieldCodec<T, std::enable_if_t<DescribedRecord<T>>> {
    static void Read(const nlohmann::json& j, T& v, FieldContext& c) {
        const TypeDescriptor<T>& type = RecordDescriptor<T>();
        detail::ForEachMember(j, "expected an object of fields",
                              [&](const std::string& key, const nlohmann::json& value) {
                                  const FieldDescriptor<T>* field = type.FindField(key);
                                  if (!field) {
                                      throw FieldError("no field \"" + key + "\"");
                                  }
                                  try {
                                      field->Read(v, value, c);
                                  } catch (const FieldError& e) {
                                      throw FieldError(key + ": " + e.what());
                                  }
                              });
    }
    static void Write(const T& v, nlohmann::json& out) {
        detail::StartObject(out);
        for (const auto& field : RecordDescriptor<T>().Fields()) {
            field->Write(v, detail::MemberOf(out, field->name()));
        }
    }
    static void Copy(T& dst, const T& src, const CloneMap& map) {
        RecordDescriptor<T>().CopyFields(dst, src, map);
    }
};

}  // namespace engine
