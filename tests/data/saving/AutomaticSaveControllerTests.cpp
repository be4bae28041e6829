/*
 * Checks when containers and properties are saved without an explicit request: on application
 * pause and quit, and on property changes, depending on the container's saving mode. Start builds
 * the controllers and StartAutomatic then attaches the automatic saving to them, so a test that
 * needs a state from before attaching puts its steps between the two. The tests raise host events
 * or set values and read the shared journal, where "will" lists container saves and "willProperty"
 * lists property saves.
 */
#include "data/saving/AutomaticSaveController.h"

#include <gtest/gtest.h>

#include <thread>

#include <memory>
#include <string>
#include <vector>

#include "SavingTestSupport.h"

using namespace SavingTests;

namespace {

class AutomaticSaveControllerTest : public SavingFixture {
protected:
    // One container for each of the three saving modes, so a test can see which of them react to
    // the same event.
    void StartModes() {
        Start({Container("Min", Mode(Minimal)), Container("Agg", Mode(Aggresive)), Container("Man", Mode(ManualOnly))});
        StartAutomatic();
    }
};

TEST_F(AutomaticSaveControllerTest, PauseAndQuitSaveMinimalAndAggressiveContainersResumeSavesNothing) {
    StartModes();
    // The argument is the pause state, so false means resuming.
    host_->ApplicationPause().Invoke(false);
    EXPECT_TRUE(Journal("will").empty());
    host_->ApplicationPause().Invoke(true);
    EXPECT_EQ(Journal("will"), (std::vector<std::string>{"Min", "Agg"}));
    journal_.clear();
    host_->ApplicationQuit().Invoke();
    EXPECT_EQ(Journal("will"), (std::vector<std::string>{"Min", "Agg"}));
    // An aggressive container counts as minimal too: "Min" and "Agg" make 2, while only "Agg"
    // makes up the 1 below.
    EXPECT_EQ(log_.Count("Attaching automatic save events for '2' minimal containers."), 1);
    EXPECT_EQ(log_.Count("Attaching automatic save events for '1' aggressive containers."), 1);

    automatic_->Deinitialize();
    journal_.clear();
    host_->ApplicationPause().Invoke(true);
    EXPECT_TRUE(Journal("will").empty()) << "detached events still save";
}

TEST_F(AutomaticSaveControllerTest, AnAggressivePropertyIsSavedAtCreationAndOnChangeUntilRemoved) {
    StartModes();
    auto value = IntProperty("agg", 1, "Agg");
    EXPECT_EQ(Journal("willProperty"), std::vector<std::string>{"agg"});
    EXPECT_EQ(StoredInt("Agg", "agg"), 1);
    value->SetValue(2);
    value->SetValue(3);
    // One save at creation and one for each of the two changes; quick changes are not merged into
    // one save.
    EXPECT_EQ(Journal("willProperty").size(), 3u);
    EXPECT_EQ(StoredInt("Agg", "agg"), 3);

    IntProperty("min", 1, "Min")->SetValue(5);
    EXPECT_EQ(Journal("willProperty").size(), 3u) << "a Minimal container is not saved on change";

    properties_->RemoveProperty("agg");
    // The property object still works after its removal, but its changes must no longer reach the
    // saver.
    value->SetValue(4);
    EXPECT_EQ(Journal("willProperty").size(), 3u) << "a removed property was saved";
}

TEST_F(AutomaticSaveControllerTest, PropertiesThatExistWhenAttachingAreSavedOnChange) {
    Start({Container("Agg", Mode(Aggresive))});
    auto value = IntProperty("early", 1, "Agg");
    StartAutomatic();
    value->SetValue(2);
    // Only the change is listed: the property was created before attaching, so its creation saved
    // nothing.
    EXPECT_EQ(Journal("willProperty"), std::vector<std::string>{"early"});
    // Attaching again must not subscribe twice.
    automatic_->AttachSaveEvents();
    value->SetValue(3);
    // A doubled subscription would give 3 entries here instead of 2.
    EXPECT_EQ(Journal("willProperty").size(), 2u);
}

TEST_F(AutomaticSaveControllerTest, PropertiesLoadedAfterAttachingAreSavedOnChange) {
    // Loading registers the stored records without PropertyCreated.
    Store(Held, "Agg", {Record<int>("loaded", 5)});
    // Without automatic initialization the container is still unloaded when the events are
    // attached, so its record appears only afterwards.
    Start({Container("Agg", Mode(Aggresive) + ", \"initializeAutomatically\": false")});
    StartAutomatic();
    bool loaded = false;
    controllers_->InitializeDataContainer("Agg", [&loaded](bool success) { loaded = success; });
    Pump();
    ASSERT_TRUE(loaded);

    auto value = properties_->GetProperty<int>("loaded", 0, "Agg");
    ASSERT_TRUE(value);
    // The default passed above is 0, so 5 proves that the stored record was found.
    EXPECT_EQ(value->Value(), 5);
    value->SetValue(6);
    EXPECT_EQ(Journal("willProperty"), std::vector<std::string>{"loaded"});
}

TEST_F(AutomaticSaveControllerTest, QuitDuringAThreadedSaveStoresTheNewestValueAtOnceAndKeepsIt) {
    Start({R"({"key": "A", "uniqueDataIdentifier": "A", "serializeOnThread": true, "dataContainerDefinitionHistory": [)" +
           CurrentString.Json() + "], " + Mode(Minimal) + "}"});
    StartAutomatic();
    auto value = IntProperty("a", 1, "A");
    std::vector<std::string> answers;
    saver_->SaveContainer("A", false, Answers(answers, "threaded"));
    ASSERT_TRUE(saver_->IsSavingContainer("A")) << "the first save serializes on a worker thread";
    // The worker has its text from before this change, which makes the save in flight the older
    // one.
    value->SetValue(2);

    // No frame may follow a quit: its save stores at once.
    host_->ApplicationQuit().Invoke();
    EXPECT_EQ(StoredValue<int>(Stored(CurrentString, "A"), "a"), 2);

    // The older text, serialized meanwhile, must not replace the newer one when it comes back.
    for (int i = 0; i < 2000 && answers.empty(); ++i) {
        Pump();
        std::this_thread::yield();
    }
    // The overtaken save still reports success to its caller, although its text is not what stays
    // stored.
    EXPECT_EQ(answers, std::vector<std::string>{"threaded:A=true"});
    EXPECT_EQ(StoredValue<int>(Stored(CurrentString, "A"), "a"), 2);
}

TEST_F(AutomaticSaveControllerTest, AConfigurationChangeOfASavingModeReattaches) {
    StartModes();
    const int attachedBefore = log_.Count("Attaching automatic save events..");
    automatic_->UpdateConfigSettings();
    EXPECT_EQ(log_.Count("Attaching automatic save events.."), attachedBefore) << "nothing changed";

    // Editing the configuration does nothing by itself. UpdateConfigSettings notices the changed
    // modes and attaches again, once for both changes.
    ConfigurationOf("Man")->savingMode = SavingMode::Minimal;
    ConfigurationOf("Agg")->savingMode = SavingMode::ManualOnly;
    automatic_->UpdateConfigSettings();
    EXPECT_EQ(log_.Count("Attaching automatic save events.."), attachedBefore + 1);
    host_->ApplicationPause().Invoke(true);
    EXPECT_EQ(Journal("will"), (std::vector<std::string>{"Min", "Man"}));
    IntProperty("agg", 1, "Agg");
    EXPECT_TRUE(Journal("willProperty").empty()) << "no aggressive container is left";
}

TEST_F(AutomaticSaveControllerTest, WithOnlyManualContainersNothingIsAttached) {
    Start({Container("Man", Mode(ManualOnly))});
    // Counted before attaching, so handlers that others have on the event don't matter.
    const auto handlers = host_->ApplicationPause().Count();
    StartAutomatic();
    EXPECT_EQ(automatic_->MinimalContainerCount(), 0u);
    EXPECT_EQ(host_->ApplicationPause().Count(), handlers);
    host_->ApplicationPause().Invoke(true);
    EXPECT_TRUE(Journal("will").empty());
}

}  // namespace
