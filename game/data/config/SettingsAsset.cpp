/*
 * Turns a settings resource into a property tree in stages: load the text, reject blank text,
 * parse it, then check its layout. Each failure logs its own error and returns null, which Load
 * answers with a default record. LogUnmapped covers the later stage, where a good tree does not
 * fit the record.
 */
#include "game/data/config/SettingsAsset.h"

#include <string>

#include "framework/serialization/json/InvalidJsonFormatException.h"
#include "base/text/Format.h"
#include "framework/logging/ExceptionText.h"
#include "framework/logging/Log.h"
#include "framework/serialization/json/Json.h"
#include "platform/engine/Resources.h"

namespace Game {

namespace {

// Starts with a semicolon because it is placed in the middle of each message, before the closing
// punctuation.
constexpr const char* DefaultsNote = "; its default values are used";

// True for empty text too, since find_first_not_of then finds nothing and returns npos.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::shared_ptr<Halvoran::PropertyTree> SettingsAsset::ReadTree(std::string_view path) {
    const auto text = ::Engine::Resources::LoadText(path);
    if (!text) {
        Halvoran::Log::Error(Halvoran::Text::FormatWith("Settings asset '{0}' not found{1}.", path, DefaultsNote));
        return nullptr;
    }
    // An empty file is a broken asset, not one that asks for every default.
    if (IsBlank(*text)) {
        Halvoran::Log::Error(Halvoran::Text::FormatWith("Settings asset '{0}' is empty{1}.", path, DefaultsNote));
        return nullptr;
    }
    std::shared_ptr<Halvoran::PropertyTree> tree;
    try {
        tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(*text);
    } catch (const Halvoran::Serialization::Json::InvalidJsonFormatException& error) {
        Halvoran::Log::Error(Halvoran::Text::FormatWith("Settings asset '{0}' is not valid JSON{1}:\n{2}", path,
                                                        DefaultsNote, error.ToString()));
        return nullptr;
    }
    // Text can parse and still hold no object, and without named members there is nothing to match
    // to a record's fields. The null test comes first because the layout call needs a tree.
    if (!tree || tree->HasSequentialLayout()) {
        Halvoran::Log::Error(
            Halvoran::Text::FormatWith("Settings asset '{0}' does not hold a JSON object{1}.", path, DefaultsNote));
        return nullptr;
    }
    return tree;
}

void SettingsAsset::LogUnmapped(std::string_view path, const std::exception_ptr& error) {
    // A null error means the mapping gave no record without throwing, so the message ends in a
    // full stop; otherwise a colon and the exception's text follow.
    const std::string details = error ? ":\n" + Halvoran::Utility::ExceptionText(error) : std::string();
    Halvoran::Log::Error(Halvoran::Text::FormatWith("Settings asset '{0}' could not be read into its record{1}{2}",
                                                    path, DefaultsNote, details.empty() ? "." : details));
}

}  // namespace Game
