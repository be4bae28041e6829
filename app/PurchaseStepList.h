#pragma once

#include <optional>
#include <string>
#include <vector>

namespace App {

// One step of `--purchase-steps`, read up front so that the run never meets a step it cannot do.
struct PurchaseStep {
    enum class Kind { Products, Buy, Settle, Restore, Show, Hold };
    // What the store does with a buy's purchase flow.
    enum class Outcome { Ok, Cancel, Pending, Owned, Network, Unavailable };

    Kind kind = Kind::Show;
    // The step as written ("buy:bowling_gems_2:cancel"), for the run's lines.
    std::string text;
    // The configured product id of buy.
    std::string productId;
    Outcome outcome = Outcome::Ok;
    // settle:ok pays the pending purchase, settle:fail declines it.
    bool settleOk = true;

    bool operator==(const PurchaseStep&) const = default;
};

// The steps of a comma-separated list; an error text naming the first bad step instead.
struct ParsedPurchaseSteps {
    std::vector<PurchaseStep> steps;
    std::optional<std::string> error;
};

ParsedPurchaseSteps ParsePurchaseSteps(const std::string& list);

}  // namespace App
