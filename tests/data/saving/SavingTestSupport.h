#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/controllers/ControllerTestSupport.h"
#include "data/controllers/DataContainerControllers.h"
#include "data/saving/AutomaticSaveController.h"
#include "data/saving/DataSaveController.h"
#include "data/saving/SaveRequestBatcher.h"
#include "framework/framehost/FrameHostService.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/PlayerPrefs.h"

namespace SavingTests {

using namespace Halvoran::Data;
using namespace ControllerTests;

constexpr const char* HeldProviderName = "Tests.HeldSaveProvider";

// The writes of one persist of a held provider, kept back until the test delivers them: a
// provider whose saves travel (a backend) and may be answered in any order.
struct Delivery {
    std::string dataIdentifier;
    std::map<std::string, std::string> writes;
    std::function<void(bool)> callback;
};

struct HeldSaves {
    bool holding = false;
    bool canSave = true;
    // The answer of deliveries made at once.
    bool succeeds = true;
    std::vector<Delivery> held;

    static HeldSaves& Get() {
        static HeldSaves saves;
        return saves;
    }
    static void Reset() { Get() = HeldSaves{}; }

    static void Deliver(Delivery delivery, bool success) {
        if (success) {
            for (const auto& [key, value] : delivery.writes) Engine::PlayerPrefs::SetString(key, value);
            Engine::PlayerPrefs::Save();
        }
        if (delivery.callback) delivery.callback(success);
    }
    // Delivers the held persist at the index (in the order they were made).
    static void Release(std::size_t index = 0, bool success = true) {
        auto& held = Get().held;
        ASSERT_LT(index, held.size());
        auto delivery = std::move(held[index]);
        held.erase(held.begin() + static_cast<std::ptrdiff_t>(index));
        Deliver(std::move(delivery), success);
    }
};

// The preference store reached through held deliveries: writes collect locally and a persist
// sends the collected state as it is at that moment.
class HeldSaveProvider : public PreferencesDataProvider {
public:
    void CanSave(Callback callback) override {
        if (callback) callback(HeldSaves::Get().canSave);
    }
    std::string GetString(const std::string& key) override {
        const auto found = pending_.find(key);
        return found == pending_.end() ? PreferencesDataProvider::GetString(key) : found->second;
    }
    void SetString(const std::string& key, const std::string& value) override { pending_[key] = value; }

protected:
    void PersistAll(Callback callback) override {
        Delivery delivery{DataIdentifier(), pending_, std::move(callback)};
        auto& saves = HeldSaves::Get();
        if (saves.holding) {
            saves.held.push_back(std::move(delivery));
        } else {
            HeldSaves::Deliver(std::move(delivery), saves.succeeds);
        }
    }
    void PersistSelectedKeys(const std::vector<std::string>&, Callback callback) override { PersistAll(std::move(callback)); }
    void PersistKey(const std::string&, Callback callback) override { PersistAll(std::move(callback)); }

private:
    std::map<std::string, std::string> pending_;
};

inline const Definition Held{HeldProviderName, DictionaryFormatter, SerializationFormat::Json, false};

// A container of the test on the held provider; extra as for ContainerJson.
inline std::string Container(const std::string& key, const std::string& extra = {}) {
    return ContainerJson(key, key, {Held}, extra);
}

inline std::string Mode(int savingMode, bool batching = false) {
    return "\"savingMode\": " + std::to_string(savingMode) + ", \"enableSaveBatching\": " + (batching ? "true" : "false");
}

constexpr int Minimal = 0;
constexpr int Aggresive = 1;
constexpr int ManualOnly = 2;

// Container controllers over the held provider, a save controller with its batcher, a frame host
// on the deterministic engine loop (10 ms frames), and a journal of the save events.
class SavingFixture : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        Halvoran::Utility::ReflectionUtility::Registry()
            .Class<HeldSaveProvider>(HeldProviderName, "Tests")
            .Base<PreferencesDataProvider>()
            .Implements<IDataProvider>();
        HeldSaves::Reset();
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(0.01);
        host_ = std::make_shared<Halvoran::Engine::FrameHostService>();
        host_->Initialize();
    }

    void TearDown() override {
        automatic_.reset();
        saver_.reset();
        controllers_.reset();
        host_.reset();
        Engine::PlayerLoop::Reset();
        HeldSaves::Reset();
        ControllerFixture::TearDown();
    }

    void Start(const std::vector<std::string>& containers, const std::string& batcherTypeName = "TaskSaveRequestBatcher") {
        Use(containers);
        controllers_ = std::make_shared<DataContainerControllers>(properties_, nullptr);
        controllers_->InitializeDataContainerControllers(configurations_, "Internal", "");
        Pump();
        saver_ = std::make_shared<DataSaveController>(properties_, controllers_, host_);
        saver_->Initialize("Internal", batcherTypeName);
        Note(saver_->WillSaveContainer(), "will");
        Note(saver_->SavingContainerSucceeded(), "saved");
        Note(saver_->SavingContainerFailed(), "failed");
        Note(saver_->WillSaveProperty(), "willProperty");
        Note(saver_->SavingPropertySucceeded(), "savedProperty");
        Note(saver_->SavingPropertyFailed(), "failedProperty");
        Note(saver_->DataSaveError(), "error");
    }

    void StartAutomatic() {
        automatic_ = std::make_shared<AutomaticSaveController>(properties_, controllers_, saver_, host_);
        automatic_->Initialize();
    }

    void Note(Halvoran::Event<const std::string&>& event, std::string name) {
        event.Add([this, name](const std::string& key) { journal_.push_back(name + ":" + key); });
    }

    // The journal entries of one event name, as their keys.
    std::vector<std::string> Journal(const std::string& name) const {
        std::vector<std::string> keys;
        for (const auto& entry : journal_) {
            if (entry.rfind(name + ":", 0) == 0) keys.push_back(entry.substr(name.size() + 1));
        }
        return keys;
    }

    std::shared_ptr<SmartProperty<int>> IntProperty(const std::string& key, int value, const std::string& container) {
        return properties_->GetProperty<int>(key, value, container);
    }

    std::optional<int> StoredInt(const std::string& container, const std::string& key) {
        HeldSaves::Get().holding = false;
        return StoredValue<int>(Stored(Held, container), key);
    }

    static void RunFrames(int frames) { Engine::PlayerLoop::RunFrames(frames); }

    // A callback that appends "name:key=result" to the list.
    static DataSaveController::KeyCallback Answers(std::vector<std::string>& answers, std::string name) {
        return [&answers, name](const std::string& key, bool success) {
            answers.push_back(name + ":" + key + "=" + (success ? "true" : "false"));
        };
    }

    std::shared_ptr<Halvoran::Engine::FrameHostService> host_;
    std::shared_ptr<DataContainerControllers> controllers_;
    std::shared_ptr<DataSaveController> saver_;
    std::shared_ptr<AutomaticSaveController> automatic_;
    std::vector<std::string> journal_;
};

}  // namespace SavingTests
