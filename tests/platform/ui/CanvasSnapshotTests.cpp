/*
 * Checks the software drawing of canvases into a picture, and the writing of that picture as a
 * PNG, by looking at single pixels and counting painted ones. Tests build canvases with
 * MakeCanvas, put coloured graphics on them with Fill, draw with CanvasSnapshot::DrawScreen and
 * read the result through At and Painted. These two use screen coordinates with y up, while the
 * picture's rows run from the top. Each draw reads the scene as it is at that moment, so several
 * tests change one setting and draw again. The PNG tests read the file back through the engine's
 * own texture decoder.
 */
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ExceptionTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSnapshot.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/CanvasSnapshotOnFailure.h"
#include "support/LogCapture.h"
#include "UiTest.h"

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::UI::Canvas;
using Engine::UI::CanvasSnapshot;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::SnapshotImage;
using glm::vec2;

// Pixels are packed as red, green, blue and alpha from the highest byte down, so an opaque colour
// ends in FF. Black is also the background that Painted leaves uncounted.
constexpr std::uint32_t Black = 0x000000FF;
constexpr std::uint32_t Red = 0xFF0000FF;
constexpr std::uint32_t Blue = 0x0000FFFF;
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr Color RedColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color BlueColor{0.0f, 0.0f, 1.0f, 1.0f};

// A small screen, so that a canvas of scale 1 has one world unit a pixel.
class CanvasSnapshotTests : public UiTests::UiTest {
protected:
    static constexpr int Width = 120;
    static constexpr int Height = 80;

    void SetUp() override {
        UiTest::SetUp();
        // Set after the base class's setup, so that this size is the one the test runs with.
        Engine::Screen::SetResolution(Width, Height);
    }

    void TearDown() override {
        // This has to come before the base class tears down, while the canvases of a failed test
        // are still there to be drawn.
        TestSupport::WriteCanvasIfFailed();
        UiTest::TearDown();
    }

    // No scaler is added, so the scale stays at 1 unless a test sets it, and positions can be read
    // as pixels.
    static Ref<Canvas> MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto canvas = Engine::GameObject::Create(name)->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A rectangle by its lower-left corner and size in the parent's rectangle (the canvas's
    // lower left is the screen's).
    static RectTransform& Place(const std::string& name, Engine::Transform& parent, vec2 lowerLeft, vec2 size) {
        return AddRect(name, &parent, vec2(0.0f), vec2(0.0f), vec2(0.0f), size, lowerLeft);
    }

    template <typename T = Image>
    static Ref<T> Fill(const std::string& name, Engine::Transform& parent, vec2 lowerLeft, vec2 size, Color color) {
        // Any graphic with SetColor will do for T. The reference is returned so that a test can go
        // on to set text, a sprite or a texture.
        auto graphic = Place(name, parent, lowerLeft, size).GetGameObject().AddComponent<T>();
        graphic->SetColor(color);
        return graphic;
    }

    // The pixel whose lower-left corner is (x, y) on the screen, y up.
    static std::uint32_t At(const SnapshotImage& image, int x, int y) { return image.GetPixel(x, image.height - 1 - y); }

    // How many pixels of the screen area (lower left, size) are not the background.
    static int Painted(const SnapshotImage& image, vec2 lowerLeft, vec2 size) {
        int painted = 0;
        // The upper bounds are left out, so an area at (10, 20) of size 30 x 15 covers x 10 to 39
        // and y 20 to 34. Neighbouring areas can thus be counted without overlap. The area must
        // lie on the picture, as reading a pixel outside it throws.
        for (int y = static_cast<int>(lowerLeft.y); y < static_cast<int>(lowerLeft.y + size.y); ++y)
            for (int x = static_cast<int>(lowerLeft.x); x < static_cast<int>(lowerLeft.x + size.x); ++x)
                painted += At(image, x, y) != Black ? 1 : 0;
        return painted;
    }
};

