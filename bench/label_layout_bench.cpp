// One full update of the label layout controller for a 300-word text that has to wrap to fit
// its box, beside the plain word split of the same text (the least any layout has to do).

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "RatioReporter.h"
#include "localization/layout/LocalizedLabelController.h"
#include "platform/engine/Font.h"

namespace {

using Halvoran::Localization::ILocalizedLabel;
using Halvoran::Localization::LocalizedLabelController;

class BoxLabel : public ILocalizedLabel {
public:
    explicit BoxLabel(Engine::Ref<Engine::Font> labelFont) : font_(std::move(labelFont)) {}

    Halvoran::Event<>& FontChanged() override { return fontChanged_; }
    float MaximumWidth() const override { return 400.0F; }
    float MaximumHeight() const override { return 600.0F; }
    float LineSpacing() const override { return 1.0F; }
    int FontSize() const override { return 10; }
    bool Resize() const override { return true; }
    bool IsActive() const override { return true; }
    bool SupportRichText() const override { return false; }
    bool AlwaysApplyBiDi() const override { return false; }
    void SetAlwaysApplyBiDi(bool) override {}
    Engine::Ref<Engine::Font> Font() const override { return font_; }
    void SetFont(Engine::Ref<Engine::Font> labelFont) override { font_ = std::move(labelFont); }
    Engine::FontStyle FontStyle() const override { return Engine::FontStyle::Normal; }
    const Engine::Object* Context() const override { return nullptr; }
    float FontPixelScale() const override { return 1.0F; }
    void ApplyScale(float value) override { scale = value; }
    void SetText(const std::string& value) override { text = value; }
    void Updated() override {}

    float scale = 1.0F;
    std::string text;

private:
    Engine::Ref<Engine::Font> font_;
    Halvoran::Event<> fontChanged_;
};

// 300 words of 2 to 9 letters, the same on every run.
std::string ThreeHundredWords() {
    std::string text;
    unsigned seed = 12345;
    for (int word = 0; word < 300; ++word) {
        seed = seed * 1103515245U + 12345U;
        const int letters = 2 + static_cast<int>((seed >> 16) % 8);
        if (word > 0) text += ' ';
        for (int i = 0; i < letters; ++i) text += static_cast<char>('a' + (seed >> (i + 3)) % 26);
    }
    return text;
}

void UpdateWithWrapping(benchmark::State& state) {
    const auto font = Engine::Font::Create("BenchFont", {{0x20, 0x7E}}, Engine::FontMetrics{10, 12, true, {}});
    BoxLabel label(font);
    LocalizedLabelController controller(LocalizedLabelController::Environment{
        [] { return std::shared_ptr<Halvoran::Localization::ILocalizationService>(); }, [] { return true; },
        [] { return std::shared_ptr<Halvoran::Localization::LocalizationConfigNode>(); }});
    controller.wrapMode = LocalizedLabelController::WrapMode::Allowed;
    controller.Initialize(&label);
    controller.SetNonLocalizedText(ThreeHundredWords());
    for (auto _ : state) {
        controller.MarkDirty();
        benchmark::DoNotOptimize(label.text.data());
    }
    state.counters["scale"] = label.scale;
    Engine::Object::DestroyImmediate(font.Get());
}

void WordSplit(benchmark::State& state) {
    const std::string text = ThreeHundredWords();
    for (auto _ : state) {
        std::vector<std::string> words;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(' ', start);
            if (end == std::string::npos) end = text.size();
            if (end > start) words.emplace_back(text, start, end - start);
            start = end + 1;
        }
        benchmark::DoNotOptimize(words.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("WordSplit/300Words", WordSplit);
    benchmark::RegisterBenchmark("LabelLayout/Update/300WordsWrapped", UpdateWithWrapping);
    std::vector<std::pair<std::string, std::string>> pairs{{"LabelLayout/Update/300WordsWrapped", "WordSplit/300Words"}};
    return BenchSupport::RunWithRatios(argc, argv, std::move(pairs));
}
