/*
 * Offers one-call ways to set a component's key, raw text or parameters. Calls that set parameters
 * hold a batch edit open, so a key and its parameters are changed as one edit; calls with a single
 * setter for the key or raw text go straight to the LocalizedText.
 */
#include "localization/components/LocalizedTextExtensions.h"

namespace Halvoran::Localization {

namespace {

// Holds a batch edit open for one call, closed also when a setter throws.
class BatchEdit {
public:
    explicit BatchEdit(LocalizedText& text) : text_(text) { text_.BeginBatchEdit(); }
    ~BatchEdit() { text_.EndBatchEdit(); }
    // A copy would end the same batch a second time when destroyed.
    BatchEdit(const BatchEdit&) = delete;
    BatchEdit& operator=(const BatchEdit&) = delete;

private:
    LocalizedText& text_;
};

// The position in the list is the parameter number: {"5", "10"} sets parameters 0 and 1. Higher
// parameters are not touched, so a shorter list does not clear older ones.
void SetEach(LocalizedText& text, const std::vector<std::string>& parameters, bool asKeys) {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (asKeys)
            text.SetLocalizedStringParameter(static_cast<int>(i), parameters[i]);
        else
            text.SetRawStringParameter(static_cast<int>(i), parameters[i]);
    }
}

}  // namespace

void LocalizedTextExtensions::SetText(LocalizedUiText& text, const std::string& key) {
    text.Text().SetLocalizedStringKey(key);
}

void LocalizedTextExtensions::SetTextDirectly(LocalizedUiText& text, const std::string& rawText) {
    text.Text().SetRawString(rawText);
}

// The argument is shown as it stands; despite its name, it is not looked up as a key.
void LocalizedTextExtensions::SetTextDirectly(LocalizedSceneText& text, const std::string& key) {
    text.Text().SetRawString(key);
}

void LocalizedTextExtensions::SetTextRawParams(LocalizedTextComponent& text, const std::string& key,
                                               const std::vector<std::string>& parameters) {
    // The batch must be declared before the first setter and lives until the function returns,
    // after the last parameter is set.
    BatchEdit batch(text.Text());
    text.Text().SetLocalizedStringKey(key);
    SetEach(text.Text(), parameters, false);
}

void LocalizedTextExtensions::SetTextLocalizedParams(LocalizedTextComponent& text, const std::string& key,
                                                     const std::vector<std::string>& parameters) {
    BatchEdit batch(text.Text());
    text.Text().SetLocalizedStringKey(key);
    SetEach(text.Text(), parameters, true);
}

// The key stays as it is; only the parameters change, starting from 0.
void LocalizedTextExtensions::SetParameterRaw(LocalizedTextComponent& text, const std::vector<std::string>& parameters) {
    BatchEdit batch(text.Text());
    SetEach(text.Text(), parameters, false);
}

void LocalizedTextExtensions::SetParameterRaw(LocalizedTextComponent& text, int paramNo, const std::string& parameter) {
    BatchEdit batch(text.Text());
    text.Text().SetRawStringParameter(paramNo, parameter);
}

void LocalizedTextExtensions::SetParameterLocalized(LocalizedTextComponent& text,
                                                    const std::vector<std::string>& parameters) {
    BatchEdit batch(text.Text());
    SetEach(text.Text(), parameters, true);
}

// paramNo counts from 0, as in the list form, and is passed on without a range check here. The
// parameter is itself a localization key.
void LocalizedTextExtensions::SetParameterLocalized(LocalizedTextComponent& text, int paramNo,
                                                    const std::string& parameter) {
    BatchEdit batch(text.Text());
    text.Text().SetLocalizedStringParameter(paramNo, parameter);
}

}  // namespace Halvoran::Localization
