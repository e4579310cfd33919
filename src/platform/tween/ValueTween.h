#pragma once
// A tween of one float, Vec2 or Color reached through a getter and a setter,
// so it can drive any property without knowing the object that owns it.
#include <functional>

#include "platform/tween/Tween.h"

namespace hl {

template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(const void* target, Getter getter, Setter setter, T end, float duration);

    bool setFrom(const TweenValue& from) override;
    T startValue() const { return start_; }
    T endValue() const { return end_; }

protected:
    void begin() override;
    void apply(float eased) override;

private:
    Getter getter_;
    Setter setter_;
    T endArgument_;  // the end value, or the change when relative
    T start_{};
    T end_{};
    T from_{};
    bool hasFrom_ = false;
};

extern template class ValueTween<float>;
extern template class ValueTween<Vec2>;
extern template class ValueTween<Color>;

}  // namespace hl
