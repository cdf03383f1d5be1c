/*
 * Turns a pick of kind and index into a live item: the item on screen is destroyed, the catalogue
 * is searched, and a copy of the match is placed in the scene and reloaded. Time bombs and
 * grenades take the same path but have their own catalogue and current reference, so replacing one
 * leaves the other alone. Inst is set in Start, so callers that go through it must allow for it
 * being empty before then.
 */
#include "bombs/BS_GameManager.h"

#include <sstream>
#include <string>

#include "bombs/BS_BombHandler.h"
#include "bombs/BS_TimeBombHandler.h"
#include "core/CatalogueSearch.h"
#include "engine/Describer.h"
#include "engine/World.h"

engine::Ref<BS_GameManager> BS_GameManager::Inst;

namespace {

/// A copy of the template in the scene, where the template stands, set up for play.
template <class Item>
void SpawnCopy(engine::World& world, engine::Ref<Item>& current, Item* original) {
    // A pick that matches no entry spawns nothing and leaves the reference as it was.
    if (!original) {
        return;
    }
    // The catalogue search yields the template's component, so its whole object is copied and the
    // copy's own component is looked up.
    current = world.Instantiate(original->gameObject()).template GetComponent<Item>();
    if (current) {
        current->_reloadBomb();
    }
}

/// "KIND INDEX", the kind by name or number, as the runner and buttons hand it over.
void ParsePick(const std::string& text, WeaponType& kind, int& index) {
    std::istringstream in(text);
    std::string kindText;
    std::string indexText;
    in >> kindText >> indexText;
    // A name is tried first and other text is read as a number, so "2 0" gives the kind numbered 2
    // and index 0.
    if (const auto named = WeaponTypeFromName(kindText)) {
        kind = *named;
    } else {
        kind = static_cast<WeaponType>(engine::ParseArgument<int>(kindText));
    }
    index = engine::ParseArgument<int>(indexText);
}

}  // namespace

void BS_GameManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("timeBombs", &BS_GameManager::timeBombs).Field("bombs", &BS_GameManager::bombs);
    d.Operation<BS_GameManager>("SpawnTimeBomb", [](BS_GameManager& self, const std::string& a) {
        WeaponType kind{};
        int index = 0;
        ParsePick(a, kind, index);
        self.SpawnTimeBomb(kind, index);
    });
    d.Operation<BS_GameManager>("SpawnBomb", [](BS_GameManager& self, const std::string& a) {
        WeaponType kind{};
        int index = 0;
        ParsePick(a, kind, index);
        self.SpawnBomb(kind, index);
    });
    d.Method("CheckExistingTimeBomb", &BS_GameManager::CheckExistingTimeBomb);
    d.Method("CheckExistingBomb", &BS_GameManager::CheckExistingBomb);
}

void BS_GameManager::Start() {
    Inst = this;
}

void BS_GameManager::SpawnTimeBomb(WeaponType itemType, int itemID) {
    // The old item is destroyed before the search runs, so a pick without a match still removes
    // it.
    CheckExistingTimeBomb();
    SpawnCopy(world(), _currentTimeBomb, SearchTimeBomb(itemType, itemID));
}

void BS_GameManager::SpawnBomb(WeaponType itemType, int itemID) {
    CheckExistingBomb();
    SpawnCopy(world(), _currentBomb, SearchBomb(itemType, itemID));
}

void BS_GameManager::CheckExistingTimeBomb() {
    if (_currentTimeBomb) {
        _currentTimeBomb->BeDestroyed();
    }
}

void BS_GameManager::CheckExistingBomb() {
    if (_currentBomb) {
        _currentBomb->BeDestroyed();
    }
}

BS_TimeBombHandler* BS_GameManager::SearchTimeBomb(WeaponType itemType, int itemID) const {
    return FindInCatalogue<BS_TimeBombHandler>(timeBombs, itemType, itemID);
}

BS_BombHandler* BS_GameManager::SearchBomb(WeaponType itemType, int itemID) const {
    return FindInCatalogue<BS_BombHandler>(bombs, itemType, itemID);
}

BS_TimeBombHandler* BS_GameManager::currentTimeBomb() const {
    return _currentTimeBomb.Get();
}

BS_BombHandler* BS_GameManager::currentBomb() const {
    return _currentBomb.Get();
}
