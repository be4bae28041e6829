#pragma once

// The generated JSON documents the reader and writer benchmarks share, each built once per
// program from a fixed seed so that every run reads the same bytes.

#include <cstdio>
#include <string>

namespace BenchSupport {

// The same sequence of pseudo-random numbers on every run and platform.
class BenchRandom {
public:
    unsigned Next() {
        seed_ = seed_ * 1103515245u + 12345u;
        return (seed_ >> 16) & 0x7FFF;
    }

private:
    unsigned seed_ = 12345;
};

// About 1 MB shaped like stored player data and configuration: an array of records with
// strings (some escaped, some beyond ASCII), numbers, flags, nulls and nested lists.
inline const std::string& MixedDocument() {
    static const std::string document = [] {
        std::string json = "{\"version\":3,\"records\":[";
        BenchRandom random;
        for (int i = 0; json.size() < 1'000'000; ++i) {
            if (i > 0) json += ',';
            json += "{\"id\":" + std::to_string(i) + ",\"name\":\"player_" + std::to_string(random.Next()) + "\"";
            json += ",\"score\":" + std::to_string(random.Next() * 37) + "." + std::to_string(random.Next() % 100);
            json += ",\"ratio\":-0." + std::to_string(random.Next()) + "e-3";
            json += std::string(",\"active\":") + (random.Next() % 2 ? "true" : "false");
            json += ",\"clan\":null";
            json += ",\"motto\":\"say \\\"gg\\\"\\n\\tand r\xC3\xA9match \\u00e9\"";
            json += ",\"items\":[" + std::to_string(random.Next()) + "," + std::to_string(random.Next()) + ",\"bowl\"]";
            json += ",\"stats\":{\"strikes\":" + std::to_string(random.Next() % 12) +
                    ",\"spares\":" + std::to_string(random.Next() % 10) + ",\"lane\":\"L" +
                    std::to_string(random.Next() % 40) + "\"}";
            json += '}';
        }
        json += "]}";
        return json;
    }();
    return document;
}

// About 10 MB of an array of small objects: an int id, a short name, a flag and a nested pair,
// the shape of server-state answers and container listings.
inline const std::string& SmallObjectsDocument() {
    static const std::string document = [] {
        std::string json = "[";
        json.reserve(10'100'000);
        BenchRandom random;
        for (int i = 0; json.size() < 10'000'000; ++i) {
            if (i > 0) json += ',';
            json += "{\"id\":" + std::to_string(i) + ",\"name\":\"pin" + std::to_string(random.Next() % 1000) + "\"";
            json += std::string(",\"flag\":") + (random.Next() % 2 ? "true" : "false");
            json += ",\"pair\":{\"x\":" + std::to_string(random.Next() % 640) +
                    ",\"y\":" + std::to_string(random.Next() % 480) + "}}";
        }
        json += ']';
        return json;
    }();
    return document;
}

// About 4 MB of an array of doubles written with 6 to 17 significant digits, over a spread of
// magnitudes and both signs: the number-heavy end of configuration (curves, tables).
inline const std::string& DoublesDocument() {
    static const std::string document = [] {
        std::string json = "[";
        json.reserve(4'100'000);
        BenchRandom random;
        char number[40];
        for (int i = 0; json.size() < 4'000'000; ++i) {
            if (i > 0) json += ',';
            const int digits = 6 + static_cast<int>(random.Next() % 12);
            const double mantissa = (static_cast<double>(random.Next()) * 32768.0 + random.Next()) / 1073741824.0;
            const int exponent = static_cast<int>(random.Next() % 21) - 10;
            double value = mantissa;
            for (int e = 0; e < exponent; ++e) value *= 10.0;
            for (int e = 0; e > exponent; --e) value /= 10.0;
            if (random.Next() % 2) value = -value;
            std::snprintf(number, sizeof number, "%.*g", digits, value);
            json += number;
        }
        json += ']';
        return json;
    }();
    return document;
}

struct NamedDocument {
    const char* name;
    const std::string& (*text)();
};

// The three in the order the tables print them.
inline constexpr NamedDocument BenchDocuments[] = {
    {"Mixed", &MixedDocument},
    {"SmallObjects", &SmallObjectsDocument},
    {"Doubles", &DoublesDocument},
};

}  // namespace BenchSupport
