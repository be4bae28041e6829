/*
 * Checks two picture effects frame by frame: a roll that slides atlas pictures past through a
 * shader vector, and a blink whose place and width travel in the vertex colours. The fixture
 * resets the shared player loop, time scale and random seed, so that each test starts from the
 * same state. The roll tests call StartRoll, run frames, stop in one of several ways, and read the
 * result back from the roll's own material. The blink tests set properties on an image of known
 * size and read the geometry it builds.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Time.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"
#include "ui/widgets/pictures/AtlasImageScrollController.h"
#include "ui/widgets/pictures/OnlyBlinkImage.h"

namespace PictureEffectsTests {

namespace {

using Halvoran::UI::Widgets::AtlasImageScrollController;
using Halvoran::UI::Widgets::OnlyBlinkImage;
using State = AtlasImageScrollController::State;

// A sixteenth is exact in binary floating point, so sums of whole frames are exact too and some
// phases can be compared with plain equality.
constexpr float Frame = 1.0F / 16.0F;

// The player loop, time scale and random generator are shared by the whole process. SetUp puts
// them in a known state, and TearDown resets the loop again so that nothing from this test runs in
// the next.
class PictureEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(Frame);
        Engine::Time::SetTimeScale(1.0F);
        // A fixed seed makes the randomly chosen pictures the same in each run.
        Engine::Random::InitState(7);
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    static void Frames(int count) { Engine::PlayerLoop::RunFrames(count); }

    // A raw image with a shared material, and the roll on it.
    Engine::Ref<AtlasImageScrollController> MakeRoll(const Engine::Ref<Engine::Material>& shared) {
        auto object = Engine::GameObject::Create("Avatar");
        object->AddComponent<Engine::UI::RectTransform>();
        // The image comes before the roll: no test assigns `rawImage`, so the roll has to find it
        // on its own object.
        object->AddComponent<Engine::UI::RawImage>()->SetMaterial(shared);
        return object->AddComponent<AtlasImageScrollController>();
    }

    // Reads the vector the shader gets: x is the current picture, y the one sliding in, z how far
    // it has come, from 0 to 1. Random pictures have indices below 16, and 16 stands for the final
    // picture.
    static glm::vec4 AnimVec(AtlasImageScrollController& roll) {
        return roll.Material()->GetVector(AtlasImageScrollController::AnimVecProperty);
    }

    TestSupport::LogCapture log_;
    Engine::Ref<Engine::Material> shared_ = Engine::Material::Create("UI/AtlasRoll");
};

// Two rolls start from one shared material. Had they written to it directly, each would show the
// other's pictures, so each needs a copy, placed on its image, and the shared one must not even
// gain the property.
TEST_F(PictureEffectsTest, EachRollAnimatesItsOwnCopyOfTheMaterial) {
    auto first = MakeRoll(shared_);
    auto second = MakeRoll(shared_);
    first->StartRoll();
    second->StartRoll();
    Frames(4);
    ASSERT_TRUE(first->Material());
    EXPECT_NE(first->Material(), shared_);
    EXPECT_NE(first->Material(), second->Material());
    EXPECT_EQ(first->rawImage->GetMaterial(), first->Material());
    EXPECT_FALSE(shared_->HasProperty(AtlasImageScrollController::AnimVecProperty));
    // Four frames are a quarter of a second; at the default rate of one picture per second the
    // phase is 0.25.
    EXPECT_NEAR(AnimVec(*first).z, 4.0F * Frame, 1e-6F);
}

TEST_F(PictureEffectsTest, ARollingPictureSlidesIntoTheNextAtItsRate) {
    auto roll = MakeRoll(shared_);
    roll->imagesPerSecond = 2.0F;
    roll->StartRoll();
    Frames(4);
    // 0.25 s at two pictures per second is half a picture, with picture 0 leaving and picture 1
    // coming in.
    EXPECT_EQ(AnimVec(*roll), glm::vec4(0.0F, 1.0F, 0.5F, 0.0F));
    // Nine frames at 0.125 each make 1.125 pictures. The whole one moves picture 1 from y to x,
    // and the remaining 0.125 carries over as the new phase, so no time is lost at the change.
    Frames(5);  // past one whole picture: the next one is current, a random one slides in
    const glm::vec4 vec = AnimVec(*roll);
    EXPECT_EQ(vec.x, 1.0F);
    EXPECT_GE(vec.y, 0.0F);
    EXPECT_LT(vec.y, 16.0F);
    EXPECT_NEAR(vec.z, 0.125F, 1e-5F);
}

// Follows one stop from the request to the callback. It goes through StopRequested, then Stopping,
// which sets the face texture and slows the roll picture by picture, and ends in Stopped with the
// final picture fully in place.
TEST_F(PictureEffectsTest, AStopSlowsFromOnePointTwoTimesTheSpeedAndLandsOnTheFinalPictureAfterTenPictures) {
    auto roll = MakeRoll(shared_);
    auto face = Engine::Texture2D::Create(8, 8);
    int completed = 0;
    roll->StartRoll();
    Frames(3);
    roll->StopRoll(face, [&] { ++completed; });
    // The request changes just the state; the slowing begins in the next frame.
    EXPECT_EQ(roll->GetState(), State::StopRequested);
    Frames(1);
    ASSERT_EQ(roll->GetState(), State::Stopping);
    EXPECT_EQ(roll->Material()->GetTexture(AtlasImageScrollController::FaceTexProperty), face);

    float phase = AnimVec(*roll).z;
    std::vector<float> steps;      // phase gained per frame while no picture changed
    std::vector<int> shownAtFinal;  // pictures passed when the final picture began to slide in
    int frames = 0;
    // The frame limit turns a stop that never ends into a failed check instead of a hang.
    while (roll->GetState() == State::Stopping && frames < 2000) {
        const int shownBefore = roll->StopImagesShown();
        Frames(1);
        ++frames;
        const glm::vec4 vec = AnimVec(*roll);
        // A frame in which the picture changes is left out, because the phase wraps and the
        // difference would be negative. The frame that ends the stop is left out as well, since it
        // sets the phase to 1.
        if (roll->StopImagesShown() == shownBefore && roll->GetState() == State::Stopping) steps.push_back(vec.z - phase);
        // Records the first frame in which the final picture, 16, is the one sliding in. Nine
        // pictures have passed by then, and its own arrival makes ten.
        if (vec.y == 16.0F && shownAtFinal.empty() && roll->GetState() == State::Stopping)
            shownAtFinal.push_back(roll->StopImagesShown());
        phase = vec.z;
    }
    EXPECT_EQ(roll->GetState(), State::Stopped);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(roll->StopImagesShown(), 10);
    EXPECT_EQ(shownAtFinal, std::vector<int>{9});
    EXPECT_EQ(AnimVec(*roll).y, 16.0F);
    EXPECT_EQ(AnimVec(*roll).z, 1.0F);
    ASSERT_GE(steps.size(), 2U);
    // One frame at 1.2 pictures per second; the small tolerance allows for the slowing already
    // under way.
    EXPECT_NEAR(steps.front(), 1.2F * Frame, 0.01F * Frame);
    // By the end the speed has fallen close to a fifth of the full rate.
    EXPECT_LT(steps.back(), 0.3F * Frame);
    EXPECT_GT(steps.back(), 0.19F * Frame);
    Frames(5);
    EXPECT_EQ(completed, 1) << "the callback runs once";
}

// A stop without a roll still runs its callback, so a caller waiting for the end is not left
// hanging. A second start logs an error and leaves the running roll alone.
TEST_F(PictureEffectsTest, CallsInTheWrongStateLogAndChangeNothing) {
    auto roll = MakeRoll(shared_);
    int completed = 0;
    roll->StopRoll({}, [&] { ++completed; });
    EXPECT_EQ(completed, 1) << "the callback runs at once";
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Scroller is not running, can't stop!"), 1);
    EXPECT_EQ(roll->GetState(), State::Stopped);

    roll->StartRoll();
    Frames(2);
    const glm::vec4 before = AnimVec(*roll);
    roll->StartRoll();
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Scroller has to stop before starting again!"), 1);
    EXPECT_EQ(roll->GetState(), State::Scrolling);
    Frames(1);
    // A restart would have set the phase back; instead it grows by one more frame, from 2/16 to
    // 3/16.
    EXPECT_NEAR(AnimVec(*roll).z, before.z + Frame, 1e-6F) << "keeps rolling from where it was";
}

// With zero or fewer pictures to pass there is nothing to slow down over, so StopRoll finishes
// within the call: no frame runs before the state, callback and vector are checked.
TEST_F(PictureEffectsTest, NoPicturesBeforeTheStopLandsOnTheFinalPictureAtOnce) {
    for (int before : {0, -3}) {
        auto roll = MakeRoll(shared_);
        roll->imagesBeforeStop = before;
        int completed = 0;
        roll->StartRoll();
        Frames(2);
        roll->StopRoll({}, [&] { ++completed; });
        EXPECT_EQ(roll->GetState(), State::Stopped) << before;
        EXPECT_EQ(completed, 1) << before;
        EXPECT_EQ(AnimVec(*roll).y, 16.0F) << before;
        EXPECT_EQ(AnimVec(*roll).z, 1.0F) << before;
    }
}

// Two ways to end early. An immediate stop jumps to the final picture and drops the callback of
// the pending stop; Cancel freezes the roll where it is, even between two pictures.
TEST_F(PictureEffectsTest, StoppingImmediatelyShowsTheFinalPictureStillAndCancelKeepsThePicture) {
    auto roll = MakeRoll(shared_);
    int completed = 0;
    roll->StartRoll();
    Frames(2);
    roll->StopRoll({}, [&] { ++completed; });
    roll->StopRollImmediately({});
    EXPECT_EQ(roll->GetState(), State::Stopped);
    // With the same picture in x and y there is nothing left to slide, so the final picture stands
    // still.
    EXPECT_EQ(AnimVec(*roll), glm::vec4(16.0F, 16.0F, 1.0F, 0.0F));
    Frames(3);
    EXPECT_EQ(completed, 0);

    roll->StartRoll();
    Frames(3);
    const glm::vec4 shown = AnimVec(*roll);
    roll->Cancel();
    Frames(3);
    EXPECT_EQ(roll->GetState(), State::Stopped);
    EXPECT_EQ(AnimVec(*roll), shown);
}

// Adds blink images of a chosen size to the base fixture, keeping its loop and time setup.
class BlinkImageTest : public PictureEffectsTest {
protected:
    Engine::Ref<OnlyBlinkImage> MakeImage(glm::vec2 size) {
        auto object = Engine::GameObject::Create("Shine");
        object->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta(size);
        return object->AddComponent<OnlyBlinkImage>();
    }
};

TEST_F(BlinkImageTest, SettersKeepTheirRangesAndIgnoreTinyChanges) {
    auto image = MakeImage({100.0F, 100.0F});
    EXPECT_TRUE(image->BlinkMesh());
    image->SetBlinkDirection(400.0F);
    EXPECT_EQ(image->BlinkDirection(), 360.0F);
    image->SetBlinkDirection(-10.0F);
    EXPECT_EQ(image->BlinkDirection(), 0.0F);
    image->SetSlopeSmoothing(0.0F);
    EXPECT_EQ(image->SlopeSmoothing(), 0.01F);
    image->SetSlopeSmoothing(3.0F);
    EXPECT_EQ(image->SlopeSmoothing(), 1.0F);

    // Clears the dirty flag left by the setters above, so that the next checks see just the effect
    // of the two calls that follow.
    image->RebuildGeometry();
    // A change of 0.0005 is too small to count, and the scale flag already has the value given, so
    // neither marks the vertices for a rebuild.
    image->SetBlinkWidth(image->BlinkWidth() + 0.0005F);
    image->SetScaleBlinkWithSize(true);
    EXPECT_FALSE(image->VerticesDirty());
    EXPECT_EQ(image->BlinkWidth(), 0.2F);
    image->SetBlinkWidth(0.3F);
    EXPECT_TRUE(image->VerticesDirty());
}

// A blink direction with the colours it must give. Red is the corner's place along the direction,
// and green the width of the band, both spread over 0 to 255.
struct BlinkCase {
    std::string name;
    float direction;
    bool scaleWithSize;
    // Red per corner, lower left, upper left, upper right, lower right.
    std::vector<int> red;
    // With the band scaled to the size, the default width of 0.2 gives 0.2 x 255 = 51.
    int green;
};

class BlinkColoursTest : public BlinkImageTest, public ::testing::WithParamInterface<BlinkCase> {};

// The direction decides which corners come first: at 0 degrees the left ones have red 0 and the
// right ones 255, at 90 the lower ones are 0 and the upper ones 255, and at 180 left and right
// swap.
TEST_P(BlinkColoursTest, VertexColoursCarryThePlaceAlongTheDirectionAndTheBand) {
    const BlinkCase& c = GetParam();
    auto image = MakeImage({200.0F, 100.0F});
    image->SetColor({1.0F, 1.0F, 1.0F, 0.5F});
    image->SetBlinkDirection(c.direction);
    image->SetScaleBlinkWithSize(c.scaleWithSize);
    const auto& geometry = image->Geometry();
    ASSERT_EQ(geometry.CurrentVertCount(), 4);
    // Two triangles share the diagonal from the lower left to the upper right corner.
    EXPECT_EQ(geometry.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    for (int i = 0; i < 4; ++i) {
        const auto& vertex = geometry.Vertices()[static_cast<std::size_t>(i)];
        EXPECT_EQ(vertex.color.r, c.red[static_cast<std::size_t>(i)]) << "corner " << i;
        EXPECT_EQ(vertex.color.g, c.green) << "corner " << i;
        EXPECT_EQ(vertex.color.b, 255) << "corner " << i;
        // Half opacity is 127.5, stored as 128.
        EXPECT_EQ(vertex.color.a, 128) << "the image's own alpha";
    }
    EXPECT_EQ(image->BlinkMesh()->colors.size(), 4U);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlinkColoursTest,
    ::testing::Values(BlinkCase{"LeftToRightScaled", 0.0F, true, {0, 0, 255, 255}, 51},
                      // 0.2 of 100 pixels over an extent of 200 pixels: 0.1, 25.5 rounded to even.
                      BlinkCase{"LeftToRightInPixels", 0.0F, false, {0, 0, 255, 255}, 26},
                      BlinkCase{"BottomToTop", 90.0F, true, {0, 255, 255, 0}, 51},
                      BlinkCase{"RightToLeft", 180.0F, true, {255, 255, 0, 0}, 51}),
    TestSupport::NameField{});

// Place and band width are fractions of the image's extent, and with a size of zero that division
// has no valid result. Both width modes must still give usable numbers.
TEST_F(BlinkImageTest, AnImageWithoutExtentWritesPlaceZeroAndNoBand) {
    for (const bool scaleWithSize : {true, false}) {
        SCOPED_TRACE(scaleWithSize ? "band scaled with the size" : "band in pixels");
        auto image = MakeImage({0.0F, 0.0F});
        image->SetScaleBlinkWithSize(scaleWithSize);
        const auto& geometry = image->Geometry();
        ASSERT_EQ(geometry.CurrentVertCount(), 4);
        for (const auto& vertex : geometry.Vertices()) EXPECT_EQ(vertex.color.r, 0);
        // Checked on the mesh's float colours, where an infinity or NaN would still be visible.
        for (const auto& colour : image->BlinkMesh()->colors) EXPECT_TRUE(std::isfinite(colour.g));
    }
}

}  // namespace

}  // namespace PictureEffectsTests
