#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/data/events/ProjectEvents.h"
#include "game/framework/injection/DIContainer.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"
#include "game/quality/PerformanceChangeEvent.h"
#include "game/quality/PerformanceQualityConfigProviderService.h"
#include "game/quality/PerformanceQualityService.h"
#include "game/quality/PerformanceQualitySystem.h"
#include "game/quality/PerformanceRelatedData.h"
#include "game/quality/QualityTypes.h"
#include "services/analytics/AnalyticsEventsWrapper.h"

namespace QualityTests {

using Game::PerformanceChangeEvent;
using Game::PerformanceQualityChoice;
using Game::PerformanceQualityConfigProviderService;
using Game::PerformanceQualitySystem;
using Game::PerformanceRelatedData;
using Game::QualityLevelTypes;
using Services::PerformanceQualityService;

// The device model the test nodes list with settings of its own: LOW at 45 fps.
inline constexpr const char* ListedModel = "Test Phone X";

// One entry of the node's list, as JSON.
inline std::string Entry(int level, int memory, int fps, int targetFps) {
    return "{\"qualityLevelTypes\": " + std::to_string(level) + ", \"limits\": {\"memory\": " +
           std::to_string(memory) + ", \"FPS\": " + std::to_string(fps) + "}, \"targetFPS\": " +
           std::to_string(targetFps) + "}";
}

// LOW {2048 MB, 30 fps} at 30, Medium {3072 MB, 50 fps} at 60, HIGH without limits at 90.
inline std::string AllLevels() {
    return Entry(0, 2048, 30, 30) + ", " + Entry(1, 3072, 50, 60) + ", " + Entry(2, -1, -1, 90);
}

// Node "PerformanceQualityConfig" with default Medium and the listed model, as a member of the
// configuration.
inline std::string Node(const std::string& version = "1", const std::string& entries = AllLevels()) {
    return "\"PerformanceQualityConfig\": {\"qualityConfigVersion\": \"" + version +
           "\", \"defaultQuality\": 1, \"performanceQualityData\": [" + entries +
           "], \"deviceSpecifics\": [{\"deviceIDs\": [\"Another Phone\", \"" + ListedModel +
           "\"], \"data\": " + Entry(0, -1, -1, 45) + "}]}";
}

// The quality services and the system over a real data service, a project bus and a project
// container of the test's own; the system's passes are run by hand.
class QualityTest : public GameTests::GameDataTest {
protected:
    static void SetUpTestSuite() {
        GameDataTest::SetUpTestSuite();
        Game::RegisterQualityTypes(Halvoran::Utility::ReflectionUtility::Registry());
    }

    void SetUp() override {
        GameDataTest::SetUp();
        Engine::SystemInfo::SetDeviceModel("");
        Engine::SystemInfo::SetSystemMemorySize(Engine::SystemInfo::HeadlessSystemMemorySize);
        container.Initialize();
    }

    void TearDown() override {
        system.reset();
        StopServices();
        container.Deinitialize();
        Engine::SystemInfo::SetDeviceModel("");
        Engine::SystemInfo::SetSystemMemorySize(Engine::SystemInfo::HeadlessSystemMemorySize);
        GameDataTest::TearDown();
    }

    // The data service (on the node, unless it runs already), the provider, analytics and the
    // quality service.
    void StartServices(const std::string& node = Node()) {
        if (!data) {
            Configure(node);
            StartData();
        }
        provider = std::make_shared<PerformanceQualityConfigProviderService>(
            PerformanceQualityConfigProviderService::Environment{.config = config});
        provider->Initialize();
        analytics = std::make_shared<Game::AnalyticsEventsWrapper>();
        analytics->Initialize();
        service = std::make_shared<PerformanceQualityService>(PerformanceQualityService::Environment{
            .dataService = data,
            .configProviderService = provider,
            .analytics = analytics,
            .projectBus = [this] { return &bus.bus; }});
        service->Initialize();
        ASSERT_TRUE(service->IsDataLoaded());
    }

    void StopServices() {
        for (const auto& running : std::vector<std::shared_ptr<Halvoran::ICoreServiceBase>>{service, analytics, provider})
            if (running && running->IsInitialized()) running->Deinitialize();
        service.reset();
        analytics.reset();
        provider.reset();
    }

    // What a previous run left: the measurement and the forced level.
    void Store(int measured, QualityLevelTypes forced) {
        service->measuredFPS->SetValue(measured);
        service->chosenQuality->SetValue(forced);
    }

    // The system over the services as the project's context holds them.
    void StartSystem() {
        container.Unregister<PerformanceQualityService>();
        container.Unregister<PerformanceQualityConfigProviderService>();
        if (service) container.Register(service);
        if (provider) container.Register(provider);
        system = std::make_shared<PerformanceQualitySystem>(&bus.bus, &container);
        system->Initialize();
    }

    void Pass() { system->Execute(); }

    std::shared_ptr<PerformanceRelatedData> Related() const {
        return container.GetReference<PerformanceRelatedData>();
    }

    GameTests::TestProjectBus bus;
    const std::shared_ptr<const std::vector<std::shared_ptr<Game::DataSaveAllRequestEvent>>> saveRequests =
        bus.Record<Game::DataSaveAllRequestEvent>();
    const std::shared_ptr<const std::vector<std::shared_ptr<PerformanceChangeEvent>>> changes =
        bus.Record<PerformanceChangeEvent>();
    Dalvo::ProjectDIContainer container;
    std::shared_ptr<PerformanceQualityConfigProviderService> provider;
    std::shared_ptr<Game::AnalyticsEventsWrapper> analytics;
    std::shared_ptr<PerformanceQualityService> service;
    std::shared_ptr<PerformanceQualitySystem> system;
};

}  // namespace QualityTests
