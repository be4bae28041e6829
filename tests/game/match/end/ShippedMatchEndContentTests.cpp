/*
 * Checks the shipped resource files themselves rather than test data: the texts of the skillshot
 * end must exist in every language, and the end sounds must be both configured and present on
 * disk. The configuration is searched as plain text, so the tests depend on its exact spacing and
 * quoting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/match/end/GameEndedReactSystem.h"
#include "game/match/end/GameReportResultCommand.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "game/ui/dialogs/DialogTestSupport.h"

namespace ShippedMatchEndContentTests {
namespace {

// Falls back to the working directory when the variable is not set.
std::filesystem::path SourceRoot() {
    const char* root = std::getenv("HALVORAN_SOURCE_DIR");
    return root ? root : ".";
}

std::string ShippedConfig() {
    // A file that cannot be opened gives an empty string, which fails the counts in the tests
    // below.
    std::ifstream file(SourceRoot() / "resources" / "Core" / "config.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Counts matches that do not overlap, so "aa" occurs twice in "aaaa". The part must not be empty,
// or the search would not advance.
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// What the skillshot information and a failed skillshot report show, in each of the four languages.
TEST(ShippedMatchEndContentTest, EveryTextOfTheSkillshotEndIsTranslatedInEveryLanguage) {
    const auto config = ShippedConfig();
    const auto window = DialogTests::ShippedWindowTemplate("SkillshotInfoWindow");
    ASSERT_FALSE(window.empty());
    std::set<std::string> keys{Game::GameEndedReactSystem::ErrorTitleKey, Game::GameEndedReactSystem::OkButtonKey};
    const std::regex key("\"localizedStringKey\": \"([^\"]+)\"");
    // The iterators refer to the window text and the pattern, so both must outlive the loop.
    for (auto it = std::sregex_iterator(window.begin(), window.end(), key); it != std::sregex_iterator(); ++it)
        keys.insert((*it)[1]);
    // Proves that the pattern found keys; otherwise the loop could add nothing unnoticed.
    EXPECT_TRUE(keys.contains("skillshotInfoNormalPins"));
    EXPECT_TRUE(keys.contains("skillshotInfoPremiumPins"));
    const int languages = Occurrences(config, "\"okText\":");
    ASSERT_EQ(languages, 4);
    // The quotes around the key keep longer keys with the same ending from counting.
    for (const auto& k : keys) EXPECT_EQ(Occurrences(config, "\"" + k + "\":"), languages) << k;
    // Both point lines take the points as their one parameter.
    const std::regex pointLine("\"skillshotInfo(Normal|Premium)Pins\": \"[^\"]*\\{0\\}[^\"]*\"");
    // Two lines in four languages make 8.
    EXPECT_EQ(std::distance(std::sregex_iterator(config.begin(), config.end(), pointLine), std::sregex_iterator()),
              2 * languages);
}

// The result's stings and the bowlers' voices of the closing shot are configured and shipped.
TEST(ShippedMatchEndContentTest, TheEndsSoundsAreConfiguredAndShipped) {
    const auto config = ShippedConfig();
    for (const char* sound :
         {Game::GameReportResultCommand::WinSound, Game::GameReportResultCommand::MatchWinSound,
          Game::GameReportResultCommand::LoseSound, Game::GameReportResultCommand::MatchLoseSound,
          Game::GameReportResultCommand::DrawSound, Game::CharacterControllerBase::HappyMaleVoice,
          Game::CharacterControllerBase::HappyFemaleVoice, Game::CharacterControllerBase::SadMaleVoice,
          Game::CharacterControllerBase::SadFemaleVoice}) {
        const std::string name(sound);
        // Exactly one entry is allowed, so duplicates fail too. The configured path has no
        // extension, while the file on disk ends in .wav.
        EXPECT_EQ(Occurrences(config, "{\"key\": \"" + name + "\", \"pathToAudioFile\": \"Audio/" + name + "\""), 1)
            << name;
        EXPECT_TRUE(std::filesystem::exists(SourceRoot() / "resources" / "Audio" / (name + ".wav"))) << name;
    }
}

}  // namespace
}  // namespace ShippedMatchEndContentTests
