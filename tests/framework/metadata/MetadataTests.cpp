/*
 * Checks how the device locale, the application's addresses and the build information are worked
 * out from a plug-in and from JSON configuration. The suite registers the reflected types once,
 * and ConfigOf then turns inline JSON into the configuration a service or node reads. The locale
 * is process-wide state: a test installs a language and country in the plug-in, has the provider
 * read them, and then queries the provider or the metadata service. TearDown removes the locale
 * again so that tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/config/Config.h"
#include "framework/config/ConfigTypes.h"
#include "framework/metadata/ApplicationMetadataService.h"
#include "framework/metadata/BuildInfo.h"
#include "framework/metadata/MetadataTypes.h"
#include "framework/metadata/SystemLocaleProvider.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/json/Json.h"
#include "platform/android/plugins/LocalePlugin.h"
#include "platform/engine/Runtime.h"

namespace {

using Android::Plugins::LocalePlugin;
using Halvoran::Metadata::ApplicationMetadataService;
using Halvoran::Metadata::BuildInfo;
using Halvoran::Metadata::BuildInfoConfigNode;
using Halvoran::Metadata::CultureInfo;
using Halvoran::Metadata::RegionInfo;
using Halvoran::Metadata::SystemLocaleProvider;
using Halvoran::Metadata::Configuration::ApplicationMetadataConfigNode;

// The parsed tree is dereferenced at once, so the text has to be JSON that yields a tree.
std::shared_ptr<Halvoran::Config::Config> ConfigOf(const std::string& json) {
    auto tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json);
    return std::make_shared<Halvoran::Config::Config>(*tree);
}

class MetadataTest : public ::testing::Test {
protected:
    // Registration goes into a shared registry, so it is done once for the suite and before a test
    // reads a node from configuration.
    static void SetUpTestSuite() {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFoundationTypes(registry);
        Halvoran::Config::RegisterConfigTypes(registry);
        Halvoran::Metadata::RegisterMetadataTypes(registry);
    }
    // Uninstalling alone is not enough: the provider has to read again, or the last test's
    // language would still be what it reports.
    void TearDown() override {
        LocalePlugin::Uninstall();
        SystemLocaleProvider::ReadDeviceLocale();
    }

    // Install comes first because the provider picks up the values at the moment of the read. An
    // empty country stands for a device that reports a language only.
    static void DeviceLocale(const std::string& language, const std::string& country) {
        LocalePlugin::Install(language, country);
        SystemLocaleProvider::ReadDeviceLocale();
    }
};

TEST_F(MetadataTest, DeviceLocaleGivesCultureAndRegionWithFallbacks) {
    struct Case {
        const char* language;
        const char* country;
        const char* culture;
        const char* region;  // nullptr: the process's current region
    };
    // The third row mixes the letter case: "FR" and "ca" must come out as "fr-CA" with region
    // "CA".
    const Case cases[] = {
        {"de", "AT", "de-AT", "AT"},
        {"en", "US", "en-US", "US"},
        {"FR", "ca", "fr-CA", "CA"},
        // An unknown country leaves the culture of the language alone and the process's region.
        {"fr", "ZZ", "fr", nullptr},
        {"es", "", "es", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "-" + c.country);
        DeviceLocale(c.language, c.country);
        EXPECT_EQ(SystemLocaleProvider::CultureInfo().Name(), c.culture);
        // Find is dereferenced, so a region named in the table must be one that RegionInfo knows.
        EXPECT_EQ(SystemLocaleProvider::RegionInfo(), c.region ? *RegionInfo::Find(c.region) : RegionInfo::CurrentRegion());
    }
    DeviceLocale("de", "AT");
    EXPECT_EQ(SystemLocaleProvider::CultureInfo().TwoLetterISOLanguageName(), "de");
}

TEST_F(MetadataTest, WithoutDeviceLocaleTheProcessLocaleStandsIn) {
    // Here the plug-in is present but has no locale to give, which differs from the rows above
    // where only the country is unusable.
    LocalePlugin::InstallWithoutDefault();
    SystemLocaleProvider::ReadDeviceLocale();
    EXPECT_EQ(SystemLocaleProvider::CultureInfo(), CultureInfo::CurrentCulture());
    EXPECT_EQ(SystemLocaleProvider::RegionInfo(), RegionInfo::CurrentRegion());
}

TEST_F(MetadataTest, AddressesFollowDeviceLanguageAndMobileView) {
    Engine::Runtime::SetIdentifier("com.halvoran.bowling");
    // The first entry spells its language "DE" while the device below reports "de", so the rows
    // also cover a match that ignores case.
    ApplicationMetadataService service(ApplicationMetadataService::Environment{ConfigOf(R"({"core_applicationMetadata": {
        "privacyPolicyUrl": "https://example.test/privacy",
        "termsOfServiceUrl": "https://example.test/terms?x=1",
        "localizedUrls": [
            {"isoLanguageCode": "DE", "privacyPolicyUrl": "https://example.test/de/privacy", "termsOfServiceUrl": "https://example.test/de/terms"},
            {"isoLanguageCode": "fr", "privacyPolicyUrl": "https://example.test/fr/privacy", "termsOfServiceUrl": ""}
        ]}})")});
    service.Initialize();
    EXPECT_EQ(service.StoreApplicationIdentifier(), "com.halvoran.bowling");

    struct Case {
        const char* language;
        bool mobile;
        const char* privacy;
        const char* terms;
    };
    const Case cases[] = {
        {"de", false, "https://example.test/de/privacy", "https://example.test/de/terms"},
        {"fr", false, "https://example.test/fr/privacy", ""},  // the entry's empty field wins
        {"es", false, "https://example.test/privacy", "https://example.test/terms?x=1"},
        {"fr", true, "https://example.test/fr/privacy?layout=mobile", "?layout=mobile"},
        {"es", true, "https://example.test/privacy?layout=mobile", "https://example.test/terms?x=1?layout=mobile"},
    };
    // One service answers every row although Initialize ran before the loop, so the language must
    // be looked up at each call and not be fixed at start-up. "es" has no entry and gets the
    // top-level fields.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.mobile ? " mobile" : ""));
        DeviceLocale(c.language, "");
        EXPECT_EQ(service.GetPrivacyPolicyUrl(c.mobile), c.privacy);
        EXPECT_EQ(service.GetTermsOfServiceUrl(c.mobile), c.terms);
    }
    // With a country set, the "de" entry still applies: the match is on the language, not on
    // "de-AT". The call without an argument gives the address without the mobile suffix.
    DeviceLocale("de", "AT");
    EXPECT_EQ(service.GetPrivacyPolicyUrl(), "https://example.test/de/privacy");
}

// With no localizedUrls in the node, the device language makes no difference: "p" and "t" come
// back for all three, and the mobile request only adds its suffix to "t".
TEST_F(MetadataTest, NodeWithoutLocalizedEntriesGivesItsOwnFields) {
    ApplicationMetadataService service(ApplicationMetadataService::Environment{ConfigOf(R"({"core_applicationMetadata": {
        "privacyPolicyUrl": "p", "termsOfServiceUrl": "t"}})")});
    service.Initialize();
    for (const char* language : {"de", "fr", "ja"}) {
        DeviceLocale(language, "");
        EXPECT_EQ(service.GetPrivacyPolicyUrl(), "p");
        EXPECT_EQ(service.GetTermsOfServiceUrl(true), "t?layout=mobile");
    }
}

// A missing node is not an error. Its address fields are empty, so a mobile request yields the
// suffix alone.
TEST_F(MetadataTest, ConfigurationWithoutTheNodeGivesItsDefaults) {
    ApplicationMetadataService service(ApplicationMetadataService::Environment{ConfigOf("{}")});
    service.Initialize();
    EXPECT_EQ(service.GetPrivacyPolicyUrl(), "");
    EXPECT_EQ(service.GetTermsOfServiceUrl(true), "?layout=mobile");
}

// UpgradeVersion returns true only when it changed something. A fresh node and one with a custom
// endpoint report false and keep their value; the retired endpoint is swapped for the default.
TEST_F(MetadataTest, UpgradeReplacesOnlyTheRetiredEndpoint) {
    ApplicationMetadataConfigNode node;
    EXPECT_FALSE(node.UpgradeVersion());
    node.advertisingAttributionReportEndpoint = ApplicationMetadataConfigNode::RetiredAdvertisingAttributionReportEndpoint;
    EXPECT_TRUE(node.UpgradeVersion());
    EXPECT_EQ(node.advertisingAttributionReportEndpoint,
              ApplicationMetadataConfigNode::DefaultAdvertisingAttributionReportEndpoint);
    node.advertisingAttributionReportEndpoint = "https://custom.test/report";
    EXPECT_FALSE(node.UpgradeVersion());
    EXPECT_EQ(node.advertisingAttributionReportEndpoint, "https://custom.test/report");
}

TEST_F(MetadataTest, BuildInformationDefaultsAndStamp) {
    // Neither a configuration without the node nor a null configuration gives a null result; both
    // lead to a node whose text is "N/A".
    auto absent = BuildInfo::ReadConfigNode(ConfigOf("{}"));
    EXPECT_EQ(absent->InfoString(), "N/A");
    EXPECT_EQ(absent->DateTime(), Halvoran::DateTime::MinValue);
    EXPECT_EQ(BuildInfo::ReadConfigNode(nullptr)->InfoString(), "N/A");

    BuildInfoConfigNode node;
    const Halvoran::DateTime stamp(2026, 3, 14, 15, 9, 26);
    node.UpdateBuildInfo("Bowling", "1.2", 34, "Mar 14", stamp);
    EXPECT_EQ(node.InfoString(), "Bowling (1.2 build:34 (Mar 14))");
    EXPECT_EQ(node.version, "1.2");
    EXPECT_EQ(node.build, 34);
    // The text is written month first with a 24-hour clock, so 14 March 2026, 15:09:26 becomes
    // "03/14/2026 15:09:26".
    EXPECT_EQ(node.dateTimeText, "03/14/2026 15:09:26");
    // Init reads dateTimeText back into the date. The round trip is exact because the stamp has no
    // part finer than a second.
    node.Init();
    EXPECT_EQ(node.DateTime(), stamp);

    // The json delimiter is needed because the info string ends in a parenthesis followed by a
    // quote, which would close a plain raw string early.
    auto stamped = BuildInfo::ReadConfigNode(ConfigOf(R"json({"BuildInfo": {"infoString": "B (2.0 build:7 (d))",
        "version": "2.0", "build": 7, "dateTimeText": "01/02/2025 03:04:05"}})json"));
    EXPECT_EQ(stamped->InfoString(), "B (2.0 build:7 (d))");
    // "01/02/2025" is the second of January, which would show up here if day and month were
    // swapped.
    EXPECT_EQ(stamped->DateTime(), Halvoran::DateTime(2025, 1, 2, 3, 4, 5));

    // BuildInfo wraps a node and answers from it; given a null node, as in the last check, it
    // falls back to "N/A".
    const BuildInfo info(stamped);
    EXPECT_EQ(info.BuildVersion(), "2.0");
    EXPECT_EQ(info.BuildNumber(), 7);
    EXPECT_EQ(info.BuildDateTime(), Halvoran::DateTime(2025, 1, 2, 3, 4, 5));
    EXPECT_EQ(BuildInfo(nullptr).InfoString(), "N/A");
}

}  // namespace
