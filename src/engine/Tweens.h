#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/WorldSystem.h"

namespace engine {

class GameObject;
class TweenState;
class World;

/// Runs every tween of one world in the frame's tween phase, in the order they were made.
/// Each tween belongs to a target object: it is dropped, never run again, once that object is
/// destroyed. Game-time tweens stand still at time scale 0; real-time ones (SetUpdate(true))
/// go on.
class Tweens : public WorldSystem {
public:
    explicit Tweens(World& world);

    /// Moves a float from what `getter` reads when the tween starts to `end` over `duration`
    /// seconds, through `setter`. Anything with a getter and a setter can be tweened this way:
    /// an image's alpha, a fill amount, a volume. An empty target or setter gives an inactive
    /// tween.
    Tween To(Ref<GameObject> target, std::function<float()> getter,
             std::function<void(float)> setter, float end, float duration);
    Tween To(Ref<GameObject> target, std::function<Vector3()> getter,
             std::function<void(Vector3)> setter, Vector3 end, float duration);
    Tween To(Ref<GameObject> target, std::function<Color()> getter,
             std::function<void(Color)> setter, Color end, float duration);
    /// Runs a tween of any kind from the next frame on; To and the transform helpers end here.
    Tween Start(std::shared_ptr<TweenState> state);

    /// Kills every tween on `target` (see Tween::Kill); answers how many there were.
    int Kill(const GameObject& target, bool complete = false);
    void KillAll(bool complete = false);
    /// Tweens waiting or playing.
    std::size_t ActiveCount() const;

    void Advance(float deltaTime, float unscaledDeltaTime) override;
    void ObjectRemoved(GameObject& object) override;

private:
    template <class T>
    Tween StartValue(Ref<GameObject> target, std::function<T()> getter,
                     std::function<void(T)> setter, T end, float duration);
    void Sweep();

    World& world_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
    double lastGameTime_;
    double lastRealTime_;
    int walking_ = 0;  // how many walks over tweens_ are under way
};

/// Adds the tween system to a world (once) and answers it.
Tweens& InstallTweens(World& world);

}  // namespace engine
