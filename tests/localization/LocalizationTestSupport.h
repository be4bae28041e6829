/*
 * Boots the real framework with its frame host, data and localization services, so that tests run
 * against a small shipped configuration. SetUp registers types and services but starts nothing; a
 * test or derived fixture then calls Boot with a localization node, which ships the JSON, opens a
 * core scope over the fixture's registry and initializes. Boot and Stop both call Pump, which
 * drains pending writes and main-thread callbacks. TearDown goes through Stop, so a test need not
 * shut the framework down itself.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataTypes.h"
#include "data/saving/SavingTypes.h"
#include "data/service/DataService.h"
#include "framework/Core.h"
#include "framework/CoreTestsSupport.h"
#include "framework/framehost/EngineTypes.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/initialization/InitializationTestSupport.h"
#include "framework/serialization/binary/BinarySerializer.h"
#include "framework/utility/ThreadUtility.h"
#include "localization/LocalizationTypes.h"
#include "localization/service/LocalizationService.h"
#include "platform/engine/PlayerLoop.h"
#include "support/LocaleEnvironment.h"

namespace LocalizationTests {

// Four languages, one unsupported, with a few translations; the tests change single members.
inline constexpr const char* ShippedLanguages = R"([
    {"name": "English", "translatedName": "English", "cultureInfoName": "en-US"},
    {"name": "Arabic", "translatedName": "العربية", "rightToLeft": true, "cultureInfoName": "ar-SA"},
    {"name": "Japanese", "translatedName": "日本語", "cultureInfoName": "ja-JP"},
    {"name": "Korean", "translatedName": "한국어", "cultureInfoName": "ko-KR", "isSupported": false}])";

// Only "english" defines "pair", and Korean, unsupported above, has no set here at all.
inline constexpr const char* ShippedTranslations = R"({
    "english": {"play": "Play", "score": "Score: {0}", "pair": "{0} and {1}", "coins": "Coins",
                "greeting": "Hello {0}"},
    "arabic": {"play": "العب", "score": "النتيجة: {0}", "coins": "عملات", "greeting": "مرحبا {0}"},
    "japanese": {"play": "プレイ", "score": "スコア: {0}", "coins": "コイン", "greeting": "こんにちは {0}"}})";

// Node "localization" with the shipped languages and translations; extra members (written as
// JSON members, each followed by a comma) come first and win over nothing else.
inline std::string LocalizationNode(const std::string& extraMembers = {},
                                    const std::string& languages = ShippedLanguages) {
    // The extra members are pasted in unchanged: "\"a\": 1," gives {"a": 1,"languages": ...}, so
    // without the trailing comma the node is not valid JSON.
    return "{" + extraMembers + R"("languages": )" + languages + R"(, "languageTranslationsCollection": )" +
           ShippedTranslations + "}";
}

using TestSupport::LocaleEnvironment;

// The framework started for real with the frame host, the data service and the localization
// service; the preference store, the configuration and the bidi data are the test's own.
class LocalizationTest : public InitializationTests::ConfiguredTest {
protected:
    void SetUp() override {
        ConfiguredTest::SetUp();
        Engine::PlayerLoop::Reset();
        // Data types go into the global reflection registry, while the initialization types and
        // the services go into the fixture's own registry_, which Boot hands to the core scope.
        auto& global = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::Engine::RegisterEngineTypes(global);
        Halvoran::Data::RegisterDataTypes(global);
        Halvoran::Data::RegisterSavingTypes(global);
        Halvoran::Localization::RegisterLocalizationTypes(global);
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        Halvoran::Initialization::RegisterInitializationTypes(registry_);
        registry_.Add<Halvoran::Engine::FrameHostService>();
        registry_.Add<Halvoran::Data::DataService>();
        registry_.Add<Halvoran::Localization::LocalizationService>();
        ShipBidiData();
        // Set before anything boots, so that the starting language does not depend on the locale
        // of the machine.
        LocaleEnvironment::Set("en_US.UTF-8");
    }

    void TearDown() override {
        // The framework is stopped while the player loop and the base fixture's state are still in
        // place.
        Stop();
        Engine::PlayerLoop::Reset();
        ConfiguredTest::TearDown();
    }

    // Starts the framework with the node "localization" given as JSON text.
    void Boot(const std::string& localizationNode, bool throwExceptions = false) {
        Ship(std::string(R"({"diagnostics": {"throwExceptions": )") + (throwExceptions ? "true" : "false") +
             R"(}, "servicesFacade": {"initializeCoreAutomatically": false}, "localization": )" + localizationNode +
             "}");
        scope_ = std::make_unique<CoreTestScope>(&registry_);
        // Stays empty if the callback has not come by the end of Pump, so the assertion below
        // fails both for a start that reported false and for one that did not finish. A failed
        // ASSERT leaves Boot only; its caller has to expect that.
        std::optional<bool> started;
        Core::Initialize([&started](bool success) { started = success; });
        Pump();
        ASSERT_EQ(started, true);
        ASSERT_NE(Core::Localization(), nullptr);
    }

    // Shuts the framework down, as the end of a run does.
    void Stop() {
        // Also works for a test that did not call Boot: Deinitialize is skipped and scope_ is
        // already empty. Pump comes before the reset, so callbacks queued by the shutdown still
        // run inside the scope.
        if (Core::IsInitialized()) Core::Deinitialize();
        Pump();
        scope_.reset();
    }

    static void Pump() {
        // A callback may queue more work, so one round need not be enough. The fixed 32 rounds
        // bound the loop, and a longer chain is left unfinished instead of hanging the test.
        for (int i = 0; i < 32; ++i) {
            Halvoran::Serialization::BinarySerializer::WaitForPendingWrites();
            Halvoran::Utility::ThreadUtility::InvokeAwaitingCallbacks();
        }
    }

    static std::shared_ptr<Halvoran::Localization::LocalizationService> Service() {
        return std::dynamic_pointer_cast<Halvoran::Localization::LocalizationService>(Core::Localization());
    }

    static std::string ActiveName() {
        const auto language = Core::Localization()->ActiveLanguage();
        return language ? language->Name() : std::string("(none)");
    }

    void ShipBidiData() {
        // Both tables hold the same single pair, once in each direction: 0622 splits into 0627
        // 0653 and is composed from it again.
        const auto file = Root() / "resources" / "Localization" / "nbidi.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << R"({"decomMapping": {"0622": "0627 0653"}, "composeMapping": {"0627 0653": "0622"}})";
    }

    // Declared before scope_, which is given its address: members are destroyed in reverse order,
    // so the registry outlives the scope.
    Halvoran::Reflection::TypeRegistry registry_;
    std::unique_ptr<CoreTestScope> scope_;
    LocaleEnvironment environment_;
};

}  // namespace LocalizationTests
