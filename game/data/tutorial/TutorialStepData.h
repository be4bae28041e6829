#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "framework/reflection/FieldList.h"

namespace Game {

// What every configured tutorial step has.
struct TutorialStepData {
    std::string ID;
    bool IsEnabled = true;
    // The tutorial's progress is saved when it reaches this step.
    bool IsCheckpoint = false;

    HALVORAN_FIELDS(TutorialStepData) {
        HALVORAN_FIELD(ID);
        HALVORAN_FIELD(IsEnabled);
        HALVORAN_FIELD(IsCheckpoint);
    }

protected:
    // Only game and menu steps exist.
    TutorialStepData() = default;
    TutorialStepData(const TutorialStepData&) = default;
    TutorialStepData& operator=(const TutorialStepData&) = default;
};

// A step of an in-match tutorial, as its overlay shows it.
struct GameTutorialStepData : TutorialStepData {
    GameTutorialStepData() = default;

    // Localisation keys of the step's messages.
    std::string MessageLocaleKey;
    std::string SecondMessageLocaleKey;
    bool topMessageChangeToMid = false;
    bool ContinueButton = false;
    bool PressAndHold = false;
    bool ScreenFade = false;
    float FrameOffset = 0.0f;
    bool HasHand = false;
    bool HasAnimatedHand = false;
    bool HasHandWithBallShade = false;
    glm::vec2 HandAnchorMin{1.0f, 0.0f};
    glm::vec2 HandAnchorMax{1.0f, 0.0f};

    HALVORAN_FIELDS(GameTutorialStepData) {
        HALVORAN_FIELD(MessageLocaleKey);
        HALVORAN_FIELD(SecondMessageLocaleKey);
        HALVORAN_FIELD(topMessageChangeToMid);
        HALVORAN_FIELD(ContinueButton);
        HALVORAN_FIELD(PressAndHold);
        HALVORAN_FIELD(ScreenFade);
        HALVORAN_FIELD(FrameOffset);
        HALVORAN_FIELD(HasHand);
        HALVORAN_FIELD(HasAnimatedHand);
        HALVORAN_FIELD(HasHandWithBallShade);
        HALVORAN_FIELD(HandAnchorMin);
        HALVORAN_FIELD(HandAnchorMax);
    }
};

// A step of the menu tutorial.
struct MenuTutorialStepData : TutorialStepData {
    MenuTutorialStepData() = default;

    bool ScreenFade = false;
    float FrameOffset = 0.0f;
    bool HasHand = false;
    glm::vec2 HandAnchorMin{1.0f, 0.0f};
    glm::vec2 HandAnchorMax{1.0f, 0.0f};
    // Frames after the step is shown during which its highlight is placed again each frame, while
    // the menu's layout settles.
    std::int32_t forceLateFrameFadeFrames = 0;

    HALVORAN_FIELDS(MenuTutorialStepData) {
        HALVORAN_FIELD(ScreenFade);
        HALVORAN_FIELD(FrameOffset);
        HALVORAN_FIELD(HasHand);
        HALVORAN_FIELD(HandAnchorMin);
        HALVORAN_FIELD(HandAnchorMax);
        HALVORAN_FIELD(forceLateFrameFadeFrames);
    }
};

}  // namespace Game
