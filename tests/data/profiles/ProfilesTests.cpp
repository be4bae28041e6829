/*
 * Tests how the set of profiles is built and searched: it is empty until Initialize, which then
 * takes the given definitions or, when there are none, a single default profile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/profiles/Profiles.h"

namespace ProfilesTests {
namespace {

using Halvoran::Data::Profiles;
using Halvoran::Data::Configuration::ProfileDefinition;

TEST(ProfilesTest, NoConfiguredProfileGivesTheDefaultProfileWithThePlainIdentifier) {
    Profiles profiles;
    EXPECT_TRUE(profiles.GetProfilesKeys().empty());
    EXPECT_FALSE(profiles.ProfileExists("DefaultProfile"));

    profiles.Initialize({});

    EXPECT_EQ(profiles.GetProfilesKeys(), std::vector<std::string>{"DefaultProfile"});
    const auto profile = profiles.GetProfileByIdentifier("");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->Key(), "DefaultProfile");
    EXPECT_EQ(profile->UniqueIdentifier(), Profiles::FirstProfileUniqueId);
    EXPECT_EQ(profiles.GetProfiles().size(), 1u);
}

TEST(ProfilesTest, LookupsTakeTheFirstMatchInConfiguredOrder) {
    Profiles profiles;
    profiles.Initialize({ProfileDefinition("Main", "m"), ProfileDefinition("Guest", "g"), ProfileDefinition("Main", "x")});

    EXPECT_EQ(profiles.GetProfilesKeys(), (std::vector<std::string>{"Main", "Guest", "Main"}));
    // Two definitions share the key Main and the list keeps both. The key finds the first, with
    // identifier m; the third entry can be had by its identifier x, not by its key.
    EXPECT_EQ(profiles.GetProfile("Main")->UniqueIdentifier(), "m");
    EXPECT_EQ(profiles.GetProfileByIdentifier("x")->Key(), "Main");
    EXPECT_TRUE(profiles.ProfileExistsByIdentifier("g"));
    // Configured profiles replace the default one.
    EXPECT_FALSE(profiles.ProfileExists("DefaultProfile"));
    EXPECT_FALSE(profiles.ProfileExistsByIdentifier(""));
    // An unknown key gives a null pointer, so callers must check the result.
    EXPECT_EQ(profiles.GetProfile("Nobody"), nullptr);
}

}  // namespace
}  // namespace ProfilesTests
