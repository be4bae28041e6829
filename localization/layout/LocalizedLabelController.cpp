/*
 * Turns a key or plain text with parameters into what a label draws, with its font, line breaks
 * and scale. Setters store their input and go through MarkDirty to UpdateIfDirty, which
 * translates, applies casing, chooses the font, measures the words, fits them into the label's box
 * and finally reorders right-to-left output. Word measurements and the inputs of the last layout
 * are kept between updates to avoid repeated work. Initialize must supply the label before
 * anything can be drawn; a language change arrives as one more MarkDirty.
 */
#include "localization/layout/LocalizedLabelController.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <regex>
#include <utility>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "base/text/Utf8.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "framework/utility/Application.h"
#include "framework/utility/FontUtility.h"
#include "framework/utility/TextUtility.h"
#include "localization/bidi/BidiText.h"
#include "platform/engine/Resources.h"

namespace Halvoran::Localization {

const LocalizedLabelController::Word LocalizedLabelController::Word::NewLine{true};
// Fullwidth comma, ideographic full stop and ideographic comma. A line may break after them
// without a space, and they stay at the end of the word before them.
const std::u16string LocalizedLabelController::inclusiveWordSplitChars = u"\uFF0C\u3002\u3001";
// These separate words and are dropped; BuildText puts single spaces back.
const std::u16string LocalizedLabelController::exclusiveWordSplitChars = u" \n\r\f";
// The order matters: "\r\n" has to be tried before its parts, or one such line end would count as
// two breaks.
const std::vector<std::u16string> LocalizedLabelController::linesSplitStrings = {u"\r\n", u"\n", u"\r"};

namespace {

constexpr char RightToLeftMark[] = "\u200F";

std::u16string ToUtf16(std::string_view utf8) {
    const std::string wellFormed = Text::Utf8::ToWellFormed(utf8);
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(wellFormed);
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    icu::UnicodeString(utf16.data(), static_cast<int32_t>(utf16.size())).toUTF8String(out);
    return out;
}

// The shipped character data, read once for every label.
const BidiText& SharedBidi() {
    // Loading waits for the first use, and the static initializer runs once. If the resource is
    // not found, the BidiText stays as constructed.
    static const BidiText bidi = [] {
        BidiText loaded;
        std::string error;
        if (const auto data = ::Engine::Resources::LoadText("Localization/nbidi")) loaded.LoadCharacterData(*data, error);
        return loaded;
    }();
    return bidi;
}

bool StartsRightToLeft(const std::string& text) {
    // The empty check also covers line-break words, whose text is empty, and keeps index 0 valid.
    return !text.empty() && Utility::TextUtility::IsCharacterRAndAlCat(text, 0);
}

std::string RightToLeftStep(const std::string& text) { return SharedBidi().ApplyBiDi(text); }

// The views point into the given text, which must outlive them. There is one more line than there
// are separators: "a\r\n\r\nb" gives "a", "" and "b", and an empty text gives one empty line.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t matched = 0;
        for (const auto& separator : LocalizedLabelController::linesSplitStrings) {
            if (text.substr(at, separator.size()) == separator) {
                matched = separator.size();
                break;
            }
        }
        if (matched == 0) {
            ++at;
            continue;
        }
        lines.push_back(text.substr(start, at - start));
        at += matched;
        start = at;
    }
    lines.push_back(text.substr(start));
    return lines;
}

const std::regex& RichTextPattern() {
    // Compiling a std::regex is costly and words are measured often, so one compiled pattern is
    // kept.
    static const std::regex pattern{std::string(LocalizedLabelController::RichTextRegex)};
    return pattern;
}

}  // namespace

LocalizedLabelController::LocalizedLabelController(Environment environment) : environment_(std::move(environment)) {}

// The service keeps a plain pointer to its observers: one that goes away leaves first.
LocalizedLabelController::~LocalizedLabelController() { Deinitialize(); }

// A service that exists but is not initialized counts as none, so callers need only a null check.
std::shared_ptr<ILocalizationService> LocalizedLabelController::Service() const {
    auto service = environment_.localization();
    return service && service->IsInitialized() ? service : nullptr;
}

