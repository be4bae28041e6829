/*
 * Views the entries of a localized text as label entries. The setters store what they are given
 * without checking its class; the getters do the checking, so an entry of another class shows up
 * only when it is read.
 */
#include "framework/facade/ui/LabelContent.h"

#include <typeinfo>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"

namespace Halvoran::UI {

LabelTextPtr LabelContent::labelText() const {
    // The null test comes first because typeid of a dereferenced null pointer throws. The exact
    // match then makes the static cast valid.
    if (!localizedEntry || typeid(*localizedEntry) != typeid(LabelText)) return nullptr;
    return std::static_pointer_cast<LabelText>(localizedEntry);
}

void LabelContent::SetLabelText(Localization::LocalizedEntryPtr entry) { localizedEntry = std::move(entry); }

std::vector<LabelTextPtr> LabelContent::labelTextParams() const {
    std::vector<LabelTextPtr> entries;
    entries.reserve(localizedTextParams.size());
    for (std::size_t i = 0; i < localizedTextParams.size(); ++i) {
        const auto& parameter = localizedTextParams[i];
        auto entry = std::dynamic_pointer_cast<LabelText>(parameter);
        // A null parameter stays a null element, so positions in the result match those in the
        // content.
        if (parameter && !entry)
            throw InvalidCastException(
                Text::FormatWith("Parameter {0} of the label content is not a LabelText.", static_cast<int>(i)));
        entries.push_back(std::move(entry));
    }
    return entries;
}

void LabelContent::SetLabelTextParams(const std::vector<LabelTextPtr>& entries) {
    localizedTextParams.assign(entries.begin(), entries.end());
}

}  // namespace Halvoran::UI
