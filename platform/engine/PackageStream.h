#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The platform's URL stream over one entry of the application package, opened the way the
// device opens "jar:file://<package>!/assets/<entry>". On this machine the package is unpacked:
// the package file is Runtime::DataPath() and its assets are the files below
// Runtime::StreamingAssetsPath().
//
// Only entry URLs of this package are served. A URL of another form, or an entry that would
// leave the assets folder (a ".." component, an absolute entry), is refused with
// std::invalid_argument, so a path built from data cannot read arbitrary files. An entry that
// cannot be opened is a std::system_error carrying the platform's error code
// (std::errc::no_such_file_or_directory when there is no such entry, also for another package).
//
// Not thread-safe: one stream belongs to one reader.
class PackageStream {
public:
    static PackageStream Open(std::string_view url);
    // The file that the URL names, with the same refusals as Open, without opening it.
    static std::filesystem::path ResolveEntry(std::string_view url);

    PackageStream(PackageStream&& other) noexcept;
    PackageStream& operator=(PackageStream&& other) noexcept;
    PackageStream(const PackageStream&) = delete;
    PackageStream& operator=(const PackageStream&) = delete;
    ~PackageStream();

    // Bytes that can still be read.
    std::size_t Available() const;
    // Reads up to buffer.size() bytes; 0 at the end of the entry.
    std::size_t Read(std::span<std::uint8_t> buffer);
    // One byte, or -1 at the end of the entry.
    int Read();
    // The next line without its terminator ("\n", "\r" or "\r\n"); false at the end. A last
    // line without a terminator is still a line; an empty entry has none.
    bool ReadLine(std::string& line);
    void Close();

private:
    PackageStream(int fd, std::uint64_t size);
    bool Fill();

    int fd_ = -1;
    std::uint64_t unread_ = 0;  // bytes of the entry not yet pulled into the buffer
    std::vector<std::uint8_t> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

}  // namespace Engine
