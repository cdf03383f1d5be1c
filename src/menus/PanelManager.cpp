/*
 * Opens and closes a pop-up panel by scaling its parts and fading a veil behind them, and holds
 * the game back meanwhile. A closed panel is hidden by a zero scale, not by deactivating its
 * object. OpenPanel clears GameplayLink::GameMode and staggers the body, the listed parts and the
 * late part by delays worked out up front; ClosePanel reverses this and restores play at once,
 * without waiting for its tweens. The isActive flag makes a repeated open or close do nothing.
 */
#include "menus/PanelManager.h"

#include "ads/TQ_AdsManager.h"
#include "core/GameplayLink.h"
#include "core/Prefs.h"
#include "devices/HapticsManager.h"
#include "devices/SoundManager.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/TransformTweens.h"
#include "engine/Tweens.h"
#include "engine/World.h"

namespace {

constexpr engine::Vector3 kNothing{0, 0, 0};
// The body waits this long before shrinking, so the click is seen before the panel goes.
constexpr float kCloseShrinkDelay = 0.2f;
// Without a set time, the late part waits for the listed parts three times over.
constexpr float kLatePopShare = 3.0f;

const char* FlagText(bool flag) {
    return flag ? "True" : "False";
}

engine::Transform* TransformOf(const engine::Ref<engine::RectTransform>& rect) {
    return rect ? &rect->transform() : nullptr;
}

/// Fades the veil's alpha only, so its colour stays what opening set it to.
engine::Tween FadeAlpha(engine::World& world, const engine::Ref<engine::Image>& veil, float end,
                        float duration) {
    auto* tweens = world.System<engine::Tweens>();
    // With no tween service or no veil the result is an empty tween, on which the callers still
    // chain their delay or completion.
    if (!tweens || !veil) {
        return engine::Tween{};
    }
    return tweens->To(
        &veil->gameObject(), [veil] { return veil ? veil->color.a : 0.0f; },
        [veil](float alpha) {
            if (veil) {
                veil->color.a = alpha;
            }
        },
        end, duration);
}

void PlayClick() {
    // Both the manager and its source are tested, so a scene without them opens and closes panels
    // silently.
    if (SoundManager::inst && SoundManager::inst->buttonClickedAS) {
        SoundManager::inst->buttonClickedAS->Play();
    }
}

}  // namespace

void PanelManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("isActive", &PanelManager::isActive)
        .Field("panelCategory", &PanelManager::panelCategory)
        .Field("openTime", &PanelManager::openTime)
        .Field("closeTime", &PanelManager::closeTime)
        .Field("bgFade", &PanelManager::bgFade)
        .Field("popScaleFact", &PanelManager::popScaleFact)
        .Field("sequentialPopupTime", &PanelManager::sequentialPopupTime)
        .Field("sequentialPopupDelay", &PanelManager::sequentialPopupDelay)
        .Field("latePopTime", &PanelManager::latePopTime)
        .Field("openDelay", &PanelManager::openDelay)
        .Field("blackFadedBg", &PanelManager::blackFadedBg)
        .Field("mainPanelParent", &PanelManager::mainPanelParent)
        .Field("latePopObjRT", &PanelManager::latePopObjRT)
        .Field("_panelRT", &PanelManager::_panelRT)
        .Field("sequentialPopupRTs", &PanelManager::sequentialPopupRTs)
        .Field("ReloadPanel", &PanelManager::ReloadPanel);
    d.Method("OpenPanel", &PanelManager::OpenPanel);
    d.Method("ClosePanel", &PanelManager::ClosePanel);
}

void PanelManager::Awake() {
    transform().localScale(kNothing);
    // Settled once here: a late part assigned after Awake is not popped by OpenPanel.
    _haveLatePopObject = static_cast<bool>(latePopObjRT);
    // Overrides a value from content; otherwise a panel stored as active would have its first
    // OpenPanel turned away.
    isActive = false;
}

engine::Transform& PanelManager::PanelRoot() const {
    // The root is the panel's own rectangle; one left unset must not keep the panel hidden.
    return _panelRT ? _panelRT->transform() : transform();
}

