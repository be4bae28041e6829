/*
 * Builds the tweens that drive a transform's position, scale or rotation, or a value reached
 * through a getter and setter. The factory functions check their arguments, wrap the property in
 * read and write closures and hand them to the engine inside an ITweenValue. Capture has to run
 * before Apply, since Apply blends from the start that Capture stored. The Blend, Change and
 * Beyond overloads supply the arithmetic for each value type, so one class template covers
 * numbers, vectors, colors and quaternions.
 */
#include <memory>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "base/ExceptionTypes.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

namespace Engine::Tweening {

namespace {

// The progress is not clamped, so an ease that overshoots carries the value past its end: from 2
// to 10 at t = 1.1 gives 10.8.
template <typename T>
T Blend(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

// As a non-template overload this wins over the template for Color. Channels are not clamped
// either, so they can leave their usual range while an ease overshoots.
Color Blend(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// slerp takes the shorter arc between the two rotations and keeps the result a unit quaternion,
// which a componentwise blend would not.
glm::quat Blend(const glm::quat& from, const glm::quat& to, float t) { return glm::slerp(from, to, t); }

template <typename T>
T Change(const T& from, const T& to) {
    return to - from;
}

Color Change(const Color& from, const Color& to) {
    return {to.r - from.r, to.g - from.g, to.b - from.b, to.a - from.a};
}

// The change is expressed in the frame of the start, so from * change gives to again. Beyond must
// therefore multiply it on the right; the other order would turn about different axes.
glm::quat Change(const glm::quat& from, const glm::quat& to) { return glm::inverse(from) * to; }

template <typename T>
T Beyond(const T& from, const T& change) {
    return from + change;
}

Color Beyond(const Color& from, const Color& change) {
    return {from.r + change.r, from.g + change.g, from.b + change.b, from.a + change.a};
}

// Normalizing keeps rounding errors from building up when many incremental loops are chained.
glm::quat Beyond(const glm::quat& from, const glm::quat& change) { return glm::normalize(from * change); }

// A value from wherever it is when the tween begins to a fixed end.
template <typename T>
class ValueTo final : public ITweenValue {
public:
    ValueTo(std::function<T()> getter, std::function<void(T)> setter, T to)
        : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}

    // Before the first Advance the end stays as given. Afterwards it is rebuilt from the fresh
    // start: a loop from 0 to 10 leaves a change of 10, so a Capture that reads 10 sets the end to
    // 20.
    void Capture() override {
        from_ = getter_();
        if (incremental_) to_ = Beyond(from_, change_);
    }
    void Apply(float eased) override { setter_(Blend(from_, to_, eased)); }
    // Has to run while from_ and to_ still describe the loop that ended, because the next Capture
    // overwrites both.
    void Advance() override {
        change_ = Change(from_, to_);
        incremental_ = true;
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T from_{};
    T to_;
    // Meaningful only once incremental_ is set.
    T change_{};
    bool incremental_ = false;
};

// Euler angles added, about the object's own axes, to the rotation it had when the tween began.
class RotationAdded final : public ITweenValue {
public:
    RotationAdded(Ref<Transform> target, glm::vec3 degrees, Space space)
        : target_(std::move(target)), degrees_(degrees), space_(space) {}

    void Capture() override { base_ = space_ == Space::World ? target_->Rotation() : target_->LocalRotation(); }
    void Apply(float eased) override {
        // Scaling the angles before building the quaternion preserves whole turns: 720 degrees at
        // half progress is one full turn, where a slerp would see no rotation at all. Each step
        // starts from base_, so errors don't accumulate. Multiplying on the right turns about the
        // object's own axes in both spaces; space_ only selects which rotation is read and
        // written.
        const glm::quat rotation = base_ * glm::quat(glm::radians(degrees_ * eased));
        if (space_ == Space::World) target_->SetRotation(rotation);
        else target_->SetLocalRotation(rotation);
    }
    void Advance() override {}  // the next Capture starts from wherever the last loop ended

private:
    Ref<Transform> target_;
    glm::vec3 degrees_;
    Space space_;
    glm::quat base_{1.0f, 0.0f, 0.0f, 0.0f};
};

template <typename T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, T to, float duration, const Ref<Object>& target) {
    return TweenEngine::Instance().Create(std::make_unique<ValueTo<T>>(std::move(getter), std::move(setter), to),
                                          duration, target);
}

// Throws before any tween is created. The result refers to the caller's argument, so the factories
// copy it into a local Ref that their closures can keep.
const Ref<Transform>& Checked(const Ref<Transform>& target) {
    if (!target) throw Halvoran::ArgumentNullException("target");
    return target;
}

// The result subscripts a glm::vec3, so the enumerators must have the values 0 to 2.
int Index(Axis axis) { return static_cast<int>(axis); }

}  // namespace

Tween Move(const Ref<Transform>& target, const glm::vec3& to, float duration, Space space) {
    Ref<Transform> t = Checked(target);
    if (space == Space::World)
        return Make<glm::vec3>([t] { return t->Position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, to, duration, t);
    return Make<glm::vec3>([t] { return t->LocalPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); }, to,
                           duration, t);
}

Tween MoveAxis(const Ref<Transform>& target, Axis axis, float to, float duration, Space space) {
    Ref<Transform> t = Checked(target);
    const int i = Index(axis);
    if (space == Space::World)
        return Make<float>([t, i] { return t->Position()[i]; },
                           [t, i](float v) {
                               // The position is read anew on each write and one component
                               // replaced, so tweens on different axes of the same transform can
                               // run side by side.
                               glm::vec3 position = t->Position();
                               position[i] = v;
                               t->SetPosition(position);
                           },
                           to, duration, t);
    return Make<float>([t, i] { return t->LocalPosition()[i]; },
                       [t, i](float v) {
                           glm::vec3 position = t->LocalPosition();
                           position[i] = v;
                           t->SetLocalPosition(position);
                       },
                       to, duration, t);
}

Tween Scale(const Ref<Transform>& target, const glm::vec3& to, float duration) {
    Ref<Transform> t = Checked(target);
    return Make<glm::vec3>([t] { return t->LocalScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, to, duration, t);
}

Tween ScaleAxis(const Ref<Transform>& target, Axis axis, float to, float duration) {
    Ref<Transform> t = Checked(target);
    const int i = Index(axis);
    return Make<float>([t, i] { return t->LocalScale()[i]; },
                       [t, i](float v) {
                           glm::vec3 scale = t->LocalScale();
                           scale[i] = v;
                           t->SetLocalScale(scale);
                       },
                       to, duration, t);
}

Tween Rotate(const Ref<Transform>& target, const glm::vec3& eulerDegrees, float duration, RotateMode mode, Space space) {
    Ref<Transform> t = Checked(target);
    const bool world = space == Space::World;
    auto read = [t, world] { return world ? t->Rotation() : t->LocalRotation(); };
    auto write = [t, world](const glm::quat& q) {
        if (world) t->SetRotation(q);
        else t->SetLocalRotation(q);
    };
    switch (mode) {
        case RotateMode::Shortest:
            // From 0 to 270 degrees about one axis this turns 90 degrees backwards, since slerp
            // picks the shorter way.
            return Make<glm::quat>(read, write, glm::quat(glm::radians(eulerDegrees)), duration, t);
        case RotateMode::Beyond360:
            // Blending the angles themselves lets 0 to 720 make two turns. The start is recovered
            // from a quaternion, which holds no whole turns, so an object already turned by 720
            // starts from 0 again.
            return Make<glm::vec3>([read] { return glm::degrees(glm::eulerAngles(read())); },
                                   [write](glm::vec3 degrees) { write(glm::quat(glm::radians(degrees))); },
                                   eulerDegrees, duration, t);
        case RotateMode::LocalAxisAdd:
            break;
    }
    return TweenEngine::Instance().Create(std::make_unique<RotationAdded>(t, eulerDegrees, space), duration, t);
}

// type_identity_t keeps the end value out of deduction, so it simply converts to T. Empty
// functions are rejected here rather than failing when the tween first calls them. No target
// object is tied to the tween.
template <typename T>
Tween To(std::function<T()> getter, std::function<void(T)> setter, std::type_identity_t<T> to, float duration) {
    if (!getter) throw Halvoran::ArgumentNullException("getter");
    if (!setter) throw Halvoran::ArgumentNullException("setter");
    return Make<T>(std::move(getter), std::move(setter), to, duration, nullptr);
}

// The template's body is visible only here, so callers elsewhere can link against just these
// instantiations; another value type needs its own line.
template Tween To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween To<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2, float);
template Tween To<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3, float);
template Tween To<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4, float);
template Tween To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration) {
    if (!getter) throw Halvoran::ArgumentNullException("getter");
    if (!setter) throw Halvoran::ArgumentNullException("setter");
    return Make<float>([getter] { return getter().a; },
                       [getter, setter](float a) {
                           // Reading the color again keeps changes made to red, green and blue
                           // while the alpha is running.
                           Color color = getter();
                           color.a = a;
                           setter(color);
                       },
                       alpha, duration, nullptr);
}

}  // namespace Engine::Tweening
