#pragma once

#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

/// The start-up loading bar: the fill bar slides from its designed x to x = 0 over about
/// `splashTime` seconds, quickly up to `slowDownAtFill` and at a quarter of that speed after;
/// when it is full, `onSplashScreenEnded` is raised once (bound in the scene like a button's
/// clicks) and the splash's object is destroyed. With the defaults the bar is full after 6.65 s.
/// Without a fill bar it keeps the same time and ends the same way, so the game never stays on
/// its splash.
class TQ_SplashScreenManager : public engine::Component {
    ENGINE_COMPONENT(TQ_SplashScreenManager)
public:
    engine::Ref<engine::RectTransform> loadingFillRT;
    float splashTime = 7.0f;
    float editorSplashTime = 1.5f;
    float slowDownAtFill = 0.7f;
    std::vector<engine::ButtonBinding> onSplashScreenEnded;

    static engine::Ref<TQ_SplashScreenManager> _instance;
    static bool isLoading;

    static void Describe(engine::Describer& d);

    void Awake() override;
    void Update() override;

    static void FillImmediately();
    void FillAmountAddition(float value);
    void EndTheSplash();
    void SplashScreenEndedExample();

    float lastFill() const { return _lastFill; }

private:
    void RaiseEnded();

    float _startingFillXPos = 0;
    float _lastFill = 0;
    bool _fillImmediately = false;
};
