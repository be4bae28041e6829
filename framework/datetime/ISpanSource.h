#pragma once

namespace Halvoran::ServerTime {

// The local clock started when an answer was accepted.
class ISpanSource {
public:
    virtual ~ISpanSource() = default;
    virtual double SecondsSinceReceived() const = 0;
};

}  // namespace Halvoran::ServerTime
