/*
 * Collapses each stretch of non-alphanumerics, underscores included, to one underscore between
 * kept characters: "--a  b!" gives "a_b", and "!!" gives "empty".
 */
#include "support/CaseNames.h"

#include <cctype>

namespace TestSupport {

std::string CaseName(std::string_view text) {
    std::string name;
    bool gap = false;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? std::string("empty") : name;
}

}  // namespace TestSupport
