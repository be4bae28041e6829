// Cost of composing a log line with the composite formatter, beside snprintf as the baseline
// for the same text, and of the number and date-time pieces it is made of.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/time/DateTime.h"
#include "base/text/Format.h"
#include "base/text/NumberFormatter.h"
#include "base/text/NumberParser.h"

namespace {

using Halvoran::DateTime;
using Halvoran::Text::FormatWith;

// The counter turns the code through 200 to 207, so the arguments change between passes while the
// text keeps its length. The snprintf version does the same.
void BM_FormatLogLine(benchmark::State& state) {
    int counter = 0;
    for (auto _ : state) {
        std::string line = FormatWith("ServerDateTime request result. Response code: {0} after {1:F2} s ({2})", 200 + (counter++ & 7),
                                      0.2534, "ok");
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_FormatLogLine);

void BM_SnprintfLogLine(benchmark::State& state) {
    int counter = 0;
    for (auto _ : state) {
        // The finished line is 67 characters, well inside the buffer. That matters because
        // snprintf returns the length the full text would need, and the string below is built from
        // that length.
        char buffer[128];
        int length = std::snprintf(buffer, sizeof buffer, "ServerDateTime request result. Response code: %d after %.2f s (%s)",
                                   200 + (counter++ & 7), 0.2534, "ok");
        // The copy into a string gives the baseline the same kind of result as the formatter,
        // including its allocation.
        std::string line(buffer, static_cast<std::size_t>(length));
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_SnprintfLogLine);

void BM_ShortestDouble(benchmark::State& state) {
    double value = 0.1;
    for (auto _ : state) {
        // A new string each pass, so its growth is part of the measured cost.
        std::string text;
        Halvoran::Text::NumberFormatter::AppendDouble(text, value, {});
        // Moves on to another value each pass (0.1, 1.35, 2.6 and so on), so the digits to be
        // found differ.
        value += 1.25;
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ShortestDouble);

void BM_GroupedInteger(benchmark::State& state) {
    // Starts at seven digits and gains an eighth only after 8,765,433 passes.
    std::int64_t value = 1234567;
    for (auto _ : state) {
        std::string text;
        Halvoran::Text::NumberFormatter::AppendInt64(text, value++, "N0");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_GroupedInteger);

void BM_DateTimeStoredForm(benchmark::State& state) {
    DateTime value(2024, 3, 5, 14, 7, 9, 123);
    for (auto _ : state) {
        std::string text = value.ToString("yyyy-MM-dd HH:mm:ss.fffffff");
        // One tick is 100 ns, the last of the seven fraction digits, so .1230000 is followed by
        // .1230001 and the text differs every pass.
        value = value.AddTicks(1);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_DateTimeStoredForm);

void BM_DateTimeParseStoredForm(benchmark::State& state) {
    for (auto _ : state) {
        DateTime value;
        // The input has the same layout that BM_DateTimeStoredForm writes, with all seven fraction
        // digits filled.
        bool ok = DateTime::TryParse("2024-03-05 14:07:09.1234567", value);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_DateTimeParseStoredForm);

void BM_ParseDouble(benchmark::State& state) {
    for (auto _ : state) {
        double value = 0;
        bool ok = Halvoran::Text::TryParseDouble("12345.6789", value);
        // Both the flag and the value are kept, so the compiler cannot drop the parse as unused.
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_ParseDouble);

}  // namespace

BENCHMARK_MAIN();
