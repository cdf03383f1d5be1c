#include "ads/AdsRegistry.h"

#include "ads/TQ_AdsManager.h"
#include "engine/ComponentRegistry.h"

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
    registry.Add<TQ_AdsManager>();
}
