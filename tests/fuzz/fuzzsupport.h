// Shared set-up of the fuzz targets: a clean process with an in-memory window
// and a platform that never sleeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/headless.h"

// Resets the process state and returns the window the logic talks to.
headlesswindow& FreshWindow();

// A file of this process's own under /tmp (kelv-fuzz-<name>-<process>.txt),
// removed when the fuzzer exits, so that runs leave nothing behind.
const std::string& ScratchFile(const char* name);

// Splits fuzz bytes into lines at LF, dropping a CR before it.
std::vector<std::string> SplitLines(const uint8_t* data, std::size_t size);
