// What a desktop run holds besides the game: the script it reads, the trace and the recording it
// writes, and the director's services (assets, random source, audio, store).
#pragma once

#include <fstream>
#include <memory>
#include <optional>

#include "command_line.h"
#include "stage/input_recorder.h"
#include "stage/trace.h"

namespace desktop {

struct Services {
  std::ifstream script_file;  // open when the script is a file
  std::ofstream record_file;  // open when the session is recorded
  std::unique_ptr<stage::Trace> trace;
  std::optional<stage::InputRecorder> recorder;
};

// Opens the run's files, starts SDL and puts the services on the director. Returns the exit code
// when the run cannot start (with one line on standard error said).
std::optional<int> start_services(const Options& options, Services& services);

// Starts the recording, when there is one: after the launch, so that its header names the pixel
// ratio the view took.
void start_recording(const Options& options, Services& services);

// Shuts SDL down and closes the trace and the recording. Returns the run's exit code: 0, or 2
// when the trace or the recording could not be written completely.
int stop_services(const Options& options, Services& services);

}  // namespace desktop