TEST_F(CanvasSnapshotTests, AnImageFillsExactlyItsRectangleWithItsColour) {
    auto canvas = MakeCanvas("Canvas");
    Fill("Panel", canvas->GetTransform(), {10, 20}, {30, 15}, RedColor);

    const SnapshotImage image = CanvasSnapshot::DrawScreen();

    ASSERT_EQ(image.width, Width);
    ASSERT_EQ(image.height, Height);
    // The first and last pixel inside are red and their neighbours outside are black, which
    // catches an edge that is off by one. The total of 450 shows that nothing else was painted.
    EXPECT_EQ(At(image, 10, 20), Red);
    EXPECT_EQ(At(image, 39, 34), Red);
    EXPECT_EQ(At(image, 9, 20), Black);
    EXPECT_EQ(At(image, 40, 20), Black);
    EXPECT_EQ(At(image, 10, 35), Black);
    EXPECT_EQ(Painted(image, {0, 0}, {Width, Height}), 30 * 15);
}

// At scale 2 both position and size double: (5, 5) with 10 x 10 units becomes pixels 10 to 29 on
// each axis, 400 in all.
TEST_F(CanvasSnapshotTests, TheCanvasScaleFactorScalesWhatItDraws) {
    auto canvas = MakeCanvas("Canvas");
    canvas->SetScaleFactor(2.0f);
    Fill("Panel", canvas->GetTransform(), {5, 5}, {10, 10}, RedColor);

    const SnapshotImage image = CanvasSnapshot::DrawScreen();

    EXPECT_EQ(At(image, 10, 10), Red);
    EXPECT_EQ(At(image, 29, 29), Red);
    EXPECT_EQ(At(image, 30, 30), Black);
    EXPECT_EQ(Painted(image, {0, 0}, {Width, Height}), 20 * 20);
}

// The group's alpha multiplies the colour's own. White at 0.5 over black gives 0x80, at 0.5 times
// 0.5 it gives 0x40, and blue at 0.5 over red leaves half of each. The result itself stays opaque.
TEST_F(CanvasSnapshotTests, CanvasGroupsAndTheColourAlphaBlendOverWhatIsBelow) {
    auto canvas = MakeCanvas("Canvas");
    Fill("Under", canvas->GetTransform(), {40, 0}, {10, 10}, RedColor);
    auto& group = Place("Group", canvas->GetTransform(), {0, 0}, {Width, Height});
    group.GetGameObject().AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.5f);
    Fill("Half", group, {0, 0}, {10, 10}, Color::White());
    Fill("Quarter", group, {20, 0}, {10, 10}, Color{1.0f, 1.0f, 1.0f, 0.5f});
    Fill("Over", group, {40, 0}, {10, 10}, BlueColor);

    const SnapshotImage image = CanvasSnapshot::DrawScreen();

    EXPECT_EQ(At(image, 5, 5), 0x808080FFu);
    EXPECT_EQ(At(image, 25, 5), 0x404040FFu);
    EXPECT_EQ(At(image, 45, 5), 0x800080FFu);
}

// The canvases are made in the opposite order to their sorting, so creation order cannot pass for
// it. The panels overlap at x 10 to 19. BackTop is the last sibling in its canvas and still lies
// under the front canvas until the orders are swapped.
TEST_F(CanvasSnapshotTests, CanvasesDrawInSortingOrderWhateverOrderTheyStartedIn) {
    auto front = MakeCanvas("Front", 20);
    auto back = MakeCanvas("Back", 10);
    Fill("FrontPanel", front->GetTransform(), {0, 0}, {20, 20}, BlueColor);
    Fill("BackPanel", back->GetTransform(), {10, 0}, {20, 20}, RedColor);
    // Within one canvas the later sibling is in front.
    Fill("BackTop", back->GetTransform(), {10, 0}, {5, 5}, Color::White());

    const SnapshotImage image = CanvasSnapshot::DrawScreen();

    EXPECT_EQ(At(image, 15, 10), Blue);
    EXPECT_EQ(At(image, 25, 10), Red);
    EXPECT_EQ(At(image, 11, 1), Blue);
    back->SetSortingOrder(30);
    const SnapshotImage swapped = CanvasSnapshot::DrawScreen();
    EXPECT_EQ(At(swapped, 15, 10), Red);
    EXPECT_EQ(At(swapped, 11, 1), White);
}

