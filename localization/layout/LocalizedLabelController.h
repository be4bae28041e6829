#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/facade/localization/ILanguage.h"
#include "framework/facade/localization/ILocalizationService.h"
#include "framework/utility/TextCaseFormat.h"
#include "localization/config/LocalizationConfigNode.h"
#include "localization/layout/ILocalizedLabel.h"
#include "platform/engine/Font.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Localization {

// Lays out a localized text in a label's box: translates the key with its parameters, changes
// its case, picks a font that can draw it, reorders right-to-left text, and shrinks or wraps it
// to fit. Every change marks the layout dirty and updates at once; an update waits while the
// label is inactive, has no font, or the framework has not finished starting. An update lays the
// text out again only when what the layout reads has changed (the text, the font, the box, the
// settings), and words keep their measurements from one layout to the next. Widths are in font
// units (glyph advances), counted per UTF-16 unit of the text as the label draws it. Main
// thread only.
class LocalizedLabelController : public ILanguageChangeObserver {
public:
    enum class WrapMode { NotAllowed = 0, Allowed = 1 };

    struct Word {
        Word() = default;
        explicit Word(bool newLine) : isNewLine(newLine) {}

        std::string rawLogicalString;
        bool isNonWhitespace = false;
        int advance = 0;
        bool isNewLine = false;
        int maxHeight = 0;
        // A space follows the word, or the word ends its source line.
        bool appendSpace = false;

        static const Word NewLine;
    };

    struct Paragraph {
        std::vector<Word> words;
        int lines = 0;
        int longestLineLength = 0;
        int longestWordLength = 0;
    };

    // Where the controller finds the framework, every member given by whoever owns the label: the
    // localization service, whether the framework has finished starting, and node
    // "localization" (none when no configuration is loaded).
    struct Environment {
        std::function<std::shared_ptr<ILocalizationService>()> localization;
        std::function<bool()> coreInitialized;
        std::function<std::shared_ptr<LocalizationConfigNode>()> config;
    };

    explicit LocalizedLabelController(Environment environment);
    ~LocalizedLabelController() override;
    LocalizedLabelController(const LocalizedLabelController&) = delete;
    LocalizedLabelController& operator=(const LocalizedLabelController&) = delete;

    // Settings.
    WrapMode wrapMode = WrapMode::NotAllowed;
    // 0: no limit.
    int maxWrapLines = 0;
    Utility::TextCaseFormat caseFormat = Utility::TextCaseFormat::Raw;
    // Kept for the label's settings; the layout does not read it.
    bool alwaysApplyBiDi = false;

    // Takes the label and its font as the initial font, and registers for language changes.
    void Initialize(ILocalizedLabel* lbl);
    void Deinitialize();

    void OnRegisteredToLanguageChanges() override { registeredInLocalizationService_ = true; }
    void OnUnregisteredFromLanguageChanges() override { registeredInLocalizationService_ = false; }
    void OnLanguageChanged(const LanguagePtr& language) override;
    void OnLanguageChanged(const std::string& language) override;

    // A key to translate; the parameters replace or extend the current ones ({0}, {1} ...).
    void SetText(std::string_view key, const std::vector<std::string>& newParameters = {});
    // A plain text, formatted with the parameters when there are any.
    void SetNonLocalizedText(std::string_view text, const std::vector<std::string>& newParameters = {});
    // Parameter i becomes newParameters[i]; later parameters stay.
    void SetParameters(const std::vector<std::string>& newParameters);
    // A negative index goes to the error policy; an index past the end pads with empty texts.
    void SetParameterValue(int idx, std::string parameterValue);
    void MarkDirty();
    void UpdateIfDirty();

    const ::Engine::Ref<::Engine::Font>& InitialFont() const { return initialFont_; }
    void SetInitialFont(::Engine::Ref<::Engine::Font> font);
    bool UseLanguageFontForNonLocalized() const { return useLanguageFontForNonLocalized_; }
    void SetUseLanguageFontForNonLocalized(bool value);
    // The key, read and written without an update (the older name).
    const std::string& localeKey() const { return localizedStringKey_; }
    void SetLocaleKey(std::string key) { localizedStringKey_ = std::move(key); }
    bool UseNonLocalizedTextInput() const { return useNonLocalizedTextInput_; }
    const std::string& NonLocalizedText() const { return nonLocalizedText_; }
    const std::vector<std::string>& Parameters() const { return parameters_; }
    bool ApplyBiDi() const { return false; }

