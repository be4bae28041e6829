#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Halvoran::Metadata {

// A language culture by name ("de-AT", "de"); the invariant culture has the empty name.
// Only names the culture table knows can be made: an ISO language, optionally followed by "-"
// and an ISO country.
class CultureInfo {
public:
    static CultureInfo InvariantCulture() { return CultureInfo(); }
    // The culture of the process's default locale; the invariant culture when that is unknown.
    static CultureInfo CurrentCulture();
    // None when the table rejects the name.
    static std::optional<CultureInfo> Find(std::string_view name);

    // "de-AT"; "" for the invariant culture.
    const std::string& Name() const { return name_; }
    // "de"; "iv" for the invariant culture.
    std::string TwoLetterISOLanguageName() const;
    bool IsInvariant() const { return name_.empty(); }

    bool operator==(const CultureInfo&) const = default;

private:
    CultureInfo() = default;
    explicit CultureInfo(std::string name) : name_(std::move(name)) {}

    std::string name_;
};

// A region by its two-letter ISO code ("AT").
class RegionInfo {
public:
    // The region of the process's default locale; "US" when that names none (as the invariant
    // culture's region).
    static RegionInfo CurrentRegion();
    // None when the table rejects the code.
    static std::optional<RegionInfo> Find(std::string_view code);

    const std::string& Name() const { return code_; }
    const std::string& TwoLetterISORegionName() const { return code_; }

    bool operator==(const RegionInfo&) const = default;

private:
    explicit RegionInfo(std::string code) : code_(std::move(code)) {}

    std::string code_;
};

}  // namespace Halvoran::Metadata
