#pragma once
// One way to tween a value of a component: a member (a float, Vec2 or Color
// field) or a getter/setter pair. The tween is keyed by the component's
// object, so killAll(object) and completeAll(object) reach it, and it stops
// touching the component once the component or its object is gone.
//
//   tweens::fieldTo(sprite, &SpriteRenderer::color, Color::clear(), 1.0f);
//   tweens::propertyTo(group, &CanvasGroup::alphaValue, &CanvasGroup::setAlpha, 0.0f, 2.0f).setUpdate(true);
#include <functional>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/motion/Tweens.h"

namespace hl::tweens {

namespace detail {

template <class V>
TweenHandle valueTo(const void* key, std::function<V()> get, std::function<void(V)> set, V end, float duration) {
    if constexpr (std::is_same_v<V, float>)
        return floatTo(key, std::move(get), std::move(set), end, duration);
    else if constexpr (std::is_same_v<V, Vec2>)
        return vec2To(key, std::move(get), std::move(set), end, duration);
    else if constexpr (std::is_same_v<V, Color>)
        return colorTo(key, std::move(get), std::move(set), end, duration);
    else
        static_assert(!sizeof(V), "tweens run on float, Vec2 and Color values");
}

template <class Getter, class C>
using GetterValue = std::decay_t<std::invoke_result_t<Getter, const C&>>;

}  // namespace detail

// Tweens a field of the component (or of a base it derives from) to `end`
// over `duration` seconds.
template <class C, class Owner, class V>
TweenHandle fieldTo(C* component, V Owner::*member, std::type_identity_t<V> end, float duration) {
    static_assert(std::is_base_of_v<Owner, C>, "the field belongs to another component");
    if (!component) return {};
    Ref<C> ref(component);
    return detail::valueTo<V>(
        &component->gameObject(), [ref, member] { return ref ? (*ref).*member : V{}; },
        [ref, member](V v) {
            if (ref) (*ref).*member = v;
        },
        end, duration);
}

// Tweens a value the component reads with `getter` and writes with `setter`
// (member functions or callables taking the component).
template <class C, class Getter, class Setter>
TweenHandle propertyTo(C* component, Getter getter, Setter setter, detail::GetterValue<Getter, C> end,
                       float duration) {
    using V = detail::GetterValue<Getter, C>;
    if (!component) return {};
    Ref<C> ref(component);
    return detail::valueTo<V>(
        &component->gameObject(), [ref, getter] { return ref ? V(std::invoke(getter, std::as_const(*ref))) : V{}; },
        [ref, setter](V v) {
            if (ref) std::invoke(setter, *ref, v);
        },
        end, duration);
}

}  // namespace hl::tweens
