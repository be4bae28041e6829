#include "services/purchases/Product.h"

#include <cstddef>
#include <string_view>

#include "base/text/Format.h"

namespace Halvoran::InAppPurchases {

namespace {

constexpr std::string_view NoBreakSpace = "\xC2\xA0";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the separator at the position (a space, a no-break space, a comma or a full
// stop), 0 when there is none.
std::size_t SeparatorLength(std::string_view text, std::size_t at) {
    const char c = text[at];
    if (c == ' ' || c == ',' || c == '.') return 1;
    if (text.substr(at, NoBreakSpace.size()) == NoBreakSpace) return NoBreakSpace.size();
    return 0;
}

}  // namespace

std::string FindPriceNumber(const std::string& price) {
    const std::string_view text(price);
    std::size_t start = 0;
    while (start < text.size() && !IsDigit(text[start])) ++start;
    if (start == text.size()) return {};
    // The run goes on over digits and separators and ends at its last digit; a single digit is a
    // run too ("$5" is 5).
    std::size_t end = start + 1;
    for (std::size_t at = start + 1; at < text.size();) {
        if (IsDigit(text[at])) {
            end = ++at;
            continue;
        }
        const std::size_t separator = SeparatorLength(text, at);
        if (separator == 0) break;
        at += separator;
    }
    return std::string(text.substr(start, end - start));
}

ProductType Product::ResolveProductType(const std::string& /*storeProductType*/) const { return ProductType::None; }

void Product::TrimPrice() {
    std::string number = FindPriceNumber(price_);
    if (!number.empty()) trimmedPrice_ = std::move(number);
}

void Product::Update(const IProduct& other) {
    if (!other.Id().empty()) id_ = other.Id();
    if (!other.StoreId().empty()) storeId_ = other.StoreId();
    if (!other.Price().empty()) price_ = other.Price();
    if (!other.CurrencyCode().empty()) currencyCode_ = other.CurrencyCode();
    if (!other.OriginalJson().empty()) originalJson_ = other.OriginalJson();
    if (other.PriceAmount() > 0) priceAmount_ = other.PriceAmount();
    if (other.Type() != ProductType::None) type_ = other.Type();
    initialized_ = other.Initialized();
    TrimPrice();
}

std::string Product::Dump() const {
    return Text::FormatWith(
        "{0} dump:\nId={1}\nStoreId={2}\nInitialized={3}\nPrice={4}\nTrimmedPrice={5}\nPriceAmount={6}\n"
        "CurrencyCode={7}\nType={8}\nOriginalJson={9}",
        ClassName(), id_, storeId_, initialized_, price_, trimmedPrice_, priceAmount_, currencyCode_,
        Reflection::EnumMemberName(type_), originalJson_);
}

}  // namespace Halvoran::InAppPurchases
