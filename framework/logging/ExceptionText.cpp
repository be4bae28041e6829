/*
 * Rethrows a captured exception so that the catch clauses, ordered from the framework's type down
 * to anything at all, pick its text; null gives an empty string.
 */
#include "framework/logging/ExceptionText.h"

#include "base/ExceptionTypes.h"

namespace Halvoran::Utility {

std::string ExceptionText(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.ToString();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

}  // namespace Halvoran::Utility
