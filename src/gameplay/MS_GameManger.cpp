/*
 * Runs the item being played: Awake settles its kind, Start spawns a copy of the matching
 * catalogue template, and later calls reload it, refill its effects or flash the screen and torch.
 * Row turns the kind in _curWeapon into a set of functions bound to that kind's slot, so spawning,
 * removing and reloading each have one path for all kinds. The small overloads at the top adapt
 * the differing item classes to that path. Awake has to come before Start, because the spawn
 * depends on the kind it sets.
 */
#include "gameplay/MS_GameManger.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "ads/TQ_AdsManager.h"
#include "bombs/BS_BombHandler.h"
#include "bombs/BS_TimeBombHandler.h"
#include "colorpicker/ColorPickerAdvanced.h"
#include "core/ItemKinds.h"
#include "core/PrefManager.h"
#include "core/Prefs.h"
#include "devices/ElectricDeviceHandler.h"
#include "devices/GunHandler.h"
#include "devices/TaserHandler.h"
#include "devices/TrimmerHandler.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "firearms/ArtilleryHandler.h"
#include "firearms/MuzzleHandler.h"
#include "firearms/SciFiGun_Handler.h"
#include "gameplay/MS_UIManager.h"
#include "gameplay/ScreenLink.h"
#include "platform/FlashlightBridge.h"
#include "smoking/SS_CigaretteHandler.h"
#include "smoking/SS_LighterHandler.h"
#include "smoking/SS_PipeHandler.h"
#include "smoking/SS_VapeHandler.h"

// The static torch call reaches the plugin through this. Awake sets it, so the controller that
// woke last is the one used.
engine::Ref<MS_GameManger> MS_GameManger::Instance;
// The state last sent to the torch plugin, kept so that repeated requests make no call. Awake puts
// it to off without telling the plugin.
bool MS_GameManger::_flashLightOnOff = false;

