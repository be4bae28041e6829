/*
 * Exercises how sound clips are found and loaded from asset bundles, resources and the
 * streaming-assets folder, and what happens to a sound whose clip cannot come. Some tests drive an
 * AssetBundleSoundLoader directly with lists of sounds; others go through the booted service and
 * its configuration. Bundles and wav files are written to disk by the tests that need them. A
 * common rule runs through the failing cases: a sound without a clip still calls its end callback
 * and gives its source back to the pool.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "../AudioServiceTestSupport.h"
#include "audio/loading/AssetBundleSoundLoader.h"
#include "audio/loading/SupportedSoundFileTypes.h"
#include "framework/Core.h"
#include "framework/framehost/IFrameHostService.h"
#include "platform/audio/SimulatedMixer.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/Runtime.h"
#include "support/CaseNames.h"

namespace AudioTests {
namespace {

using Halvoran::Audio::AssetBundleSoundLoader;
using Halvoran::Audio::SoundData;
using Halvoran::Audio::SoundPlayOptions;
using Halvoran::Audio::SoundSource;
using Halvoran::Audio::SupportedSoundFileTypes;
using Keys = AssetBundleSoundLoader::Keys;

// Builds an entry for direct loader calls; fields not set here keep their defaults.
SoundData Sound(const std::string& key, const std::string& path, const std::string& source) {
    SoundData sound;
    sound.key = key;
    sound.pathToAudioFile = path;
    sound.soundSource = source;
    return sound;
}

struct AudioTypeCase {
    std::string name;
    std::string path;
    Engine::AudioType type;
};

class AudioTypeTest : public ::testing::TestWithParam<AudioTypeCase> {};

// Only the text of the path matters, as no file is created for these cases.
TEST_P(AudioTypeTest, ExtensionGivesTheClipFormat) {
    EXPECT_EQ(SupportedSoundFileTypes::GetAudioType(GetParam().path), GetParam().type);
}

// The extension is compared with its letter case, so ".OGG" is Unknown. Only a dot in the last
// part of the path counts, which makes "music.ogg/theme" Unknown too.
INSTANTIATE_TEST_SUITE_P(
    Paths, AudioTypeTest,
    ::testing::Values(AudioTypeCase{"ogg", "music/theme.ogg", Engine::AudioType::OggVorbis},
                      AudioTypeCase{"ogg in capitals", "music/theme.OGG", Engine::AudioType::Unknown},
                      AudioTypeCase{"mp3", "a.mp3", Engine::AudioType::MPEG},
                      AudioTypeCase{"wav", "a.wav", Engine::AudioType::WAV},
                      AudioTypeCase{"aif", "a.aif", Engine::AudioType::AIFF},
                      AudioTypeCase{"tracker module", "song.xm", Engine::AudioType::XM},
                      AudioTypeCase{"impulse tracker", "song.it", Engine::AudioType::IT},
                      AudioTypeCase{"no extension", "music/theme", Engine::AudioType::Unknown},
                      AudioTypeCase{"dot in a folder only", "music.ogg/theme", Engine::AudioType::Unknown}),
    TestSupport::NameField());

// "hit" and "miss" come from bundles; "stream" and the escapes from the streaming-assets folder.
constexpr const char* LoadingNode = R"({
    "soundsData": [
        {"key": "hit", "pathToAudioFile": "Sounds/Hit.wav", "soundSource": "AssetBundle"},
        {"key": "absent", "pathToAudioFile": "Sounds/absent.wav", "soundSource": "AssetBundle"},
        {"key": "resource", "pathToAudioFile": "Audio/click"},
        {"key": "stream", "pathToAudioFile": "music/track.wav", "soundSource": "StreamingAssets"},
        {"key": "gone", "pathToAudioFile": "music/none.wav", "soundSource": "StreamingAssets"},
        {"key": "climb", "pathToAudioFile": "../secret.wav", "soundSource": "StreamingAssets"},
        {"key": "rooted", "pathToAudioFile": "/etc/secret.wav", "soundSource": "StreamingAssets"}
    ]})";

class SoundLoadingTest : public AudioServiceTest {
protected:
    // The base SetUp runs first and the clip is made before the boot. It serves the key
    // "resource", whose path ends in "click".
    void SetUp() override {
        AudioServiceTest::SetUp();
        Clip("click", 0.3);
        Boot(LoadingNode);
    }

    // The framework's frame host, as the audio service hands it to its loader.
    static std::shared_ptr<Halvoran::Engine::IFrameHostService> FrameHost() { return Core::FrameHost(); }

    // A bundle with one sound asset (named in lower case, as bundles name them) and a text asset.
    Engine::Ref<Engine::AssetBundle> SoundBundle(const std::string& name = "sounds") {
        // The name goes into both file names and the bundle itself, so bundles with different
        // names can exist side by side in one test.
        const auto wavFile = Root() / (name + ".wav");
        WriteSilentWav(wavFile, 0.5);
        // Binary mode keeps the wav bytes unchanged on platforms that translate line ends in text
        // mode.
        std::ifstream in(wavFile, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string file = (Root() / (name + ".bundle")).string();
        // EXPECT_TRUE is needed because the ASSERT macros return without a value, which does not
        // compile in a function that returns one.
        EXPECT_TRUE(Engine::AssetBundle::WriteFile(file, name, {{"assets/sounds/hit.wav", wav}, {"assets/sounds/notes.txt", "text"}}));
        return Engine::AssetBundle::LoadFromFile(file);
    }

    // One entry to load and two to skip: "hit" differs from the asset name only in letter case,
    // "absent" has no asset in the bundle, and "plain" names an existing asset but comes from
    // Resources.
    static std::vector<SoundData> Sounds() {
        std::vector<SoundData> sounds;
        for (const auto& [key, path, source] :
             std::vector<std::tuple<std::string, std::string, std::string>>{{"hit", "Sounds/Hit.wav", SoundSource::AssetBundle},
                                                                             {"absent", "Sounds/absent.wav", SoundSource::AssetBundle},
                                                                             {"plain", "sounds/hit.wav", SoundSource::Resources}})
            sounds.push_back(Sound(key, path, source));
        return sounds;
    }

    // Bundles are unloaded through a static call, so one left loaded would reach into the next
    // test. They go before the base class takes the service down.
    void TearDown() override {
        Engine::AssetBundle::UnloadAllAssetBundles();
        AudioServiceTest::TearDown();
    }

    TestSupport::LogCapture log_;
};

TEST_F(SoundLoadingTest, BundleLoadTakesOnlyBundleSoundsWhoseAssetIsThereIgnoringLetterCase) {
    auto bundle = SoundBundle();
    const auto prepared = AssetBundleSoundLoader::PrepareAudioAssetsToLoad(Sounds(), bundle);
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_EQ(prepared[0].key, "hit");

    // The service picks from its own configuration, where "hit" and "absent" are the bundle
    // sounds; only the one that was found is returned.
    EXPECT_EQ(Service()->LoadAssetBundleSounds(bundle), Keys(std::vector<std::string>{"hit"}));
    bool ended = false;
    auto hit = Service()->Play("hit", SoundPlayOptions().WhenEnded([&] { ended = true; }));
    ASSERT_NE(hit, nullptr);
    ASSERT_TRUE(hit->Clip());
    EXPECT_NEAR(hit->Clip()->Length(), 0.5f, 1e-6f);
    EXPECT_TRUE(Engine::SimulatedMixer::IsPlaying("hit"));
    // The clip lasts 0.5 s, five frames of 0.1 s, and the end is noticed a frame later.
    Frames(6);
    EXPECT_TRUE(ended);

    // A sound of the configuration whose asset the bundle lacks: warned twice, then ended.
    ended = false;
    // Play runs the end callback before it returns, so no frame is needed here. The flag was
    // cleared above because the first sound had already set it.
    Service()->Play("absent", SoundPlayOptions().WhenEnded([&] { ended = true; }));
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "You're trying to load a sound with a key: 'absent' from the "
                                                   "AssetBundle, but it appears that there is no sound with a given key."),
              1);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "There is no sound with a key: 'absent'"), 1);
    EXPECT_TRUE(ended);
}

TEST_F(SoundLoadingTest, LoadWithOneCachedKeyLoadsNothing) {
    // The loader gets the FrameHost function itself, not a host, so it can ask for the host when
    // it needs one.
    AssetBundleSoundLoader loader(FrameHost);
    auto bundle = SoundBundle();
    ASSERT_TRUE(loader.Load(Sounds(), bundle));
    auto sounds = Sounds();
    sounds.push_back(Sound("again", "sounds/hit.wav", SoundSource::AssetBundle));

    // The batch is refused as a whole: "hit" is cached, so "again" is not loaded either, although
    // its asset is in the bundle. The error names only the cached key.
    EXPECT_EQ(loader.Load(sounds, bundle), std::nullopt);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "You are trying to load sound(s) that are already loaded. Please check "
                                                 "your configuration. Duplicated keys: hit."),
              1);
    EXPECT_FALSE(loader.Find("again"));
}

TEST_F(SoundLoadingTest, SecondAsyncLoadWaitsForTheFirstToStoreItsBatch) {
    AssetBundleSoundLoader loader(FrameHost);
    auto bundle = SoundBundle();
    std::vector<std::string> order;
    Keys first;
    // Keys is itself optional, so the outer optional tells a callback that has not run from one
    // that ran with no keys.
    std::optional<Keys> second;
    loader.LoadAsync(Sounds(), bundle, [&](Keys keys) {
        order.push_back("first");
        first = std::move(keys);
    });
    // Asked for before any frame, when nothing is cached yet. A check for duplicates at this
    // moment would find none and load "hit" twice, so it has to wait until the first batch is
    // stored; then it finds "hit" and reports no keys.
    loader.LoadAsync(Sounds(), bundle, [&](Keys keys) {
        order.push_back("second");
        second = std::move(keys);
    });
    EXPECT_TRUE(loader.IsLoading());
    Frames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(first, Keys(std::vector<std::string>{"hit"}));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, std::nullopt);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Duplicated keys: 'hit'"), 1);
    // The flag must fall even though the second load was refused.
    EXPECT_FALSE(loader.IsLoading());
}

TEST_F(SoundLoadingTest, AsyncLoadGivesUpWhenTheBundleIsGone) {
    AssetBundleSoundLoader loader(FrameHost);
    auto bundle = SoundBundle();
    std::optional<Keys> result;
    loader.LoadAsync(Sounds(), bundle, [&](Keys keys) { result = std::move(keys); });
    // The bundle goes after the request and before the first frame. The callback must still run,
    // with no keys, and the loader must not stay in its loading state.
    bundle->Unload();
    Frames(3);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::nullopt);
    EXPECT_TRUE(loader.IsEmpty());
    EXPECT_FALSE(loader.IsLoading());
}

TEST_F(SoundLoadingTest, UnloadWarnsForNoListAndForKeysNotCached) {
    AssetBundleSoundLoader loader(FrameHost);
    auto bundle = SoundBundle();
    ASSERT_TRUE(loader.Load(Sounds(), bundle));
    // Taken before the unload, so that the clip's data can be checked once the loader has let go
    // of it.
    auto clip = *loader.Find("hit");

    // No list, an empty list and a key that is not cached: three calls, three warnings, and the
    // cached "hit" stays.
    loader.Unload(std::nullopt);
    loader.Unload(std::vector<std::string>{});
    loader.Unload(std::vector<std::string>{"absent"});
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "List of keys of sounds assets to unload is empty."), 1);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "No sounds to unload!"), 2);
    EXPECT_FALSE(loader.IsEmpty());

    // An unknown key in the list does not keep the known one from being unloaded.
    loader.Unload(std::vector<std::string>{"hit", "absent"});
    EXPECT_TRUE(loader.IsEmpty());
    EXPECT_FALSE(clip->IsDataLoaded());
}

// A clip whose data goes must not leave its sources "playing" it to no end.
TEST_F(SoundLoadingTest, UnloadingABundleSoundEndsTheSourcesPlayingItFirst) {
    ASSERT_TRUE(Service()->LoadAssetBundleSounds(SoundBundle()));
    int ended = 0;
    // The end callback and the stop event are counted separately, as each must come exactly once.
    auto hit = Service()->Play("hit", SoundPlayOptions().WhenEnded([&ended] { ++ended; }));
    ASSERT_NE(hit, nullptr);
    int stopped = 0;
    auto counted = hit->SoundPlaybackStopped().Subscribe([&stopped] { ++stopped; });
    // Held here so that its data can be checked after the source has stopped.
    const auto clip = hit->Clip();
    Frames(1);
    ASSERT_TRUE(hit->IsPlaying());

    // No frame runs before the checks, so the stop, the callback, the release of the data and the
    // return to the pool all happen inside this call.
    Service()->UnloadAssetBundleSounds({"hit"});
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(hit->IsPlaying());
    EXPECT_FALSE(Engine::SimulatedMixer::IsPlaying("hit"));
    EXPECT_FALSE(clip->IsDataLoaded());
    EXPECT_EQ(Service()->GetAudioSourceObjectPool().Active(), 0);
    // Eight frames are 0.8 s, longer than the clip, so a second end at the clip's natural length
    // would show up in the counters.
    Frames(8);
    EXPECT_EQ(stopped, 1) << "the stop of the unload is its only end";
    EXPECT_EQ(ended, 1);
}

// Before any bundle load the message is an error that names the asset's path, not the warning
// about a missing key. Play still returns a source, already ended.
TEST_F(SoundLoadingTest, BundleSoundBeforeAnyBundleLoadEndsAtOnce) {
    bool ended = false;
    auto hit = Service()->Play("hit", SoundPlayOptions().WhenEnded([&] { ended = true; }));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "you forgot to load the Asset Bundle first. Requested asset: "
                                                 "'Sounds/Hit.wav'."),
              1);
    // Counted without a log type, so the text must not appear at any level.
    EXPECT_EQ(log_.Count("There is no sound with a key"), 0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(Service()->GetAudioSourceObjectPool().Active(), 0);
}

TEST_F(SoundLoadingTest, ResourceClipIsThereBeforePlayReturns) {
    int loaded = 0;
    auto resource = Service()->GetAudioSource("resource");
    ASSERT_NE(resource, nullptr);
    // The clip is already there when the handler is added, and the event does not come later, so
    // code that needs the clip must look at Clip() before waiting for ClipLoaded.
    resource->ClipLoaded().Add([&] { ++loaded; });
    ASSERT_TRUE(resource->Clip());
    EXPECT_NEAR(resource->Clip()->Length(), 0.3f, 1e-6f);
    Frames(2);
    EXPECT_EQ(loaded, 0);
}

// The file is written before the source is asked for, since the sound would otherwise end as a
// missing one.
TEST_F(SoundLoadingTest, StreamingClipArrivesLaterAndStartsAWaitingPlayOnce) {
    WriteSilentWav(std::filesystem::path(Engine::Runtime::StreamingAssetsPath()) / "music" / "track.wav", 0.4);
    auto stream = Service()->GetAudioSource("stream");
    ASSERT_NE(stream, nullptr);
    int loaded = 0;
    stream->ClipLoaded().Add([&] { ++loaded; });
    EXPECT_FALSE(stream->Clip());
    // With no clip yet, both calls only leave a play waiting. When the clip arrives it must start
    // once, and the second call must not turn into an error.
    stream->Play();
    stream->Play();
    EXPECT_FALSE(stream->IsPlaying());

    Frames(2);
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(stream->Clip());
    EXPECT_NEAR(stream->Clip()->Length(), 0.4f, 1e-6f);
    EXPECT_TRUE(stream->IsPlaying());
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Error while trying to start playing"), 0);
}

// The name labels the case, the key picks the sound from LoadingNode, and the message is the error
// expected exactly once.
struct RefusedCase {
    std::string name;
    std::string key;
    std::string message;
};

class StreamingRefusalTest : public SoundLoadingTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(StreamingRefusalTest, StreamingSoundWhoseFileCannotComeEndsInsteadOfWaiting) {
    const auto& c = GetParam();
    // The folder must exist, because a path that goes through it and back up with ".." may not
    // resolve otherwise.
    std::filesystem::create_directories(Engine::Runtime::StreamingAssetsPath());
    // A real file waits where "climb" points, one level above the folder. The case therefore fails
    // if the path is merely tried, not just if the file is missing.
    WriteSilentWav(std::filesystem::path(Engine::Runtime::StreamingAssetsPath()) / ".." / "secret.wav", 0.2);
    bool ended = false;
    auto sound = Service()->Play(c.key, SoundPlayOptions().WhenEnded([&] { ended = true; }));
    ASSERT_NE(sound, nullptr);
    // The frames give a request that fails later than Play time to report back.
    Frames(3);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, c.message), 1);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(sound->Clip());
    EXPECT_EQ(Service()->GetAudioSourceObjectPool().Active(), 0);
}

// "gone" passes the path check and fails in the request itself, hence the connection message. The
// other two are turned down because of their path, and the error quotes it.
INSTANTIATE_TEST_SUITE_P(
    Files, StreamingRefusalTest,
    ::testing::Values(RefusedCase{"missing file", "gone", "Cannot connect to destination host"},
                      RefusedCase{"climbs out of the folder", "climb",
                                  "The sound with a key: 'climb' names a file outside the streaming-assets folder: "
                                  "'../secret.wav'."},
                      RefusedCase{"absolute path", "rooted",
                                  "The sound with a key: 'rooted' names a file outside the streaming-assets folder: "
                                  "'/etc/secret.wav'."}),
    TestSupport::NameField());

}  // namespace
}  // namespace AudioTests
