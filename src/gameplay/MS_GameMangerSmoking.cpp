// The gameplay controller's part for the smoking items: their catalogue lookups, the meters
// and gauges they run on, and the battery arithmetic of pipes and vapes.

#include <algorithm>

#include "core/CatalogueSearch.h"
#include "engine/Clock.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "gameplay/MS_GameManger.h"
#include "smoking/SS_CigaretteHandler.h"
#include "smoking/SS_LighterHandler.h"
#include "smoking/SS_PipeHandler.h"
#include "smoking/SS_VapeHandler.h"

namespace {

// An empty holder and a holder without an Image are both passed over, so a gauge the scene leaves
// unassigned costs nothing but its colour.
void Paint(const engine::Ref<engine::GameObject>& holder, engine::Color color) {
    if (!holder) {
        return;
    }
    if (auto* image = holder->GetComponent<engine::Image>()) {
        image->color = color;
    }
}

// A flat battery's bar stays at no width: a rectangle narrower than nothing would be drawn
// turned over, out of the left of its frame.
float BarWidth(float offset) {
    // The offset counts from a full battery: 0 gives the whole kFullBattery width, minus
    // kFullBattery gives 0, and anything lower is held at 0. Only the lower end is held, so a
    // positive offset makes the bar wider than full.
    return std::max(0.0f, offset + MS_GameManger::kFullBattery);
}

// An unassigned bar reads as 0, the same answer a flat battery gives.
float Width(const engine::Ref<engine::RectTransform>& bar) {
    return bar ? bar->sizeDelta.x : 0.0f;
}

}  // namespace

// The quoted names are plain strings that the compiler does not tie to the members, so renaming a
// member does not rename its entry here.
void MS_GameManger::DescribeSmoking(engine::Describer& d) {
    d.Field("cigarettes", &MS_GameManger::cigarettes)
        .Field("pipes", &MS_GameManger::pipes)
        .Field("vapes", &MS_GameManger::vapes)
        .Field("lighters", &MS_GameManger::lighters)
        .Field("lighterBattery", &MS_GameManger::lighterBattery)
        .Field("lighterBatteryDrainPer", &MS_GameManger::lighterBatteryDrainPer)
        .Field("cigaretteInhaleMeter", &MS_GameManger::cigaretteInhaleMeter)
        .Field("gamePlayCigarette", &MS_GameManger::gamePlayCigarette)
        .Field("cigaretteInhaleBarColor", &MS_GameManger::cigaretteInhaleBarColor)
        .Field("cigaretteDrainPer", &MS_GameManger::cigaretteDrainPer)
        .Field("CigaretteBarCurrentColor", &MS_GameManger::CigaretteBarCurrentColor)
        .Field("pipeBattery", &MS_GameManger::pipeBattery)
        .Field("pipeInhaleMeter", &MS_GameManger::pipeInhaleMeter)
        .Field("gamePlayPipe", &MS_GameManger::gamePlayPipe)
        .Field("pipeInhaleBarColor", &MS_GameManger::pipeInhaleBarColor)
        .Field("pipeBatteryDrainPer", &MS_GameManger::pipeBatteryDrainPer)
        .Field("UpdatePipeBattery", &MS_GameManger::UpdatePipeBattery)
        .Field("vapeBattery", &MS_GameManger::vapeBattery)
        .Field("vapeInhaleMeter", &MS_GameManger::vapeInhaleMeter)
        .Field("gamePlayVape", &MS_GameManger::gamePlayVape)
        .Field("vapeInhaleBarColor", &MS_GameManger::vapeInhaleBarColor)
        .Field("vapeBatteryDrainPer", &MS_GameManger::vapeBatteryDrainPer)
        .Field("UpdateVapeBattery", &MS_GameManger::UpdateVapeBattery);
    // The three drains are listed by name and take no argument. One call takes off one fixed
    // step's share, so the rates hold only when a drain runs once per fixed step.
    d.Method("LighterBatteryDrain", &MS_GameManger::LighterBatteryDrain);
    d.Method("PipeBatteryDrain", &MS_GameManger::PipeBatteryDrain);
    d.Method("VapeBatteryDrain", &MS_GameManger::VapeBatteryDrain);
}

