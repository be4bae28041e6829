#include "framework/firebase/FirebaseWrapper.h"

#include "framework/firebase/PlatformObject.h"

namespace Halvoran::Firebase {

namespace {
// Main thread only, like everything that uses Firebase.
std::shared_ptr<IFirebase> firebaseObject;
}  // namespace

std::shared_ptr<IFirebase> FirebaseWrapper::Firebase() {
    if (!firebaseObject) firebaseObject = Detail::CreatePlatformObject<IFirebase>(MissingImplementationError);
    return firebaseObject;
}

void FirebaseWrapper::SetFirebase(std::shared_ptr<IFirebase> firebase) { firebaseObject = std::move(firebase); }

}  // namespace Halvoran::Firebase
