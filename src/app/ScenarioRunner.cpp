#include "app/ScenarioRunner.h"

#include <stdexcept>
#include <system_error>

#include "app/AdSteps.h"
#include "app/ReferencePoint.h"
#include "app/Screenshot.h"
#include "engine/Button.h"
#include "engine/Describer.h"
#include "engine/PlayerPrefs.h"
#include "engine/StaticFields.h"
#include "engine/Trace.h"
#include "engine/World.h"

namespace app {

namespace {

/// A scenario refers to objects by their full path in the scene.
class SceneContext : public engine::FieldContext {
public:
    explicit SceneContext(engine::World& world) : world_(world) {}
    engine::GameObject* ResolveObject(const std::string& path) override {
        return world_.FindPath(path);
    }
    std::shared_ptr<const engine::Asset> ResolveAsset(const std::string&,
                                                      engine::AssetKind) override {
        throw engine::FieldError("a scenario cannot set assets");
    }

private:
    engine::World& world_;
};

nlohmann::json ParseValue(const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error&) {
        // A bare word is taken as a text, so `set X:Text.text Hello` works without quotes.
        return text;
    }
}

bool IsTransform(const FieldTarget& target) {
    return target.kind == FieldTarget::Kind::ObjectComponent && target.component == "Transform";
}

}  // namespace

ScenarioRunner::ScenarioRunner(engine::World& world, double frameSeconds)
    : world_(world), frameSeconds_(frameSeconds), back_(world) {}

std::filesystem::path ScenarioRunner::ShotFile(const std::string& named) const {
    const std::filesystem::path file(named);
    if (shots_.empty() || file.is_absolute()) {
        return file;
    }
    // Pictures of a run stay together, out of the folder the run was started from. A folder
    // that cannot be made shows as the picture that cannot be written, naming its path.
    const std::filesystem::path shot = shots_ / file;
    std::error_code ignored;
    std::filesystem::create_directories(shot.parent_path(), ignored);
    return shot;
}

void ScenarioRunner::Run(const std::vector<ScenarioStep>& steps) {
    // The repeats being run: where each one's block starts and how many rounds are left.
    struct Round {
        std::size_t repeat;
        long left;
    };
    std::vector<Round> rounds;
    back_.Observe();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const ScenarioStep& step = steps[i];
        if (quit_ || (stopAt_ >= 0 && world_.time().time() >= stopAt_)) {
            return;
        }
        if (step.kind == ScenarioStep::Kind::Repeat) {
            rounds.push_back({i, step.count});
            continue;
        }
        if (step.kind == ScenarioStep::Kind::End) {
            if (--rounds.back().left > 0) {
                i = rounds.back().repeat;  // the loop's ++i enters the block again
            } else {
                rounds.pop_back();
            }
            continue;
        }
        try {
            RunStep(step);
        } catch (const ScenarioError&) {
            throw;
        } catch (const std::exception& e) {
            throw ScenarioError(step.line, e.what());
        }
        // The scenes a step passed through, for a back press on a screen without a back button.
        back_.Observe();
    }
}

engine::Vector2 ScenarioRunner::Screen(const ScenarioStep& step) const {
    // Scenarios are written for the reference screen; on another one each touch lands on
    // what it touched there.
    const engine::Vector2 size = engine::WorldSettings::kReferenceScreen;
    if (step.x < 0 || step.y < 0 || step.x > size.x || step.y > size.y) {
        throw std::invalid_argument("the point lies outside the " +
                                    std::to_string(static_cast<int>(size.x)) + " x " +
                                    std::to_string(static_cast<int>(size.y)) + " screen");
    }
    return ReferencePoint::OnScreen(world_,
                                    {static_cast<float>(step.x), static_cast<float>(step.y)});
}

void ScenarioRunner::Advance(double seconds) {
    world_.Run(seconds, frameSeconds_);
}