namespace {

using Catalogue = std::vector<std::shared_ptr<const engine::Prefab>>;

// How the controller speaks to each item class: which fields identify an item in the
// catalogue, and which operations start, reload and remove it. An item class joins the
// catalogue by adding its overloads here and its row in MS_GameManger::Row.
std::pair<WeaponType, int> IdentityOf(const FirearmHandler& item) {
    // Taking the base class lets this one set of overloads serve the artillery, muzzle and sci-fi
    // guns.
    return {item.gunType, item.gunID};
}
void StartItem(FirearmHandler& item) {
    // Initialize reloads the gun and, where automatic fire is offered, calls UseAutoFire, so a
    // fresh copy has a full magazine before its first shot.
    item.Initialize();
}
void ReloadItem(FirearmHandler& item) {
    item.Reload();
}
void DestroyItem(FirearmHandler& item) {
    // This destroys the gun's whole game object, not just the component.
    item.BeDestroyed();
}

std::pair<WeaponType, int> IdentityOf(const GunHandler& item) {
    return {item.gunType, item.gunID};
}
void StartItem(GunHandler& item) {
    item.Initialize();
}
void ReloadItem(GunHandler& item) {
    item.Reload();
}
void DestroyItem(GunHandler& item) {
    item.BeDestroyed();
}

std::pair<WeaponType, int> IdentityOf(const ElectricDeviceHandler& item) {
    // This class keeps its kind and number in WeaponType and TaserId, where the guns use gunType
    // and gunID.
    return {item.WeaponType, item.TaserId};
}
void StartItem(ElectricDeviceHandler& item) {
    item.Initialize();
}
void ReloadItem(ElectricDeviceHandler& item) {
    item.Reload();
}
void DestroyItem(ElectricDeviceHandler& item) {
    item.BeDestroyed();
}

// The bombs start and reload alike: both are set up again from scratch.
template <class Bomb>
std::pair<WeaponType, int> BombIdentity(const Bomb& item) {
    // A template, so the two bomb classes need only the same field names here, not a common base.
    return {item.itemType, item.itemIndex};
}
std::pair<WeaponType, int> IdentityOf(const BS_TimeBombHandler& item) {
    return BombIdentity(item);
}
void StartItem(BS_TimeBombHandler& item) {
    item._reloadBomb();
}
void ReloadItem(BS_TimeBombHandler& item) {
    item._reloadBomb();
}
void DestroyItem(BS_TimeBombHandler& item) {
    item.BeDestroyed();
}

std::pair<WeaponType, int> IdentityOf(const BS_BombHandler& item) {
    return BombIdentity(item);
}
void StartItem(BS_BombHandler& item) {
    item._reloadBomb();
}
void ReloadItem(BS_BombHandler& item) {
    item._reloadBomb();
}
void DestroyItem(BS_BombHandler& item) {
    item.BeDestroyed();
}

// Smoking items are looked up in MS_GameMangerSmoking.cpp.
void StartItem(SS_SmokingItem& item) {
    // As with the bombs, starting and reloading are the same call.
    item.Reload();
}
void ReloadItem(SS_SmokingItem& item) {
    item.Reload();
}
void DestroyItem(SS_SmokingItem& item) {
    item.BeDestroyed();
}

// A miss is logged and not thrown: the lookup still returns null, and the spawn reports false.
void ReportMissingGun(engine::World& world, WeaponType gunType, int gunID) {
    world.log().Error("No gun of type: " + WeaponTypeText(gunType) +
                      " with GunID: " + std::to_string(gunID) + " was found!");
}

// Every entry that matches replaces the one found before it, so the last match wins.
template <class Item>
Item* FindTemplate(const Catalogue& catalogue, WeaponType kind, int index) {
    Item* found = nullptr;
    for (const auto& prefab : catalogue) {
        // Empty entries, prefabs without a root and roots without an Item component are passed
        // over. When nothing matches, the result is null.
        engine::GameObject* root = prefab ? prefab->root() : nullptr;
        Item* item = root ? root->GetComponent<Item>() : nullptr;
        // Both parts must match: a hand gun numbered 3 is not taken for a rifle numbered 3, though
        // both are MuzzleHandlers.
        if (item && IdentityOf(*item) == std::pair{kind, index}) {
            found = item;
        }
    }
    return found;
}

}  // namespace

/// What the controller does to the item of one kind. An empty `spawn` means the number is no
/// kind at all.
struct MS_GameManger::KindRow {
    /// Finds the template for (kind being played, index), copies it into the scene, keeps the
    /// copy in the kind's slot and starts it; false when the catalogue has no such item.
    std::function<bool(int gunID)> spawn;
    // The item in the slot, or null when the slot is empty.
    std::function<engine::Component*()> current;
    std::function<void()> destroyCurrent;
    /// Reloads the current item; false when the slot is empty.
    std::function<bool()> reloadCurrent;
};

