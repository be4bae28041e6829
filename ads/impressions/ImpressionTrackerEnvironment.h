#pragma once

#include "ads/impressions/AdImpressionTracker.h"

namespace Tarvosk::Quillora {

// The impression tracker's collaborators in the running game: the framework's Firebase and
// remote-configuration services, the SDK's property list, the attribution and Facebook client
// libraries, the conversion reporter, the server time and node "qlsdkImpressions". The
// attribution milestones go out only while the attribution provider may identify the player.
AdImpressionTracker::Environment ImpressionTrackerEnvironment();

}  // namespace Tarvosk::Quillora
