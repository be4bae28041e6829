#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/modules/MirrorTitleFixture.h"
#include "backend/store/PlayFabBackendStoreService.h"
#include "backend/upselling/PlayFabUpsellingService.h"
#include "server/purchases/PurchaseCalls.h"
#include "server/purchases/StoreKey.h"
#include "services/purchases/IInAppPurchasesService.h"
#include "support/FakeInAppPurchasesServiceBase.h"
#include "services/purchases/Product.h"
#include "services/purchases/android/IAndroidPurchase.h"

namespace ModuleTests {
namespace {

using namespace Halvoran::GameBackend;
using Halvoran::InAppPurchases::IProduct;
using Halvoran::InAppPurchases::IPurchase;
using Halvoran::InAppPurchases::PurchaseFailureReason;
using Halvoran::InAppPurchases::PurchaseState;

// The store's id is the product id with a prefix: "bowling_gems_1" is sold as "gp.bowling_gems_1".
// The receipt is written for the store's id, the purchase call takes the plain one.
class StoreProduct final : public Halvoran::InAppPurchases::Product {
public:
    explicit StoreProduct(const std::string& productId) : Product(productId, "gp." + productId) {}
};

// A paid purchase with the receipt the store signed for it.
class SignedPurchase final : public IPurchase, public Halvoran::InAppPurchases::Android::IAndroidPurchase {
public:
    // Members are initialised in the order they are declared, and this constructor depends on it:
    // the receipt reads the product and the token, and the signature covers the finished receipt.
    // The receipt uses the members because the parameters have already been moved from. Declaring
    // the fields in another order would read them before they are set.
    SignedPurchase(std::shared_ptr<IProduct> product, std::string token)
        : product_(std::move(product)),
          token_(std::move(token)),
          receipt_(ServerTests::Receipt(product_->StoreId(), token_)),
          signature_(ServerTests::TheStoreKey().Sign(receipt_)) {}

    // Set by SigningStore when the purchase is finalized. It answers both Consumed and Finalized,
    // so the two change together.
    bool finalized = false;

    PurchaseState State() const override { return PurchaseState::Succeeded; }
    std::shared_ptr<IProduct> Product() const override { return product_; }
    const std::string& Token() const override { return token_; }
    Halvoran::DateTime Date() const override { return Halvoran::DateTime::MinValue; }
    bool Restored() const override { return false; }
    bool Consumed() const override { return finalized; }
    bool Finalized() const override { return finalized; }
    PurchaseFailureReason FailureReason() const override { return PurchaseFailureReason::None; }
    std::string Dump() const override { return token_; }
    // This text and the signature belong together: the signature was made over exactly this
    // string, so changing a single character of it would make the check fail.
    const std::string& OriginalJson() const override { return receipt_; }
    const std::string& Signature() const override { return signature_; }
    const std::string& OrderId() const override { return order_; }

private:
    std::shared_ptr<IProduct> product_;
    std::string token_;
    std::string receipt_;
    std::string signature_;
    // The same for all purchases; the token is what tells two of them apart.
    std::string order_ = "GPA.1234-5678-9012-34567";
};

// The platform's store: every purchase is paid at once with a signed receipt, and finalized when asked.
class SigningStore final : public TestSupport::FakeInAppPurchasesServiceBase {
public:
    void InitializeProducts() override {}
    // The purchase is recorded before it is announced, because a listener may finalize it or look
    // it up by token from within the event. Tokens count up from "token-1", so buying the same
    // product twice gives two separate purchases.
    void Purchase(const std::string& productId) override {
        auto purchase = std::make_shared<SignedPurchase>(GetProduct(productId), "token-" + std::to_string(++paid_));
        known_[purchase->Token()] = purchase;
        PurchaseUpdated().Invoke(purchase);
    }
    // Goes through the token, so both forms share one lookup and one event.
    void Finalize(const std::shared_ptr<IPurchase>& purchase) override { Finalize(purchase->Token()); }
    void Finalize(const std::string& token) override {
        const auto found = known_.find(token);
        // An unknown token is passed over silently: no event is raised, neither success nor
        // failure.
        if (found == known_.end()) return;
        // Set before the event, so that a listener already sees the purchase as finalized.
        found->second->finalized = true;
        PurchaseFinalizationSucceeded().Invoke(found->second);
    }
    void RestorePurchases() override { RestorePurchasesSucceeded().Invoke(); }
    void RestorePurchases(bool) override { RestorePurchasesSucceeded().Invoke(); }
    // Makes a new object on each call and accepts any id, so products have to be compared by id
    // and not by pointer.
    std::shared_ptr<IProduct> GetProduct(const std::string& productId) const override {
        return std::make_shared<StoreProduct>(productId);
    }
    std::shared_ptr<IPurchase> GetPurchase(const std::string& token) const override {
        const auto found = known_.find(token);
        return found == known_.end() ? nullptr : found->second;
    }

private:
    int paid_ = 0;
    // Purchases by token. Entries stay after finalization, so a finished purchase can still be
    // looked up.
    std::map<std::string, std::shared_ptr<SignedPurchase>> known_;
};

// The ladder in play: the recharge offer and the gem packs bought for real money through the store
// module, granted by the embedded title's receipt check, with the shipped catalogue and ladder.
class UpsellingStoreMirrorTitleTest : public MirrorTitleTest {
protected:
    static inline const Halvoran::DateTime Start{2026, 3, 2, 12, 0, 0, Halvoran::DateTimeKind::Utc};

    UpsellingStoreMirrorTitleTest() : MirrorTitleTest("upselling-buyer", Start) {}

