/*
 * Boots the real audio service over a small JSON node in each test and checks which sounds a key
 * gives, in which order they play and what is left when they end. Clips are written before the
 * boot, and time moves only through Frames, at 0.1 s a frame, so clip lengths and frame counts
 * must be changed together. Results are read from the returned sources, the service's list of
 * active sources and the captured log. Restart stores the data and boots the same node again,
 * which separates what is saved from what lives in memory.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AudioServiceTestSupport.h"
#include "audio/config/SequenceOfPlay.h"
#include "support/CaseNames.h"

namespace AudioPlaybackTests {
namespace {

using namespace Halvoran::Audio;
using AudioTests::AudioServiceTest;

// An empty reference is passed on unchanged, which lets a test hand the service an object that is
// already destroyed.
SoundPlayOptions AttachedTo(const Engine::Ref<Engine::GameObject>& sceneObject) {
    SoundPlayOptions options;
    options.sceneObject = sceneObject;
    return options;
}

// Sounds sharing keys, a group that hides a sound of its own key and names one that does not
// exist, and a group without keys.
constexpr const char* LookupNode = R"({
    "soundsData": [
        {"key": "hit", "pathToAudioFile": "Audio/hit_a", "sequenceOfPlay": "PlayAllSoundsOneByOne"},
        {"key": "plain", "pathToAudioFile": "Audio/plain"},
        {"key": "hit", "pathToAudioFile": "Audio/hit_b"},
        {"key": "shared", "pathToAudioFile": "Audio/shared_sound"}
    ],
    "soundGroupsData": [
        {"groupKey": "shared", "overridePlaybackDataForSounds": true, "sequenceOfPlay": "PlayAllSoundsOneByOne",
         "soundPlaybackData": {"defaultVolume": 0.5}, "soundsKeys": {"keys": ["plain", "missing", "hit"]}},
        {"groupKey": "silent"}
    ]})";

// A key can be found and still give no paths, as a group without keys does; found is false only
// for an unknown key. An empty error demands a log without a single error line, otherwise the text
// must occur once.
struct LookupCase {
    std::string name;
    std::string key;
    bool found;
    std::vector<std::string> paths;
    std::string error;
};

// The fixture already derives from the test base, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second test base.
class SoundLookupTest : public AudioServiceTest, public ::testing::WithParamInterface<LookupCase> {};

// For "shared" the group wins over the sound of that key, so Audio/shared_sound is absent. Its
// member "plain" gives one path, "missing" is logged and skipped, and "hit" gives just
// Audio/hit_a, although looking up "hit" directly gives both of its sounds.
TEST_P(SoundLookupTest, KeyResolvesToTheConfiguredSounds) {
    Boot(LookupNode);
    const auto& c = GetParam();
    const auto sounds = AudioService::GetSoundData(c.key);
    ASSERT_EQ(sounds.has_value(), c.found);
    std::vector<std::string> paths;
    if (sounds)
        for (const auto& sound : *sounds) paths.push_back(sound.pathToAudioFile);
    EXPECT_EQ(paths, c.paths);
    if (c.error.empty())
        EXPECT_EQ(log_.Count(Engine::LogType::Error, ""), 0);
    else
        EXPECT_EQ(log_.Count(Engine::LogType::Error, c.error), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SoundLookupTest,
    ::testing::Values(
        LookupCase{"GroupHidesTheSoundOfItsKeyAndSkipsAMissingMember", "shared", true,
                   {"Audio/plain", "Audio/hit_a"},
                   "The sound group 'shared' names a sound with a key: 'missing' that is not in the Audio Config Node."},
        LookupCase{"SeveralSoundsOfOneKeyComeInConfiguredOrder", "hit", true, {"Audio/hit_a", "Audio/hit_b"}, ""},
        LookupCase{"GroupWithoutKeysGivesNoSounds", "silent", true, {}, ""},
        LookupCase{"UnknownKeyIsAnError", "nothing", false, {},
                   "There is no sound with a key: 'nothing' in the Audio Config Node."}),
    TestSupport::NameField{});

// The group writes its values into the node's own records, so a sound of an overriding group
// played later by its own key keeps them.
TEST_F(AudioServiceTest, OverridingGroupLeavesItsPlaybackDataInItsSounds) {
    Boot(LookupNode);
    EXPECT_EQ(AudioService::GetSoundData("plain")->front().soundPlaybackData.defaultVolume, 1.0f);
    // Called for its side effect: the lookup itself, without any play, writes volume 0.5 and the
    // group's sequence into "plain". The check for 1.0 therefore has to come before it.
    AudioService::GetSoundData("shared");
    const auto plain = AudioService::GetSoundData("plain")->front();
    EXPECT_EQ(plain.soundPlaybackData.defaultVolume, 0.5f);
    EXPECT_EQ(plain.sequenceOfPlay, SequenceOfPlay::PlayAllSoundsOneByOne);
}

TEST_F(AudioServiceTest, PlayOfAKeyWithoutSoundsReturnsNone) {
    Boot(LookupNode);
    EXPECT_EQ(Service()->Play("silent"), nullptr);
    EXPECT_EQ(Service()->Play("nothing"), nullptr);
    EXPECT_EQ(Service()->AudioSources(SoundType::Sfx).size(), 0u);
}

TEST_F(AudioServiceTest, PlayWithAnEmptySceneObjectReportsItAndFadeInPlays2D) {
    Clip("plain", 0.5);
    // The shipped policy throws framework errors: an object gone before its sound is none.
    Boot(LookupNode, true);
    auto gone = Engine::GameObject::Create("Gone");
    // Destroying the object at once leaves the reference empty before the first play.
    Engine::Object::DestroyImmediate(gone);

    EXPECT_EQ(Service()->Play("plain", AttachedTo(gone)), nullptr);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "The referenced scene object is null"), 1);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, ""), 1) << "one line for one refused sound";
    EXPECT_EQ(Service()->AudioSources(SoundType::Sfx).size(), 0u);

    // Play refuses the empty object, whereas FadeIn drops it and plays without a holder.
    auto faded = AsSource(Service()->FadeIn("plain", 1.0f, AttachedTo(gone)));
    ASSERT_NE(faded, nullptr);
    EXPECT_TRUE(faded->IsPlaying());
    EXPECT_FALSE(faded->HolderObject());
}

// The rotation index of a PlayOneSound key is stored, so it goes on where it was after a restart.
TEST_F(AudioServiceTest, PlayOneSoundRotatesAcrossARestart) {
    for (const char* name : {"r0", "r1", "r2"}) Clip(name, 0.2);
    Boot(R"({"soundsData": [{"key": "rot", "pathToAudioFile": "Audio/r0"}, {"key": "rot", "pathToAudioFile": "Audio/r1"},
                            {"key": "rot", "pathToAudioFile": "Audio/r2"}]})");
    std::vector<std::string> played;
    // A failed assertion returns from this lambda alone; the list then stays short and the final
    // comparison fails as well.
    auto playOnce = [&] {
        auto source = AsSource(Service()->Play("rot"));
        ASSERT_NE(source, nullptr);
        played.push_back(source->CurrentSoundData().pathToAudioFile);
        // Four frames are 0.4 s, so the 0.2 s clip has ended before the next play.
        Frames(4);
    };
    playOnce();
    playOnce();
    Restart();
    playOnce();
    playOnce();
    // The first run plays r0 and r1; the stored index continues with r2 and then wraps to r0. An
    // index kept in memory alone would give r0, r1, r0, r1.
    EXPECT_EQ(played, (std::vector<std::string>{"Audio/r0", "Audio/r1", "Audio/r2", "Audio/r0"}));
}

TEST_F(AudioServiceTest, SequenceOfThreeSoundsEndsOnceAfterTheLast) {
    for (const char* name : {"s0", "s1", "s2"}) Clip(name, 0.2);
    // Just the first record names the sequence, and its mode decides for all three sounds of the
    // key.
    Boot(R"({"soundsData": [
        {"key": "seq", "pathToAudioFile": "Audio/s0", "sequenceOfPlay": "PlayAllSoundsOneByOne"},
        {"key": "seq", "pathToAudioFile": "Audio/s1"}, {"key": "seq", "pathToAudioFile": "Audio/s2"}]})");
    int ended = 0;
    auto source = AsSource(Service()->Play("seq", SoundPlayOptions().WhenEnded([&ended] { ++ended; })));
    ASSERT_NE(source, nullptr);
    int stopped = 0;
    auto subscription = source->SoundPlaybackStopped().Subscribe([&stopped] { ++stopped; });
    std::vector<std::string> heard;
    for (int frame = 0; frame < 20; ++frame) {
        // The 20 frames last 2 s and the three clips 0.6 s, so the loop runs on past the end; the
        // path is read only while there is an engine source. Recording changes of path alone lists
        // each sound once, however many frames it lasts.
        if (source->EngineSource() && (heard.empty() || heard.back() != source->CurrentSoundData().pathToAudioFile))
            heard.push_back(source->CurrentSoundData().pathToAudioFile);
        Frames(1);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"Audio/s0", "Audio/s1", "Audio/s2"}));
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(ended, 1) << "the end callback of the sequence's first play";
    EXPECT_EQ(Service()->AudioSources(SoundType::Sfx).size(), 0u);
}

// Every random pick goes through the engine's generator, so the same seed picks the same sounds.
TEST_F(AudioServiceTest, RandomPicksFollowTheEngineSeed) {
    for (const char* name : {"p0", "p1", "p2", "p3"}) Clip(name, 0.1);
    Boot(R"({"soundsData": [
        {"key": "pick", "pathToAudioFile": "Audio/p0", "sequenceOfPlay": "PlayOneRandomSound"},
        {"key": "pick", "pathToAudioFile": "Audio/p1"}, {"key": "pick", "pathToAudioFile": "Audio/p2"},
        {"key": "pick", "pathToAudioFile": "Audio/p3"}]})");
    auto picks = [this] {
        std::vector<std::string> paths;
        for (int i = 0; i < 12; ++i) {
            auto source = AsSource(Service()->Play("pick"));
            // A missing source is recorded as "none" because a gtest assertion cannot return from
            // a lambda with a result; the count at the end catches it.
            paths.push_back(source ? source->CurrentSoundData().pathToAudioFile : "none");
            Frames(2);
        }
        return paths;
    };
    Engine::Random::InitState(7);
    const auto first = picks();
    // The first twelve picks have advanced the generator, so it must be seeded again for the same
    // series.
    Engine::Random::InitState(7);
    EXPECT_EQ(picks(), first);
    std::set<std::string> distinct(first.begin(), first.end());
    // Without this, a pick that never varies would pass the comparison too.
    EXPECT_GT(distinct.size(), 1u);
    EXPECT_EQ(distinct.count("none"), 0u);
}

TEST_F(AudioServiceTest, PredefinedButtonClickPlaysItsKeyAndAnUndefinedOneLogs) {
    Clip("click", 0.2);
    Boot(R"({"predefinedSounds": {"buttonClick": {"key": "click"}},
             "soundsData": [{"key": "click", "pathToAudioFile": "Audio/click"}]})");
    Service()->PredefinedSounds()->ButtonClick().Play();
    ASSERT_EQ(Service()->AudioSources(SoundType::Sfx).size(), 1u);
    EXPECT_EQ(Service()->AudioSources(SoundType::Sfx)[0]->Key(), "click");

    PredefinedSound undefined;
    undefined.Play();
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "PredefinedSound you're trying to play is undefined in the Audio Config Node."),
              1);
    // No frame has run since the click began, so its source is still the single one.
    EXPECT_EQ(Service()->AudioSources(SoundType::Sfx).size(), 1u);
}

// After a restart of the service a sound attached to an object plays from a newly filled pool.
TEST_F(AudioServiceTest, AttachedSoundAfterARestartUsesANewHolderPool) {
    Clip("plain", 0.5);
    Boot(LookupNode);
    auto target = Engine::GameObject::Create("Target");
    Engine::Object::DontDestroyOnLoad(target);
    auto first = AsSource(Service()->Play("plain", AttachedTo(target)));
    ASSERT_NE(first, nullptr);
    // Taken before the restart, so that the reference turning empty shows that the old pool's root
    // was destroyed.
    auto firstRoot = Service()->GetAudioHolderObjectPool().RootObject();
    Restart();
    EXPECT_FALSE(firstRoot);
    auto second = AsSource(Service()->Play("plain", AttachedTo(target)));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsPlaying());
    ASSERT_TRUE(second->HolderObject());
    EXPECT_EQ(second->HolderObject()->GetTransform().Parent(), &target->GetTransform());
}

}  // namespace
}  // namespace AudioPlaybackTests
