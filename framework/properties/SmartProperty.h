#pragma once

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "base/Event.h"
#include "base/ExceptionTypes.h"
#include "base/text/Format.h"

namespace Halvoran {

// Untyped view of an observable value: the value boxed in std::any.
class ISmartProperty {
public:
    virtual ~ISmartProperty() = default;
    virtual std::any GetValueObject() const = 0;
    // Converts the object to the property's type, then behaves as the typed write. An object of
    // another type is an InvalidCastException; an empty object is accepted for pointer types and
    // a NullReferenceException for value types. Nothing is stored on failure.
    virtual void SetValueObject(const std::any& value) = 0;
    // The untyped change event: handlers receive the property itself.
    virtual Event<ISmartProperty&>& SmartPropertyValueChanged() = 0;
    virtual std::string ToString() const = 0;
};

template <typename T>
class IContentUpdateNotifier {
public:
    virtual ~IContentUpdateNotifier() = default;
    virtual Event<const T&>& ValueChanged() = 0;
};

template <typename T>
class IReadonlySmartProperty : public virtual IContentUpdateNotifier<T> {
public:
    virtual const T& Value() const = 0;
};

template <typename T>
class ISmartPropertyOf : public virtual IReadonlySmartProperty<T> {
public:
    virtual void SetValue(T value) = 0;
    virtual Event<const T&, const T&>& ValueChangedFrom() = 0;
};

namespace Detail {
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <typename T>
std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (IsSharedPtr<T>::value) {
        if (!value) return "null";
        // Records without a text of their own have none here either.
        if constexpr (std::is_constructible_v<Text::FormatArg, const typename T::element_type&>)
            return Text::ToInvariantString(Text::FormatArg(*value));
        else
            return {};
    } else if constexpr (std::is_constructible_v<Text::FormatArg, const T&>) {
        return Text::ToInvariantString(Text::FormatArg(value));
    } else {
        return {};
    }
}
// The default equality of values: a floating-point NaN equals NaN, so that storing NaN again
// is no change.
template <typename T>
bool ValueEquals(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (a != a && b != b) return true;
    }
    return a == b;
}
}  // namespace Detail

// An observable value. Setting a different value stores it first, then calls the hook
// ValueChange(), then raises ValueChanged(new), ValueChangedFrom(new, old) and the untyped
// SmartPropertyValueChanged(this). Setting an equal value does nothing. Main-thread only.
template <typename T>
class SmartProperty : public virtual ISmartPropertyOf<T>, public ISmartProperty {
public:
    SmartProperty() : storedValue_() {}
    explicit SmartProperty(T value) : storedValue_(std::move(value)) {}
    ~SmartProperty() override = default;

    SmartProperty(const SmartProperty&) = delete;
    SmartProperty& operator=(const SmartProperty&) = delete;

    const T& Value() const override { return storedValue_; }

    void SetValue(T value) override {
        if (Detail::ValueEquals(storedValue_, value)) return;
        T old = std::move(storedValue_);
        storedValue_ = std::move(value);
        SendUpdateEvent(old);
    }

    operator const T&() const { return storedValue_; }

    Event<const T&>& ValueChanged() override { return valueChanged_; }
    Event<const T&, const T&>& ValueChangedFrom() override { return valueChangedFrom_; }
    Event<ISmartProperty&>& SmartPropertyValueChanged() override { return untypedChanged_; }

    // The value boxed; writing the boxed content is not supported (read-only view).
    std::any ContentObject() const { return std::any(storedValue_); }

    std::any GetValueObject() const override { return std::any(storedValue_); }

    void SetValueObject(const std::any& value) override {
        if (!value.has_value()) {
            if constexpr (Detail::IsSharedPtr<T>::value) {
                SetValue(T{});
                return;
            } else {
                throw NullReferenceException("Object reference not set to an instance of an object.");
            }
        }
        const T* typed = std::any_cast<T>(&value);
        if (!typed) throw InvalidCastException("Specified cast is not valid.");
        SetValue(*typed);
    }

    std::string ToString() const override { return Detail::ValueText(storedValue_); }

    // Stores the value without raising anything; true when it differed. Used by merges that
    // must finish before any handler runs.
    bool Update(T value) {
        if (Detail::ValueEquals(storedValue_, value)) return false;
        storedValue_ = std::move(value);
        return true;
    }

    // Runs the change notifications for the current value with the given old value.
    void SendUpdateEvent(const T& oldValue) {
        ValueChange();
        // Copy: a handler may set the value again (a nested change) while later handlers run.
        T current = storedValue_;
        valueChanged_.Invoke(current);
        valueChangedFrom_.Invoke(current, oldValue);
        untypedChanged_.Invoke(*this);
    }

protected:
    // Called first on every change; derived properties react here.
    virtual void ValueChange() {}

private:
    T storedValue_;
    Event<const T&> valueChanged_;
    Event<const T&, const T&> valueChangedFrom_;
    Event<ISmartProperty&> untypedChanged_;
};

// The value of a property that may be absent: the default of T for none.
template <typename T>
T ValueOrDefault(const std::shared_ptr<SmartProperty<T>>& property) {
    return property ? property->Value() : T{};
}

}  // namespace Halvoran
