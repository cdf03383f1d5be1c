/*
 * Runs the loading panel as a chain of tweens started by OnEnable: the bar fills in two stages,
 * then the images fade, and the end of the first image's fade switches the panel off. OnEnable
 * also puts back what the previous showing left faded or filled. GameplayLink::LoadingMode is true
 * from the showing until that last fade completes. Callbacks hold Refs and test them, since the
 * panel or its images may be gone when they run.
 */
#include "menus/LoadingPanelManager.h"

#include "ads/TQ_AdsManager.h"
#include "core/GameplayLink.h"
#include "engine/Describer.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/World.h"

namespace {

// An image with this name starts each showing almost see-through.
constexpr const char* kMaskName = "Mask";
constexpr float kMaskAlpha = 0.01f;
constexpr float kFirstImageFadesTo = 0.5f;
// A millisecond: the caption uses the same tween helper as its fade-out, yet shows practically at
// once.
constexpr float kCaptionAppears = 0.001f;

engine::Tween FadeTo(engine::World& world, engine::Graphic* graphic, float alpha, float time) {
    auto* tweens = world.System<engine::Tweens>();
    if (!tweens || !graphic) {
        return engine::Tween{};
    }
    engine::Ref<engine::Graphic> target(graphic);
    return tweens
        ->To(
            &graphic->gameObject(), [target] { return target ? target->color.a : 0.0f; },
            [target](float a) {
                if (target) {
                    target->color.a = a;
                }
            },
            alpha, time)
        .SetEase(engine::Ease::Linear);
}

}  // namespace

void LoadingPanelManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("_fadingImages", &LoadingPanelManager::_fadingImages)
        .Field("fillImageRT", &LoadingPanelManager::fillImageRT)
        .Field("Loading", &LoadingPanelManager::Loading)
        .Field("logo", &LoadingPanelManager::logo)
        .Field("_dataLoaded", &LoadingPanelManager::_dataLoaded)
        .Field("_logoShown", &LoadingPanelManager::_logoShown);
    d.Method("Initiate", &LoadingPanelManager::Initiate);
    d.Method("ShowBigbanner", &LoadingPanelManager::ShowBigbanner);
}

void LoadingPanelManager::OnEnable() {
    // Collected on the first showing and reused later; a list already filled is taken as it
    // stands.
    if (_fadingImages.empty()) {
        CollectImages(gameObject());
    }
    // Fade left the first image at 0.5 and the rest at 0, so the alphas are reset before the panel
    // shows again.
    for (const auto& image : _fadingImages) {
        if (image) {
            image->color.a = image->gameObject().name() == kMaskName ? kMaskAlpha : 1.0f;
        }
    }
    if (logo) {
        logo->SetActive(!_logoShown);
    }
    transform().localScale({1, 1, 1});
    transform().SetAsLastSibling();
    if (fillImageRT) {
        fillImageRT->fillAmount(0);
    }
    // The callback after the first stage tests this flag; if it is cleared by then, the bar stops
    // at 80 % and Fade is not reached.
    _dataLoaded = true;
    Initiate();
    if (Loading) {
        FadeTo(world(), Loading.Get(), 1, kCaptionAppears);
    }
    // Must come before _logoShown is set: ShowBigbanner reads the flag to tell a first showing,
    // which gets no banner, from a later one.
    ShowBigbanner();
    _logoShown = true;
    GameplayLink::LoadingMode = true;
}

// Covers a panel switched off before Fade, which hides the banner itself.
void LoadingPanelManager::OnDisable() {
    TQ_AdsManager::HideMREC();
}

// Walks depth first, an object's own images before its children's, and skips inactive branches.
// The order matters because Fade treats the first image differently.
void LoadingPanelManager::CollectImages(engine::GameObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    for (engine::Image* image : object.GetComponents<engine::Image>()) {
        _fadingImages.emplace_back(image);
    }
    for (engine::Transform* child : object.transform().children()) {
        CollectImages(child->gameObject());
    }
}

// Needs the bar and the tween service, since the fade hangs off the bar's completion. In full: 2 s
// to 0.8, 1 s to 1, then 1 s of fading, so the panel goes after about 4 s.
void LoadingPanelManager::Initiate() {
    auto* tweens = world().System<engine::Tweens>();
    engine::Ref<engine::Image> bar = fillImageRT;
    if (!tweens || !bar) {
        return;
    }
    auto fill = [tweens, bar](float end, float time) {
        return tweens
            ->To(
                &bar->gameObject(), [bar] { return bar ? bar->fillAmount() : 0.0f; },
                [bar](float value) {
                    if (bar) {
                        bar->fillAmount(value);
                    }
                },
                end, time)
            .SetEase(engine::Ease::Linear);
    };
    engine::Ref<LoadingPanelManager> self(this);
    fill(kMostFill, kToMostTime).OnComplete([self, fill] {
        if (!self || !self->_dataLoaded) {
            return;
        }
        fill(1, kToFullTime).OnComplete([self] {
            if (self) {
                self->Fade();
            }
        });
    });
}

void LoadingPanelManager::Fade() {
    engine::Ref<LoadingPanelManager> self(this);
    for (std::size_t i = 0; i < _fadingImages.size(); ++i) {
        engine::Image* image = _fadingImages[i].Get();
        // One image carries the completion so that the panel is switched off once; the others run
        // for the same kFadeTime.
        if (i == 0) {
            FadeTo(world(), image, kFirstImageFadesTo, kFadeTime).OnComplete([self] {
                if (self) {
                    self->gameObject().SetActive(false);
                    GameplayLink::LoadingMode = false;
                }
            });
            continue;
        }
        FadeTo(world(), image, 0, kFadeTime);
        if (Loading) {
            FadeTo(world(), Loading.Get(), 0, kFadeTime);
        }
    }
    TQ_AdsManager::HideMREC();
}

void LoadingPanelManager::ShowBigbanner() {
    if (!_logoShown) {
        return;
    }
    TQ_AdsManager::ShowMREC();
    TQ_AdsManager::RepositionMrecBanner(AdScreenPosition::Top);
}