// Builds the row anew on each call. Its functions refer to this controller and one of its slots,
// so a row must not outlive the controller.
MS_GameManger::KindRow MS_GameManger::Row(WeaponType kind) {
    // The slot and the template lookup of every kind, in the order of kItemKinds.
    using Maker = KindRow (*)(MS_GameManger&);
    // The kind's number is the index, so a new kind needs its maker at exactly its own position. A
    // maker missing at the end would still compile and leave a null pointer there. The lambdas
    // capture nothing, which lets them be stored as plain function pointers; the controller comes
    // in as the argument.
    static constexpr std::array<Maker, kWeaponTypeCount> kMakers = {
        [](MS_GameManger& m) {
            return m.ItemRow(m._currentArtillery, &MS_GameManger::GetArtillery);
        },
        [](MS_GameManger& m) {
            return m.ItemRow(m._currentCigarette, &MS_GameManger::GetCigarette);
        },
        [](MS_GameManger& m) { return m.ItemRow(m._currentGarnade, &MS_GameManger::GetGarnade); },
        [](MS_GameManger& m) { return m.ItemRow(m._currentHandGun, &MS_GameManger::GetHandGun); },
        [](MS_GameManger& m) { return m.ItemRow(m._currentLighter, &MS_GameManger::GetLighter); },
        [](MS_GameManger& m) {
            return m.ItemRow(m._currentLightSaber, &MS_GameManger::GetLightSaber);
        },
        [](MS_GameManger& m) { return m.ItemRow(m._currentPipe, &MS_GameManger::GetPipe); },
        [](MS_GameManger& m) { return m.ItemRow(m._currentRifles, &MS_GameManger::GetRifle); },
        [](MS_GameManger& m) { return m.ItemRow(m._currentScifiGun, &MS_GameManger::GetSciFiGun); },
        [](MS_GameManger& m) { return m.ItemRow(m._currentSniper, &MS_GameManger::GetSniper); },
        [](MS_GameManger& m) { return m.ItemRow(m._currentTaser, &MS_GameManger::GetTaser); },
        [](MS_GameManger& m) { return m.ItemRow(m._currentTimeBomb, &MS_GameManger::GetTimeBomb); },
        [](MS_GameManger& m) { return m.ItemRow(m._currenttrimmer, &MS_GameManger::GetTrimmer); },
        [](MS_GameManger& m) { return m.ItemRow(m._currentVape, &MS_GameManger::GetVape); },
    };
    // The kind may come from a stored number, so it is checked before it serves as an index. The
    // empty row makes callers skip their step.
    if (FindItemKind(kind) == nullptr) {
        return {};
    }
    return kMakers[static_cast<std::size_t>(kind)](*this);
}

// Binds the operations to one slot. The Item type picks the StartItem, ReloadItem and DestroyItem
// overloads at compile time, so a class without them fails to build. The slot is held by reference
// and must be a member of this controller, not a local.
template <class Item>
MS_GameManger::KindRow MS_GameManger::ItemRow(engine::Ref<Item>& slot,
                                              Item* (MS_GameManger::*lookup)(WeaponType, int)
                                                  const) {
    KindRow row;
    row.spawn = [this, &slot, lookup](int gunID) {
        // The kind is read when the function runs, not when the row is built.
        Item* original = (this->*lookup)(_curWeapon, gunID);
        if (!original) {
            return false;
        }
        // The scene gets a copy, and the slot refers to that copy. The catalogue's template is not
        // started, reloaded or destroyed through the slot.
        engine::GameObject& copy = world().Instantiate(original->gameObject());
        slot = copy.GetComponent<Item>();
        if (slot) {
            StartItem(*slot);
        }
        // True means that a template was found and copied.
        return true;
    };
    row.current = [&slot]() -> engine::Component* { return slot.Get(); };
    row.destroyCurrent = [&slot] {
        // The slot is still empty at the first spawn, when there is nothing to remove.
        if (slot) {
            DestroyItem(*slot);
        }
    };
    row.reloadCurrent = [&slot] {
        if (!slot) {
            return false;
        }
        ReloadItem(*slot);
        return true;
    };
    return row;
}

