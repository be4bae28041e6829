#pragma once

#include <limits>
#include <string_view>

namespace App {

// Counts the driver's runs in the preference store, so that a run shows a value written by the
// run before it and read back from disk.
class RunCounter {
public:
    static constexpr std::string_view Key = "halvoran.app.runCount";

    // Whether a stored count has reached the largest int, which it then keeps rather than
    // wrapping into a negative one; says so with a warning naming the counter.
    static bool StopsCounting(std::string_view key, int count);

    // Reads the stored count, stores it plus one and saves. Runs before the first scene loads.
    void CountThisRun();
    // The count as the store reads it from disk after being closed (at the end of the run).
    int ReadBack() const;

    int Previous() const { return previous_; }
    // At the largest int the count saturates: this run is not counted.
    int Current() const { return previous_ == std::numeric_limits<int>::max() ? previous_ : previous_ + 1; }
    bool Saved() const { return saved_; }

private:
    int previous_ = 0;
    bool saved_ = false;
};

}  // namespace App
