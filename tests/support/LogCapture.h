#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Debug.h"

namespace TestSupport {

// Records every line of the engine's log while alive and silences the echo.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Engine::LogEntry> Entries() const;
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(Engine::LogType type) const;
    // How many lines hold the text (anywhere in the line).
    int Count(const std::string& text) const;
    int Count(Engine::LogType type, const std::string& text) const;
    bool Contains(const std::string& text) const { return Count(text) > 0; }
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Engine::LogEntry> entries_;
    Halvoran::ScopedSubscription listener_;
};

// Records the lines written to the process output while alive.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    std::vector<std::string> Lines() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    Halvoran::ScopedSubscription listener_;
};

// A fresh folder under the system's temporary directory, removed on destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return path_; }
    // Writes a resource file as the engine's loader addresses it: "UI/Materials/Gold" is
    // <folder>/UI/Materials/Gold.json, its folders made as needed.
    void WriteResource(const std::string& path, const std::string& text) const;

private:
    std::string path_;
};

}  // namespace TestSupport
