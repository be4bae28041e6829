/*
 * Names the engine log output by its FullTypeName constant, which keeps EngineLogOutput.h out of
 * the header.
 */
#include "framework/logging/config/DefaultOutputConfig.h"

#include "framework/logging/output/EngineLogOutput.h"

namespace Halvoran::FilteredLogger::Config {

DefaultOutputConfig::DefaultOutputConfig() : outputProviderType_(Output::EngineLogOutput::FullTypeName) {}

}  // namespace Halvoran::FilteredLogger::Config
