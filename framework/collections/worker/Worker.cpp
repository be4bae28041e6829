#include "framework/collections/worker/Worker.h"

#include "framework/Core.h"

namespace Halvoran::Worker::Detail {

std::shared_ptr<Halvoran::Engine::IFrameHostService> CurrentFrameHost() { return Core::FrameHost(); }

}  // namespace Halvoran::Worker::Detail
