/*
 * Runs the downloader window against a content server on loopback and checks what the player sees
 * and how often the caller is answered. A request hands keys to the window; Press clicks the
 * download button and waits until none of the three bundles is downloading. A failed key stays
 * pending for another press, and the callback comes once nothing is left to fetch. The last test
 * covers the percent text by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Core.h"
#include "framework/utility/ReflectionUtility.h"
#include "game/services/GameServicesTypes.h"
#include "game/services/content/RemoteContentService.h"
#include "game/ui/dialogs/DialogTestSupport.h"
#include "game/ui/downloads/DownloaderWindow.h"
#include "game/ui/downloads/RemoteContentDownloadView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Slider.h"
#include "support/BundleContentServer.h"
#include "support/LogCapture.h"

namespace DialogTests {
namespace {

using Game::DownloaderWindow;
using TestSupport::BundleContentServer;
using TestSupport::RunFramesUntil;

// Returns the key of a localized entry and marks plain text with the prefix raw:, so one string
// comparison also tells which kind of text the label holds.
std::string KeyOf(const Engine::Ref<Halvoran::Localization::LocalizedUiText>& label) {
    const auto& entry = *label->Text().localizedEntry;
    return entry.isValueLocalizedStringKey ? entry.localizedStringKey : "raw:" + entry.rawString;
}

// The shipped downloader window over the remote content service, with bundles a, b and c
// served on loopback.
class DownloaderWindowTest : public DialogTest {
protected:
    void AddServices() override {
        DialogTest::AddServices();
        Game::RegisterGameServicesTypes(Halvoran::Utility::ReflectionUtility::Registry());
        registry_.Add<Game::RemoteContentService>();
    }

    void SetUp() override {
        DialogTest::SetUp();
        // The template has to be in place before Load asks for the window.
        WriteResource("Windows/DownloaderWindow", ShippedWindowTemplate("DownloaderWindow"));
        for (const char* key : {"a", "b", "c"})
            content.AddBundle(key, std::string(key) + ".bundle", "Scenes/" + std::string(key),
                              BundleContentServer::SceneText(std::string(300, 'x')));
        Start();
        window = Load<DownloaderWindow>();
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        window.reset();
        DialogTest::TearDown();
    }

    // A press of the download button, and the frames until every started download has ended.
    void Press() {
        Click(window->GetGameObject(), DownloaderWindow::DownloadSimpleButtonName);
        const auto remoteContent = Core::GetService<Game::RemoteContentService>();
        // A key that was not requested counts as not in progress, so the same wait serves a
        // request for a and c alone. A failed download ends the wait too; the tests check the
        // outcome.
        ASSERT_TRUE(RunFramesUntil([&] {
            for (const char* key : {"a", "b", "c"})
                if (remoteContent->IsAssetDownloadInProgress(key)) return false;
            return true;
        }));
        Settle();
    }

    BundleContentServer content;
    TestSupport::LogCapture log;
    std::shared_ptr<DownloaderWindow> window;
    // Counts the callback's calls, so a second answer is noticed as well as a missing one.
    int answers = 0;
};

TEST_F(DownloaderWindowTest, AFailedKeyComesBackAloneAndTheRequestIsAnsweredOnce) {
    // Only the first request for b fails, which lets the second press succeed.
    content.Fail("b.bundle", 1);
    window->DownloadRemoteContent({"a", "b", "c"}, [this](bool success) {
        EXPECT_TRUE(success);
        ++answers;
    });
    Settle();
    auto& view = window->view;
    EXPECT_FALSE(view.useAdvancedUI);
    EXPECT_EQ(KeyOf(view.infoSimpleLabel), "contentMissing");
    EXPECT_FALSE(view.simpleProgressBar->GetGameObject().ActiveSelf());

    Press();
    // a and c came, b failed: the window waits for the player again, with b alone pending.
    EXPECT_EQ(window->PendingObjects(), std::vector<std::string>{"b"});
    EXPECT_TRUE(window->FailedObjects().empty());
    EXPECT_EQ(KeyOf(view.infoSimpleLabel), "contentMissing");
    ASSERT_EQ(view.handlersList.size(), 3u);
    // Rows follow the order of the request, so index 1 is b.
    EXPECT_EQ(KeyOf(view.handlersList[1]->progress), "failedLabel");
    EXPECT_EQ(log.Count("Asset Download Failed for b"), 1);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(window->IsVisible());

    Press();
    // The retry starts the first row, now b's, and no row left from the first press.
    EXPECT_EQ(view.handlersList[0]->assetKey, "b");
    // One failed and one successful request for b; a and c were not fetched again.
    EXPECT_EQ(content.Requests("b.bundle"), 2);
    EXPECT_EQ(content.Requests("a.bundle"), 1);
    EXPECT_EQ(content.Requests("c.bundle"), 1);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(window->IsHidden() || window->IsHiding());
    // Gives a late second answer the chance to appear.
    Frames(5);
    EXPECT_EQ(answers, 1);
}

TEST_F(DownloaderWindowTest, TheSimpleBarShowsTheMeanOfTheShownRows) {
    window->DownloadRemoteContent({"a", "c"}, [this](bool) { ++answers; });
    Settle();
    Press();
    EXPECT_EQ(answers, 1);
    // Two rows at 1 give a mean of 1; counting an unused third row as 0 would give about 0.67.
    EXPECT_FLOAT_EQ(window->view.simpleProgressBar->Value(), 1.0f);
    EXPECT_EQ(KeyOf(window->view.simpleProgressBarLabel), "raw:100%");
}

TEST(RemoteContentDownloadViewTest, PercentTextIsCutTowardZero) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.999 is 99.9 percent and is cut to 99, so an almost complete download does not read as
    // 100%.
    for (const Case& check : {Case{0.0f, "0%"}, Case{0.5f, "50%"}, Case{0.999f, "99%"}, Case{1.0f, "100%"}})
        EXPECT_EQ(Game::WholePercentText(check.value), check.text) << check.value;
}

}  // namespace
}  // namespace DialogTests
