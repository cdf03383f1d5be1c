/*
 * Makes the ad components and the ads' static state known to the engine in one call. Each
 * component type is added by its own line, so a new one has to be listed here too.
 */
#include "ads/AdsRegistry.h"

#include "ads/ADsCaller.h"
#include "ads/AdCallerReload.h"
#include "ads/BannerAdjustment.h"
#include "ads/Flashoffer.h"
#include "ads/MS_AdsCaller.h"
#include "ads/TQ_ADmob.h"
#include "ads/TQ_AdsManager.h"
#include "ads/TQ_EventHandler.h"
#include "ads/TQ_RewardedButton.h"
#include "ads/TQ_SplashScreenManager.h"
#include "ads/TQ_Testing.h"
#include "engine/ComponentRegistry.h"
#include "engine/StaticFields.h"

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
    registry.Add<TQ_AdsManager>();
    registry.Add<TQ_ADmob>();
    registry.Add<TQ_EventHandler>();
    registry.Add<TQ_RewardedButton>();
    registry.Add<TQ_SplashScreenManager>();
    registry.Add<TQ_Testing>();
    registry.Add<AdCallerReload>();
    registry.Add<ADsCaller>();
    registry.Add<MS_AdsCaller>();
    registry.Add<BannerAdjustment>();
    registry.Add<Flashoffer>();
    TQ_AdsManager::RegisterStatics();
    // A static member belongs to no instance, so it is registered on its own, under a name made of
    // class and member.
    engine::StaticFields::RegisterVariable("TQ_SplashScreenManager.isLoading",
                                           TQ_SplashScreenManager::isLoading);
}
