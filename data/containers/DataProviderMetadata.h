#pragma once

#include "framework/reflection/FieldList.h"

namespace Halvoran::Data {

// Versions of a provider and of its data, kept in stored data under MetadataKey by earlier
// versions; nothing reads or writes it now, it only has to stay readable.
struct DataProviderMetadata {
    static constexpr const char* MetadataKey = "dataProviderMetadata";

    int providerVersion = 0;
    int dataVersion = 0;

    HALVORAN_FIELDS(DataProviderMetadata) {
        HALVORAN_FIELD(providerVersion);
        HALVORAN_FIELD(dataVersion);
    }
};

}  // namespace Halvoran::Data
