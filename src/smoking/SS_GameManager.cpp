/*
 * Keeps the smoking item in hand: finds an original in the catalogue lists, copies it into the
 * world and readies the copy for use. Each Spawn method goes through Search and Copy, then stores
 * the copy in the slot of its kind. Copy empties all the slots first, which keeps a single item in
 * hand. Start publishes the manager in Inst, where SS_CigarHandler looks for its fallback meter
 * and rate and for the bar to colour, so it has to run before a cigar is spawned.
 */
#include "smoking/SS_GameManager.h"

#include "core/CatalogueSearch.h"
#include "engine/Describer.h"
#include "engine/World.h"
#include "smoking/SS_CigarHandler.h"
#include "smoking/SS_CigaretteHandler.h"
#include "smoking/SS_LighterHandler.h"
#include "smoking/SS_LighterTop.h"
#include "smoking/SS_PipeHandler.h"
#include "smoking/SS_VapeHandler.h"

engine::Ref<SS_GameManager> SS_GameManager::Inst;

namespace {

// Destroys the item in the slot, if there is one, and empties the slot, so a second call does
// nothing more and ReloadCurrent passes over it.
template <class Item>
void Remove(engine::Ref<Item>& slot) {
    if (slot) {
        slot->BeDestroyed();
    }
    slot = nullptr;
}

}  // namespace

void SS_GameManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("lighters", &SS_GameManager::lighters)
        .Field("cigarettes", &SS_GameManager::cigarettes)
        .Field("cigars", &SS_GameManager::cigars)
        .Field("pipes", &SS_GameManager::pipes)
        .Field("vapes", &SS_GameManager::vapes)
        .Field("cigarInhaleBarColor", &SS_GameManager::cigarInhaleBarColor)
        .Field("cigarInhaleMeter", &SS_GameManager::cigarInhaleMeter)
        .Field("gamePlayCigar", &SS_GameManager::gamePlayCigar)
        .Field("cigarDrainPer", &SS_GameManager::cigarDrainPer);
    // The methods listed take no arguments; spawning and searching, which need a type and an id,
    // are not among them.
    d.Method("ReloadCurrent", &SS_GameManager::ReloadCurrent);
    d.Method("LighterOpen", &SS_GameManager::LighterOpen);
    d.Method("LighterClose", &SS_GameManager::LighterClose);
    d.Method("CheckExistingLighter", &SS_GameManager::CheckExistingLighter);
    d.Method("CheckExistingCigarette", &SS_GameManager::CheckExistingCigarette);
    d.Method("CheckExistingCigar", &SS_GameManager::CheckExistingCigar);
    d.Method("CheckExistingPipe", &SS_GameManager::CheckExistingPipe);
    d.Method("CheckExistingVape", &SS_GameManager::CheckExistingVape);
    d.Method("ClearHand", &SS_GameManager::ClearHand);
}

void SS_GameManager::Start() {
    Inst = this;
}

void SS_GameManager::CheckExistingLighter() {
    Remove(_currentLighter);
}

void SS_GameManager::CheckExistingCigarette() {
    Remove(_currentCigarette);
}

void SS_GameManager::CheckExistingCigar() {
    Remove(_currentCigar);
}

void SS_GameManager::CheckExistingPipe() {
    Remove(_currentPipe);
}

void SS_GameManager::CheckExistingVape() {
    Remove(_currentVape);
}

// Goes through all five slots whatever is held, since the next item may be of another kind. A slot
// added to the class has to be emptied here too, or two items could be in hand at once.
void SS_GameManager::ClearHand() {
    CheckExistingLighter();
    CheckExistingCigarette();
    CheckExistingCigar();
    CheckExistingPipe();
    CheckExistingVape();
}

// Places a copy of the original in the world and returns the copy's component of the same type. A
// null original returns before ClearHand, so a failed search leaves the held item in place.
// Filling the slot is left to the caller, which also checks for a null return.
template <class Item>
Item* SS_GameManager::Copy(const Item* original) {
    if (!original) {
        return nullptr;
    }
    ClearHand();
    engine::GameObject& copy = world().Instantiate(original->gameObject());
    return copy.GetComponent<Item>();
}