void MS_GameManger::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("maxLightSaberTime", &MS_GameManger::maxLightSaberTime)
        .Field("maxTrimmerTime", &MS_GameManger::maxTrimmerTime)
        .Field("autoFire", &MS_GameManger::autoFire)
        .Field("UseShake", &MS_GameManger::UseShake)
        .Field("userColor", &MS_GameManger::userColor)
        .Field("ColorUsed", &MS_GameManger::ColorUsed)
        .Field("FlashImage", &MS_GameManger::FlashImage)
        .Field("colorPicker", &MS_GameManger::colorPicker)
        .Field("blast", &MS_GameManger::blast)
        .Field("Bombbgimages", &MS_GameManger::Bombbgimages)
        .Field("SmokeBg", &MS_GameManger::SmokeBg)
        .Field("LightSAber", &MS_GameManger::LightSAber)
        .Field("Taser", &MS_GameManger::Taser)
        .Field("HandGun", &MS_GameManger::HandGun)
        .Field("Testing", &MS_GameManger::Testing)
        .Field("Guntype", &MS_GameManger::Guntype)
        .Field("DemoTest", &MS_GameManger::DemoTest)
        .Field("ArtilleryHandler", &MS_GameManger::ArtilleryHandler)
        .Field("HandGunHandler", &MS_GameManger::HandGunHandler)
        .Field("RiflesHandler", &MS_GameManger::RiflesHandler)
        .Field("ScifiGunHandler", &MS_GameManger::ScifiGunHandler)
        .Field("SniperHandler", &MS_GameManger::SniperHandler)
        .Field("LightSaberHandler", &MS_GameManger::LightSaberHandler)
        .Field("TaserHandlers", &MS_GameManger::TaserHandlers)
        .Field("TrimmerHandlers", &MS_GameManger::TrimmerHandlers)
        .Field("timeBombs", &MS_GameManger::timeBombs)
        .Field("bombs", &MS_GameManger::bombs);
    DescribeSmoking(d);
    d.Method("SpawnGun", &MS_GameManger::SpawnGun);
    d.Method("ReloadGun", &MS_GameManger::ReloadGun);
    d.Method("SetBulletParticles", &MS_GameManger::SetBulletParticles);
    d.Method("Explode", &MS_GameManger::Explode);
    d.Method("ChangeBannerPos", &MS_GameManger::ChangeBannerPos);
    d.Method("PlayFlashOnScreen", &MS_GameManger::PlayFlashOnScreen);
    // EnableFlashLight is static and takes an argument, so it is registered through a wrapper. A
    // call without an argument means on.
    d.Operation<MS_GameManger>("EnableFlashLight", [](MS_GameManger&, const std::string& argument) {
        EnableFlashLight(argument.empty() || engine::ParseArgument<bool>(argument));
    });
}

void MS_GameManger::Awake() {
    InstallScreenLink();
    Instance = this;
    _javaObject = world().Service<platform::FlashlightBridge>();
    _flashLightOnOff = false;
    // Testing replaces the stored choice with Guntype. The cast accepts any number; Row answers
    // one that is no kind with an empty row.
    _curWeapon = static_cast<WeaponType>(Testing ? Guntype : PrefManager::GetSelectedWeapon());
    PlaceBanner();
}

void MS_GameManger::Start() {
    // GunId is static, so a number set before this scene exists is still there to read. Testing
    // uses DemoTest in its place.
    if (!TrySpawnGun(Testing ? DemoTest : GunId)) {
        // Nothing to play: the banner stays where creation put it.
        return;
    }
    PlaceBanner();
    EnableFlashLight(false);
    // The name is the one registered in Describe. It places the banner once more, 1.5 seconds
    // after a successful spawn.
    Invoke("ChangeBannerPos", 1.5f);
}

void MS_GameManger::Update() {
    // Without a picker, userColor and the flash image keep the colours they have.
    if (!colorPicker) {
        return;
    }
    userColor = colorPicker->Color;
    if (FlashImage) {
        // The flash takes the chosen hue; how strongly it shows is the designer's, and a
        // picker colour is always opaque.
        const float alpha = FlashImage->color.a;
        FlashImage->color = userColor;
        FlashImage->color.a = alpha;
    }
}

void MS_GameManger::OnDisable() {
    // The torch belongs to the device and not to the scene, so it would not go out along with the
    // controller.
    EnableFlashLight(false);
}

void MS_GameManger::OnApplicationPause(bool paused) {
    // Coming back from a pause relights nothing; the next shot asks for the torch again.
    if (paused) {
        EnableFlashLight(false);
    }
}

// The form called by name, which drops the result. Start uses TrySpawnGun because it has to know
// whether there is an item.
void MS_GameManger::SpawnGun(int gunID) {
    TrySpawnGun(gunID);
}