void LocalizedLabelController::Initialize(ILocalizedLabel* lbl) {
    label_ = lbl;
    // Forgetting the last layout makes sure a new label is filled even when its inputs equal those
    // of the previous one. Nothing is drawn here; that waits for an update. A null label is
    // accepted and makes updates return early.
    laidOut_.reset();
    measurements_.clear();
    initialFont_ = lbl ? lbl->Font() : ::Engine::Ref<::Engine::Font>();
    usingReplacementFont_ = false;
    RegisterForLanguageChanges();
}

// Does nothing while registeredInLocalizationService_ is set, so Initialize and UpdateIfDirty can
// both call it. The second call matters when the service was not ready during Initialize.
void LocalizedLabelController::RegisterForLanguageChanges() {
    if (registeredInLocalizationService_ || !Application::ApplicationIsPlaying) return;
    if (const auto service = Service()) service->RegisterILanguageChangeObserver(this);
}

void LocalizedLabelController::Deinitialize() {
    if (!registeredInLocalizationService_ || !Application::ApplicationIsPlaying) return;
    if (const auto service = Service()) service->UnregisterILanguageChangeObserver(this);
}

void LocalizedLabelController::OnLanguageChanged(const LanguagePtr&) { MarkDirty(); }
void LocalizedLabelController::OnLanguageChanged(const std::string&) { MarkDirty(); }

// Parameters from earlier calls stay in force when newParameters is empty or shorter, so the new
// key's text may still be formatted with old values.
void LocalizedLabelController::SetText(std::string_view key, const std::vector<std::string>& newParameters) {
    useNonLocalizedTextInput_ = false;
    localizedStringKey_ = std::string(key);
    SetParameters(newParameters);
}

void LocalizedLabelController::SetNonLocalizedText(std::string_view text, const std::vector<std::string>& newParameters) {
    useNonLocalizedTextInput_ = true;
    nonLocalizedText_ = std::string(text);
    SetParameters(newParameters);
}

// With "a", "b", "c" stored, passing only "x" gives "x", "b", "c". The list can grow here but
// never shrinks.
void LocalizedLabelController::SetParameters(const std::vector<std::string>& newParameters) {
    for (std::size_t i = 0; i < newParameters.size(); ++i) {
        if (i < parameters_.size())
            parameters_[i] = newParameters[i];
        else
            parameters_.push_back(newParameters[i]);
    }
    MarkDirty();
}

void LocalizedLabelController::SetParameterValue(int idx, std::string parameterValue) {
    if (idx < 0) {
        Exceptions::Throw(ArgumentException("Index has to be greater than 0", "idx"));
        // Keeps a negative index from reaching the cast below, where it would become a huge
        // unsigned value.
        return;
    }
    const auto index = static_cast<std::size_t>(idx);
    // Setting index 4 when two parameters exist grows the list to five and leaves entries 2 and 3
    // as empty strings.
    if (index >= parameters_.size()) parameters_.resize(index + 1);
    parameters_[index] = std::move(parameterValue);
    MarkDirty();
}

// The update is tried at once. When the label is inactive or something it needs is not ready, the
// flag stays set and a later update does the work.
void LocalizedLabelController::MarkDirty() {
    isDirty_ = true;
    UpdateIfDirty();
}

void LocalizedLabelController::SetInitialFont(::Engine::Ref<::Engine::Font> font) {
    // ChooseFont starts from this font each time, not from the one now on the label, so a label
    // given a replacement can return to its own font.
    initialFont_ = std::move(font);
    MarkDirty();
}

void LocalizedLabelController::SetUseLanguageFontForNonLocalized(bool value) {
    if (value == useLanguageFontForNonLocalized_) return;
    useLanguageFontForNonLocalized_ = value;
    MarkDirty();
}