void SS_GameManager::SpawnLighter(WeaponType itemType, int itemID) {
    if (SS_LighterHandler* item = Copy(SearchLighter(itemType, itemID))) {
        _currentLighter = item;
        item->Reload();
    }
}

void SS_GameManager::SpawnCigarette(WeaponType itemType, int itemID) {
    if (SS_CigaretteHandler* item = Copy(SearchCigarette(itemType, itemID))) {
        _currentCigarette = item;
        item->Reload();
    }
}

void SS_GameManager::SpawnCigar(WeaponType itemType, int itemID) {
    if (SS_CigarHandler* item = Copy(SearchCigar(itemType, itemID))) {
        _currentCigar = item;
        item->InitializeCigar();
        // The cigar's meter stands on a panel of its own, shown as a cigarette's is.
        if (gamePlayCigar) {
            gamePlayCigar->SetActive(true);
        }
    }
}

void SS_GameManager::SpawnPipe(WeaponType itemType, int itemID) {
    if (SS_PipeHandler* item = Copy(SearchPipe(itemType, itemID))) {
        _currentPipe = item;
        item->Reload();
    }
}

void SS_GameManager::SpawnVape(WeaponType itemType, int itemID) {
    if (SS_VapeHandler* item = Copy(SearchVape(itemType, itemID))) {
        _currentVape = item;
        item->Reload();
    }
}

// The result is the original that Copy duplicates, not the item in hand; when it is null,
// SpawnLighter changes nothing. The other four searches work the same way on their own lists.
SS_LighterHandler* SS_GameManager::SearchLighter(WeaponType itemType, int itemID) const {
    return FindInCatalogue<SS_LighterHandler>(lighters, itemType, itemID);
}

SS_CigaretteHandler* SS_GameManager::SearchCigarette(WeaponType itemType, int itemID) const {
    return FindInCatalogue<SS_CigaretteHandler>(cigarettes, itemType, itemID);
}

SS_CigarHandler* SS_GameManager::SearchCigar(WeaponType itemType, int itemID) const {
    return FindInCatalogue<SS_CigarHandler>(cigars, itemType, itemID);
}

SS_PipeHandler* SS_GameManager::SearchPipe(WeaponType itemType, int itemID) const {
    return FindInCatalogue<SS_PipeHandler>(pipes, itemType, itemID);
}

SS_VapeHandler* SS_GameManager::SearchVape(WeaponType itemType, int itemID) const {
    return FindInCatalogue<SS_VapeHandler>(vapes, itemType, itemID);
}

// Works on the held item itself, with no new copy; with an empty hand it does nothing.
void SS_GameManager::ReloadCurrent() {
    // One item is in hand; the other slots are empty.
    if (_currentLighter) {
        _currentLighter->Reload();
    }
    if (_currentCigarette) {
        _currentCigarette->Reload();
    }
    if (_currentCigar) {
        _currentCigar->InitializeCigar();
    }
    if (_currentPipe) {
        _currentPipe->Reload();
    }
    if (_currentVape) {
        _currentVape->Reload();
    }
}

// SS_CigarHandler::SetBarColor ends here; without the bar object, or an Image on it, the colour is
// dropped.
void SS_GameManager::ChangeCigarSmokeBarColor(engine::Color color) {
    if (!cigarInhaleBarColor) {
        return;
    }
    if (auto* image = cigarInhaleBarColor->GetComponent<engine::Image>()) {
        image->color = color;
    }
}

// Passes the call on to the lighter top published in SS_LighterTop::Inst; with none there nothing
// happens, so the caller need not check what is in hand.
void SS_GameManager::LighterOpen() {
    if (SS_LighterTop::Inst) {
        SS_LighterTop::Inst->GyroOpen();
    }
}

void SS_GameManager::LighterClose() {
    if (SS_LighterTop::Inst) {
        SS_LighterTop::Inst->GyroClose();
    }
}
