#pragma once

#include <string>

#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// The envelope of every cloud function's answer: whether the server logic succeeded, its
// failure text and the payload text (JSON of the answer record, or a plain text such as
// "TRUE"; Base64 of a gzip stream when the answer was allowed to come compressed).
struct ResponseData {
    bool success = false;
    std::string errorMessage;
    // Further detail for the server's own logs; the client does not read it.
    std::string errorData;
    std::string data;

    HALVORAN_FIELDS(ResponseData) {
        HALVORAN_FIELD(success);
        HALVORAN_FIELD(errorMessage);
        HALVORAN_FIELD(errorData);
        HALVORAN_FIELD(data);
    }
};

}  // namespace Halvoran::GameBackend
