#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AudioTestClips.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipRequest.h"
#include "platform/audio/AudioResources.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Resources.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace PlatformAudioTests {
namespace {

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::PlayerLoop::Reset(); }
    void TearDown() override {
        Engine::Resources::SetRootFolder("");
        Engine::AssetBundle::UnloadAllAssetBundles();
        Engine::PlayerLoop::Reset();
    }

    // Wrapped as a filesystem path so that the tests can join names with the / operator.
    std::filesystem::path Folder() const { return temp_.Path(); }

    TestSupport::TempFolder temp_;
    TestSupport::LogCapture log_;
};

struct FormatCase {
    std::string name;
    std::string extension;
    // A libsndfile format word: the container type combined by bitwise or with the sample
    // encoding.
    int format;
};

class AudioClipFormatTest : public AudioClipTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(AudioClipFormatTest, DecodesTheFormatWithItsRealLength) {
    const auto& param = GetParam();
    // 11025 frames at 22050 Hz last half a second, the length checked below.
    const auto bytes = EncodeTone(Folder() / ("tone" + param.extension), param.format, 11025, 22050, 2);
    // A libsndfile built without one of the coders makes EncodeTone return no bytes, which fails
    // here with the format's name instead of looking like a decoding error.
    ASSERT_FALSE(bytes.empty()) << "libsndfile cannot write " << param.name;

    auto clip = Engine::AudioClip::Decode(bytes, "tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    // Lossy coders may pad the last block; the length stays that of half a second.
    EXPECT_NEAR(clip->Length(), 0.5f, 0.06f);
    // Samples() counts frames per channel while Data() holds the values of both channels, so 11025
    // stereo frames need 22050 floats.
    EXPECT_EQ(clip->Data().size(), static_cast<std::size_t>(clip->Samples() * 2));
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioClipFormatTest,
                         ::testing::Values(FormatCase{"Wav", ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                                           FormatCase{"Aiff", ".aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
                                           FormatCase{"Flac", ".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                                           FormatCase{"Ogg", ".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                                           FormatCase{"Mp3", ".mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}),
                         TestSupport::NameField());

TEST_F(AudioClipTest, RefusesBytesThatAreNoSound) {
    // Readable text that opens like a tracker module must give no clip, and neither must an empty
    // buffer.
    const std::string module = "Extended Module: tracker song";
    const std::vector<std::uint8_t> text(module.begin(), module.end());
    EXPECT_FALSE(Engine::AudioClip::Decode(text, "song"));
    EXPECT_FALSE(Engine::AudioClip::Decode({}, "nothing"));
    auto truncated = WavTone(Folder() / "cut.wav", 800);
    // Twenty bytes cover the 12-byte RIFF header and the 8-byte header of the fmt chunk, so the
    // cut falls just before the channel count and rate.
    truncated.resize(20);
    EXPECT_FALSE(Engine::AudioClip::Decode(truncated, "cut"));
}

TEST_F(AudioClipTest, ResourcesHandOutOneClipPerPathAndRefuseEscapes) {
    std::filesystem::create_directories(Folder() / "Audio");
    WavTone(Folder() / "Audio" / "click.wav", 800);
    WavTone(Folder() / "outside.wav", 800);
    std::filesystem::create_directories(Folder() / "Audio" / "inner");
    // With the root set to the inner folder, ../click names a file that does exist, so the refusal
    // below can only come from the path leaving the root. The absolute path is tried for the same
    // reason.
    Engine::Resources::SetRootFolder((Folder() / "Audio" / "inner").string());

    EXPECT_FALSE(Engine::AudioResources::Load("../click"));
    EXPECT_FALSE(Engine::AudioResources::Load((Folder() / "outside").string()));

    Engine::Resources::SetRootFolder(Folder().string());
    // Load takes the path without an extension and finds click.wav; the clip is named after the
    // last part of the path. Its 800 frames at the default 8000 Hz give 0.1 s.
    auto first = Engine::AudioResources::Load("Audio/click");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "click");
    EXPECT_NEAR(first->Length(), 0.1f, 1e-6f);
    // A repeated load must hand back the very same clip, not an equal copy.
    EXPECT_TRUE(first == Engine::AudioResources::Load("Audio/click"));
    EXPECT_FALSE(Engine::AudioResources::Load("Audio/missing"));
}

TEST_F(AudioClipTest, FileRequestDeliversTheClipOnTheNextFrameOrAConnectionError) {
    WavTone(Folder() / "loop.wav", 1600);
    auto request = Engine::AudioClipRequest::GetAudioClip("file://" + (Folder() / "loop.wav").string());
    auto missing = Engine::AudioClipRequest::GetAudioClip("file://" + (Folder() / "none.wav").string());
    ASSERT_TRUE(request->SendWebRequest());
    // A request can be sent once; a second send reports false and leaves the first one to finish.
    EXPECT_FALSE(request->SendWebRequest());
    missing->SendWebRequest();
    EXPECT_FALSE(request->IsDone());

    // One frame completes both requests. The missing file also ends as done, with an error text
    // and no content, so callers must check the result and not just IsDone.
    Engine::PlayerLoop::RunFrame();

    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetResult(), Engine::AudioClipRequest::Result::Success);
    ASSERT_TRUE(request->GetContent());
    EXPECT_EQ(request->GetContent()->Name(), "loop");
    EXPECT_NEAR(request->GetContent()->Length(), 0.2f, 1e-6f);
    ASSERT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->GetResult(), Engine::AudioClipRequest::Result::ConnectionError);
    EXPECT_FALSE(missing->Error().empty());
    EXPECT_FALSE(missing->GetContent());
}

TEST_F(AudioClipTest, BundlesCarryBinaryAssetsBesideText) {
    const auto wav = WavTone(Folder() / "hit.wav", 4000);
    // The string serves as a byte container. Building it from iterators keeps zero bytes inside
    // the WAV data, which a C string would end at.
    const std::string bytes(wav.begin(), wav.end());
    const std::string file = (Folder() / "sounds.bundle").string();
    ASSERT_TRUE(Engine::AssetBundle::WriteFile(file, "sounds", {{"assets/hit.wav", bytes}, {"assets/readme.txt", "plain"}}));

    auto bundle = Engine::AssetBundle::LoadFromFile(file);
    ASSERT_TRUE(bundle);
    auto asset = bundle->LoadAsset("assets/hit.wav");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Text(), bytes);
    EXPECT_EQ(bundle->LoadAsset("assets/readme.txt")->Text(), "plain");
    auto clip = Engine::AudioClip::Decode(asset->Bytes(), "hit");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-6f);

    // Lookup by name ignores case, also when asynchronous, although the asset was written in lower
    // case.
    auto later = bundle->LoadAssetAsync("ASSETS/HIT.WAV");
    EXPECT_FALSE(later->IsDone());
    Engine::PlayerLoop::RunFrame();
    ASSERT_TRUE(later->IsDone());
    ASSERT_NE(later->Asset(), nullptr);
    EXPECT_EQ(later->Asset()->Text(), bytes);
    // An unknown name still completes after a frame, with a null asset, so a caller waiting on
    // IsDone does not hang.
    auto absent = bundle->LoadAssetAsync("assets/none.wav");
    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(absent->IsDone());
    EXPECT_EQ(absent->Asset(), nullptr);
}

}  // namespace
}  // namespace PlatformAudioTests