std::string LocalizedLabelController::TranslatedString(const std::shared_ptr<ILocalizationService>& service) const {
    const auto reportFormatFault = [&](const Exception& fault) {
        Log::Warning(Text::FormatWith("Incorrect parameters count ({0}) in label using translated string key \"{1}\". "
                                      "FormatException message: {2}",
                                      parameters_.size(), localizedStringKey_, std::string(fault.what())),
                     0, label_ ? label_->Context() : nullptr);
    };
    if (useNonLocalizedTextInput_) {
        // Without parameters the text is not formatted at all, so braces in it are drawn as they
        // stand.
        if (parameters_.empty()) return nonLocalizedText_;
        try {
            std::vector<Text::FormatArg> values(parameters_.begin(), parameters_.end());
            return Text::Format(nonLocalizedText_, values);
        } catch (const FormatException& fault) {
            reportFormatFault(fault);
            // A text "{0} of {1}" with a single parameter cannot be formatted; the label then
            // shows the unformatted text and the fault goes to the log.
            return nonLocalizedText_;
        }
    }
    // Outside play mode, or before the service is ready, the key itself is shown.
    if (!Application::ApplicationIsPlaying || !service) return localizedStringKey_;
    if (parameters_.empty()) return service->GetString(localizedStringKey_);
    try {
        return service->GetStringFormat(localizedStringKey_, parameters_);
    } catch (const FormatException& fault) {
        reportFormatFault(fault);
        return service->GetString(localizedStringKey_);
    }
}

// Plain text keeps to the initial font, validated against the characters to draw, unless it opted
// into language fonts; so does any text while no language is active. Otherwise the service decides
// by language whether the initial font will do or the default font takes over. The caller passes
// text already in visual order, because those are the characters the font must contain.
void LocalizedLabelController::ChooseFont(const std::shared_ptr<ILocalizationService>& service,
                                          const std::string& visual) {
    ::Engine::Ref<::Engine::Font> chosen;
    const LanguagePtr language = service ? service->ActiveLanguage() : nullptr;
    if ((useNonLocalizedTextInput_ && !useLanguageFontForNonLocalized_) || !language)
        chosen = Utility::FontUtility::ValidateText(initialFont_, visual);
    else
        chosen = service->FontSupportsLanguage(initialFont_, language) ? initialFont_ : Utility::FontUtility::DefaultFont();
    if (chosen != label_->Font()) {
        usingReplacementFont_ = chosen != initialFont_;
        label_->SetFont(chosen);
    }
}

// Bitmap fonts are asked with size 0, dynamic ones with the label's size. MeasureAnew follows the
// same rule, so space and word widths share one unit, and Bounds relies on that when it scales
// them.
int LocalizedLabelController::Advance(char32_t character) const {
    const auto font = label_->Font();
    ::Engine::CharacterInfo info;
    if (!font) return 0;
    font->GetCharacterInfo(character, info, font->Dynamic() ? label_->FontSize() : 0, label_->FontStyle());
    return info.advance;
}

// Looks first among the words of this layout, then among those of the last one, and measures only
// what neither has. Copying used entries forward lets words that left the text drop out when
// UpdateIfDirty swaps the maps. The stored values hold only for one font, size, style and rich
// text setting.
void LocalizedLabelController::Measure(Word& word) {
    auto known = nextMeasurements_.find(word.rawLogicalString);
    if (known == nextMeasurements_.end()) {
        if (auto earlier = measurements_.find(word.rawLogicalString); earlier != measurements_.end()) {
            known = nextMeasurements_.emplace(word.rawLogicalString, earlier->second).first;
        } else {
            MeasureAnew(word);
            nextMeasurements_.emplace(word.rawLogicalString, Measurement{word.isNonWhitespace, word.advance, word.maxHeight});
            return;
        }
    }
    word.isNonWhitespace = known->second.isNonWhitespace;
    word.advance = known->second.advance;
    word.maxHeight = known->second.maxHeight;
}