void PanelManager::OpenPanel() {
    // Comes before the flag is read and the scale is set: Awake resets both, so if this activation
    // triggers it, it must run first.
    if (!gameObject().activeInHierarchy()) {
        gameObject().SetActive(true);
    }
    if (isActive) {
        return;
    }
    GameplayLink::GameMode = false;
    PlayClick();
    HapticsManager::ShortHaptics();
    isActive = true;
    PanelRoot().localScale(engine::Vector3::One());

    if (blackFadedBg) {
        // A closing fade still under way would switch the veil off in the middle of this
        // opening.
        if (auto* tweens = world().System<engine::Tweens>()) {
            tweens->Kill(blackFadedBg->gameObject(), false);
        }
        blackFadedBg->color = engine::Color::Clear();
        blackFadedBg->gameObject().SetActive(true);
    }
    if (mainPanelParent) {
        mainPanelParent->transform().localScale(kNothing);
    }
    // The veil starts one sequentialPopupDelay after the body. With openDelay 0.1 and
    // sequentialPopupDelay 0.05, the body starts at 0.1 s and the veil at 0.15 s.
    FadeAlpha(world(), blackFadedBg, bgFade, openTime).SetDelay(openDelay + sequentialPopupDelay);

    Prefs::PopUp(TransformOf(mainPanelParent), popScaleFact, openTime, openDelay, false, true);
    for (std::size_t i = 0; i < sequentialPopupRTs.size(); ++i) {
        // The first part waits until the body's openTime has passed, and the others follow one
        // step apart. With openTime 0.3, openDelay 0.1 and a step of 0.05, they start at 0.4, 0.45
        // and 0.5 s.
        const float delay = openTime + openDelay + sequentialPopupDelay * static_cast<float>(i);
        Prefs::PopUp(TransformOf(sequentialPopupRTs[i]), popScaleFact, sequentialPopupTime, delay,
                     false, true);
    }
    // latePopTime is a start time, not a length; the pop itself lasts sequentialPopupTime. Left at
    // zero, four parts of 0.2 s give 0.2 * 4 * 3 = 2.4 s, to which openDelay is added. With no
    // listed parts the result is 0, and the late part starts together with the body.
    const float lateStart =
        latePopTime > 0
            ? latePopTime
            : sequentialPopupTime * static_cast<float>(sequentialPopupRTs.size()) * kLatePopShare;
    if (_haveLatePopObject) {
        Prefs::PopUp(TransformOf(latePopObjRT), popScaleFact, sequentialPopupTime,
                     lateStart + openDelay, false, true);
    }

    // Activating this object does not bring it on screen while its parent is inactive, so the
    // parent is checked before play is blocked and the banner shown.
    if (ReloadPanel && ParentOnScreen()) {
        GameplayLink::Get().SetAllowToPlay(false);
        TQ_AdsManager::ShowMREC();
        TQ_AdsManager::RepositionMrecBanner(AdScreenPosition::Top);
    }
}

void PanelManager::ClosePanel() {
    // Matters beyond the animation: the rest of this method resumes play and hides the banner,
    // which a panel that isn't open must not do.
    if (!isActive) {
        return;
    }
    // Cleared before the fade ends, so the panel can be reopened during it; that is why OpenPanel
    // kills the veil's tweens.
    isActive = false;

    engine::Ref<engine::Image> veil = blackFadedBg;
    FadeAlpha(world(), veil, 0, closeTime).OnComplete([veil] {
        if (veil) {
            veil->gameObject().SetActive(false);
        }
    });
    if (mainPanelParent) {
        engine::Ref<PanelManager> self = this;
        // The shrink ends after the veil's fade: with closeTime 0.3 the veil is off at 0.3 s and
        // the body is gone at 0.5 s. The root is zeroed on completion, because doing it earlier
        // would cut the shrink short.
        engine::DOScale(mainPanelParent->transform(), kNothing, closeTime)
            .SetDelay(kCloseShrinkDelay)
            .OnComplete([self] {
                if (self) {
                    self->transform().localScale(kNothing);
                }
            });
    }

    PlayClick();
    HapticsManager::ShortHaptics();
    GameplayLink& gameplay = GameplayLink::Get();
    // Done whether or not ReloadPanel is set, although OpenPanel blocks play through this switch
    // just for reload panels.
    gameplay.SetAllowToPlay(true);
    GameplayLink::GameMode = true;
    if (gameplay.HasScreen()) {
        world().log().Info(std::string(" MS_UIManager.inst.AllowToPlay :: ") +
                           FlagText(gameplay.AllowToPlay()));
    }
    world().log().Info(std::string(" MS_GameManger.GameMode :: ") +
                       FlagText(GameplayLink::GameMode));
    TQ_AdsManager::HideMREC();
}

bool PanelManager::ParentOnScreen() const {
    // A panel at the scene root has nothing above it to hide it.
    const engine::Transform* parent = transform().parent();
    return !parent || parent->gameObject().activeInHierarchy();
}
