/*
 * Checks the product and purchase records by themselves: cutting a price down to its number,
 * merging one record into another with Update, finding a purchase's product, and the text of Dump.
 * Products are tested without a service, while most purchases are built from one, because they
 * look up their product by id in its catalogue. Merging follows a rule per field: an empty or
 * missing detail leaves the old value alone, Initialized, State and Restored are taken from the
 * other record, and Finalized stays once it is set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "services/purchases/PurchaseTestSupport.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace ProductsAndPurchasesTests {
namespace {

using namespace PurchaseTests;
using Halvoran::DateTime;

struct TrimCase {
    std::string name;
    std::string price;
    std::string expected;  // with "old" as the value before
};

void PrintTo(const TrimCase& param, std::ostream* out) { *out << param.name; }

class TrimPriceTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimPriceTest, CutsThePriceDownToItsNumber) {
    TestProduct product("p", "gp.p");
    // A value from before shows the difference between leaving the field alone and setting it to
    // an empty text.
    product.SetTrimmedPrice("old");
    product.SetPrice(GetParam().price);
    product.TrimPrice();
    EXPECT_EQ(product.TrimmedPrice(), GetParam().expected);
}

// The result runs from the first digit over digits and separators and is cut back to its last
// digit. "1 234,56 ₽" loses the space and the sign at its end, and "2 for 10" stops at the f and
// gives "2". The no-break space is two bytes in UTF-8, C2 A0, and has to survive inside the
// number. Its literal is split before 234 because a hex escape would otherwise swallow the digits
// that follow.
INSTANTIATE_TEST_SUITE_P(
    Prices, TrimPriceTest,
    ::testing::Values(TrimCase{"euro with comma", "€1,99", "1,99"},
                      TrimCase{"rouble with spaces", "1 234,56 ₽", "1 234,56"},
                      TrimCase{"one digit", "$5", "5"},
                      TrimCase{"empty keeps the old value", "", "old"},
                      TrimCase{"no digit keeps the old value", "free", "old"},
                      TrimCase{"no-break space inside", "1\xC2\xA0" "234,00\xC2\xA0€", "1\xC2\xA0" "234,00"},
                      TrimCase{"trailing separators left out", "9. -", "9"},
                      TrimCase{"first run only", "2 for 10", "2"},
                      TrimCase{"dotted thousands", "US$1,234.50", "1,234.50"}),
    TestSupport::NameField{});

TEST(ProductMergeTest, TakesOnlyTheDetailsTheOtherRecordHas) {
    TestProduct product("gems", "gp.gems", ProductType::NonConsumable);
    product.SetPrice("€1,99");
    product.SetPriceAmount(1.99);
    product.SetCurrencyCode("EUR");
    product.SetOriginalJson("{}");
    product.SetInitialized(true);

    // Carries no texts and an amount of 0, which count as absent, so the price, the 1.99 and the
    // currency survive the merge.
    TestProduct empty;
    product.Update(empty);
    EXPECT_EQ(product.Id(), "gems");
    EXPECT_EQ(product.StoreId(), "gp.gems");
    EXPECT_EQ(product.Price(), "€1,99");
    // TrimPrice is not called in this test; Update trims the price by itself, even when the price
    // was kept.
    EXPECT_EQ(product.TrimmedPrice(), "1,99");
    EXPECT_DOUBLE_EQ(product.PriceAmount(), 1.99);
    EXPECT_EQ(product.CurrencyCode(), "EUR");
    EXPECT_EQ(product.OriginalJson(), "{}");
    EXPECT_EQ(product.Type(), ProductType::NonConsumable);
    EXPECT_FALSE(product.Initialized()) << "Initialized is always taken";

    // The ids are empty and not compared, so a record that knows only its details can be merged
    // into a catalogue product.
    TestProduct details("", "", ProductType::Subscription);
    details.SetPrice("$5");
    details.SetPriceAmount(5);
    details.SetCurrencyCode("USD");
    details.SetInitialized(true);
    product.Update(details);
    EXPECT_EQ(product.Price(), "$5");
    EXPECT_EQ(product.TrimmedPrice(), "5");
    EXPECT_DOUBLE_EQ(product.PriceAmount(), 5);
    EXPECT_EQ(product.CurrencyCode(), "USD");
    EXPECT_EQ(product.Type(), ProductType::Subscription);
    EXPECT_TRUE(product.Initialized());
}

TEST(ProductDumpTest, NamesTheClassAndEveryField) {
    TestProduct product("gems", "gp.gems");
    product.SetPrice("€0,99");
    // Fixes the exact text, field order included. TrimmedPrice is empty because SetPrice does not
    // trim, and a product given only its two ids is a Consumable.
    EXPECT_EQ(product.Dump(),
              "TestProduct dump:\nId=gems\nStoreId=gp.gems\nInitialized=False\nPrice=€0,99\nTrimmedPrice=\n"
              "PriceAmount=0\nCurrencyCode=\nType=Consumable\nOriginalJson=");
}

// The catalogue is built but no inventory answer follows. Its records stay uninitialized, which is
// enough for a purchase to find its product.
class PurchaseRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.node->products = {{"gems", "gp.gems", ProductType::Consumable},
                                  {"pass", "gp.pass", ProductType::NonConsumable}};
        service.InitializeProducts();
    }
    RecordingStoreService service;
};

TEST_F(PurchaseRecordTest, TakesTheCatalogueRecordOrLogsTheMissingIdOnce) {
    TestSupport::LogCapture log;
    // With an id and a token the purchase starts as Succeeded, and its date stays at MinValue,
    // which stands for no date.
    TestPurchase known(service, ProductIdAndToken{"gems", "t1"});
    EXPECT_EQ(known.Product(), service.GetProduct("gems")) << "a reference to the catalogue's record";
    EXPECT_EQ(known.State(), PurchaseState::Succeeded);
    EXPECT_EQ(known.Token(), "t1");
    EXPECT_EQ(known.Date(), DateTime::MinValue);

    // An empty id is treated like an unknown one: the product stays null and the message is logged
    // once, with nothing after "Id=".
    for (const std::string id : {"nothing", ""}) {
        log.Clear();
        TestPurchase unknown(service, id);
        EXPECT_EQ(unknown.Product(), nullptr);
        EXPECT_EQ(log.Count("TestPurchase::Update No initialized products found with Id=" + id +
                            ", please check the config!"),
                  1);
    }
}

TEST_F(PurchaseRecordTest, FailedPurchaseIsRestoredOnlyWhenAlreadyOwned) {
    for (const auto reason : {PurchaseFailureReason::None, PurchaseFailureReason::PurchasingUnavailable,
                              PurchaseFailureReason::ProductNotConfigured, PurchaseFailureReason::AlreadyOwned,
                              PurchaseFailureReason::UserCancelled, PurchaseFailureReason::ConsumeFailed}) {
        // A failed purchase is made from a product id and a reason, so its token is empty. Of the
        // reasons tried, AlreadyOwned alone marks it as restored, because the player does have
        // that product.
        TestFailedPurchase failed(service, "gems", reason);
        // Adds the reason to a failure message, which would otherwise not tell which pass of the
        // loop broke.
        SCOPED_TRACE(Halvoran::Reflection::EnumMemberName(reason));
        EXPECT_EQ(failed.State(), PurchaseState::Failed);
        EXPECT_EQ(failed.FailureReason(), reason);
        EXPECT_EQ(failed.Restored(), reason == PurchaseFailureReason::AlreadyOwned);
        EXPECT_EQ(failed.Token(), "");
        EXPECT_EQ(failed.Product(), service.GetProduct("gems"));
    }
    PendingPurchase pending(service, "pass");
    EXPECT_EQ(pending.State(), PurchaseState::Pending);
    EXPECT_EQ(pending.ClassName(), "PendingPurchase");
}

// Over the rows, expectFinalized is ownFinalized or otherFinalized, while expectRestored is
// otherRestored whatever the own flag was.
struct MergeCase {
    std::string name;
    bool ownFinalized;
    bool otherFinalized;
    bool ownRestored;
    bool otherRestored;
    bool expectFinalized;
    bool expectRestored;
};

void PrintTo(const MergeCase& param, std::ostream* out) { *out << param.name; }

class PurchaseMergeTest : public PurchaseRecordTest, public ::testing::WithParamInterface<MergeCase> {};

// Restored follows the newer answer; Finalized, once set for a token, stays: a restore or a
// repeated purchase answer that does not carry it would else deliver the purchase again.
TEST_P(PurchaseMergeTest, KeepsFinalizedAndTakesRestored) {
    const auto& param = GetParam();
    TestPurchase own(service, ProductIdAndToken{"gems", "t1"});
    own.SetFinalized(param.ownFinalized);
    own.SetRestored(param.ownRestored);
    TestPurchase other(service, ProductIdAndToken{"gems", "t1"});
    other.SetFinalized(param.otherFinalized);
    other.SetRestored(param.otherRestored);
    own.Update(other);
    EXPECT_EQ(own.Finalized(), param.expectFinalized);
    // Consumed has no setter in use here; it is expected to follow Finalized.
    EXPECT_EQ(own.Consumed(), param.expectFinalized);
    EXPECT_EQ(own.Restored(), param.expectRestored);
}

// The "neither finalized" row is the one that clears a flag: own is restored, the other is not,
// and the result is not restored.
INSTANTIATE_TEST_SUITE_P(Flags, PurchaseMergeTest,
                         ::testing::Values(MergeCase{"unfinalized answer keeps finalized", true, false, false, true, true, true},
                                           MergeCase{"finalized answer finalizes", false, true, false, false, true, false},
                                           MergeCase{"neither finalized", false, false, true, false, false, false},
                                           MergeCase{"both finalized", true, true, true, true, true, true}),
                         TestSupport::NameField{});

TEST_F(PurchaseRecordTest, MergeNeverClearsTextsOrDates) {
    TestPurchase own(service, ProductIdAndToken{"gems", "t1"});
    // Differs from MinValue, so a merge that copied the missing date would be noticed.
    own.SetDate(DateTime::UnixEpoch);
    TestPurchase other;  // no product, no token, no date
    other.SetState(PurchaseState::Pending);
    own.Update(other);
    EXPECT_EQ(own.State(), PurchaseState::Pending) << "the state is always taken";
    EXPECT_EQ(own.Token(), "t1");
    EXPECT_EQ(own.Date(), DateTime::UnixEpoch);
    EXPECT_EQ(own.Product(), service.GetProduct("gems"));

    // The opposite direction: an empty record takes over what the other has, and both then share
    // one product object.
    TestPurchase bare;
    bare.Update(own);
    EXPECT_EQ(bare.Product(), service.GetProduct("gems")) << "a record without product takes the other's";
    EXPECT_EQ(bare.Token(), "t1");
    EXPECT_EQ(bare.Date(), DateTime::UnixEpoch);
}

TEST_F(PurchaseRecordTest, MergeMergesTheProductsOfTwoRecords) {
    TestPurchase own(service, ProductIdAndToken{"gems", "t1"});
    // Gives the purchase a product of its own, so the merge below changes this object and not the
    // record in the catalogue.
    own.SetProduct(std::make_shared<TestProduct>("gems", "gp.gems"));
    auto details = std::make_shared<TestProduct>("", "", ProductType::None);
    details->SetPrice("€0,99");
    details->SetInitialized(true);
    TestPurchase other;
    other.SetProduct(details);
    // Merging purchases passes on to their products: the price is copied into own's product, and
    // the empty id of the details leaves gems in place.
    own.Update(other);
    EXPECT_EQ(own.Product()->Price(), "€0,99");
    EXPECT_EQ(own.Product()->Id(), "gems");
    EXPECT_NE(own.Product(), details) << "merged into its own record, not replaced";
}

TEST_F(PurchaseRecordTest, DumpShowsTheProductInside) {
    TestPurchase purchase(service, ProductIdAndToken{"gems", "t1"});
    const std::string dump = purchase.Dump();
    // rfind from position 0 can match only at the start, so this checks the beginning of the dump.
    // The product's own dump stands in the place of the Product value.
    EXPECT_EQ(dump.rfind("TestPurchase dump:\nState=Succeeded\nProduct=TestProduct dump:\nId=gems\n", 0), 0U) << dump;
    EXPECT_NE(dump.find("\nToken=t1\n"), std::string::npos);
    EXPECT_NE(dump.find("\nFinalized=False\nFailureReason=None"), std::string::npos);
}

}  // namespace
}  // namespace ProductsAndPurchasesTests
