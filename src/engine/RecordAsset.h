#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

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
        if (detail::IsNull(j)) {
            v = nullptr;
            return;
        }
        const std::string* text = detail::TextOf(j);
        if (text == nullptr) {
            throw FieldError("expected the path of a data file");
        }
        const std::string path = *text;
        auto data =
            std::static_pointer_cast<const DataAsset>(c.ResolveAsset(path, AssetKind::Data));
        auto record = std::make_shared<T>();
        const TypeDescriptor<T>& type = RecordDescriptor<T>();
        // A data file is an object: the library refuses any other document as it loads it.
        detail::ForEachMember(data->document(), "expected an object of fields",
                              [&](const std::string& key, const nlohmann::json& value) {
                                  const FieldDescriptor<T>* field = type.FindField(key);
                                  if (!field) {
                                      throw ContentError(path, "/" + key,
                                                         "no field \"" + key + "\"");
                                  }
                                  try {
                                      field->Read(*record, value, c);
                                  } catch (const FieldError& e) {
                                      throw ContentError(path, "/" + key, e.what());
                                  }
                              });
        if constexpr (requires { T::Check(*record); }) {
            if (std::optional<RecordProblem> problem = T::Check(*record)) {
                throw ContentError(path, "/" + problem->field, problem->reason);
            }
        }
        v = std::move(record);
    }
    static void Write(const std::shared_ptr<T>& v, nlohmann::json& out) {
        if (!v) {
            detail::WriteNull(out);
            return;
        }
        FieldCodec<T>::Write(*v, out);
    }
    static void Copy(std::shared_ptr<T>& dst, const std::shared_ptr<T>& src, const CloneMap&) {
        dst = src ? std::make_shared<T>(*src) : nullptr;
    }
};

}  // namespace engine