    bool UsingReplacementFont() const { return usingReplacementFont_; }
    bool RegisteredInLocalizationService() const { return registeredInLocalizationService_; }
    bool IsDirty() const { return isDirty_; }
    // The laid-out size of the last update, in pixels.
    float PreferredWidth() const { return preferredWidth_; }
    float PreferredHeight() const { return preferredHeight_; }

    // Characters after which a word ends and which it keeps.
    static const std::u16string inclusiveWordSplitChars;
    // Characters before which a word ends; they are dropped.
    static const std::u16string exclusiveWordSplitChars;
    static const std::vector<std::u16string> linesSplitStrings;
    static constexpr std::string_view RichTextRegex = R"((<\/?\w+>)|(<\w+=("?#\w+"?|\d+)>))";

private:
    std::shared_ptr<ILocalizationService> Service() const;
    void RegisterForLanguageChanges();
    std::string TranslatedString(const std::shared_ptr<ILocalizationService>& service) const;
    void ChooseFont(const std::shared_ptr<ILocalizationService>& service, const std::string& visual);
    int Advance(char32_t character) const;
    Paragraph LogicalStructure(const std::string& text);
    void Measure(Word& word);
    void MeasureAnew(Word& word) const;
    // A wrap candidate: the structure's words by index, -1 for an inserted line break. Candidates
    // are tried by the hundred per update, so they do not copy the words' texts.
    struct WrappedLines {
        std::vector<int> order;
        int lines = 0;
        int longestLineLength = 0;
        // What WidestLine gives for the candidate.
        int widestLine = 0;
    };

    float RealLineHeight() const;
    int WidestLine(const Paragraph& paragraph) const;
    void Bounds(int widestLine, int lines, float characterSize, float& width, float& height) const;
    float FitScale(int widestLine, int lines) const;
    float FitScale(const Paragraph& paragraph) const;
    void WrapTo(const Paragraph& source, int target, WrappedLines& output) const;
    Paragraph WrapText(const Paragraph& structure, float& scale) const;
    static std::string BuildText(const Paragraph& paragraph);

    Environment environment_;
    bool useNonLocalizedTextInput_ = false;
    std::string nonLocalizedText_;
    bool useLanguageFontForNonLocalized_ = false;
    std::string localizedStringKey_;
    std::vector<std::string> parameters_;
    bool usingReplacementFont_ = false;
    bool registeredInLocalizationService_ = false;
    ::Engine::Ref<::Engine::Font> initialFont_;
    float preferredWidth_ = 0.0F;
    float preferredHeight_ = 0.0F;
    bool isDirty_ = true;
    ILocalizedLabel* label_ = nullptr;

    // Everything the layout reads, as it was at the last layout handed to the label.
    struct LayoutInputs {
        std::string logical;
        ::Engine::Ref<::Engine::Font> font;
        int fontSize = 0;
        ::Engine::FontStyle fontStyle{};
        bool richText = false;
        float maximumWidth = 0.0F;
        float maximumHeight = 0.0F;
        float lineSpacing = 0.0F;
        float fontPixelScale = 0.0F;
        bool resize = false;
        WrapMode wrapMode = WrapMode::NotAllowed;
        int maxWrapLines = 0;
        float realLineHeight = 0.0F;
        bool operator==(const LayoutInputs&) const = default;
    };
    std::optional<LayoutInputs> laidOut_;
    // The measurements of the last layout's words, by text; valid for laidOut_'s font, size,
    // style and rich-text setting. Each layout keeps those of its own words only.
    struct Measurement {
        bool isNonWhitespace = false;
        int advance = 0;
        int maxHeight = 0;
    };
    std::unordered_map<std::string, Measurement> measurements_;
    std::unordered_map<std::string, Measurement> nextMeasurements_;
    // Layout state of the running update.
    int spaceAdvance_ = 0;
    float realLineHeight_ = 0.0F;
};

}  // namespace Halvoran::Localization
