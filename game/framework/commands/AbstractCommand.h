#pragma once

#include <memory>

#include "game/framework/bus/IEventBus.h"

namespace Dalvo {

// A long-lived action that the command queue runs one at a time. Made for one use: the queue
// takes it (PerformCommand), asks it on every pass whether it may end (IsReady) and ends it
// (FinishCommand), after which it is dropped. Commands are held by std::shared_ptr, so that the
// end can name the command on the bus.
class AbstractCommand : public std::enable_shared_from_this<AbstractCommand> {
public:
    explicit AbstractCommand(IEventBus* bus) : eventBus(bus) {}
    virtual ~AbstractCommand() = default;

    AbstractCommand(const AbstractCommand&) = delete;
    AbstractCommand& operator=(const AbstractCommand&) = delete;

    virtual bool IsReady() = 0;
    virtual void PerformCommand() = 0;
    // Reports the end with CommandExecutedEvent; an override runs this and adds its own closing work.
    virtual void FinishCommand();
    // Set by the base FinishCommand. The queue ends a command only while this is false: a command
    // that ended itself from a callback, or ended in the pass before a force clear, is not ended again.
    bool IsFinished() const { return isFinished_; }

protected:
    IEventBus* eventBus;

private:
    bool isFinished_ = false;
};

}  // namespace Dalvo
