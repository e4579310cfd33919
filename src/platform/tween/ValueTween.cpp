/*
 * Animates one value by writing a blend of two end points through the setter. begin() fixes both
 * ends and apply() only reads them, so begin() has to run first; before that both are T{}.
 */
#include "platform/tween/ValueTween.h"

#include <utility>

namespace hl {
namespace {

float add(float a, float b) { return a + b; }
Vec2 add(Vec2 a, Vec2 b) { return a + b; }
Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return Vec2::lerp(a, b, t); }
Color lerp(Color a, Color b, float t) { return Color::lerp(a, b, t); }

}  // namespace

template <class T>
ValueTween<T>::ValueTween(const void* target, Getter getter, Setter setter, T end, float duration)
    : Tween(target), getter_(std::move(getter)), setter_(std::move(setter)), endArgument_(end) {
    setDuration(duration);
}

template <class T>
bool ValueTween<T>::setFrom(const TweenValue& from) {
    const T* value = std::get_if<T>(&from);
    if (value == nullptr) return false;
    from_ = *value;
    hasFrom_ = true;
    return true;
}

template <class T>
void ValueTween<T>::begin() {
    // An explicit from value wins over the getter; with neither, start_ keeps what it held.
    if (hasFrom_) {
        start_ = from_;
    } else if (getter_) {
        start_ = getter_();
    }
    // With start 10 and argument 5, a relative tween ends at 15, an absolute one at 5.
    // endArgument_ stays untouched, so beginning again does not add up earlier changes.
    end_ = relative_ ? add(start_, endArgument_) : endArgument_;
}

template <class T>
void ValueTween<T>::apply(float eased) {
    if (!setter_) return;
    // Exact end points: a + (b - a) * 1 can miss b by one ulp.
    if (eased == 0.0f) {
        setter_(start_);
    } else if (eased == 1.0f) {
        setter_(end_);
    } else {
        setter_(lerp(start_, end_, eased));
    }
}

// The template bodies are visible only here, so another T needs a line here and overloads of add
// and lerp.
template class ValueTween<float>;
template class ValueTween<Vec2>;
template class ValueTween<Color>;

}  // namespace hl
