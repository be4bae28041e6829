/*
 * Sets values and limits on a slider and compares both the resulting value and the list of
 * reported changes. The fixture subscribes before a test touches the slider, so the list holds the
 * reports in order from the start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTest.h"

namespace UiTests {
namespace {

using Engine::UI::Slider;

class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        slider_ = Engine::GameObject::Create("Progress")->AddComponent<Slider>();
        changed_ = slider_->OnValueChanged().Subscribe([this](float value) { reported_.push_back(value); });
    }

    Engine::Ref<Slider> slider_;
    // Held for the whole test, so that later changes still reach the list.
    Halvoran::ScopedSubscription changed_;
    std::vector<float> reported_;
};

TEST_F(SliderTest, TheValueStaysWithinZeroAndOneAndEachChangeIsReportedOnce) {
    EXPECT_FLOAT_EQ(slider_->MinValue(), 0.0F);
    EXPECT_FLOAT_EQ(slider_->MaxValue(), 1.0F);
    EXPECT_FLOAT_EQ(slider_->Value(), 0.0F);
    struct Step {
        float set;
        float value;
    };
    // The repeated 0.4 changes nothing, so five calls leave four reports, carrying the clamped
    // values.
    for (const Step step : {Step{0.4F, 0.4F}, Step{0.4F, 0.4F}, Step{1.5F, 1.0F}, Step{-2.0F, 0.0F}, Step{0.75F, 0.75F}}) {
        slider_->SetValue(step.set);
        EXPECT_FLOAT_EQ(slider_->Value(), step.value) << step.set;
    }
    EXPECT_EQ(reported_, (std::vector<float>{0.4F, 1.0F, 0.0F, 0.75F}));
    EXPECT_FLOAT_EQ(slider_->NormalizedValue(), 0.75F);
}

TEST_F(SliderTest, ANarrowedRangeClampsTheValueAndReportsIt) {
    slider_->SetMaxValue(10.0F);
    slider_->SetValue(8.0F);
    EXPECT_FLOAT_EQ(slider_->NormalizedValue(), 0.8F);
    slider_->SetMaxValue(5.0F);
    EXPECT_FLOAT_EQ(slider_->Value(), 5.0F);
    // The value is already 5, so raising the minimum to 5 reports nothing; the normalized value
    // must be 0 instead of a division by the zero range.
    slider_->SetMinValue(5.0F);
    EXPECT_FLOAT_EQ(slider_->NormalizedValue(), 0.0F) << "an empty range";
    EXPECT_EQ(reported_, (std::vector<float>{8.0F, 5.0F}));
}

TEST_F(SliderTest, AValueSetWithoutNotifyIsNotReported) {
    slider_->SetValueWithoutNotify(0.3F);
    EXPECT_FLOAT_EQ(slider_->Value(), 0.3F);
    EXPECT_TRUE(reported_.empty());
}

}  // namespace
}  // namespace UiTests