    // The settings are static, so values from another test are cleared before the key is set. The
    // base SetUp then brings up the modules, and only after that can the platform announce its
    // products and the store module be asked for the catalogue. The assertion stops the test here
    // if the catalogue did not load, since the purchases build on it.
    void SetUp() override {
        ::Server::Purchases::GooglePlaySettings::Reset();
        ::Server::Purchases::GooglePlaySettings::SetPublicKey(ServerTests::TheStoreKey().PublicKeyBase64());
        MirrorTitleTest::SetUp();
        platform->ProductsInitializationSucceeded().Invoke();
        std::optional<bool> loaded;
        store->GetStoreCatalog([&](bool ok, const std::string&) { loaded = ok; });
        Settle();
        ASSERT_EQ(loaded, true);
    }
    // The title is taken down first, while its key is still set; the reset then keeps this key out
    // of later tests in the same process.
    void TearDown() override {
        MirrorTitleTest::TearDown();
        ::Server::Purchases::GooglePlaySettings::Reset();
    }

    // Neither module is handed the other. What they have in common is the service and the data
    // object, and the bought gems reach the ladder without a direct call between the two.
    void CreateModules() override {
        store = std::make_shared<PlayFabBackendStoreService>(PlayFabBackendStoreService::Environment{
            .module = {.backendService = service, .dataService = data}, .inAppPurchases = platform});
        upselling = std::make_shared<PlayFabUpsellingService>(PlayFabUpsellingService::Environment{
            .module = {.backendService = service, .dataService = data}, .config = shipped});
    }
    std::vector<Halvoran::CoreService*> Modules() const override { return {store.get(), upselling.get()}; }
    void ReleaseModules() override {
        upselling.reset();
        store.reset();
    }

    // "delivered HC 500", or "failed".
    std::string BuyForRealMoney(const std::string& productId) {
        std::optional<std::string> outcome;
        store->PurchaseItemForRealMoney(productId, [&](bool success, const std::vector<RewardData>* rewards) {
            // A null reward list adds nothing, so the bare word "delivered" means a success that
            // named no goods.
            std::string text = success ? "delivered" : "failed";
            if (rewards)
                for (const auto& reward : *rewards) text += " " + reward.name + " " + std::to_string(reward.count);
            outcome = text;
        });
        Settle();
        // A callback that never ran gets a text of its own, so it cannot be mistaken for a failed
        // purchase.
        return outcome.value_or("no answer");
    }
    std::optional<std::string> Claim() {
        std::optional<std::string> outcome;
        upselling->ClaimNextRewards(Outcome(outcome));
        Settle();
        return outcome;
    }

    // Created with the fixture, before SetUp runs, because CreateModules passes it to the store
    // module. ReleaseModules leaves it alone, so its purchases last as long as the fixture.
    std::shared_ptr<SigningStore> platform = std::make_shared<SigningStore>();
    std::shared_ptr<PlayFabBackendStoreService> store;
    std::shared_ptr<PlayFabUpsellingService> upselling;
};

TEST_F(UpsellingStoreMirrorTitleTest, AGemPackBoughtAfterTheRechargeOfferCountsOnTheClientAsOnTheTitle) {
    // The offer itself names no goods. What it brings is the active ladder, whose first level can
    // be claimed at once.
    EXPECT_EQ(BuyForRealMoney("bowling_recharge_offer"), "delivered");
    ASSERT_TRUE(upselling->IsOfferActive()) << "the title's answer to the server consumption brings the record";
    EXPECT_EQ(Claim(), "paid 2") << "level 0";
    ASSERT_EQ(upselling->UpsellingUserData().RechargeLevel, 1);
    EXPECT_EQ(upselling->UpsellingUserData().CurrentGems, 0);

    int changes = 0;
    // Subscribed after the offer and the first claim, so the one change counted comes from the gem
    // pack alone.
    auto counted = upselling->GemsToRechargeChanged().Subscribe([&] { ++changes; });
    EXPECT_EQ(BuyForRealMoney("bowling_gems_2"), "delivered HC 500");
    // The pack's 500 gems meet the 500 that level 1 asks for, which leaves 0 to go and makes the
    // reward ready.
    EXPECT_EQ(upselling->UpsellingUserData().CurrentGems, 500);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(upselling->GetGemsLeftToRecharge(), 0);
    EXPECT_TRUE(upselling->IsRewardReady());

    // The client's record is the title's: a login brings the same, and the title pays the claim.
    const auto before = upselling->UpsellingUserData();
    LogIn();
    EXPECT_EQ(upselling->UpsellingUserData(), before);
    const auto claimed = Claim();
    ASSERT_TRUE(claimed);
    EXPECT_TRUE(claimed->starts_with("paid")) << *claimed;
    EXPECT_EQ(upselling->UpsellingUserData().RechargeLevel, 2);
    // Paying the level uses up the count: the 500 gems fall back to 0 as the level goes from 1 to
    // 2.
    EXPECT_EQ(upselling->UpsellingUserData().CurrentGems, 0);
}

// Before the offer is bought neither side counts the gems.
TEST_F(UpsellingStoreMirrorTitleTest, AGemPackBoughtBeforeTheOfferCountsNowhere) {
    EXPECT_EQ(BuyForRealMoney("bowling_gems_1"), "delivered HC 80");
    EXPECT_EQ(upselling->UpsellingUserData().CurrentGems, 0);
    EXPECT_EQ(BuyForRealMoney("bowling_recharge_offer"), "delivered");
    EXPECT_TRUE(upselling->IsOfferActive());
    // The 80 gems bought earlier are not added afterwards: counting begins with the offer. The
    // login below checks the same on the title's side.
    EXPECT_EQ(upselling->UpsellingUserData().CurrentGems, 0);
    LogIn();
    EXPECT_EQ(upselling->UpsellingUserData().CurrentGems, 0);
}

}  // namespace
}  // namespace ModuleTests