void LocalizedLabelController::MeasureAnew(Word& word) const {
    const std::u16string raw = ToUtf16(word.rawLogicalString);
    word.isNonWhitespace = std::any_of(raw.begin(), raw.end(), [](char16_t unit) { return !u_isUWhiteSpace(unit); });
    if (!word.isNonWhitespace) return;
    std::string measured = word.rawLogicalString;
    // Tags are not drawn, so they must not add to the width; the word itself keeps them.
    if (label_->SupportRichText()) measured = std::regex_replace(measured, RichTextPattern(), "");
    // Right-to-left processing can replace characters with other forms, so the width is taken from
    // the processed text.
    if (Utility::TextUtility::IsAnyCharacterRightToLeft(measured)) measured = RightToLeftStep(measured);

    const auto font = label_->Font();
    const int size = font && font->Dynamic() ? label_->FontSize() : 0;
    word.advance = 0;
    word.maxHeight = 0;
    for (std::size_t at = 0; at < measured.size();) {
        const auto decoded = Text::Utf8::Decode(measured, at);
        at += decoded.length;
        ::Engine::CharacterInfo info;
        if (font) font->GetCharacterInfo(decoded.value, info, size, label_->FontStyle());
        word.advance += info.advance;
        word.maxHeight = std::max(word.maxHeight, info.glyphHeight);
    }
}

LocalizedLabelController::Paragraph LocalizedLabelController::LogicalStructure(const std::string& text) {
    Paragraph paragraph;
    const std::u16string units = ToUtf16(text);
    const auto lines = SplitLines(units);
    paragraph.lines = static_cast<int>(lines.size());
    for (std::size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        if (lineIndex > 0) paragraph.words.push_back(Word::NewLine);
        const std::u16string_view line = lines[lineIndex];
        const std::size_t firstWord = paragraph.words.size();
        const auto addWord = [&](std::size_t from, std::size_t count, bool appendSpace) {
            Word word;
            word.rawLogicalString = ToUtf8(line.substr(from, count));
            word.appendSpace = appendSpace;
            Measure(word);
            paragraph.words.push_back(std::move(word));
        };
        std::size_t start = 0;
        for (std::size_t at = 0; at < line.size(); ++at) {
            const char16_t unit = line[at];
            if (inclusiveWordSplitChars.find(unit) != std::u16string::npos) {
                // The added 1 takes the split character into the word.
                addWord(start, at - start + 1, false);
                start = at + 1;
            } else if (exclusiveWordSplitChars.find(unit) != std::u16string::npos) {
                // An empty stretch is skipped, so a run of spaces separates words only once and
                // leading spaces vanish.
                if (at > start) addWord(start, at - start, true);
                // Moving past the end of the line here also means that a trailing space adds no
                // word.
                start = at + 1;
            } else if (at + 1 == line.size()) {
                addWord(start, at - start + 1, true);
                start = at + 1;
            }
        }
        int length = 0;
        for (std::size_t i = firstWord; i < paragraph.words.size(); ++i) length += paragraph.words[i].advance;
        const auto count = static_cast<int>(paragraph.words.size() - firstWord);
        // Words of 40, 30 and 50 with a space of 5 give 130. WrapText derives its first target
        // width from the longest such line.
        if (count > 0) length += spaceAdvance_ * (count - 1);
        paragraph.longestLineLength = std::max(paragraph.longestLineLength, length);
    }
    for (const Word& word : paragraph.words) paragraph.longestWordLength = std::max(paragraph.longestWordLength, word.advance);
    return paragraph;
}

// The first configuration with the font's name wins; without one, 1 is added. With the node's
// default settings, an Arial font of line height 40 gives 40.94873.
float LocalizedLabelController::RealLineHeight() const {
    const auto font = label_->Font();
    if (!font) return 0.0F;
    const auto node = environment_.config();
    const auto lineHeight = static_cast<float>(font->LineHeight());
    if (!node) return lineHeight + 1.0F;
    for (const FontConfiguration& configuration : node->fontsConfiguration) {
        if (configuration.fontName == font->Name()) return lineHeight + configuration.lineHeightOffset;
    }
    return lineHeight + 1.0F;
}

namespace {

// The widest line of words given in order, a null word standing for a line break.
template <typename WordAt>
int Widest(std::size_t count, WordAt wordAt, int spaceAdvance) {
    int widest = 0;
    int running = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const LocalizedLabelController::Word* word = wordAt(i);
        if (!word || word->isNewLine) {
            widest = std::max(widest, running);
            running = 0;
        } else if (word->isNonWhitespace) {
            // The space is added before a word only when the line already has width, so a line of
            // three words counts two spaces.
            if (running >= 1) running += spaceAdvance;
            running += word->advance;
        }
    }
    return std::max(widest, running);
}

}  // namespace

