#pragma once

namespace Halvoran::Utility {

// How a label's text is cased before it is shown. The values are stored in content.
enum class TextCaseFormat {
    Raw = 0,
    UpperCase = 1,
    LowerCase = 2,
    SentenceCase = 3,
    TitleCase = 4,
};

}  // namespace Halvoran::Utility
