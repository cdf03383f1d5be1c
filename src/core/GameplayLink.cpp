/*
 * Holds the process-wide play flags and the one pointer through which items reach the gameplay
 * screen. The pointer starts at a built-in link with empty actions and fixed answers, so Get has
 * something to return before Install is called. Install redirects later Get calls to the link it
 * is given.
 */
#include "core/GameplayLink.h"

#include "engine/GameObject.h"

bool GameplayLink::GameMode = false;
bool GameplayLink::LoadingMode = false;
bool GameplayLink::LoadingOn = false;
int GameplayLink::GunId = 0;

namespace {

// No gameplay in the game (a module's test, say): what the gameplay's link answers with no
// controller and no screen in the scene.
class NoGameplay final : public GameplayLink {
public:
    void EnableFlashLight(bool) override {}
    void PlayFlashOnScreen(bool) override {}
    bool AutoFire() const override { return false; }
    bool UseShake() const override { return false; }
    int MaxLightSaberTime() const override { return 0; }
    int MaxTrimmerTime() const override { return 0; }
    std::optional<engine::Color> UserColor() const override { return std::nullopt; }
    void SetPaletteStartingColor(engine::Color) override {}
    bool Plays(WeaponType) const override { return false; }
    void Explode() override {}
    void SpawnGun(int) override {}
    // Leaves both references untouched, so the caller's drain rate and meter keep what they held.
    bool TakeCigaretteGauge(int, float&, engine::Ref<engine::RectTransform>&) override {
        return false;
    }
    void ChangeCigaretteSmokeBarColor(engine::Color) override {}
    void LighterReloaded(int) override {}
    void LighterBatteryDrain() override {}
    // Full rather than 0, so a lighter with no controller does not read as empty.
    float LighterFuel() const override { return 1.0f; }
    BatteryGauge* Battery(SmokingBattery) override { return nullptr; }
    void UpdateGunRelatedUI(WeaponType) override {}
    void SetSingleFireOnly(bool) override {}
    void FireSetting(int) override {}
    void SetCurrButtlletText(int) override {}
    void OpenReloadPanel(WeaponType) override {}
    void UIBatteryFill(float) override {}
    bool AllowToPlay() const override { return true; }
    engine::Ref<engine::GameObject> Panel(GameplayPanel) const override { return nullptr; }
    void InvokeReloadBombEnable() override {}
    void InvokeReloadTimeBombEnable() override {}
    bool HasScreen() const override { return false; }
    void SetAllowToPlay(bool) override {}
    std::optional<BackgroundChoice> Background(int) const override { return std::nullopt; }
    void ApplyCurrentBG() override {}
    void ApplyChosenBG() override {}
};

NoGameplay noGameplay;
// Not owning, and never null because Install takes a reference.
GameplayLink* installed = &noGameplay;

}  // namespace

GameplayLink& GameplayLink::Get() {
    return *installed;
}

// Keeps only the address. A reference taken from Get earlier still leads to the previous link.
void GameplayLink::Install(GameplayLink& link) {
    installed = &link;
}

void GameplayLink::ShowPanel(GameplayPanel panel) {
    // Panel is virtual, so the installed link picks the object; NoGameplay answers null for every
    // panel, and nothing is shown.
    if (engine::Ref<engine::GameObject> shown = Panel(panel)) {
        shown->SetActive(true);
    }
}