bool MS_GameManger::TrySpawnGun(int gunID) {
    // The old item goes first, so when the lookup then fails it is already removed and the
    // backgrounds stay as they were.
    CheckForExistingWeapon();
    // Only a real kind whose number is not in the catalogue fails here. A value that is no kind
    // has an empty spawn, skips the lookup and still ends in true, with the background groups
    // hidden.
    if (KindRow row = Row(_curWeapon); row.spawn && !row.spawn(gunID)) {
        return false;
    }
    ShowBackgroundGroups();
    return true;
}

void MS_GameManger::ShowBackgroundGroups() {
    const ItemKind* row = FindItemKind(_curWeapon);
    auto show = [row](const engine::Ref<engine::GameObject>& group, BackgroundGroup which) {
        // Each group is set either on or off, so the one left from an earlier item goes dark in
        // the same pass. A null row hides them all.
        if (group) {
            group->SetActive(row != nullptr && row->backgrounds == which);
        }
    };
    show(Bombbgimages, BackgroundGroup::Bombs);
    show(SmokeBg, BackgroundGroup::Smoking);
    show(LightSAber, BackgroundGroup::Sabers);
    show(Taser, BackgroundGroup::Electric);
    show(HandGun, BackgroundGroup::Guns);
}

void MS_GameManger::CheckForExistingWeapon() {
    // Only the slot of the current kind is looked at; items in other slots stay.
    if (KindRow row = Row(_curWeapon); row.destroyCurrent) {
        row.destroyCurrent();
    }
}

engine::Component* MS_GameManger::currentItem() {
    // Null has two causes: the slot is empty, or the kind has no row.
    KindRow row = Row(_curWeapon);
    return row.current ? row.current() : nullptr;
}

namespace {

template <class Item>
Item* FindGun(engine::World& world, const Catalogue& catalogue, WeaponType gunType, int gunID) {
    // The same search as FindTemplate, with an error in the world's log on a miss.
    Item* found = FindTemplate<Item>(catalogue, gunType, gunID);
    if (!found) {
        ReportMissingGun(world, gunType, gunID);
    }
    return found;
}

}  // namespace

::ArtilleryHandler* MS_GameManger::GetArtillery(WeaponType gunType, int gunID) const {
    // Inside this class the bare name ArtilleryHandler means the catalogue member, which hides the
    // type, so the type needs the leading colons.
    return FindGun<::ArtilleryHandler>(world(), ArtilleryHandler, gunType, gunID);
}

MuzzleHandler* MS_GameManger::GetHandGun(WeaponType gunType, int gunID) const {
    return FindGun<MuzzleHandler>(world(), HandGunHandler, gunType, gunID);
}

MuzzleHandler* MS_GameManger::GetRifle(WeaponType gunType, int gunID) const {
    // Hand guns, rifles and snipers share one class and differ here only in the catalogue
    // searched.
    return FindGun<MuzzleHandler>(world(), RiflesHandler, gunType, gunID);
}

MuzzleHandler* MS_GameManger::GetSniper(WeaponType gunType, int gunID) const {
    return FindGun<MuzzleHandler>(world(), SniperHandler, gunType, gunID);
}

SciFiGun_Handler* MS_GameManger::GetSciFiGun(WeaponType gunType, int gunID) const {
    return FindGun<SciFiGun_Handler>(world(), ScifiGunHandler, gunType, gunID);
}

GunHandler* MS_GameManger::GetLightSaber(WeaponType gunType, int gunID) const {
    return FindGun<GunHandler>(world(), LightSaberHandler, gunType, gunID);
}

TaserHandler* MS_GameManger::GetTaser(WeaponType gunType, int gunID) const {
    return FindGun<TaserHandler>(world(), TaserHandlers, gunType, gunID);
}

TrimmerHandler* MS_GameManger::GetTrimmer(WeaponType gunType, int gunID) const {
    return FindGun<TrimmerHandler>(world(), TrimmerHandlers, gunType, gunID);
}

