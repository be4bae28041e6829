#include "framework/serialization/binary/BinarySerializer.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "base/ExceptionTypes.h"
#include "base/codec/Base64.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "framework/serialization/binary/BinaryDirectWriter.h"
#include "framework/serialization/binary/BinaryMemberTreeBuilder.h"
#include "framework/serialization/binary/BinaryStreamReader.h"
#include "framework/serialization/binary/BinaryStreamWriter.h"
#include "framework/serialization/binary/FormerlyKnownAsSupportingTypeNameConverter.h"
#include "framework/logging/ExceptionText.h"
#include "framework/utility/ThreadUtility.h"

namespace Halvoran::Serialization {

namespace {

// The one serializer, made on first use and never destroyed, so that a worker still writing
// while the process ends never meets a destroyed lock. The first lock guards the walks over
// object graphs, the second every write and read of bytes (and the type-name cache): a worker's
// write may overlap the next walk on the main thread, but no two writes or reads overlap.
struct Serializer {
    std::mutex buildLock;
    std::mutex streamLock;
    FormerlyKnownAsSupportingTypeNameConverter converter;
    // Kept from one write to the next (under both locks), with the room its last write needed.
    Binary::BinaryDirectWriter directWriter{converter};

    std::mutex pendingLock;
    std::condition_variable pendingChanged;
    std::size_t pendingWrites = 0;

    Binary::BinaryGraph Build(const Reflection::TypeInfo& type, const void* input) {
        std::lock_guard lock(buildLock);
        Binary::BinaryMemberTreeBuilder builder;
        return builder.Build(type, input);
    }

    // The synchronous form reads the graph while it writes: both locks, in the order a walk
    // and then a write would take them.
    BinarySerializer::Bytes WriteDirect(const Reflection::TypeInfo& type, const void* input) {
        std::lock_guard build(buildLock);
        std::lock_guard stream(streamLock);
        return directWriter.Write(type, input);
    }

    BinarySerializer::Bytes Write(const Binary::BinaryGraph& graph) {
        std::lock_guard lock(streamLock);
        Binary::BinaryStreamWriter writer(converter);
        return writer.Write(graph);
    }

    void WriteStarted() {
        std::lock_guard lock(pendingLock);
        ++pendingWrites;
    }

    void WriteHandedOver() {
        std::lock_guard lock(pendingLock);
        --pendingWrites;
        pendingChanged.notify_all();
    }
};

Serializer& TheSerializer() {
    static Serializer* const serializer = new Serializer();
    return *serializer;
}

}  // namespace

BinarySerializer::Bytes BinarySerializer::Serialize(const TypeInfo& type, const void* input) {
    if (!input) Exceptions::Throw(ArgumentNullException("input"));
    return TheSerializer().WriteDirect(type, input);
}

std::string BinarySerializer::ToBase64(const Bytes& bytes) { return Codec::Base64::Encode(bytes); }

std::string BinarySerializer::SerializeToString(const TypeInfo& type, const void* input) {
    return ToBase64(Serialize(type, input));
}

void BinarySerializer::SerializeAsync(const TypeInfo& type, const void* input, BytesCallback callback) {
    if (!input) throw ArgumentNullException("input");
    if (!callback) throw ArgumentNullException("callback");
    Serializer& serializer = TheSerializer();
    // The graph is read here, on the calling thread; the worker only sees the member tree.
    auto graph = std::make_shared<Binary::BinaryGraph>(serializer.Build(type, input));

    serializer.WriteStarted();
    try {
        std::thread([&serializer, graph, callback]() mutable {
            Bytes bytes;
            std::string error;
            try {
                bytes = serializer.Write(*graph);
            } catch (...) {
                error = Utility::ExceptionText(std::current_exception());
            }
            graph.reset();
            // A failed write still calls back, so that whoever waits for it (a container marked
            // as saving) hears the end.
            Utility::ThreadUtility::ExecuteOnMainThread(
                [callback = std::move(callback), bytes = std::move(bytes), error = std::move(error)] {
                    if (!error.empty()) {
                        Log::Error("Binary serialization on a worker thread failed: " + error);
                        callback(false, {}, error);
                        return;
                    }
                    callback(true, bytes, {});
                });
            serializer.WriteHandedOver();
        }).detach();
    } catch (const std::system_error& e) {
        serializer.WriteHandedOver();
        std::string error = std::string("Could not start the serialization thread: ") + e.what();
        // Still never inside the call: the callback waits for the next pump.
        Utility::ThreadUtility::AddAwaitingCallback([callback = std::move(callback), error = std::move(error)] {
            Log::Error(error);
            callback(false, {}, error);
        });
    }
}

void BinarySerializer::SerializeToStringAsync(const TypeInfo& type, const void* input, TextCallback callback) {
    if (!callback) throw ArgumentNullException("callback");
    SerializeAsync(type, input, [callback = std::move(callback)](bool success, const Bytes& bytes, const std::string& error) {
        callback(success, success ? ToBase64(bytes) : error);
    });
}

std::shared_ptr<void> BinarySerializer::Deserialize(const TypeInfo& expected, const std::uint8_t* data,
                                                    std::size_t size, const TypeInfo*& resultType) {
    resultType = nullptr;
    if (!data || size == 0) {
        Exceptions::Throw(ArgumentNullException("input"));
        return nullptr;
    }
    Serializer& serializer = TheSerializer();
    std::lock_guard lock(serializer.streamLock);
    Binary::BinaryStreamReader reader(serializer.converter, data, size);
    return reader.ReadRoot(expected, resultType);
}

std::shared_ptr<void> BinarySerializer::Deserialize(const TypeInfo& expected, std::string_view text,
                                                    const TypeInfo*& resultType) {
    resultType = nullptr;
    if (text.empty()) {
        Exceptions::Throw(ArgumentNullException("input"));
        return nullptr;
    }
    const Bytes bytes = Codec::Base64::Decode(text);
    return Deserialize(expected, bytes.data(), bytes.size(), resultType);
}

void BinarySerializer::WaitForPendingWrites() {
    Serializer& serializer = TheSerializer();
    std::unique_lock lock(serializer.pendingLock);
    serializer.pendingChanged.wait(lock, [&] { return serializer.pendingWrites == 0; });
}

}  // namespace Halvoran::Serialization
