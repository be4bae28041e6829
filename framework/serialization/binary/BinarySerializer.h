#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeOf.h"

namespace Halvoran::Serialization {

// Object graphs as bytes and back, for the player-data containers stored in binary form (their
// stored text is the base64 form of these bytes). Objects are walked through their
// HALVORAN_FIELDS descriptors: public fields and non-public ones marked SerializeField, except
// those marked NonSerialized. Type names in the stream are qualified names without version
// parts; reading also finds a type by the former names it declares.
//
// Objects reached through pointers keep their identity: one met twice is written once with an
// id and referred to afterwards, so shared objects and cycles come back as they were. Values
// held in place are always distinct values.
//
// The synchronous forms run on the calling thread. The asynchronous forms walk the graph on
// the calling thread (the caller may change it as soon as the call returns), write the bytes on
// a thread of their own, and call back on the main thread at a later pump of the main-thread
// queue, also when the write failed.
class BinarySerializer {
public:
    using TypeInfo = Reflection::TypeInfo;
    using Bytes = std::vector<std::uint8_t>;
    // error is empty on success.
    using BytesCallback = std::function<void(bool success, const Bytes& bytes, const std::string& error)>;
    // The base64 text on success, the error text on failure.
    using TextCallback = std::function<void(bool success, const std::string& textOrError)>;

    // The serialized graph of the value (given by address with its exact type). A null value
    // goes to the error policy as a missing "input"; when the policy only logs, the bytes of a
    // none graph are returned. The typed forms take a value (written as the class it really is)
    // or a pointer to one.
    static Bytes Serialize(const TypeInfo& type, const void* input);
    template <typename T>
    static Bytes Serialize(const T& input) {
        const auto [type, address] = Target(input);
        return Serialize(*type, address);
    }

    // Base64 (with padding, no line breaks) of Serialize.
    static std::string SerializeToString(const TypeInfo& type, const void* input);
    template <typename T>
    static std::string SerializeToString(const T& input) {
        return ToBase64(Serialize(input));
    }

    // A null value or an empty callback is an ArgumentNullException ("input", "callback"), thrown
    // at once; no thread is started then.
    static void SerializeAsync(const TypeInfo& type, const void* input, BytesCallback callback);
    template <typename T>
    static void SerializeAsync(const T& input, BytesCallback callback) {
        const auto [type, address] = Target(input);
        SerializeAsync(*type, address, std::move(callback));
    }

    static void SerializeToStringAsync(const TypeInfo& type, const void* input, TextCallback callback);
    template <typename T>
    static void SerializeToStringAsync(const T& input, TextCallback callback) {
        const auto [type, address] = Target(input);
        SerializeToStringAsync(*type, address, std::move(callback));
    }

    // The graph read back: a new value of the type the stream names, which must be the expected
    // type or derive from it (else InvalidCastException); resultType receives it. Null for a none
    // graph, and for empty input after the error policy (missing "input"). Malformed bytes and
    // unknown type names raise errors.
    static std::shared_ptr<void> Deserialize(const TypeInfo& expected, const std::uint8_t* data, std::size_t size,
                                             const TypeInfo*& resultType);
    // The same from base64 text; malformed base64 is a FormatException.
    static std::shared_ptr<void> Deserialize(const TypeInfo& expected, std::string_view text,
                                             const TypeInfo*& resultType);

    template <typename T>
    static std::shared_ptr<T> Deserialize(const Bytes& input) {
        const TypeInfo* resultType = nullptr;
        auto value = Deserialize(Reflection::TypeOf<T>(), input.data(), input.size(), resultType);
        return As<T>(value, resultType);
    }
    template <typename T>
    static std::shared_ptr<T> Deserialize(std::string_view text) {
        const TypeInfo* resultType = nullptr;
        auto value = Deserialize(Reflection::TypeOf<T>(), text, resultType);
        return As<T>(value, resultType);
    }

    // Blocks until every write started by the asynchronous forms has handed its result to the
    // main-thread queue (its callback then runs at the next pump). For shutdown and tests.
    static void WaitForPendingWrites();

    static std::string ToBase64(const Bytes& bytes);

private:
    // The value to write and its exact type: an object of a polymorphic class as the class it
    // really is; the object a pointer points to (a null pointer: no value, of the pointer's class).
    template <typename T>
    static std::pair<const TypeInfo*, const void*> Target(const T& value) {
        if constexpr (Reflection::Detail::IsSharedPtr<T>::value) {
            if (!value) return {&Reflection::TypeOf<typename T::element_type>(), nullptr};
            return Target(*value);
        } else {
            return Reflection::ExactTypeOf(value);
        }
    }

    template <typename T>
    static std::shared_ptr<T> As(const std::shared_ptr<void>& value, const TypeInfo* type) {
        if (!value || !type) return nullptr;
        const TypeInfo& target = Reflection::TypeOf<T>();
        auto typed = static_cast<T*>(type == &target ? value.get() : type->CastTo(target, value.get()));
        return std::shared_ptr<T>(value, typed);
    }
};

}  // namespace Halvoran::Serialization