int LocalizedLabelController::WidestLine(const Paragraph& paragraph) const {
    return Widest(paragraph.words.size(), [&](std::size_t i) { return &paragraph.words[i]; }, spaceAdvance_);
}

// Gives the size of a text at the given character size, or zero by zero without a label or font.
// spaceAdvance_ and realLineHeight_ must belong to the current font by the time text is fitted.
void LocalizedLabelController::Bounds(int widestLine, int lines, float characterSize, float& width,
                                      float& height) const {
    width = 0.0F;
    height = 0.0F;
    const auto font = label_ ? label_->Font() : ::Engine::Ref<::Engine::Font>();
    if (!label_ || !font) return;
    const float scale = label_->FontPixelScale() * characterSize;
    const auto fontSize = static_cast<float>(label_->FontSize());
    const auto ownSize = static_cast<float>(font->FontSize());
    const auto lineCount = static_cast<float>(lines);
    // Dynamic advances were measured at the label's size and need no further ratio. Bitmap
    // advances are in the font's own size: with own size 32 and label size 16 the ratio is 0.5,
    // and a line of 300 counts as 150 before the pixel scale.
    if (font->Dynamic()) {
        width = scale * static_cast<float>(widestLine);
        height = scale * (realLineHeight_ / ownSize) * fontSize * lineCount * label_->LineSpacing();
    } else {
        const float ratio = fontSize / ownSize;
        width = scale * ratio * static_cast<float>(widestLine);
        height = scale * ratio * static_cast<float>(font->LineHeight()) * lineCount * label_->LineSpacing();
    }
}

float LocalizedLabelController::FitScale(int widestLine, int lines) const {
    if (lines == 0) return 0.0F;
    float width = 0.0F;
    float height = 0.0F;
    Bounds(widestLine, lines, 1.0F, width, height);
    // The tighter side decides and text is never enlarged. A text of 400 by 40 in a box of 200 by
    // 50 gives 0.5, 1.25 and 1, so the scale is 0.5.
    return std::min({label_->MaximumWidth() / width, label_->MaximumHeight() / height, 1.0F});
}

float LocalizedLabelController::FitScale(const Paragraph& paragraph) const {
    return FitScale(WidestLine(paragraph), paragraph.lines);
}

// Fills lines greedily up to the target and records indices into source.words, with -1 for a break
// it adds, so no words are copied per candidate. With a space of 5 and a target of 80, words of 40
// and 30 share a line of 75; a next word of 50 would reach 130 and starts a new line.
void LocalizedLabelController::WrapTo(const Paragraph& source, int target, WrappedLines& output) const {
    output.order.clear();
    output.lines = source.words.empty() ? 0 : 1;
    output.longestLineLength = 0;
    output.widestLine = 0;
    int running = 0;
    int pendingSpace = 0;
    // The drawn width, which puts a space between any two words of a line (WidestLine's count),
    // kept in the same pass: the candidates are many and this is the second half of each.
    int drawn = 0;
    const auto closeLine = [&] {
        output.longestLineLength = std::max(output.longestLineLength, running);
        output.widestLine = std::max(output.widestLine, drawn);
        ++output.lines;
        running = 0;
        pendingSpace = 0;
        drawn = 0;
    };
    for (std::size_t i = 0; i < source.words.size(); ++i) {
        const Word& word = source.words[i];
        if (word.isNewLine) {
            output.order.push_back(static_cast<int>(i));
            closeLine();
            continue;
        }
        if (!word.isNonWhitespace) continue;
        // A word wider than the target would get a break even on an empty line. WrapText avoids
        // this by keeping its targets above the longest word.
        if (running + pendingSpace + word.advance > target) {
            output.order.push_back(-1);
            closeLine();
        }
        output.order.push_back(static_cast<int>(i));
        running += pendingSpace + word.advance;
        // The space is held back until another word joins the line, so a line's end never counts
        // one.
        pendingSpace = word.appendSpace ? spaceAdvance_ : 0;
        if (drawn >= 1) drawn += spaceAdvance_;
        drawn += word.advance;
    }
    output.longestLineLength = std::max(output.longestLineLength, running);
    output.widestLine = std::max(output.widestLine, drawn);
}

