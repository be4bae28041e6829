#pragma once

#include <map>
#include <string>

#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// The "titlePublisherData" part of the server state.
struct TitlePublisherData {
    std::map<std::string, std::string> AccountTitles;
    std::string TitlePublishData;

    HALVORAN_FIELDS(TitlePublisherData) {
        HALVORAN_FIELD(AccountTitles);
        HALVORAN_FIELD(TitlePublishData);
    }
};

}  // namespace Halvoran::GameBackend
