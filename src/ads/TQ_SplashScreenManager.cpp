/*
 * Runs the start-up bar from Awake to its own destruction. Awake records the bar's starting x and
 * makes this object the live splash; Update works out a step per frame and passes it to
 * FillAmountAddition. Once the fill reaches 1, EndTheSplash clears the shared state, calls the
 * bound operations and destroys the object. FillImmediately moves nothing itself: it sets a flag
 * that makes later updates take larger steps.
 */
#include "ads/TQ_SplashScreenManager.h"

#include <algorithm>
#include <iostream>

#include "engine/Clock.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

engine::Ref<TQ_SplashScreenManager> TQ_SplashScreenManager::_instance;
bool TQ_SplashScreenManager::isLoading = false;

namespace {
/// Past this fill a fast finish runs at normal speed, so the bar's last stretch stays visible.
constexpr float kFastFinishUpTo = 0.925f;
// Multiplies the step of either phase. With the default times, a fast finish from an empty bar
// takes about 0.16 s to 0.7, 0.21 s more to 0.925, then 1.05 s at normal speed.
constexpr float kFastFinishSpeed = 15.0f;
}  // namespace

void TQ_SplashScreenManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("loadingFillRT", &TQ_SplashScreenManager::loadingFillRT);
    d.Field("splashTime", &TQ_SplashScreenManager::splashTime);
    d.Field("editorSplashTime", &TQ_SplashScreenManager::editorSplashTime);
    d.Field("slowDownAtFill", &TQ_SplashScreenManager::slowDownAtFill);
    d.Field("onSplashScreenEnded", &TQ_SplashScreenManager::onSplashScreenEnded);
    d.Field("_lastFill", &TQ_SplashScreenManager::_lastFill);
    d.Field("_fillImmediately", &TQ_SplashScreenManager::_fillImmediately);
    d.Method("EndTheSplash", &TQ_SplashScreenManager::EndTheSplash);
    d.Method("SplashScreenEndedExample", &TQ_SplashScreenManager::SplashScreenEndedExample);
    d.Method("FillAmountAddition", &TQ_SplashScreenManager::FillAmountAddition);
    // Called on a splash object whose splash has ended, the error goes to that world's log.
    d.Operation<TQ_SplashScreenManager>(
        "FillImmediately", [](TQ_SplashScreenManager& self, const std::string&) {
            if (!_instance) {
                self.world().log().Error("Splash Screen Instance was not found");
                return;
            }
            // Acts on the splash held in `_instance`, which need not be `self`.
            FillImmediately();
        });
}

// A missing bar is only logged; the splash still registers itself, so its timing and ending go
// ahead.
void TQ_SplashScreenManager::Awake() {
    if (engine::RectTransform* bar = loadingFillRT.Get()) {
        _startingFillXPos = bar->anchoredPosition.x;
    } else {
        world().log().Error("Splash Screen on \"" + gameObject().Path() + "\" has no fill bar");
    }
    _fillImmediately = false;
    // The last splash to wake takes over; an earlier one stops advancing, because Update compares
    // `_instance` with itself.
    _instance = this;
    isLoading = true;
}

void TQ_SplashScreenManager::Update() {
    if (!isLoading || _instance.Get() != this) {
        return;
    }
    // For a 0.07 s frame and a `splashTime` of 7, the step is 0.02 up to `slowDownAtFill` and
    // 0.005 beyond it. `splashTime` is a divisor and must be above 0.
    float step = Time().deltaTime() / splashTime * (_lastFill <= slowDownAtFill ? 2.0f : 0.5f);
    // The fill is tested before the step is added, so the last fast step can carry it somewhat
    // past the limit.
    if (_fillImmediately && _lastFill < kFastFinishUpTo) {
        step *= kFastFinishSpeed;
    }
    FillAmountAddition(step);
    if (_lastFill >= 1) {
        EndTheSplash();
    }
}

void TQ_SplashScreenManager::FillImmediately() {
    TQ_SplashScreenManager* splash = _instance.Get();
    if (!splash) {
        // Without a live splash there is no world, so no world's log: the process's error
        // stream says it instead.
        std::cerr << "error: Splash Screen Instance was not found\n";
        return;
    }
    splash->_fillImmediately = true;
}

// Only the drawn position is clamped; `_lastFill` itself may pass 1, which is why Update tests for
// 1 or more.
void TQ_SplashScreenManager::FillAmountAddition(float value) {
    _lastFill += value;
    if (engine::RectTransform* bar = loadingFillRT.Get()) {
        const float fill = std::clamp(_lastFill, 0.0f, 1.0f);
        // From a starting x of -200, a fill of 0.25 gives -150 and a full bar gives 0. The bar's y
        // is set to 0 each time.
        bar->anchoredPosition = {_startingFillXPos + (0 - _startingFillXPos) * fill, 0};
    }
}

// The order matters. The shared state is cleared first, so a bound operation already sees loading
// as finished; the object is destroyed last, because RaiseEnded still needs its path, world and
// bindings.
void TQ_SplashScreenManager::EndTheSplash() {
    isLoading = false;
    _instance = nullptr;
    RaiseEnded();
    world().Destroy(gameObject());
}

// Bindings run in list order. A missing target, component or operation is logged with its index,
// and the rest still run.
void TQ_SplashScreenManager::RaiseEnded() {
    for (std::size_t i = 0; i < onSplashScreenEnded.size(); ++i) {
        const engine::ButtonBinding& binding = onSplashScreenEnded[i];
        const std::string where = "splash \"" + gameObject().Path() + "\" onSplashScreenEnded[" +
                                  std::to_string(i) + "]: ";
        engine::GameObject* target = binding.target.Get();
        engine::Component* component =
            target ? target->GetComponentByName(binding.component) : nullptr;
        if (!component) {
            world().log().Error(where + "no " + binding.component + " to call");
            continue;
        }
        // Only engine::FieldError is caught; another exception would leave the loop and skip the
        // Destroy call in EndTheSplash.
        try {
            if (!component->CallOperation(binding.operation, binding.argument)) {
                world().log().Error(where + binding.component + " has no operation \"" +
                                    binding.operation + "\"");
            }
        } catch (const engine::FieldError& e) {
            world().log().Error(where + e.what());
        }
    }
}

// Described as a method, so a scene can bind it to see that the ending was raised; it changes no
// state.
void TQ_SplashScreenManager::SplashScreenEndedExample() {
    world().log().Info("Splash Screen Ended");
}