TEST_F(CanvasSnapshotTests, ANestedCanvasSortsItselfOnlyWhenItOverridesSorting) {
    auto root = MakeCanvas("Root", 0);
    auto& nestedRect = Place("Nested", root->GetTransform(), {0, 0}, {Width, Height});
    auto nested = nestedRect.GetGameObject().AddComponent<Canvas>();
    nested->SetSortingOrder(50);
    Fill("NestedPanel", nestedRect, {0, 0}, {20, 20}, BlueColor);
    // Drawn after the nested canvas's content in the root's own pass.
    Fill("RootPanel", root->GetTransform(), {0, 0}, {20, 20}, RedColor);

    // With the override off, the order 50 has no effect and the later sibling RootPanel covers the
    // nested panel. With it on, the nested canvas leaves the root's pass and is drawn after it.
    EXPECT_EQ(At(CanvasSnapshot::DrawScreen(), 10, 10), Red);
    nested->SetOverrideSorting(true);
    EXPECT_EQ(At(CanvasSnapshot::DrawScreen(), 10, 10), Blue);
}

// Each panel is hidden for a different reason: an inactive parent, a disabled graphic, a disabled
// canvas above it, or a canvas in world space. They stand in separate columns at x 0, 20, 40 and
// 60, so none could hide behind another, and a single painted pixel fails the test.
TEST_F(CanvasSnapshotTests, InactiveObjectsDisabledGraphicsAndDisabledCanvasesAreNotDrawn) {
    auto canvas = MakeCanvas("Canvas");
    auto& hiddenParent = Place("HiddenParent", canvas->GetTransform(), {0, 0}, {Width, Height});
    Fill("UnderInactive", hiddenParent, {0, 0}, {10, 10}, RedColor);
    hiddenParent.GetGameObject().SetActive(false);
    Fill("Disabled", canvas->GetTransform(), {20, 0}, {10, 10}, RedColor)->SetEnabled(false);
    auto& nestedRect = Place("Nested", canvas->GetTransform(), {0, 0}, {Width, Height});
    nestedRect.GetGameObject().AddComponent<Canvas>()->SetEnabled(false);
    Fill("InDisabledCanvas", nestedRect, {40, 0}, {10, 10}, RedColor);
    auto worldSpace = MakeCanvas("World");
    worldSpace->SetRenderMode(Engine::UI::RenderMode::WorldSpace);
    Fill("InWorld", worldSpace->GetTransform(), {60, 0}, {10, 10}, RedColor);

    EXPECT_EQ(Painted(CanvasSnapshot::DrawScreen(), {0, 0}, {Width, Height}), 0);
}

TEST_F(CanvasSnapshotTests, ALabelWritesItsTextInsideItsRectangleAndWrapsIt) {
    auto canvas = MakeCanvas("Canvas");
    auto label = Fill<Engine::UI::Text>("Label", canvas->GetTransform(), {10, 40}, {60, 30}, Color::White());
    label->SetFontSize(10);
    // Without its tags the text has 11 characters, 66 pixels at six each, which is too wide for 60
    // and forces the wrap at the space.
    label->SetText("<b>Hello</b> world");

    const SnapshotImage image = CanvasSnapshot::DrawScreen();

    // Ten pixels a line, six a character: "Hello" and "world" on lines of their own (60 wide
    // holds ten characters), the markup not shown.
    EXPECT_GT(Painted(image, {10, 60}, {30, 10}), 20);
    // The rectangle's top is at y 70, so the lines take y 60 to 69 and 50 to 59, and five
    // characters end at x 39. The minimum of 20 pixels only asks for some writing there; the zero
    // counts below fix where there must be none.
    EXPECT_GT(Painted(image, {10, 50}, {30, 10}), 20);
    EXPECT_EQ(Painted(image, {40, 50}, {30, 20}), 0);
    EXPECT_EQ(Painted(image, {10, 40}, {60, 10}), 0);
    EXPECT_EQ(Painted(image, {0, 0}, {Width, 40}) + Painted(image, {0, 70}, {Width, 10}), 0);
}

