#pragma once

#include "framework/firebase/IFirebaseRemoteConfig.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Firebase {

// The entries of one remote-configuration answer, as a record.
struct FirebaseRemoteConfigResponse {
    RemoteConfigEntries entries;

    HALVORAN_FIELDS(FirebaseRemoteConfigResponse) { HALVORAN_FIELD(entries); }
};

}  // namespace Halvoran::Firebase
