#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace Halvoran::Utility {

// Writes a whole file. A regular file is written beside its target and renamed over it when
// complete, so a failure at any point leaves the previous file as it was; other targets (devices,
// pipes) are written in place.
class FileWriter {
public:
    explicit FileWriter(std::string path);

    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    ~FileWriter() { Discard(); }

    void Write(std::span<const std::uint8_t> data);
    void Commit();

private:
    void OpenTemporary(int keepMode);
    void Discard();

    std::string path_;  // as the caller named it, for messages
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
};

}  // namespace Halvoran::Utility