// Tries ever narrower line widths and keeps the wrapping that allows the largest scale. When
// wrapping is not allowed, scale is left as the caller set it; otherwise it receives the scale of
// the returned paragraph.
LocalizedLabelController::Paragraph LocalizedLabelController::WrapText(const Paragraph& structure, float& scale) const {
    if (wrapMode != WrapMode::Allowed) return structure;
    float bestScale = FitScale(structure);
    if (bestScale >= 1.0F) {
        scale = bestScale;
        return structure;
    }
    // One buffer holds the best wrapping so far while the other takes the next candidate; their
    // roles swap on each improvement.
    std::array<WrappedLines, 2> buffers;
    for (WrappedLines& buffer : buffers) buffer.order.reserve(structure.words.size() + 10);
    std::size_t candidate = 0;
    std::optional<std::size_t> best;  // none: the structure itself
    int target = structure.longestLineLength - 6;
    // With a longest word of 60 this is 11, so the twelfth worse candidate since the last
    // improvement ends the search.
    const int triesAllowed = structure.longestWordLength / 6 + 1;
    int failures = 0;
    while (target > structure.longestWordLength + 6) {
        WrappedLines& current = buffers[candidate];
        WrapTo(structure, target, current);
        // A limit below 1 means no limit. Narrower targets cannot bring the line count down again,
        // so the search ends, and this candidate is not used.
        if (maxWrapLines >= 1 && current.lines > maxWrapLines) break;
        const float s = FitScale(current.widestLine, current.lines);
        // Steps below the longest line actually produced, since targets down to that length would
        // give the same breaks. If target 294 produced a longest line of 250, the next target is
        // 244. Each round lowers the target by at least 6, so the loop ends.
        const int nextTarget = std::min(current.longestLineLength, target) - 6;
        if (s < bestScale) {
            if (++failures > triesAllowed) break;
        } else if (s - bestScale >= std::numeric_limits<float>::denorm_min()) {
            best = candidate;
            candidate = 1 - candidate;
            if (s >= 1.0F) {
                bestScale = 1.0F;
                break;
            }
            bestScale = s;
            failures = 0;
        }
        target = nextTarget;
    }
    scale = bestScale;
    if (!best) return structure;
    const WrappedLines& chosen = buffers[*best];
    Paragraph wrapped;
    wrapped.lines = chosen.lines;
    wrapped.longestLineLength = chosen.longestLineLength;
    wrapped.longestWordLength = structure.longestWordLength;
    wrapped.words.reserve(chosen.order.size());
    // Words that are only whitespace were not recorded by WrapTo, so they are absent from the
    // wrapped paragraph.
    for (int index : chosen.order)
        wrapped.words.push_back(index < 0 ? Word::NewLine : structure.words[static_cast<std::size_t>(index)]);
    return wrapped;
}

// A space goes between two words of a line where the first one was followed by one.
std::string LocalizedLabelController::BuildText(const Paragraph& paragraph) {
    const bool rightToLeft = !paragraph.words.empty() && StartsRightToLeft(paragraph.words.front().rawLogicalString);
    std::string text;
    const Word* previous = nullptr;
    for (const Word& word : paragraph.words) {
        if (word.isNewLine) {
            text += '\n';
            // The mark is a strong right-to-left character, so a line that opens with a Latin word
            // or a number still starts right to left, like the text as a whole.
            if (rightToLeft) text += RightToLeftMark;
            previous = nullptr;
            continue;
        }
        if (previous && previous->appendSpace) text += ' ';
        text += word.rawLogicalString;
        previous = &word;
    }
    return text;
}