void ScenarioRunner::RunStep(const ScenarioStep& step) {
    using K = ScenarioStep::Kind;
    engine::Input& input = world_.input();
    switch (step.kind) {
        case K::Wait:
            Advance(step.seconds);
            break;
        case K::Frames:
            for (long i = 0; i < step.count; ++i) {
                world_.Step(frameSeconds_);
            }
            break;
        case K::Press:
            RefuseTouchUnderAd(world_);
            input.FeedPointerDown(Screen(step));
            world_.Step(frameSeconds_);
            break;
        case K::Move:
            RefuseTouchUnderAd(world_);
            input.FeedPointerMove(Screen(step));
            world_.Step(frameSeconds_);
            break;
        case K::Release:
            input.FeedPointerUp(input.mousePosition());
            world_.Step(frameSeconds_);
            break;
        case K::Hold:
            RefuseTouchUnderAd(world_);
            input.FeedPointerDown(Screen(step));
            world_.Step(frameSeconds_);
            Advance(step.seconds);
            input.FeedPointerUp(input.mousePosition());
            world_.Step(frameSeconds_);
            break;
        case K::Tap:
            RefuseTouchUnderAd(world_);
            input.FeedPointerDown(Screen(step));
            input.FeedPointerUp(Screen(step));
            world_.Step(frameSeconds_);
            break;
        case K::Shake:
            input.FeedAcceleration({0, -static_cast<float>(step.x), 0});
            world_.Step(frameSeconds_);
            input.FeedAcceleration(tilt_);
            world_.Step(frameSeconds_);
            break;
        case K::Tilt:
            tilt_ = {static_cast<float>(step.x), static_cast<float>(step.y),
                     static_cast<float>(step.z)};
            input.FeedAcceleration(tilt_);
            world_.Step(frameSeconds_);
            break;
        case K::Click: {
            engine::GameObject* object = world_.FindPath(step.text);
            if (!object) {
                throw std::invalid_argument("no object at " + Quote(step.text));
            }
            auto* button = object->GetComponent<engine::Button>();
            if (!button) {
                throw std::invalid_argument(Quote(step.text) + " has no Button");
            }
            RefuseTouchUnderAd(world_);
            bool clicked = false;
            world_.RunBetweenFrames([&] { clicked = button->Click(); });
            if (!clicked) {
                throw std::invalid_argument("the button " + Quote(step.text) +
                                            " cannot be clicked (inactive or not interactable)");
            }
            world_.Step(frameSeconds_);
            break;
        }
        case K::Load: {
            engine::SceneSource* scenes = world_.sceneSource();
            int index = -1;
            // A build index is a short number; a longer one names no scene either.
            if (!step.text.empty() && step.text.size() <= 9 &&
                std::all_of(step.text.begin(), step.text.end(), ::isdigit)) {
                index = std::stoi(step.text);
            } else if (scenes) {
                index = scenes->SceneIndex(step.text);
            }
            if (!scenes || scenes->SceneName(index).empty()) {
                throw std::invalid_argument("there is no scene " + Quote(step.text));
            }
            world_.LoadScene(index);
            world_.Step(frameSeconds_);
            break;
        }
        case K::SetPref:
            engine::PlayerPrefs::SetInt(step.text, static_cast<std::int32_t>(step.count));
            break;
        case K::GetPref: {
            nlohmann::json value = nullptr;
            if (engine::PlayerPrefs::HasKey(step.text)) {
                value = engine::PlayerPrefs::GetInt(step.text);
            }
            world_.trace().Record("pref", {{"key", step.text}, {"value", value}});
            break;
        }
        case K::Print:
            world_.trace().Record("print",
                                  {{"target", step.target.text}, {"value", Read(step.target)}});
            break;
        case K::Set:
            world_.RunBetweenFrames([&] { Write(step.target, step.text); });
            break;
        case K::Call:
            world_.RunBetweenFrames([&] { Call(step.target, step.argument); });
            world_.Step(frameSeconds_);
            break;
        case K::Pause:
            world_.RunBetweenFrames([&] { world_.SetApplicationPaused(true); });
            break;
        case K::Resume:
            world_.RunBetweenFrames([&] { world_.SetApplicationPaused(false); });
            break;
        case K::Screenshot: {
            const std::filesystem::path file = ShotFile(step.text);
            Screenshot::Save(world_, file);
            world_.trace().Record("screenshot", {{"file", file.generic_string()}});
            break;
        }
        case K::Ad:
            RunAdStep(world_, step, frameSeconds_);
            break;
        case K::Offline:
        case K::Online:
            SetOnline(world_, step.kind == K::Online);
            break;
        case K::Back:
            quit_ = back_.Back() == BackNavigation::Result::Quit;
            if (!quit_) {
                world_.Step(frameSeconds_);
            }
            break;
        case K::Repeat:
        case K::End:
            break;  // the blocks are walked by Run
    }
}

