#include <utility>

#include "ads/Debugger.h"
#include "core/Prefs.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TransformTweens.h"
#include "engine/Tweens.h"
#include "engine/World.h"

namespace {
// The settle back after the overshoot takes a fifth of the growth.
constexpr float kSettleShare = 0.2f;
}  // namespace

void Prefs::PopUp(engine::Transform* objTrans, float scalingFact, float time, float delay,
                  bool keepOrigScale, bool startFromZero, std::function<void()> completed) {
    if (!objTrans) {
        Ombrix::Debugger::LogWarning("Popup Object is null");
        return;
    }
    engine::GameObject& object = objTrans->gameObject();
    if (!object.activeInHierarchy()) {
        object.SetActive(true);
    }
    if (!keepOrigScale) {
        // A pop still under way from an earlier opening would fight this one.
        if (auto* tweens = object.world().System<engine::Tweens>()) {
            tweens->Kill(object, false);
        }
    }
    const engine::Vector3 target = keepOrigScale ? objTrans->localScale() : engine::Vector3::One();
    if (startFromZero) {
        objTrans->localScale({0, 0, 0});
    }
    const float settleTime = time * kSettleShare;
    engine::DOScale(*objTrans, target * scalingFact, time)
        .SetDelay(delay)
        .OnComplete([objTrans, target, settleTime, completed = std::move(completed)] {
            // Only called while the object exists: its tweens go with it.
            engine::Tween settle = engine::DOScale(*objTrans, target, settleTime);
            if (completed) {
                settle.OnComplete(completed);
            }
        });
}
