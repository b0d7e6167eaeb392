#pragma once
// Getter/setter access for generic value tweens (floats, ints, 2D and 3D
// vectors, colours). The accessor keeps the lambdas by value (no
// std::function) and its start and end values in their own type, so an int
// tween counts exactly and a colour blends per channel.
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

// How each tweenable type blends and adds ("by" values).
template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
};
template <>
struct TweenValueTraits<int> {
    // Through double so that counters beyond 2^24 still land on whole numbers.
    static int Lerp(int a, int b, float t) {
        return int(std::lround(double(a) + (double(b) - double(a)) * double(t)));
    }
    static int Add(int a, int b) { return a + b; }
};
template <>
struct TweenValueTraits<Vec2> {
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
};
template <>
struct TweenValueTraits<Vec3> {
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return engine::Lerp(a, b, t); }
    static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
};
template <>
struct TweenValueTraits<Color> {
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};

template <class T>
concept TweenValue = requires(T a, T b, float t) {
    { TweenValueTraits<T>::Lerp(a, b, t) } -> std::same_as<T>;
};

// The value type a getter yields.
template <class Getter>
using TweenValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

class ValueAccessor {
  public:
    virtual ~ValueAccessor() = default;
    // Reads the start value; with `relative` the stored end value is an
    // offset and becomes start + offset.
    virtual void Capture(bool relative) = 0;
    virtual void Apply(float eased) = 0;
    // Writes the start (atStart) or end value exactly, not through a blend.
    virtual void ApplyEndpoint(bool atStart) = 0;
};

template <class T, class Getter, class Setter>
class ValueAccessorOf final : public ValueAccessor {
  public:
    ValueAccessorOf(Getter getter, Setter setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), to_(end) {}
    void Capture(bool relative) override {
        from_ = getter_();
        if (relative) to_ = TweenValueTraits<T>::Add(from_, to_);
    }
    void Apply(float eased) override { setter_(TweenValueTraits<T>::Lerp(from_, to_, eased)); }
    void ApplyEndpoint(bool atStart) override { setter_(atStart ? from_ : to_); }

  private:
    Getter getter_;
    Setter setter_;
    T from_{};
    T to_;
};

template <class F>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

// An empty std::function or null function pointer cannot be called; a tween
// given one still runs (its callbacks keep game flow going) but writes nothing.
template <class F>
bool IsEmptyCallable(const F& f) {
    if constexpr (std::is_pointer_v<F> || IsStdFunction<F>::value) {
        return f == nullptr;
    } else {
        return false;
    }
}

}  // namespace engine
