/*
 * Describes the device from two sources: an id kept in a file under the root folder, and a model
 * and memory size held in memory. The id is read from the file on each call, and drawn and written
 * when no valid one is found there. The model and memory size live in one shared object whose
 * first use registers the reset hook; that hook leaves the id file alone.
 */
#include "platform/engine/SystemInfo.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <utility>

#include "base/ExceptionTypes.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"

namespace Engine {

namespace {

constexpr std::size_t IdentifierLength = 16;

bool IsIdentifier(const std::string& text) {
    if (text.size() != IdentifierLength) return false;
    for (const char c : text) {
        // Uppercase digits are refused as well; DrawIdentifier writes lowercase only.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string DrawIdentifier() {
    std::random_device device;
    // Both bounds are included, so a draw picks one of the 16 digits and never the string's
    // terminator.
    std::uniform_int_distribution<int> digit(0, 15);
    std::string identifier;
    for (std::size_t i = 0; i < IdentifierLength; ++i) identifier += "0123456789abcdef"[digit(device)];
    return identifier;
}

}  // namespace

std::string SystemInfo::DeviceUniqueIdentifier() {
    static std::mutex mutex;
    // Held from the read to the write, so two threads asking for the first time cannot each draw
    // and store an id of their own.
    std::lock_guard lock(mutex);
    const auto path = std::filesystem::path(Runtime::RootFolder()) / "device_id";
    std::string stored;
    std::error_code error;
    // The status of the link itself is asked for, so a dangling link counts as present and its
    // lost id is reported.
    const bool present = std::filesystem::exists(std::filesystem::symlink_status(path, error));
    bool read = false;
    // An empty file fails getline and is reported as unreadable; a line that was read but has the
    // wrong form is reported as not an id.
    if (std::ifstream in(path); in) read = static_cast<bool>(std::getline(in, stored));
    if (IsIdentifier(stored)) return stored;
    // A new id makes this device a new player, so losing the old one must never pass unseen.
    if (present)
        Debug::LogError("The device id in " + path.string() + " is " +
                        (read ? "not a device id" : "unreadable") +
                        "; a new id is made, so this device starts as a new player.");

    const auto identifier = DrawIdentifier();
    // A failure here is not looked at; it shows up below, when the file cannot be opened.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::trunc);
    out << identifier << '\n';
    // Closing flushes the buffer, so the check below also sees a write that fails only at that
    // point.
    out.close();
    // A device that cannot keep its id still has one for this run.
    if (!out) Debug::LogWarning("The device id could not be kept in " + path.string() + ".");
    return identifier;
}

namespace {

constexpr const char* HeadlessModel = "Headless";

// What a driver or a test set of the device; the player loop's reset gives the next test the
// headless device again.
struct Device {
    // Guards the model alone; the memory size is atomic and is read and written without the lock.
    std::mutex mutex;
    std::string model = HeadlessModel;
    std::atomic<int> memory{SystemInfo::HeadlessSystemMemorySize};
};

Device& TheDevice() {
    static Device device;
    static const bool resettable = [] {
        PlayerLoop::AddResetHook([] {
            std::lock_guard lock(device.mutex);
            device.model = HeadlessModel;
            device.memory.store(SystemInfo::HeadlessSystemMemorySize);
        });
        return true;
    }();
    (void)resettable;
    return device;
}

}  // namespace

std::string SystemInfo::DeviceModel() {
    Device& device = TheDevice();
    std::lock_guard lock(device.mutex);
    return device.model;
}

void SystemInfo::SetDeviceModel(std::string model) {
    Device& device = TheDevice();
    std::lock_guard lock(device.mutex);
    device.model = model.empty() ? std::string(HeadlessModel) : std::move(model);
}

int SystemInfo::SystemMemorySize() { return TheDevice().memory.load(); }

void SystemInfo::SetSystemMemorySize(int megabytes) {
    if (megabytes < 0)
        throw Halvoran::ArgumentOutOfRangeException("megabytes", "The system memory size cannot be negative.");
    TheDevice().memory.store(megabytes);
}

}  // namespace Engine
