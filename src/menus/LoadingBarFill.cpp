/*
 * Runs a linear tween on an image's fill amount whenever the component is enabled and kills it on
 * disable, so a showing cut short stops filling and the next one starts again from zero.
 */
#include "menus/LoadingBarFill.h"

#include "engine/Describer.h"
#include "engine/Tweens.h"
#include "engine/World.h"

void LoadingBarFill::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("bar", &LoadingBarFill::bar).Field("duration", &LoadingBarFill::duration);
}

void LoadingBarFill::OnEnable() {
    auto* tweens = world().System<engine::Tweens>();
    // The tween's callbacks keep this Ref and test it, as the image may go before the tween ends.
    engine::Ref<engine::Image> target = bar;
    if (!tweens || !target) {
        return;
    }
    target->fillAmount(0);
    _filling =
        tweens
            ->To(
                &target->gameObject(), [target] { return target ? target->fillAmount() : 0.0f; },
                [target](float value) {
                    if (target) {
                        target->fillAmount(value);
                    }
                },
                1, duration)
            .SetEase(engine::Ease::Linear);
}

void LoadingBarFill::OnDisable() {
    _filling.Kill();
}