// Runs the whole layout when the label is dirty and able to draw. The early returns leave isDirty_
// set, so the work is postponed, not lost. The order of steps matters: the font is settled before
// line height and widths are read, and both are known before the text is fitted.
void LocalizedLabelController::UpdateIfDirty() {
    if (!isDirty_ || !label_ || !label_->IsActive() || !initialFont_) return;
    RegisterForLanguageChanges();
    if (!environment_.coreInitialized()) return;

    const auto service = Service();
    const LanguagePtr language = service ? service->ActiveLanguage() : nullptr;
    Utility::TextUtility::Culture culture;
    if (language) culture = language->CultureInfo();

    // Casing comes before layout because upper and lower case differ in width, and some languages
    // have casing rules of their own.
    const std::string logical = Utility::TextUtility::ToCase(TranslatedString(service), caseFormat, culture);
    const bool rightToLeft = Utility::TextUtility::IsAnyCharacterRightToLeft(logical);
    // Used for choosing the font and requesting characters. Layout works on the logical text,
    // since breaking lines after reordering could put the start of a sentence on its last line.
    const std::string visual = rightToLeft ? RightToLeftStep(logical) : logical;

    if (!visual.empty() && Application::ApplicationIsPlaying) ChooseFont(service, visual);
    const auto font = label_->Font();
    LayoutInputs inputs{logical,
                        font,
                        label_->FontSize(),
                        label_->FontStyle(),
                        label_->SupportRichText(),
                        label_->MaximumWidth(),
                        label_->MaximumHeight(),
                        label_->LineSpacing(),
                        label_->FontPixelScale(),
                        label_->Resize(),
                        wrapMode,
                        maxWrapLines,
                        RealLineHeight()};
    // A refresh that changes nothing the layout reads leaves the label as the last layout left it.
    if (laidOut_ && *laidOut_ == inputs) {
        isDirty_ = false;
        return;
    }
    // Word widths depend on these four inputs only. A change of box size, wrapping or scale
    // therefore lays the text out again but can reuse the measurements.
    const bool sameMeasures = laidOut_ && laidOut_->font == inputs.font && laidOut_->fontSize == inputs.fontSize &&
                              laidOut_->fontStyle == inputs.fontStyle && laidOut_->richText == inputs.richText;
    if (!sameMeasures) measurements_.clear();
    // A dynamic font gets its characters requested before Advance and MeasureAnew ask for their
    // widths, with the same size and style. On failure the layout still goes ahead.
    if (font && font->Dynamic() && !font->RequestCharactersInTexture(visual, label_->FontSize(), label_->FontStyle())) {
        Log::Error("Could not fetch characters in font. Requested string in next log.", 0, label_->Context());
        Log::Error(visual, 0, label_->Context());
    }
    spaceAdvance_ = Advance(U' ');
    nextMeasurements_.clear();
    const Paragraph structure = LogicalStructure(logical);
    // After the swap only words of the current text remain known, so a label whose text keeps
    // changing does not collect measurements without end.
    std::swap(measurements_, nextMeasurements_);
    nextMeasurements_.clear();
    // Bounds reads this member for dynamic fonts, so it is set before the first FitScale.
    realLineHeight_ = inputs.realLineHeight;

    float scale = 1.0F;
    Paragraph laidOut;
    // A label that may not be resized is treated as fitting, which also means that its text is
    // never wrapped here.
    const float fitScale = label_->Resize() && !logical.empty() ? FitScale(structure) : 1.0F;
    if (fitScale < 1.0F) {
        // Needed because WrapText does not touch scale when wrapping is not allowed.
        scale = fitScale;
        laidOut = WrapText(structure, scale);
    } else {
        laidOut = structure;
    }
    // The preferred size is that of the chosen lines before the scale is applied.
    Bounds(WidestLine(laidOut), laidOut.lines, 1.0F, preferredWidth_, preferredHeight_);

    std::string output = BuildText(laidOut);
    // The step runs on the finished lines, breaks and marks included.
    if (rightToLeft) output = RightToLeftStep(output);
    label_->ApplyScale(scale);
    label_->SetText(output);
    label_->Updated();
    // Stored only once the label has received everything, so the comparison above stands for a
    // completed layout.
    laidOut_ = std::move(inputs);
    isDirty_ = false;
}

}  // namespace Halvoran::Localization
