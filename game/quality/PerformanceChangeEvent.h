#pragma once

#include "game/framework/bus/EventData.h"
#include "game/quality/QualityLevelTypes.h"

namespace Game {

// Asks for the quality level to be decided again: with a level the player forced, or with a
// new frame-rate measurement (-1: none).
class PerformanceChangeEvent : public Dalvo::EventData {
public:
    PerformanceChangeEvent() = default;
    PerformanceChangeEvent(QualityLevelTypes forced, int measured) : forceQuality(forced), measuredFPS(measured) {}

    QualityLevelTypes forceQuality = QualityLevelTypes::NONE;
    int measuredFPS = -1;
};

}  // namespace Game
