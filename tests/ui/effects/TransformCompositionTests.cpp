/*
 * Checks how a TransformationsController merges the offsets of several effectors into one
 * transform, and how render targets read, write and refuse colour, alpha and property blocks. The
 * composition tests mostly get effectors from Writer, write offsets under their ids and call
 * Frames(1), because the merged result reaches the transform only in the late step. The object's
 * rest values are the base of each merge, so tests that want a particular rest set it before they
 * create a writer. The render target tests use no controller and work on the components directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/CaseNames.h"
#include "ui/effects/AlphaEffector.h"
#include "ui/effects/EffectTestSupport.h"
#include "ui/effects/EffectorTestSupport.h"
#include "ui/effects/RenderInfo.h"
#include "ui/effects/ScaleEffector.h"
#include "ui/effects/ShakeEffector.h"
#include "ui/effects/SlideEffector.h"
#include "ui/effects/TransformationsController.h"

namespace EffectTests {
namespace {

using EffectorTests::CanvasScene;
using Halvoran::Effects::ScaleEffector;
using Halvoran::Effects::Internal::TransformationsController;

// Transform effectors on one object, registered with its controller, without an effect around
// them: the tests write offsets as the effectors would.
class TransformCompositionTest : public EffectTest {
protected:
    // Calling Transform registers the effector with the object's controller, and ids follow the
    // order of these calls. The ScaleEffector serves only as the holder of an id: tests also write
    // positions and rotations under it.
    static Engine::Ref<ScaleEffector> Writer(Engine::GameObject& object) {
        auto effector = object.AddComponent<ScaleEffector>();
        effector->Transform();
        return effector;
    }
};

// Both writers must end up with the same controller, or their offsets could not be merged.
// Registering an effector again gives back the id it already has, 2, and logs an error, so the
// mistake does not split its offsets over two ids.
TEST_F(TransformCompositionTest, IdsStartAtTwoAndARepeatedRegistrationIsReported) {
    auto object = Engine::GameObject::Create("Pin");
    auto first = Writer(*object);
    auto second = Writer(*object);
    EXPECT_EQ(first->TransformationId(), 2);
    EXPECT_EQ(second->TransformationId(), 3);
    ASSERT_EQ(object->GetComponents<TransformationsController>().size(), 1u) << "one controller per object";

    auto& controller = first->Transform();
    controller.UpdatePosition(first->TransformationId(), glm::vec3(1.0F));
    EXPECT_EQ(controller.Register(*first), 2);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "The transform effect is already registered. This may be a bug"), 1);
}

// The slide is at half of its 100 offset, so the panel must stand at the rest x of 20, plus 50,
// plus whatever the shake adds. Neither effector may overwrite the other, and the stored rest
// position must stay free of both offsets.
TEST_F(TransformCompositionTest, SlideAndShakeAddUpOnTheAnchoredPosition) {
    Engine::Random::InitState(7);
    CanvasScene scene = CanvasScene::Make();
    scene.Rect().SetAnchoredPosition({20.0F, 30.0F});
    auto slide = scene.element->AddComponent<Halvoran::Effects::SlideEffector>();
    using namespace Halvoran::Effects::Internal;
    // The entry is turned into the effector's own data class first, as AssignData refuses a plain
    // EffectorData.
    ASSERT_TRUE(slide->AssignData(EffectorTests::As<SlideEffectorData>(EffectorTests::SlideEntry(2, false, {100.0F, 0.0F, 0.0F}))));
    auto shake = scene.element->AddComponent<Halvoran::Effects::ShakeEffector>();
    ASSERT_TRUE(shake->AssignData(
        EffectorTests::As<ShakeEffectorData>(EffectorTests::ShakeEntry(4, {10.0F, 10.0F, 0.0F}, {0.0F, 0.0F, 6.0F}))));

    slide->ProcessPlayForward(0.5F, false);
    // With four octaves the shake draws a target at each quarter. 0.3 passes the first quarter and
    // 0.55 the half, so by 0.6 the shake is on its way between targets and away from rest.
    for (float t : {0.3F, 0.55F, 0.6F}) shake->ProcessPlayForward(t, false);
    Frames(1);

    auto& controller = slide->Transform();
    // With a zero shake offset the sum below would also come out right if the shake were ignored.
    ASSERT_GT(glm::length(shake->PositionOffset()), 0.01F) << "the shake has moved away from rest";
    const glm::vec3 expected = glm::vec3(20.0F, 30.0F, 0.0F) + glm::vec3(50.0F, 0.0F, 0.0F) + shake->PositionOffset();
    const glm::vec3 written = scene.Rect().AnchoredPosition3D();
    EXPECT_NEAR(written.x, expected.x, 1e-3F);
    EXPECT_NEAR(written.y, expected.y, 1e-3F);
    EXPECT_EQ(slide->TransformationId(), 2) << "the slide wrote first";
    EXPECT_EQ(controller.DefaultLocalPosition(), glm::vec3(20.0F, 30.0F, 0.0F));
}

// The early writer has the lower id but writes second, so the expected product rest x aboutX x
// aboutZ can come only from the order of the first writes, not from the ids.
TEST_F(TransformCompositionTest, RotationOffsetsMultiplyInTheOrderOfTheirFirstWrite) {
    auto object = Engine::GameObject::Create("Pin");
    const glm::quat rest = glm::angleAxis(glm::radians(30.0F), glm::vec3(0.0F, 1.0F, 0.0F));
    object->GetTransform().SetLocalRotation(rest);
    auto early = Writer(*object);
    auto late = Writer(*object);
    auto& controller = early->Transform();
    const glm::quat aboutX = glm::angleAxis(glm::radians(90.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    const glm::quat aboutZ = glm::angleAxis(glm::radians(90.0F), glm::vec3(0.0F, 0.0F, 1.0F));

    controller.UpdateRotation(late->TransformationId(), aboutX);
    // An identity rotation already takes the writer's place in the order; the next write replaces
    // the value and keeps that place.
    controller.UpdateRotation(early->TransformationId(), glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    controller.UpdateRotation(early->TransformationId(), aboutZ);
    Frames(1);

    const glm::quat written = object->GetTransform().LocalRotation();
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(glm::abs(glm::dot(written, rest * aboutX * aboutZ)), 1.0F, 1e-5F);
    // Quarter turns about x and z do not commute: the two products have a dot product of 0.5, far
    // from 1, so a swapped order cannot pass.
    EXPECT_LT(glm::abs(glm::dot(written, rest * aboutZ * aboutX)), 0.99F) << "the order shows";
}

// A move made by other code between two writes, and whether the controller must take it as the new
// rest position.
struct MoveCase {
    std::string name;
    float move;
    bool becomesRest;
};

class OutsideMoveTest : public TransformCompositionTest, public ::testing::WithParamInterface<MoveCase> {};

// A controller has to tell its own last write from a move made elsewhere. A shift of 0.05 or more
// is taken over as the rest; a smaller one counts as noise, and the next write puts the object
// back to 0.
TEST_P(OutsideMoveTest, AMoveOfAtLeastFiveHundredthsBecomesTheRestPosition) {
    const MoveCase& c = GetParam();
    CanvasScene scene = CanvasScene::Make();
    auto writer = Writer(*scene.element);
    auto& controller = writer->Transform();
    // The first write with a zero offset gives the controller a position of its own to compare the
    // later move with.
    controller.UpdatePosition(writer->TransformationId(), glm::vec3(0.0F));
    Frames(1);

    scene.Rect().SetAnchoredPosition({0.0F, c.move});
    // The move is noticed only with another write; a zero offset triggers it without shifting the
    // result.
    controller.UpdatePosition(writer->TransformationId(), glm::vec3(0.0F));
    Frames(1);

    const float expected = c.becomesRest ? c.move : 0.0F;
    EXPECT_FLOAT_EQ(scene.Rect().AnchoredPosition().y, expected);
    EXPECT_FLOAT_EQ(controller.DefaultLocalPosition().y, expected);
}

// 0.05 and 0.04 enclose the threshold. The negative case shows that the size of the move counts
// and not its direction.
INSTANTIATE_TEST_SUITE_P(Moves, OutsideMoveTest,
                         ::testing::Values(MoveCase{"five hundredths", 0.05F, true},
                                           MoveCase{"four hundredths", 0.04F, false},
                                           MoveCase{"backwards a whole unit", -1.0F, true}),
                         TestSupport::NameField());

struct ScaleCase {
    std::string name;
    glm::vec3 rest;
    std::vector<glm::vec3> absolutes;  // set in order, each by its own effector
    std::vector<glm::vec3> multipliers;
    glm::vec3 expected;
};

class ScaleCompositionTest : public TransformCompositionTest, public ::testing::WithParamInterface<ScaleCase> {};

// The result is a base times all multipliers, component by component. The base is the absolute
// scale if one was set, and the rest scale if not.
TEST_P(ScaleCompositionTest, MultipliersApplyOnTheBaseScale) {
    const ScaleCase& c = GetParam();
    auto object = Engine::GameObject::Create("Pin");
    object->GetTransform().SetLocalScale(c.rest);
    std::vector<Engine::Ref<ScaleEffector>> writers;
    // This writer only gives access to the controller and never writes, so it must not influence
    // the result.
    auto writer = Writer(*object);
    auto& controller = writer->Transform();
    for (const glm::vec3& scale : c.absolutes) {
        // Each value gets its own effector, because a second write under the same id would replace
        // the first and not combine with it.
        writers.push_back(Writer(*object));
        controller.SetAbsoluteScale(writers.back()->TransformationId(), scale);
    }
    for (const glm::vec3& multiplier : c.multipliers) {
        writers.push_back(Writer(*object));
        controller.UpdateRelativeScale(writers.back()->TransformationId(), multiplier);
    }
    Frames(1);
    EXPECT_EQ(object->GetTransform().LocalScale(), c.expected);
    // The id of the absolute scale is negative as long as no effector has set one.
    EXPECT_EQ(controller.AbsoluteScaleId() >= 0, !c.absolutes.empty());
}

// Worked through: 2 x 0.5 x 2 = 2 on an absolute base; 3 x (0.5, 1, 2) = (1.5, 3, 6) on the rest
// scale; with absolutes 4 and then 2, only the later one counts, so 2 x 1.5 = 3. The numbers are
// compared exactly.
INSTANTIATE_TEST_SUITE_P(
    Scales, ScaleCompositionTest,
    ::testing::Values(ScaleCase{"halving and doubling cancel", glm::vec3(1.0F), {}, {glm::vec3(0.5F), glm::vec3(2.0F)}, glm::vec3(1.0F)},
                      ScaleCase{"on an absolute base", glm::vec3(1.0F), {glm::vec3(2.0F)}, {glm::vec3(0.5F), glm::vec3(2.0F)}, glm::vec3(2.0F)},
                      ScaleCase{"the rest scale is the base", glm::vec3(3.0F), {}, {{0.5F, 1.0F, 2.0F}}, {1.5F, 3.0F, 6.0F}},
                      ScaleCase{"the last absolute wins", glm::vec3(1.0F), {glm::vec3(4.0F), glm::vec3(2.0F)}, {glm::vec3(1.5F)}, glm::vec3(3.0F)},
                      ScaleCase{"an absolute alone replaces the rest", glm::vec3(5.0F), {glm::vec3(0.8F)}, {}, glm::vec3(0.8F)}),
    TestSupport::NameField());

// The late step writes only what is marked dirty, so changes made by other code survive frames
// without a write. Unlike a moved position, a changed scale is not taken over as rest: the next
// write gives 1 x 2 = 2, not 7 x 2 = 14.
TEST_F(TransformCompositionTest, WithoutWritesTheLateStepLeavesTheObjectToOtherCode) {
    auto object = Engine::GameObject::Create("Pin");
    auto writer = Writer(*object);
    auto& controller = writer->Transform();
    controller.UpdateRelativeScale(writer->TransformationId(), glm::vec3(2.0F));
    Frames(1);
    ASSERT_EQ(object->GetTransform().LocalScale(), glm::vec3(2.0F));

    object->GetTransform().SetLocalScale(glm::vec3(7.0F));
    object->GetTransform().SetLocalRotation(glm::angleAxis(1.0F, glm::vec3(0.0F, 1.0F, 0.0F)));
    // Several frames, to show that the flags stay cleared and nothing is written again later.
    Frames(3);
    EXPECT_FALSE(controller.PositionDirty() || controller.RotationDirty() || controller.ScaleDirty());
    EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(7.0F));

    controller.UpdateRelativeScale(writer->TransformationId(), glm::vec3(2.0F));
    Frames(1);
    EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(2.0F)) << "the next write overwrites it from the rest scale";
}

// The rest position has to be converted into the new parent's space: world x 1 under a parent at
// 100 is local -99. The offset of 5 is left out of that, or it would become part of the rest and
// be added twice.
TEST_F(TransformCompositionTest, ReparentKeepsTheRestValuesUnderTheNewParent) {
    auto parent = Engine::GameObject::Create("Rack");
    parent->GetTransform().SetPosition({100.0F, 0.0F, 0.0F});
    auto object = Engine::GameObject::Create("Pin");
    object->GetTransform().SetLocalPosition({1.0F, 2.0F, 3.0F});
    auto writer = Writer(*object);
    auto& controller = writer->Transform();
    controller.UpdatePosition(writer->TransformationId(), {0.0F, 5.0F, 0.0F});
    Frames(1);
    ASSERT_EQ(object->GetTransform().LocalPosition(), glm::vec3(1.0F, 7.0F, 3.0F));

    controller.Reparent(&parent->GetTransform());
    EXPECT_EQ(object->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_NEAR(controller.DefaultLocalPosition().x, -99.0F, 1e-4F) << "the rest place stays where it was in the world";
    // Reparent puts the object at its rest place, y = 2; the stored offset returns with the late
    // step and makes it 7.
    EXPECT_NEAR(object->GetTransform().Position().y, 2.0F, 1e-4F) << "at rest until the next late step";
    Frames(1);
    EXPECT_NEAR(object->GetTransform().Position().y, 7.0F, 1e-4F) << "then with the offset on top";
    EXPECT_NEAR(object->GetTransform().Position().x, 1.0F, 1e-4F);
}

// The render targets: what each kind reads back after a write, and the lines it logs for what it
// cannot do.
struct TargetCase {
    std::string name;
    std::string kind;
    Engine::Color colorAfterSet;
    Engine::Color colorAfterAlpha;
    float alphaAfterSet;
    bool supportsBlock;
    bool disableSwitchesOff;
    std::vector<std::pair<Engine::LogType, std::string>> lines;
};

class RenderTargetTest : public EffectTest, public ::testing::WithParamInterface<TargetCase> {};

// Each kind goes through the same calls, and what it refuses must show both in the values read
// back and in the logged lines. The order of the calls matters, because the lines of each case are
// listed in that order.
TEST_P(RenderTargetTest, ReadsWritesAndRefusals) {
    using namespace Halvoran::Effects::Internal;
    const TargetCase& c = GetParam();
    auto object = Engine::GameObject::Create("Target");
    std::unique_ptr<RenderInfo> target;
    // Points at the component behind the target, to check its enabled state without going through
    // the target. It does not own the component.
    Engine::Behaviour* drawer = nullptr;
    Engine::Ref<Engine::Renderer> renderer;
    if (c.kind == "group") {
        auto group = object->AddComponent<Engine::UI::CanvasGroup>();
        drawer = group.Get();
        target = std::make_unique<CanvasGroupRenderInfo>(group);
    } else if (c.kind == "graphic") {
        auto image = object->AddComponent<Engine::UI::Image>();
        drawer = image.Get();
        target = std::make_unique<GraphicRenderInfo>(image);
    } else {
        renderer = object->AddComponent<Engine::Renderer>();
        auto material = Engine::Material::Create("Standard");
        material->SetName("Lane");
        material->SetColor(Engine::Color{0.0F, 0.0F, 1.0F, 1.0F});
        renderer->SetSharedMaterial(material);
        drawer = renderer.Get();
        target = std::make_unique<RendererRenderInfo>(renderer);
    }
    // Drops anything logged while the components were set up, so that only the target's own lines
    // are compared.
    log_.Clear();

    target->SetColor({1.0F, 0.0F, 0.0F, 0.5F});
    EXPECT_EQ(target->Color(), c.colorAfterSet);
    target->SetAlpha(0.4F);
    EXPECT_FLOAT_EQ(target->Alpha(), c.alphaAfterSet);
    EXPECT_EQ(target->Color(), c.colorAfterAlpha);
    EXPECT_EQ(target->SupportsPropertyBlock(), c.supportsBlock);
    Engine::MaterialPropertyBlock block;
    block.SetFloat("_Glow", 2.0F);
    target->SetMaterialPropertyBlock(block);
    // The graphic and the canvas group log for the read as well as for the write, which is why
    // their tables hold the same line twice.
    const Engine::MaterialPropertyBlock read = target->GetMaterialPropertyBlock();
    EXPECT_TRUE(target->GetRenderingMaterial());
    target->Disable();
    // A canvas group cannot be switched off: it stays enabled and only warns.
    EXPECT_EQ(!drawer->Enabled(), c.disableSwitchesOff);
    target->Enable();
    EXPECT_TRUE(drawer->Enabled());

    std::vector<std::pair<Engine::LogType, std::string>> lines;
    for (const auto& entry : log_.Entries())
        if (entry.type != Engine::LogType::Log) lines.emplace_back(entry.type, entry.message);
    // Asserted, since the loop below indexes both lists and a shorter one would be read past its
    // end.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].first, c.lines[i].first) << i;
        EXPECT_NE(lines[i].second.find(c.lines[i].second), std::string::npos) << lines[i].second;
    }
    // A renderer's colour and alpha go into a property block and not into the material, so Color
    // still gives the material's blue while the block holds the red and the alpha of 0.4. The
    // block's _Color keeps its own alpha of 0.5.
    if (renderer) {
        Engine::MaterialPropertyBlock applied;
        renderer->GetPropertyBlock(applied);
        EXPECT_EQ(applied.GetFloat("_Glow"), 2.0F) << "a given block is applied as it is";
        EXPECT_FLOAT_EQ(read.GetFloat("_Alpha"), 0.4F);
        EXPECT_EQ(read.GetColor("_Color"), (Engine::Color{1.0F, 0.0F, 0.0F, 0.5F}));
        EXPECT_EQ(target->GetRenderingMaterial()->Name(), "Lane (Instance)") << "the renderer's own copy";
    } else {
        EXPECT_TRUE(read.IsEmpty());
    }
}

const Engine::Color White{1.0F, 1.0F, 1.0F, 1.0F};
const Engine::Color Blue{0.0F, 0.0F, 1.0F, 1.0F};
constexpr auto Error = Engine::LogType::Error;
constexpr auto Warning = Engine::LogType::Warning;

// The canvas group has no colour, so it reads white throughout and only its alpha changes. The
// graphic keeps a single colour, so SetAlpha changes its last component from 0.5 to 0.4. The
// renderer supports everything asked of it and must log nothing above plain messages.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RenderTargetTest,
    ::testing::Values(
        TargetCase{"canvas group", "group", White, White, 0.4F, false, false,
                   {{Error, "Can't set color RGBA(1.000, 0.000, 0.000, 0.500) for Canvas Group"},
                    {Error, "CanvasGroup does not support batched rendering with property blocks"},
                    {Error, "CanvasGroup does not support batched rendering with property blocks"},
                    {Error, "Canvas Group does not support material sharing!"},
                    {Warning, "Could not disable renderer of CanvasGroup"},
                    {Warning, "Could not enable renderer of CanvasGroup"}}},
        TargetCase{"UI graphic", "graphic", {1.0F, 0.0F, 0.0F, 0.5F}, {1.0F, 0.0F, 0.0F, 0.4F}, 0.4F, false, true,
                   {{Error, "Ui renderers does not support batched rendering with property blocks"},
                    {Error, "Ui renderers does not support batched rendering with property blocks"}}},
        TargetCase{"renderer", "renderer", Blue, Blue, 0.4F, true, true, {}}),
    TestSupport::NameField());

// An empty reference must be refused on construction, so that no target exists that would fail
// later. An exception of another type is not caught here and fails the test too.
TEST_F(EffectTest, ARendererTargetNeedsARenderer) {
    try {
        Halvoran::Effects::Internal::RendererRenderInfo target{Engine::Ref<Engine::Renderer>{}};
        FAIL() << "a target without a renderer was made";
    } catch (const Halvoran::ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "go");
        EXPECT_NE(std::string(error.what()).find("Given game object does not contain a valid Renderer!"), std::string::npos);
    }
}

// The components are added in the reverse of the preferred order, so a lookup that took the first
// one added would return the wrong kind.
TEST_F(EffectTest, TheAlphaTargetPrefersTheCanvasGroupThenTheGraphicThenTheRenderer) {
    using Halvoran::Effects::AlphaEffector;
    auto all = Engine::GameObject::Create("All");
    all->AddComponent<Engine::Renderer>();
    all->AddComponent<Engine::UI::Image>();
    all->AddComponent<Engine::UI::CanvasGroup>();
    auto graphicAndRenderer = Engine::GameObject::Create("GraphicAndRenderer");
    graphicAndRenderer->AddComponent<Engine::Renderer>();
    graphicAndRenderer->AddComponent<Engine::UI::Image>();
    auto bare = Engine::GameObject::Create("Bare");

    auto kindOf = [](Engine::GameObject& object) {
        auto effector = object.AddComponent<AlphaEffector>();
        return effector->Renderer();
    };
    EXPECT_TRUE(dynamic_cast<Halvoran::Effects::Internal::CanvasGroupRenderInfo*>(kindOf(*all)));
    EXPECT_TRUE(dynamic_cast<Halvoran::Effects::Internal::GraphicRenderInfo*>(kindOf(*graphicAndRenderer)));

    auto effector = bare->AddComponent<AlphaEffector>();
    ASSERT_TRUE(effector->AssignData(
        EffectorTests::As<Halvoran::Effects::Internal::AlphaEffectorData>(EffectorTests::AlphaEntry(0.0F, 1.0F))));
    EXPECT_EQ(effector->Renderer(), nullptr);
    effector->ProcessPlayForward(0.5F, false);
    // One error comes from the Renderer call and one from the play step. A failed lookup is not
    // remembered, so the effector searches again each time.
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Can't find matching renderer in this effect's object!"), 2)
        << "every attempt to resolve logs";
}

}  // namespace
}  // namespace EffectTests