engine::Component& ScenarioRunner::FindComponent(const FieldTarget& target) {
    engine::Component* component = nullptr;
    if (target.kind == FieldTarget::Kind::FirstOfType) {
        component = world_.FindComponentByTypeName(target.component);
        if (!component) {
            throw std::invalid_argument("no live " + target.component);
        }
        return *component;
    }
    engine::GameObject* object = &FindObject(target);
    component = object->GetComponentByName(target.component);
    if (!component) {
        throw std::invalid_argument("\"" + target.objectPath + "\" has no " + target.component);
    }
    return *component;
}

namespace {

/// An object's transform and active flag, addressed as the pseudo-component "Transform".
/// Writes go through the transform's setters and SetActive, as the same writes in code do.
void DescribeTransform(engine::BasicDescriber<engine::GameObject>& d) {
    using engine::GameObject;
    using engine::Vector3;
    d.Accessor<Vector3>(
        "position", [](const GameObject& o) { return o.transform().position(); },
        [](GameObject& o, Vector3 v) { o.transform().position(v); });
    d.Accessor<Vector3>(
        "localPosition", [](const GameObject& o) { return o.transform().localPosition(); },
        [](GameObject& o, Vector3 v) { o.transform().localPosition(v); });
    d.Accessor<Vector3>(
        "localScale", [](const GameObject& o) { return o.transform().localScale(); },
        [](GameObject& o, Vector3 v) { o.transform().localScale(v); });
    d.Accessor<float>(
        "localRotation", [](const GameObject& o) { return o.transform().localRotation(); },
        [](GameObject& o, float v) { o.transform().localRotation(v); });
    d.Accessor<bool>(
        "activeSelf", [](const GameObject& o) { return o.activeSelf(); },
        [](GameObject& o, bool v) { o.SetActive(v); });
}

const engine::TypeDescriptor<engine::GameObject>& TransformDescriptor() {
    static const engine::TypeDescriptor<engine::GameObject> descriptor("Transform",
                                                                       &DescribeTransform);
    return descriptor;
}

}  // namespace

engine::GameObject& ScenarioRunner::FindObject(const FieldTarget& target) {
    engine::GameObject* object = world_.FindPath(target.objectPath);
    if (!object) {
        throw std::invalid_argument("no object at " + Quote(target.objectPath));
    }
    return *object;
}

nlohmann::json ScenarioRunner::Read(const FieldTarget& target) {
    if (IsTransform(target)) {
        const auto* field = TransformDescriptor().FindField(target.field);
        if (!field) {
            throw std::invalid_argument("Transform has no field \"" + target.field + "\"");
        }
        return field->Write(FindObject(target));
    }
    if (target.kind == FieldTarget::Kind::Static) {
        const auto* entry = engine::StaticFields::Find(target.field);
        if (!entry) {
            throw std::invalid_argument("no static field \"" + target.field + "\"");
        }
        return entry->get();
    }
    engine::Component& component = FindComponent(target);
    const auto* field = component.Descriptor().FindField(target.field);
    if (!field) {
        throw std::invalid_argument(target.component + " has no field \"" + target.field + "\"");
    }
    return field->Write(component);
}

void ScenarioRunner::Write(const FieldTarget& target, const std::string& valueText) {
    const nlohmann::json value = ParseValue(valueText);
    try {
        SceneContext context(world_);
        if (IsTransform(target)) {
            const auto* field = TransformDescriptor().FindField(target.field);
            if (!field) {
                throw std::invalid_argument("Transform has no field \"" + target.field + "\"");
            }
            field->Read(FindObject(target), value, context);
            return;
        }
        if (target.kind == FieldTarget::Kind::Static) {
            const auto* entry = engine::StaticFields::Find(target.field);
            if (!entry) {
                throw std::invalid_argument("no static field \"" + target.field + "\"");
            }
            entry->set(value);
            return;
        }
        engine::Component& component = FindComponent(target);
        const auto* field = component.Descriptor().FindField(target.field);
        if (!field) {
            throw std::invalid_argument(target.component + " has no field \"" + target.field +
                                        "\"");
        }
        field->Read(component, value, context);
    } catch (const engine::FieldError& e) {
        throw std::invalid_argument(target.text + ": " + e.what());
    }
}

void ScenarioRunner::Call(const FieldTarget& target, const std::string& argument) {
    engine::Component& component = FindComponent(target);
    try {
        if (!component.CallOperation(target.field, argument)) {
            throw std::invalid_argument(target.component + " has no operation \"" + target.field +
                                        "\"");
        }
    } catch (const engine::FieldError& e) {
        throw std::invalid_argument(target.text + ": " + e.what());
    }
}

}  // namespace app