// The template argument picks the handler type that comes back. The four lookups share one search
// and differ only in that type and in the list they pass, so a change to the matching rule reaches
// them all.
SS_CigaretteHandler* MS_GameManger::GetCigarette(WeaponType itemType, int itemID) const {
    return FindInCatalogue<SS_CigaretteHandler>(cigarettes, itemType, itemID);
}

SS_PipeHandler* MS_GameManger::GetPipe(WeaponType itemType, int itemID) const {
    return FindInCatalogue<SS_PipeHandler>(pipes, itemType, itemID);
}

SS_VapeHandler* MS_GameManger::GetVape(WeaponType itemType, int itemID) const {
    return FindInCatalogue<SS_VapeHandler>(vapes, itemType, itemID);
}

SS_LighterHandler* MS_GameManger::GetLighter(WeaponType itemType, int itemID) const {
    return FindInCatalogue<SS_LighterHandler>(lighters, itemType, itemID);
}

void MS_GameManger::ChangeCigaretteSmokeBarColor(engine::Color color) {
    // The colour is kept even when there is no gauge to paint. The pipe and vape versions paint
    // without keeping a copy.
    CigaretteBarCurrentColor = color;
    Paint(cigaretteInhaleBarColor, color);
}

void MS_GameManger::ChangePipeSmokeBarColor(engine::Color color) {
    Paint(pipeInhaleBarColor, color);
}

void MS_GameManger::ChangeVapeSmokeBarColor(engine::Color color) {
    Paint(vapeInhaleBarColor, color);
}

// The image's fill is itself the lighter's charge; no separate counter exists, so without the
// image nothing drains. The fill loses lighterBatteryDrainPer thousandths per second: at 50 with a
// step of 0.02 s, one call takes 0.001, and a full lighter lasts about 20 seconds.
void MS_GameManger::LighterBatteryDrain() {
    if (!lighterBattery) {
        return;
    }
    const float dt = Time().fixedDeltaTime();
    // The image holds its fill within 0..1.
    lighterBattery->fillAmount(lighterBattery->fillAmount() +
                               dt * (static_cast<float>(lighterBatteryDrainPer) * -0.001f));
}

// Here the charge lives in UpdatePipeBattery and the bar only mirrors it. With a drain of 10 and a
// step of 0.02 s, one call takes 10 * 0.5 * 0.02 = 0.1 off the offset.
void MS_GameManger::PipeBatteryDrain() {
    UpdatePipeBattery -= pipeBatteryDrainPer * 0.5f * Time().fixedDeltaTime();
    PipeBatteryBar(UpdatePipeBattery);
}

void MS_GameManger::VapeBatteryDrain() {
    UpdateVapeBattery -= vapeBatteryDrainPer * 0.5f * Time().fixedDeltaTime();
    VapeBatteryBar(UpdateVapeBattery);
}

// This returns a width, while the setter takes an offset from full. Passing the result straight
// back would add kFullBattery to the bar.
float MS_GameManger::PipeBatteryBar() const {
    return Width(pipeBattery);
}

void MS_GameManger::PipeBatteryBar(float value) {
    if (pipeBattery) {
        // Only the horizontal size changes; the bar keeps the height it has.
        pipeBattery->sizeDelta.x = BarWidth(value);
    }
}

float MS_GameManger::VapeBatteryBar() const {
    return Width(vapeBattery);
}

// Moves the bar alone: UpdateVapeBattery is left as it was, and the next VapeBatteryDrain sets the
// width from that field again.
void MS_GameManger::VapeBatteryBar(float value) {
    if (vapeBattery) {
        vapeBattery->sizeDelta.x = BarWidth(value);
    }
}
