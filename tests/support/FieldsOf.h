#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Describer.h"

/// A component's described fields by name, bound to it, as the loader and the runner reach
/// them.
class FieldsOf {
public:
    class Field {
    public:
        Field(engine::Component& component, const engine::FieldDescriptor<engine::Component>& f)
            : component_(&component), field_(&f) {}
        void Read(const nlohmann::json& value, engine::FieldContext& context) const {
            field_->Read(*component_, value, context);
        }
        nlohmann::json Write() const { return field_->Write(*component_); }

    private:
        engine::Component* component_;
        const engine::FieldDescriptor<engine::Component>* field_;
    };

    explicit FieldsOf(engine::Component& component) {
        for (const auto& f : component.Descriptor().Fields()) {
            fields_.emplace_back(component, *f);
            names_.push_back(f->name());
        }
    }
    /// The field of that name, or nullptr.
    const Field* Find(const std::string& name) const {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == name) {
                return &fields_[i];
            }
        }
        return nullptr;
    }

private:
    std::vector<Field> fields_;
    std::vector<std::string> names_;
};
