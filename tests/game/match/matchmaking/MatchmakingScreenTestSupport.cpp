/*
 * Builds the opponent draw screen for its tests from shipped window and sprite resources, with
 * services registered in a container of its own. SetUp writes resources, starts the UI, creates
 * and registers the services and loads the window last; TearDown undoes this from the window back
 * to the base fixture. Search and Found move the screen through its phases, the Until helpers
 * advance frames until a phase is visibly over, and the remaining helpers read what is shown.
 */
#include "game/match/matchmaking/MatchmakingScreenTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "backend/records/UserData.h"
#include "game/ui/UIExtensions.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace MatchmakingScreenTests {

// The path is given without folder or extension. A missing file is recorded as a failure, but the
// empty text is still returned and the caller goes on.
std::string ShippedResource(const std::string& path) {
    const char* root = std::getenv("HALVORAN_SOURCE_DIR");
    std::ifstream file(std::string(root ? root : ".") + "/resources/" + path + ".json");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_FALSE(text.str().empty()) << path << " is not shipped";
    return text.str();
}

namespace {

// Six avatars, ids 0 to 5, each with its own picture.
std::shared_ptr<Game::AvatarsConfigProviderService> SixAvatars() {
    std::string avatars;
    for (int id = 0; id < 6; ++id)
        avatars += std::string(id ? ", " : "") + "{\"ID\": " + std::to_string(id) + ", \"IsFemale\": " +
                   (id >= 3 ? "true" : "false") + ", \"FilePath\": \"Avatars/avatar_" + std::to_string(id) + "\"}";
    auto provider = std::make_shared<Game::AvatarsConfigProviderService>(Game::AvatarsConfigProviderService::Environment{
        .config = GameTests::ConfigFromJson("{\"AvatarsConfig\": {\"avatars\": [" + avatars + "]}}")});
    provider->Initialize();
    return provider;
}

}  // namespace

void OpponentDrawTest::SetUp() {
    DialogTest::SetUp();
    // The window and sprite resources have to be written before Start and before the sprites are
    // initialized below.
    WriteResource("Windows/OpponentDrawWindow", ShippedResource("Windows/OpponentDrawWindow"));
    for (const char* holder : {Halvoran::UI::Widgets::SpritesProvider::PremiumSpritesHolderPath,
                               Halvoran::UI::Widgets::SpritesProvider::CommonSpritesHolderPath})
        WriteResource(holder, ShippedResource(holder));
    for (const char* hud : {Game::MenuPagesService::MenuTopHudKey, "MenuBottomHud"})
        WriteResource(std::string("Windows/") + hud, UIServiceTests::WindowTemplate(hud, "Tests.BannerTestWindow", hud));
    Start();
    // A fatal failure inside Start leaves just that function, so it has to be checked here before
    // going on.
    if (HasFatalFailure()) return;

    sprites = Engine::GameObject::Create("SpritesProvider")->AddComponent<Halvoran::UI::Widgets::SpritesProvider>();
    sprites->Initialize();
    avatars = std::make_shared<Game::AvatarsService>(Game::AvatarsService::Environment{.configProvider = SixAvatars()});
    // The container does not exist yet at this point. The lambda reads the member when it is
    // called, so it finds the one created further down.
    communication = std::make_shared<Game::CommunicationService>(Game::CommunicationService::Environment{
        .projectContainer = [this]() -> Dalvo::IDIContainer* { return container.Get(); },
        .uiService = [] { return Core::UI(); }});
    pages = std::make_shared<Game::MenuPagesService>(Game::MenuPagesService::Environment{
        .playedMatchesInTotal = {}, .tutorialConfig = {}, .uiService = [] { return Core::UI(); }});
    pages->Initialize();
    matchmaking->trophies = 1234;
    userData->name = "Ada";
    session->EntryFee = EntryFee;
    session->CoinsReward = CoinsReward;
    auto opponent = std::make_shared<Halvoran::GameBackend::MatchUserData>();
    opponent->name = "<b>Rival</b>";
    // Has to be one of the ids 0 to 5 that SixAvatars provides.
    opponent->avatarId = "4";
    opponent->Trophies = 1500;
    startData->opponentData->userData = opponent;

    containerObject = Engine::GameObject::Create("ProjectDIContainer");
    container = containerObject->AddComponent<Dalvo::ProjectDIContainer>();
    container->Initialize();
    container->Register(bus.Shared());
    container->Register(Core::UI());
    container->Register(Core::FrameHost());
    container->Register<Halvoran::Audio::IAudioService>(audio);
    container->Register<Halvoran::GameBackend::IMatchmakingService>(matchmaking);
    container->Register<Halvoran::GameBackend::IUserDataService>(userData);
    container->Register(avatars);
    container->Register(communication);
    container->Register(popups);
    container->Register(pages);
    container->Register(session);
    container->Register(startData);

    for (const char* hud : {Game::MenuPagesService::MenuTopHudKey, "MenuBottomHud"})
        if (const auto shown = Game::UIExtensions::GetOrLoadWindow(*Core::UI(), hud)) shown->Show();
    // Loaded after all registrations, so the window finds its services in the container.
    window = Load<Game::OpponentDrawWindow>();
    ASSERT_TRUE(window);
    Settle();
}

