/*
 * A server clock for tests that counts as received from the start and moves only through Set and
 * Advance. The refresh and request calls do nothing, so callbacks given to them are not called.
 */
#pragma once

#include "base/Event.h"
#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "framework/datetime/ServerDateTime.h"

namespace ModuleTests {

// The server clock of a module test: received at once, moved only by the test.
class ModuleServerTime : public Halvoran::ServerDateTime {
public:
    explicit ModuleServerTime(Halvoran::DateTime now) : current_(now) {}

    void Set(Halvoran::DateTime now) { current_ = now; }
    // Adds to the present value, so steps accumulate: 30 and then 43200 seconds leave the clock
    // 43230 ahead.
    void Advance(double seconds) { current_ = current_ + Halvoran::TimeSpan::FromSeconds(seconds); }

    bool WasReceived() const override { return true; }
    Halvoran::DateTime Received() const override { return current_; }
    Halvoran::DateTime Current() const override { return current_; }
    // Received and Current return the same moment, so no time has passed between them.
    double SecondsSinceTimeReceived() const override { return 0.0; }
    Halvoran::Event<>& ReceivedSuccessfully() override { return received_; }
    Halvoran::Event<>& FailedToReceive() override { return failed_; }
    void ResendDateTimeSetRequest() override {}
    void ResendDateTimeSetRequest(Callback, Callback) override {}
    void RefreshDateTimeFromServer() override {}
    void RefreshDateTimeFromServer(Callback, Callback) override {}
    void RequestDateTime(Halvoran::ServerTime::RequestConfiguration) override {}

private:
    Halvoran::DateTime current_;
    Halvoran::Event<> received_;
    Halvoran::Event<> failed_;
};

}  // namespace ModuleTests
