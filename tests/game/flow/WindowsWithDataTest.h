#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/service/DataService.h"
#include "game/GameTestSupport.h"
#include "platform/engine/PlayerLoop.h"

namespace FlowTests {

// A game-window fixture (the window layer or the dialogs over it), started, with the data
// service the game's data services need on the test's own storage: the flow's steps reach both.
template <typename WindowFixture>
class WindowsWithDataTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        this->Ship(R"({"diagnostics": {"throwExceptions": false},
                 "servicesFacade": {"initializeCoreAutomatically": false,
                     "servicesConfig": {"uiModuleType": "Halvoran.UI.UIService"}},
                 "UI": {}, "uiExtension": )" +
                   this->UiExtensionNode() + ", " + GameTests::DataNode() + "}");
    }
    void TearDown() override {
        if (data && data->IsInitialized()) data->Deinitialize();
        WindowFixture::TearDown();
    }

    // Starts the framework and then the data service; the templates a test writes go before.
    void StartWithData() {
        this->Start();
        data = std::make_shared<Halvoran::Data::DataService>(Halvoran::Data::DataService::Environment{});
        data->Initialize();
        Engine::PlayerLoop::RunFrames(2);
        ASSERT_TRUE(data->IsInitialized());
    }

    std::shared_ptr<Halvoran::Data::DataService> data;
};

}  // namespace FlowTests
