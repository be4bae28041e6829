#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/CanvasSnapshot.h"
#include "support/CaseNames.h"

namespace TestSupport {

// For UI tests: when the running test has failed, draws the screen's canvases into
// "<folder>/<suite>_<test>.png" and prints where, beside the failure in the test's log, so that a
// person can look at the screen the test saw. The folder is HALVORAN_TEST_SNAPSHOTS when set,
// else the system's temporary folder. Call it from TearDown, before the world is reset. Returns
// the file written, or an empty text when the test passed or the file could not be written (the
// reason is printed then). A test that draws more than the canvases (the 3D world) passes how
// it draws the screen.
inline std::string WriteCanvasIfFailed(const std::function<Engine::UI::SnapshotImage()>& draw = {}) {
    if (!::testing::Test::HasFailure()) return {};
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const char* configured = std::getenv("HALVORAN_TEST_SNAPSHOTS");
    std::string folder = configured && *configured ? configured : ::testing::TempDir();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const std::string path =
        folder + CaseName(std::string(test->test_suite_name()) + "." + test->name()) + ".png";
    std::string error;
    const Engine::UI::SnapshotImage screen = draw ? draw() : Engine::UI::CanvasSnapshot::DrawScreen();
    if (!Engine::UI::CanvasSnapshot::WritePng(screen, path, error)) {
        std::printf("[ snapshot ] could not write %s: %s\n", path.c_str(), error.c_str());
        return {};
    }
    std::printf("[ snapshot ] the screen of the failed test: %s\n", path.c_str());
    return path;
}

}  // namespace TestSupport
