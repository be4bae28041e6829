#include "meta/MetaTypes.h"

#include "meta/avatars/AvatarsTypes.h"
#include "meta/badges/BadgesTypes.h"
#include "meta/chests/ChestsTypes.h"
#include "meta/widgets/MetaWidgetsTypes.h"

namespace Game {

void RegisterMetaTypes(Halvoran::Reflection::TypeRegistry& registry) {
    RegisterMetaWidgetsTypes(registry);
    RegisterAvatarsTypes(registry);
    RegisterBadgesTypes(registry);
    RegisterChestsTypes(registry);
}

}  // namespace Game
