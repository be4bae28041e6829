#pragma once

namespace Dalvo {

// Base of every event on the bus. Events are default-constructible: the bus makes one itself
// when it is asked to fire none.
class EventData {
public:
    virtual ~EventData() = default;

    // Kept in the bus's collector for a later reader even when the bus does not store every event.
    bool StoreInCollector = false;
    // Set by the consumer that has handled the event; the collector drops it at its next clean-up.
    bool IsDestroyed = false;
};

}  // namespace Dalvo