// The bombs are looked up without a word when missing.
BS_TimeBombHandler* MS_GameManger::GetTimeBomb(WeaponType itemType, int itemID) const {
    return FindTemplate<BS_TimeBombHandler>(timeBombs, itemType, itemID);
}

BS_BombHandler* MS_GameManger::GetGarnade(WeaponType itemType, int itemID) const {
    return FindTemplate<BS_BombHandler>(bombs, itemType, itemID);
}

void MS_GameManger::ReloadGun() {
    KindRow row = Row(_curWeapon);
    // With no kind or an empty slot nothing was reloaded, so the screen is left as it is.
    if (!row.reloadCurrent || !row.reloadCurrent()) {
        return;
    }
    // Reached only after the lighter has really been reloaded. The screen may be absent, so both
    // it and its object are checked.
    if (_curWeapon == WeaponType::Lighters && MS_UIManager::inst &&
        MS_UIManager::inst->reloadLighter) {
        MS_UIManager::inst->reloadLighter->SetActive(false);
    }
}

// Goes through four slots whatever the current kind is, passing over the empty ones.
// CartridgeFirearm's UseAutoFire does nothing unless automatic mode is on, while the sci-fi gun's
// fills its holder in either mode.
void MS_GameManger::SetBulletParticles() {
    // The sniper rifle never fires automatically, so its slot is left out.
    if (_currentArtillery) {
        _currentArtillery->UseAutoFire();
    }
    if (_currentHandGun) {
        _currentHandGun->UseAutoFire();
    }
    if (_currentScifiGun) {
        _currentScifiGun->UseAutoFire();
    }
    if (_currentRifles) {
        _currentRifles->UseAutoFire();
    }
}

void MS_GameManger::Explode() {
    // An empty list has no valid index to draw, so this check comes before the random pick.
    if (blast.empty()) {
        return;
    }
    const int index = world().random().Range(0, static_cast<int>(blast.size()));
    // If the entry drawn is empty, nothing plays; there is no second draw.
    if (engine::ParticleSystem* effect = blast[static_cast<std::size_t>(index)].Get()) {
        effect->Play();
    }
}

void MS_GameManger::ChangeBannerPos() {
    // The named form of PlaceBanner, which Start schedules.
    PlaceBanner();
}

void MS_GameManger::PlaceBanner() {
    TQ_AdsManager::ShowBanner();
    TQ_AdsManager::RepositionBanner(AdScreenPosition::Bottom);
}

void MS_GameManger::EnableFlashLight(bool enable) {
    const bool allowed = Prefs::FlashLightToggle();
    // With the setting off, a request for off ends here, but a request for on goes through and
    // counts as off. A torch lit before the setting changed is therefore put out by the next shot.
    if (!enable && !allowed) {
        return;
    }
    const bool requested = enable && allowed;
    // Guns ask for off in every frame outside play or while loading. This comparison keeps those
    // requests from reaching the plugin each time.
    if (requested == _flashLightOnOff) {
        return;
    }
    // Without a controller there is no plugin to ask, and the torch keeps its state.
    MS_GameManger* controller = Instance.Get();
    if (!controller || !controller->_javaObject) {
        return;
    }
    // Recorded only once a plugin is known to be there. If it were set earlier, a request made
    // without one would count as done and later ones would be skipped.
    _flashLightOnOff = requested;
    platform::FlashlightBridge& bridge = *controller->_javaObject;
    bridge.CallStatic(requested ? "on" : "off", bridge.CurrentActivity());
}

void MS_GameManger::PlayFlashOnScreen(bool value) {
    // The setting that governs the torch governs the screen flash too. While it is off the image
    // is not touched, not even to hide it.
    if (!Prefs::FlashLightToggle() || !FlashImage) {
        return;
    }
    FlashImage->gameObject().SetActive(value);
}
