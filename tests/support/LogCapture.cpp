/*
 * Collects what the engine logs and prints during a test, and makes throwaway folders for test
 * files. Each capture subscribes a callback that appends under the capture's mutex. The readers
 * take the same mutex and return copies or counts, so a line may arrive from another thread while
 * a test reads.
 */
#include "support/LogCapture.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace TestSupport {

LogCapture::LogCapture() {
    Engine::Debug::SetEcho(false);
    // The callback holds this. listener_ is declared last and so is destroyed first, while the
    // mutex and the entries still exist.
    listener_ = Engine::Debug::Subscribe([this](const Engine::LogEntry& entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
        // The stored copy drops its context, so an entry read later refers to no object destroyed
        // in between.
        entries_.back().context = nullptr;
    });
}

std::vector<Engine::LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Messages() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.message);
    return out;
}

std::vector<std::string> LogCapture::Messages(Engine::LogType type) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.type == type) out.push_back(e.message);
    return out;
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int LogCapture::Count(const std::string& text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::Count(Engine::LogType type, const std::string& text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& e : entries_)
        if (e.type == type && e.message.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

ConsoleCapture::ConsoleCapture() {
    Engine::Console::SetPassThrough(false);
    listener_ = Engine::Console::Subscribe([this](std::string_view line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
    });
}

ConsoleCapture::~ConsoleCapture() {
    // Recording ends before output passes through again.
    listener_.Reset();
    Engine::Console::SetPassThrough(true);
}

std::vector<std::string> ConsoleCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The counter keeps two folders of one process apart even when both read the same clock tick.
    auto dir = std::filesystem::temp_directory_path() /
               ("halvoran-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    path_ = dir.string();
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // With the error code a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::WriteResource(const std::string& path, const std::string& text) const {
    // The suffix is appended, not swapped in: "A/B.v2" becomes "A/B.v2.json".
    const auto file = std::filesystem::path(path_) / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace TestSupport
