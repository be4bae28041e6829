#pragma once

#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace App {

// The process-wide settings the options give, before anything starts: the device's language,
// the application folder, the title server and the patch file's text. The exit code when one
// of them cannot be taken (the reason on the error stream), none when all were.
std::optional<int> ApplyProcessOptions(const Options& options, std::optional<std::string>& patchText);

// The program's types, in the fixed order that is the order of every scan (and of the
// services' start).
void RegisterProgramTypes();

// The engine and the framework as the game runs them: the physics layers and step, the
// device's plug-ins (the billing one with its store), the command methods, the logger's
// outputs, the remote parameters and the framework's start-up hooks.
void PrepareEngine(const Options& options);

// The cross-promotion server of this process (CrossPromoLocal), with the local catalogue when
// the options ask for it, started after the plug-ins and before the configuration is read. The
// exit code when it cannot start (the reason on the error stream).
std::optional<int> StartCrossPromotion(const Options& options);

// What a start needs of the engine that a reset of its loop takes back (the fixed step and the
// framework's start-up hooks); PrepareEngine does it for the first start.
void PrepareStart();

}  // namespace App
