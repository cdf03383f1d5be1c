#include "ads/TQ_Log.h"

#include "ads/TQ_AdsManager.h"
#include "ads/TQ_AdsSetting.h"
#include "engine/World.h"
#include "platform/Toast.h"

void TQ_Log::DebugLog(const std::string& Value) {
    TQ_AdsManager* manager = TQ_AdsManager::Instance.Get();
    if (manager && manager->Setting && manager->Setting->Logs) {
        manager->world().log().Info(Value);
    }
}

void TQ_Log::ShowAndroidToast(const std::string& message, bool /*logOnDebug*/) {
    TQ_AdsManager* manager = TQ_AdsManager::Instance.Get();
    if (!manager || !manager->Setting || !manager->Setting->showDebugOnToast) {
        return;
    }
    // The phone hands the toast to its UI thread through the current activity; the toast
    // service is that hand-over here. No service, no activity: nothing is shown.
    if (auto* toast = manager->world().Service<platform::Toast>()) {
        toast->Show(message, false);
    }
}