void OpponentDrawTest::TearDown() {
    window.reset();
    // The checks are needed because SetUp can return before these members are created. The
    // container is a component of containerObject, so it is deinitialized before that object is
    // destroyed.
    if (pages && pages->IsInitialized()) pages->Deinitialize();
    if (container) container->Deinitialize();
    if (containerObject) Engine::Object::DestroyImmediate(containerObject.Get());
    DialogTest::TearDown();
}

void OpponentDrawTest::Search(float searchingOpponentTime, bool isFirstMatch) {
    window->Show(2, false, false, false, isFirstMatch, searchingOpponentTime);
}

void OpponentDrawTest::Found() {
    // The start data is registered anew before the connection is announced, so it is in place for
    // whoever reacts to the announcement.
    container->Unregister<Game::GameplayPlayersStartData>();
    container->Register(startData);
    communication->OnConnectionEstablished();
}

void OpponentDrawTest::UntilLanded() {
    // The condition is checked before each frame, so a roll that has already landed costs none.
    // The limit of 320 frames turns a roll that hangs into a failure instead of an endless loop.
    for (int frame = 0; frame < 320 && !Active(View().prizeMainNode); ++frame) Frames(1);
    ASSERT_TRUE(Active(View().prizeMainNode)) << "the roll never landed";
}

void OpponentDrawTest::UntilPotFilled() {
    // Waits for the label to show the full reward in the view's own format, so intermediate
    // amounts do not end the loop.
    for (int frame = 0; frame < 320 && View().prizeLabel->GetText() != Game::OpponentDrawWindowView::CoinsText(session->CoinsReward);
         ++frame)
        Frames(1);
    ASSERT_EQ(View().prizeLabel->GetText(), Game::OpponentDrawWindowView::CoinsText(session->CoinsReward));
}

// The placeholder keeps a missing label apart from one whose text is empty.
std::string OpponentDrawTest::Shown(const Engine::Ref<Halvoran::Localization::LocalizedUiText>& label) {
    return label ? label->Text().Value() : std::string("<no label>");
}

// The component's object must have a RectTransform, as the result is used without a check.
glm::vec2 OpponentDrawTest::AnchoredPosition(const Engine::Component& component) {
    return component.GetGameObject().GetComponent<Engine::UI::RectTransform>()->AnchoredPosition();
}

// Reads the x axis alone, which represents the whole scale as long as it is uniform; scaling by
// parents is not included.
float OpponentDrawTest::Scale(const Engine::Component& component) {
    return component.GetGameObject().GetTransform().LocalScale().x;
}

}  // namespace MatchmakingScreenTests
