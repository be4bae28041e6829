/*
 * Counts holders up and down, changing the count before the matching event runs, so a handler
 * already reads the new value.
 */
#include "framework/properties/Semaphore.h"

#include "base/ExceptionTypes.h"
#include "framework/diagnostics/Exceptions.h"

namespace Halvoran {

void Semaphore::Raise() {
    if (value_++ == 0) locked_.Invoke();
}

void Semaphore::Release() {
    if (value_ == 0) {
        Exceptions::Throw(Exception("Semaphore exception: Value is 0 when trying to release"));
        return;
    }
    if (--value_ == 0) unlocked_.Invoke();
}

}  // namespace Halvoran
