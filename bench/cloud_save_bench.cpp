// Cost of turning a 200 KB cloud container into its user-data update (the map's JSON text,
// gzip, base64, the envelope, the parts), beside plain zlib compression of the same bytes as the
// baseline. The counters give the sizes: "ratio_to_zlib" is what the pipeline sends per byte
// that zlib alone would produce.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/codec/GZip.h"
#include "data/playfab/PlayerDataPlayFabCompressedDataProvider.h"
#include "data/playfab/PlayerDataPlayFabDataProvider.h"
#include "platform/engine/Debug.h"

namespace {

using Halvoran::Data::DataMap;
using Halvoran::PlayFab::PlayerDataPlayFabCompressedDataProvider;
using Halvoran::PlayFab::PlayerDataPlayFabDataProvider;

constexpr std::size_t ContainerBytes = 200 * 1024;

// Property records as a JSON container stores them: repetitive field names, varied values.
const DataMap& Container() {
    static const DataMap map = [] {
        DataMap built;
        std::mt19937 random(42);
        std::size_t size = 2;
        for (int index = 0; size < ContainerBytes; ++index) {
            const std::string key = "Game-property-" + std::to_string(index);
            const std::string record = "{\"Key\":\"" + key + "\",\"Version\":" + std::to_string(random() % 5) +
                                       ",\"Type\":\"System.Int32\",\"Value\":" + std::to_string(random()) +
                                       ",\"Updated\":\"2024-05-0" + std::to_string(1 + random() % 9) + "T12:" +
                                       std::to_string(10 + random() % 50) + ":00\"}";
            // As written: the record's quotes escaped, the key and value quoted, a colon and a comma.
            size += key.size() + record.size() + static_cast<std::size_t>(std::count(record.begin(), record.end(), '"')) + 6;
            built.Set(key, record);
        }
        return built;
    }();
    return map;
}

std::size_t ZlibSize(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<Bytef> out(size);
    compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
              Z_DEFAULT_COMPRESSION);
    return size;
}

void BM_CloudSavePipeline(benchmark::State& state) {
    // The pipeline logs its compression ratio on every save; the log's echo is not measured.
    Engine::Debug::SetEcho(false);
    const DataMap& map = Container();
    const std::string text = PlayerDataPlayFabDataProvider::WriteMap(map);
    std::size_t sent = 0;
    for (auto _ : state) {
        const std::string envelope = PlayerDataPlayFabCompressedDataProvider::EncodeEnvelope(map);
        auto update = PlayerDataPlayFabDataProvider::Split(envelope);
        benchmark::DoNotOptimize(update);
        sent = envelope.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["container_bytes"] = static_cast<double>(text.size());
    state.counters["sent_bytes"] = static_cast<double>(sent);
    state.counters["ratio_to_zlib"] = static_cast<double>(sent) / static_cast<double>(ZlibSize(text));
}
BENCHMARK(BM_CloudSavePipeline)->Unit(benchmark::kMicrosecond);

void BM_CloudSaveGzipOnly(benchmark::State& state) {
    const std::string text = PlayerDataPlayFabDataProvider::WriteMap(Container());
    std::size_t size = 0;
    for (auto _ : state) {
        auto compressed = Halvoran::Codec::GZip::Compress(text);
        size = compressed.size();
        benchmark::DoNotOptimize(compressed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["compressed_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_CloudSaveGzipOnly)->Unit(benchmark::kMicrosecond);

void BM_PlainZlib(benchmark::State& state) {
    const std::string text = PlayerDataPlayFabDataProvider::WriteMap(Container());
    std::size_t size = 0;
    for (auto _ : state) {
        size = ZlibSize(text);
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["compressed_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PlainZlib)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
