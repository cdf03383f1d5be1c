#pragma once

#include <functional>
#include <utility>

#include "engine/Math.h"
#include "engine/TweenState.h"

namespace engine {

namespace detail {
// Unclamped: the Back and Elastic curves overshoot on purpose.
inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
inline Color TweenLerp(Color a, Color b, float t) {
    return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t),
            TweenLerp(a.a, b.a, t)};
}
}  // namespace detail

/// A value of type T moved from what `getter` reads when the tween starts to `end`, written
/// through `setter`. T is float, Vector3 or Color.
template <class T>
class ValueTween : public TweenState {
public:
    ValueTween(Ref<GameObject> target, std::function<T()> getter, std::function<void(T)> setter,
               T end, float duration)
        : TweenState(std::move(target), duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(end) {}

protected:
    void Capture() override { start_ = getter_(); }
    void Apply(float progress) override { setter_(detail::TweenLerp(start_, end_, progress)); }
    void Settle(bool atEnd) override { setter_(atEnd ? end_ : start_); }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

}  // namespace engine
