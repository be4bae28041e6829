/*
 * Enters the audio area's enums, config records and service into the type registry under qualified
 * names given as strings. The config types go in first, then the service with its factory and its
 * start-up requirements. The factory connects the service to the framework through callbacks into
 * Core, so the service is handed no fixed config, data or frame host objects.
 */
#include "audio/AudioTypes.h"

#include <memory>
#include <string>
#include <vector>

#include "audio/config/AudioConfigNode.h"
#include "audio/config/SequenceOfPlay.h"
#include "audio/service/AudioService.h"
#include "framework/Core.h"
#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigNodeExtension.h"
#include "framework/facade/audio/SoundType.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::Audio {

namespace {

// Enums come before the records, and each base declared here comes before the type that names it
// in Base. The names in a pair don't always correspond: AudioAdditionalData derives from
// SoundPlaybackData, and AudioGroupKeysData from SoundGroupData.
void RegisterAudioConfigTypes(Reflection::TypeRegistry& registry) {
    registry.Enum<SoundType>("Halvoran.Audio.SoundType", AudioAssemblyName);
    registry.Enum<SequenceOfPlay>("Halvoran.Audio.SequenceOfPlay", AudioAssemblyName);
    // An engine enum, yet registered under the audio assembly name like the others here.
    registry.Enum<::Engine::AudioRolloffMode>("Engine.AudioRolloffMode", AudioAssemblyName);
    registry.Class<SoundPlaybackData>("Halvoran.Audio.SoundPlaybackData", AudioAssemblyName);
    registry.Class<SoundData>("Halvoran.Audio.SoundData", AudioAssemblyName);
    registry.Class<SoundGroupSoundsKeys>("Halvoran.Audio.SoundGroupSoundsKeys", AudioAssemblyName);
    registry.Class<SoundGroupData>("Halvoran.Audio.SoundGroupData", AudioAssemblyName);
    registry.Class<SoundTypeVolume>("Halvoran.Audio.SoundTypeVolume", AudioAssemblyName);
    registry.Class<PredefinedSound>("Halvoran.Audio.PredefinedSound", AudioAssemblyName);
    registry.Class<PredefinedSounds>("Halvoran.Audio.PredefinedSounds", AudioAssemblyName);
    registry.Class<AudioData>("Halvoran.Audio.AudioData", AudioAssemblyName).Base<SoundData>();
    registry.Class<AudioAdditionalData>("Halvoran.Audio.AudioAdditionalData", AudioAssemblyName)
        .Base<SoundPlaybackData>();
    registry.Class<AudioGroupKeysData>("Halvoran.Audio.AudioGroupKeysData", AudioAssemblyName).Base<SoundGroupData>();
    registry.Class<AudioGroupKeys>("Halvoran.Audio.AudioGroupKeys", AudioAssemblyName).Base<SoundGroupSoundsKeys>();
    registry.Class<AudioTypesVolume>("Halvoran.Audio.AudioTypesVolume", AudioAssemblyName).Base<SoundTypeVolume>();
    registry.Class<AudioConfigNode>("Halvoran.Audio.AudioConfigNode", AudioAssemblyName).Base<Config::ConfigNode>();
    registry.Class<AudioConfigNodeExtension>("Halvoran.Audio.AudioConfigNodeExtension", AudioAssemblyName)
        .Base<Config::ConfigNodeExtension>();
}

void RegisterAudioServiceTypes(Reflection::TypeRegistry& registry) {
    registry.Interface<CoreAudio>("Halvoran.Audio.CoreAudio", AudioAssemblyName).Implements<IAudioService>();
    // The former name equals the name CoreAudio is registered under just above, so a change to
    // either string affects how the two entries relate. The service names in the marks are plain
    // strings too, which the compiler cannot check against the types they refer to.
    registry.Class<AudioService>("Halvoran.Audio.AudioService", AudioAssemblyName)
        .Base<AsyncCoreService>()
        .Implements<IAudioService>()
        .FormerlyKnownAs("Halvoran.Audio.CoreAudio")
        .Factory([] {
            // Each callback captures nothing and asks Core anew on every call, so the service sees
            // Core's state at that moment. The last one is true only between the end of
            // initialization and the start of deinitialization. The designated initializers must
            // keep the order in which Environment declares its fields.
            return std::make_shared<AudioService>(AudioService::Environment{
                .config = [] { return Core::Config(); },
                .data = [] { return Core::Data(); },
                .frameHost = [] { return Core::FrameHost(); },
                .isFrameworkRunning = [] { return Core::IsInitialized() && !Core::IsDeinitializing(); }});
        })
        .Mark<Initialization::RequiredServicesAttribute>(std::vector<std::string>{"Halvoran.Engine.IFrameHostService"})
        .Mark<Initialization::InitializeAfterServicesAttribute>(std::vector<std::string>{
            "Halvoran.Logging.ILoggerConfiguratorService", "Halvoran.Data.IDataService"});
}

}  // namespace

void RegisterAudioTypes(Reflection::TypeRegistry& registry) {
    RegisterAudioConfigTypes(registry);
    RegisterAudioServiceTypes(registry);
}

}  // namespace Halvoran::Audio
