#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/ContentError.h"
#include "engine/Describer.h"

namespace engine {

/// What a record kept in its own file may say is wrong with it as a whole once every field has
/// been read (a field that is missing, two fields that disagree): the field and the reason.
struct RecordProblem {
    std::string field;
    std::string reason;
};

/// A record of designer values kept in a data file of its own (the ad settings), referred to
/// from a component's field by its content path. Every reader gets a fresh copy, so values the
/// game changes while it runs never reach the next reader. A field that does not fit is refused
/// as a ContentError of the data file itself, at the field's JSON path; so is anything the
/// record's `static std::optional<RecordProblem> Check(const T&)` finds, when it has one.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<DescribedRecord<T>>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<T>& v, FieldContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) {
            throw FieldError("expected the path of a data file");
        }
        const std::string path = j.get<std::string>();
        auto data =
            std::static_pointer_cast<const DataAsset>(c.ResolveAsset(path, AssetKind::Data));
        const nlohmann::json& document = data->document();
        auto record = std::make_shared<T>();
        const TypeDescriptor<T>& type = RecordDescriptor<T>();
        for (auto it = document.begin(); it != document.end(); ++it) {
            const FieldDescriptor<T>* field = type.FindField(it.key());
            if (!field) {
                throw ContentError(path, "/" + it.key(), "no field \"" + it.key() + "\"");
            }
            try {
                field->Read(*record, it.value(), c);
            } catch (const FieldError& e) {
                throw ContentError(path, "/" + it.key(), e.what());
            }
        }
        if constexpr (requires { T::Check(*record); }) {
            if (std::optional<RecordProblem> problem = T::Check(*record)) {
                throw ContentError(path, "/" + problem->field, problem->reason);
            }
        }
        v = std::move(record);
    }
    static nlohmann::json Write(const std::shared_ptr<T>& v) {
        if (!v) {
            return nullptr;
        }
        return FieldCodec<T>::Write(*v);
    }
    static void Copy(std::shared_ptr<T>& dst, const std::shared_ptr<T>& src, const CloneMap&) {
        dst = src ? std::make_shared<T>(*src) : nullptr;
    }
};

}  // namespace engine
