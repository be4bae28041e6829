#pragma once

// A label box for the label layout benchmarks: 400 x 600 font units (changeable width), a
// 10-unit font, resizing allowed; and the same 300-word text on every run.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "localization/layout/ILocalizedLabel.h"
#include "localization/layout/LocalizedLabelController.h"
#include "platform/engine/Font.h"

namespace BenchSupport {

class BoxLabel : public Halvoran::Localization::ILocalizedLabel {
public:
    explicit BoxLabel(Engine::Ref<Engine::Font> labelFont) : font_(std::move(labelFont)) {}

    Halvoran::Event<>& FontChanged() override { return fontChanged_; }
    float MaximumWidth() const override { return width; }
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
    void Updated() override { ++updates; }

    float width = 400.0F;
    float scale = 1.0F;
    std::string text;
    int updates = 0;

private:
    Engine::Ref<Engine::Font> font_;
    Halvoran::Event<> fontChanged_;
};

// A box label with its own font and a controller over it that wraps, with no localization
// service and no configuration.
struct WrappedLabel {
    using Controller = Halvoran::Localization::LocalizedLabelController;

    WrappedLabel()
        : font(Engine::Font::Create("BenchFont", {{0x20, 0x7E}}, Engine::FontMetrics{10, 12, true, {}})),
          label(font),
          controller(Controller::Environment{
              [] { return std::shared_ptr<Halvoran::Localization::ILocalizationService>(); }, [] { return true; },
              [] { return std::shared_ptr<Halvoran::Localization::LocalizationConfigNode>(); }}) {
        controller.wrapMode = Controller::WrapMode::Allowed;
        controller.Initialize(&label);
    }
    ~WrappedLabel() { Engine::Object::DestroyImmediate(font.Get()); }
    WrappedLabel(const WrappedLabel&) = delete;
    WrappedLabel& operator=(const WrappedLabel&) = delete;

    Engine::Ref<Engine::Font> font;
    BoxLabel label;
    Controller controller;
};

// 300 words of 2 to 9 letters, the same on every run.
inline std::string ThreeHundredWords() {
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

// The plain split of the text into words: the least any layout of it has to do.
inline void WordSplit(benchmark::State& state) {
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

}  // namespace BenchSupport
