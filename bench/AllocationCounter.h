#pragma once

// Counts the heap allocations of a benchmark program through its global operator new, and
// measures a call's steady state with the allocations per call as a counter. Include it in
// exactly one source file of a benchmark program: it replaces the program's operator new.
// It also keeps the heap bytes in use (as the allocator rounds them), so that a benchmark can
// tell how much memory a structure it built holds.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>

namespace BenchSupport {

inline std::atomic<std::uint64_t> allocations{0};
inline std::atomic<std::int64_t> liveBytes{0};

inline void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        liveBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
        return memory;
    }
    throw std::bad_alloc();
}

inline void Release(void* memory) noexcept {
    if (!memory) return;
    liveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
    std::free(memory);
}

// Calls once to warm up (whatever a first call sets up is not part of the steady state), then
// times the call and reports allocations per call under the counter's name.
template <typename Call>
void MeasureSteadyState(benchmark::State& state, const std::string& counter, Call call) {
    call();
    const auto before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) call();
    const auto made = allocations.load(std::memory_order_relaxed) - before;
    state.counters[counter] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}

}  // namespace BenchSupport

void* operator new(std::size_t size) { return BenchSupport::Allocate(size); }
void* operator new[](std::size_t size) { return BenchSupport::Allocate(size); }
void operator delete(void* memory) noexcept { BenchSupport::Release(memory); }
void operator delete[](void* memory) noexcept { BenchSupport::Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { BenchSupport::Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { BenchSupport::Release(memory); }
