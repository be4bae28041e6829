/*
 * Keeps the build date as text for storage and as a parsed value for callers. Init goes from text
 * to value; UpdateBuildInfo writes the text, and DateTime() follows only at the next Init.
 */
#include "framework/metadata/BuildInfoConfigNode.h"

#include "base/text/Format.h"

namespace Halvoran::Metadata {

namespace {
constexpr const char* GeneralDateTimePattern = "MM/dd/yyyy HH:mm:ss";
}

void BuildInfoConfigNode::Init() {
    // Resetting first keeps a repeated Init from leaving an earlier date behind when the text is
    // now empty or unreadable.
    dateTime_ = Halvoran::DateTime::MinValue;
    if (dateTimeText.empty()) return;
    // The tools write the exact general form; anything else is read leniently rather than lost.
    Halvoran::DateTime parsed;
    if (Halvoran::DateTime::TryParseExact(dateTimeText, GeneralDateTimePattern, parsed) ||
        Halvoran::DateTime::TryParse(dateTimeText, parsed))
        dateTime_ = parsed;
}

void BuildInfoConfigNode::UpdateBuildInfo(const std::string& productName, const std::string& buildVersion,
                                          std::int32_t buildNumber, const std::string& buildDate,
                                          Halvoran::DateTime buildDateTime) {
    version = buildVersion;
    build = buildNumber;
    dateTimeText = buildDateTime.ToString("G");
    // "Demo", "1.2", 34 and "May 5" give "Demo (1.2 build:34 (May 5))".
    infoString = Text::FormatWith("{0} ({1} build:{2} ({3}))", productName, buildVersion, buildNumber, buildDate);
}

}  // namespace Halvoran::Metadata
