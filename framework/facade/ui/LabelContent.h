#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/facade/localization/LocalizedText.h"

namespace Halvoran::UI {

// A label's localized entry: it always names a localization key.
class LabelText : public Localization::LocalizedEntry {
public:
    LabelText() { isValueLocalizedStringKey = true; }
    explicit LabelText(std::string key) : LocalizedEntry(std::move(key)) {}
};

using LabelTextPtr = std::shared_ptr<LabelText>;

// A label's text, seen through its label entries.
class LabelContent : public Localization::LocalizedText {
public:
    using LocalizedText::LocalizedText;

    // The main entry when its class is exactly LabelText; none otherwise, also for a class
    // derived from it, since the label would not read such an entry as its own.
    LabelTextPtr labelText() const;
    // Any entry.
    void SetLabelText(Localization::LocalizedEntryPtr entry);

    // A new list; a parameter entry that is not a LabelText is an InvalidCastException.
    std::vector<LabelTextPtr> labelTextParams() const;
    // Replaces the parameters with a new list made of the given entries.
    void SetLabelTextParams(const std::vector<LabelTextPtr>& entries);
};

}  // namespace Halvoran::UI