TEST_F(CanvasSnapshotTests, ACharacterOutsideTheFontIsDrawnAsABox) {
    auto canvas = MakeCanvas("Canvas");
    auto label = Fill<Engine::UI::Text>("Label", canvas->GetTransform(), {0, 60}, {60, 20}, Color::White());
    label->SetFontSize(20);
    // The three UTF-8 bytes are one character and must give one box. The outline of 5 by 7 has 20
    // dots, each 2 x 2 pixels at this size, so 80 pixels; a box for each byte would give 240.
    label->SetText("\xE2\x82\xAC");  // the euro sign

    // Two pixels a dot: a 5 x 7 outline of 20 dots.
    EXPECT_EQ(Painted(CanvasSnapshot::DrawScreen(), {0, 60}, {60, 20}), 20 * 4);
}

// A count with its icon ("12\u00A0<sprite=2>"): the no-break space is blank and the inline
// sprite, which the dot font cannot draw, is markup; with markup off the tag is shown as written.
TEST_F(CanvasSnapshotTests, ANoBreakSpaceIsBlankAndAnInlineSpriteIsMarkup) {
    auto canvas = MakeCanvas("Canvas");
    auto label = Fill<Engine::UI::Text>("Label", canvas->GetTransform(), {0, 60}, {60, 20}, Color::White());
    label->SetFontSize(20);
    label->SetSupportRichText(true);
    // The digits of the count are left out here, so that an entirely empty picture can be
    // expected.
    label->SetText("\u00A0<sprite=2>");
    EXPECT_EQ(Painted(CanvasSnapshot::DrawScreen(), {0, 0}, {Width, Height}), 0);

    // Only the switch changes, not the text. The same label must now draw the tag's characters.
    label->SetSupportRichText(false);
    EXPECT_GT(Painted(CanvasSnapshot::DrawScreen(), {0, 0}, {Width, Height}), 0);
}

// The placeholder uses three flat colours: the graphic's own for the hatching, a darker shade of
// it as ground, and white for the name. Adding up to all 4800 pixels of the rectangle means that
// no blended or uncovered pixel is left.
TEST_F(CanvasSnapshotTests, ASpriteIsAHatchedPlaceholderNamedInAContrastingColour) {
    auto canvas = MakeCanvas("Canvas");
    auto image = Fill("Icon", canvas->GetTransform(), {0, 0}, {Width, 40}, RedColor);
    image->SetSprite({"coin", {64, 64}});

    const SnapshotImage drawn = CanvasSnapshot::DrawScreen();

    int full = 0, ground = 0, name = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < Width; ++x) {
            const std::uint32_t pixel = At(drawn, x, y);
            full += pixel == Red ? 1 : 0;
            ground += pixel == 0x8C0000FFu ? 1 : 0;
            name += pixel == White ? 1 : 0;
        }
    }
    EXPECT_GT(full, 0);
    // The hatching is the thinner part, so the ground must outnumber it.
    EXPECT_GT(ground, full);
    EXPECT_GT(name, 0);
    EXPECT_EQ(full + ground + name, Width * 40);
}

