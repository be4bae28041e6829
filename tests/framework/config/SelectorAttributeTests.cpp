/*
 * Checks the marks that describe how a config field offers its choices: the elements they list and
 * the display options they carry. A table of factories and expected options feeds one
 * parameterized test, so each selector is built inside the test that examines it. The remaining
 * tests take another route: one calls a second element list directly, and the others go through
 * reflection to the marks attached to real config fields, so they also fail when a field is
 * renamed or loses its mark.
 */
#include "framework/config/SelectorAttribute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/ConfigAttributes.h"
#include "framework/input/records/SelectorMarks.h"
#include "framework/loggerconfig/LoggerConfiguratorSettings.h"
#include "framework/reflection/TypeOf.h"
#include "framework/states/StatesConfigNode.h"
#include "support/CaseNames.h"

namespace SelectorAttributeTests {

using Halvoran::Config::SelectorAttribute;

// A row holds a factory instead of a finished mark. gtest copies its parameters, and copying a
// function is harmless where copied shared pointers would make the copies share one mark.
struct SelectorCase {
    std::string name;
    std::function<std::shared_ptr<SelectorAttribute>()> make;
    bool allowManualInput;
    bool displayLabel;
    std::string noDataLabel;
};

// Binds the constructor arguments now and builds an M on each call of the returned function. M
// cannot be deduced and has to be named by the caller. The arguments are taken by value, so "a/b"
// is held as a pointer to a literal, while a Strings list is held as a full copy.
template <typename M, typename... Args>
std::function<std::shared_ptr<SelectorAttribute>()> Make(Args... args) {
    // Capturing by copy lets the closure outlive this call; references to the parameters would
    // dangle once Make returns. The pointer to M converts to the base pointer, so M has to derive
    // from SelectorAttribute.
    return [=] { return std::make_shared<M>(args...); };
}

// The columns are positional: name, factory, allowManualInput, displayLabel, noDataLabel. The two
// flags stand side by side and would still compile if swapped, so read them in that order: the
// Locale row, with true then false, allows typed input and shows no label.
std::vector<SelectorCase> Selectors() {
    using namespace Halvoran;
    using Strings = std::vector<std::string>;
    // Only the two identifier-like Localization rows, LocalizedStringIdentifier and Locale, allow
    // manual input. The Data and Advertisements rows display their label, and DataContainer alone
    // expects a text for the case without data.
    return {
        {"ConfigValue", Make<Config::ConfigValueSelectorAttribute>("a/b", "key"), false, false, ""},
        {"ConfigNestedValue", Make<Config::ConfigNestedValueSelectorAttribute>("a/b", "key", true), false, false, ""},
        {"ConfigsMultipleValue",
         Make<Config::ConfigsMultipleValueSelectorAttribute>(Strings{"a", "b"}, Strings{"x", "y"}), false, false, ""},
        {"Currency", Make<Store::CurrencySelectorAttribute>(), false, false, ""},
        {"StoreItem", Make<Store::StoreItemSelectorAttribute>(), false, false, ""},
        {"Language", Make<Localization::LanguageSelectorAttribute>(), false, false, ""},
        {"LocalizedStringIdentifier", Make<Localization::LocalizedStringIdentifierSelectorAttribute>(), true, false, ""},
        {"Locale", Make<Localization::LocaleSelectorAttribute>(), true, false, ""},
        {"DataContainer", Make<Data::DataContainerSelectorAttribute>(), false, true,
         "Data service is not installed. Module's parameters have to be saved manually."},
        {"DataContainerUniqueDataIdentifier", Make<Data::DataContainerUniqueDataIdentifierSelectorAttribute>(), false,
         true, ""},
        {"Property", Make<Data::PropertySelectorAttribute>(), false, true, ""},
        {"Banner", Make<Advertisements::BannerSelectorAttribute>(), false, true, ""},
        {"Interstitial", Make<Advertisements::InterstitialSelectorAttribute>(), false, true, ""},
        {"Video", Make<Advertisements::VideoSelectorAttribute>(), false, true, ""},
        {"State", Make<States::StateSelectorAttribute>(), false, false, ""},
        {"SubState", Make<States::SubStateSelectorAttribute>(), false, false, ""},
    };
}

class SelectorAttributeTest : public ::testing::TestWithParam<SelectorCase> {};

TEST_P(SelectorAttributeTest, OffersNoElementsHeadlessAndCarriesItsDisplayOptions) {
    const auto& selector = GetParam();
    const auto mark = selector.make();
    EXPECT_TRUE(mark->Elements().empty());
    EXPECT_EQ(mark->AllowManualInput, selector.allowManualInput);
    EXPECT_EQ(mark->DisplayLabel, selector.displayLabel);
    EXPECT_EQ(mark->NoDataLabel, selector.noDataLabel);
}

// The rows are evaluated while gtest registers the tests, before any fixture runs, so Selectors
// cannot rely on set-up code. gtest also demands unique case names made of letters, digits and
// underscores, which a new row's name should respect.
INSTANTIATE_TEST_SUITE_P(Marks, SelectorAttributeTest, ::testing::ValuesIn(Selectors()),
                         TestSupport::NameField());

// This selector has a second list beside Elements, which the table above does not reach.
TEST(SelectorAttributeFieldsTest, UniqueDataIdentifierOffersNoInsertableElementsHeadless) {
    EXPECT_TRUE(Halvoran::Data::DataContainerUniqueDataIdentifierSelectorAttribute().InsertElements().empty());
}

TEST(SelectorAttributeFieldsTest, StateKeyFieldsOfTheStatesNodeCarryTheirSelectors) {
    using namespace Halvoran::States;
    using Halvoran::Reflection::TypeOf;
    const auto* initialState = TypeOf<StatesConfigNode>().FindField("initialState");
    const auto* preloadedKey = TypeOf<Internal::PreloadedSubstateInfo>().FindField("key");
    // Both lookups return null for an unknown field, so the fatal checks stop the test before the
    // pointers are used below.
    ASSERT_NE(initialState, nullptr);
    ASSERT_NE(preloadedKey, nullptr);
    EXPECT_TRUE(initialState->Marks().Has<StateSelectorAttribute>());
    EXPECT_FALSE(initialState->Marks().Has<SubStateSelectorAttribute>());
    EXPECT_TRUE(preloadedKey->Marks().Has<SubStateSelectorAttribute>());
}

TEST(SelectorAttributeFieldsTest, EachBuildsFilterSettingsAreDrawnUnderTheirOwnName) {
    using namespace Halvoran::FilteredLoggerConfigurator;
    // Both stored forms of the logger node take these fields from the settings they share.
    const auto& settings = Halvoran::Reflection::TypeOf<LoggerConfiguratorSettings>();
    std::vector<std::string> names;
    for (const char* field : {"releaseBuildFilterSettings", "devBuildFilterSettings", "editorFilterSettings"}) {
        SCOPED_TRACE(field);
        const auto* info = settings.FindField(field);
        // A fatal check leaves the whole test, not just this round, so the fields after a failing
        // one are not examined; the trace tells which field it was.
        ASSERT_NE(info, nullptr);
        const auto* drawer = info->Marks().Get<BuildFilterSettingsDrawerAttribute>();
        ASSERT_NE(drawer, nullptr);
        EXPECT_FALSE(drawer->DisabledAutogenerateCategories());
        names.push_back(drawer->DisplayedName());
    }
    // Sorting brings equal names together, so adjacent_find reaching the end proves that all three
    // differ. With "Dev", "Dev", "Release" it would stop at the first element instead.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const auto& name) { return name.empty(); }));
}

}  // namespace SelectorAttributeTests