// The tint multiplies channel by channel: red times blue is black, white times blue is blue.
// Stretched to 20 pixels the halves meet at x 10, and the samples at 2 and 15 keep well away from
// that joint. A raw image without a texture is plainly filled with its colour.
TEST_F(CanvasSnapshotTests, ARawImageShowsItsTextureTintedByItsColour) {
    // A 2 x 1 texture, left half red and right half white, made through the PNG writer.
    SnapshotImage source{2, 1, {255, 0, 0, 255, 255, 255, 255, 255}};
    TestSupport::TempFolder folder;
    const std::string path = folder.Path() + "/source.png";
    std::string error;
    // An ASSERT, because without the file the steps below would only fail for a less telling
    // reason; the writer's own message is printed with it.
    ASSERT_TRUE(CanvasSnapshot::WritePng(source, path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto texture = Engine::Texture2D::FromEncodedImage(bytes, "source");
    ASSERT_TRUE(texture);
    auto canvas = MakeCanvas("Canvas");
    auto raw = Fill<Engine::UI::RawImage>("Raw", canvas->GetTransform(), {0, 0}, {20, 10}, Color{0.0f, 0.0f, 1.0f, 1.0f});
    raw->SetTexture(texture);
    auto plain = Fill<Engine::UI::RawImage>("Plain", canvas->GetTransform(), {30, 0}, {10, 10}, RedColor);

    const SnapshotImage image = CanvasSnapshot::DrawScreen();

    EXPECT_EQ(At(image, 2, 5), Black);
    EXPECT_EQ(At(image, 15, 5), Blue);
    EXPECT_EQ(At(image, 35, 5), Red);
    Engine::Object::DestroyImmediate(texture);
}

// Where no canvas paints, the given picture must show through unchanged, up to the far corner. The
// bytes 0, 200, 0, 255 read back as 0x00C800FF.
TEST_F(CanvasSnapshotTests, CanvasesDrawOverAGivenBackgroundInsteadOfBlack) {
    auto canvas = MakeCanvas("Canvas");
    Fill("Panel", canvas->GetTransform(), {10, 20}, {30, 15}, RedColor);
    SnapshotImage background{Width, Height, {}};
    for (int i = 0; i < Width * Height; ++i) background.pixels.insert(background.pixels.end(), {0, 200, 0, 255});

    const SnapshotImage image = CanvasSnapshot::DrawScreen(background);

    EXPECT_EQ(At(image, 10, 20), Red);
    EXPECT_EQ(At(image, 9, 20), 0x00C800FFu);
    EXPECT_EQ(At(image, Width - 1, Height - 1), 0x00C800FFu);
    // One byte short of width times height times four: the size is checked before drawing, and a
    // picture that does not match is refused.
    background.pixels.pop_back();
    EXPECT_THROW(CanvasSnapshot::DrawOver(Engine::UI::Canvas::AllCanvases(), background),
                 Halvoran::ArgumentException);
}

TEST_F(CanvasSnapshotTests, APngFileReadsBackAsExactlyThePictureWrittenIntoIt) {
    // Rows that differ from the ones above them by every amount, so that no byte's difference is
    // lost to wrapping round; an opaque picture is written without its alpha, any other with it.
    for (const bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque" : "see-through");
        // The odd, unequal sizes show up swapped dimensions or padded rows. In the see-through
        // picture row 0 has alpha 0, and its colours must still come back, so the writer may not
        // clear or premultiply them.
        SnapshotImage source{37, 23, {}};
        for (int y = 0; y < source.height; ++y)
            for (int x = 0; x < source.width; ++x)
                source.pixels.insert(source.pixels.end(),
                                     {static_cast<std::uint8_t>(x * 7 + y * 31), static_cast<std::uint8_t>(255 - x * y),
                                      static_cast<std::uint8_t>((x ^ y) * 11),
                                      static_cast<std::uint8_t>(opaque ? 255 : y * 13)});
        TestSupport::TempFolder folder;
        const std::string path = folder.Path() + "/round.png";
        std::string error;

        ASSERT_TRUE(CanvasSnapshot::WritePng(source, path, error)) << error;

        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Guards the read of byte 25. That is where the colour type lies in a PNG: after the 8
        // byte signature, 8 bytes of chunk length and name, 8 of width and height, and one of bit
        // depth.
        ASSERT_GT(bytes.size(), 26u);
        // The colour type in the header: 2 is RGB, 6 RGBA.
        EXPECT_EQ(bytes[25], opaque ? 2 : 6);
        auto decoded = Engine::Texture2D::FromEncodedImage(bytes, "round");
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Width(), source.width);
        EXPECT_EQ(decoded->Height(), source.height);
        // The decoder gives four channels for both files, so the alpha left out of the opaque one
        // has to come back as 255.
        EXPECT_EQ(decoded->Pixels(), source.pixels);
        Engine::Object::DestroyImmediate(decoded);
    }
}

TEST_F(CanvasSnapshotTests, WritingIntoAMissingFolderFailsWithTheReason) {
    const SnapshotImage image = CanvasSnapshot::DrawScreen();
    TestSupport::TempFolder folder;
    std::string error;

    EXPECT_FALSE(CanvasSnapshot::WritePng(image, folder.Path() + "/missing/screen.png", error));
    // The writer reports the failure through its return value and this text, the system's message
    // for a missing path, without throwing.
    EXPECT_EQ(error, "No such file or directory");
    // Columns run from 0 to Width - 1, so Width is the first one outside. Here the answer is an
    // exception, not a neighbouring row's pixel.
    EXPECT_THROW(image.GetPixel(Width, 0), Halvoran::ArgumentOutOfRangeException);
}

}  // namespace
