#pragma once

// A sheet reader whose reading happens in a child process (base/child_process.h)
// under the memory and time limits of sheet_limits.h. The libraries that read
// spreadsheets can abort or read out of bounds on a damaged file; in the child
// that ends the child, and the program shows one message instead.
//
// The child opens the file, sends the sheet names and then waits for the
// parent to ask for a sheet; it ends when the reader is destroyed. Every
// answer is checked on arrival (sheet_wire.h). A child that dies, sends
// garbage or does not answer in time makes the file "damaged"; one whose
// memory ran out makes it "too large".

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "project/import/sheet_reader.h"

namespace qv {

struct TSheetChildLimits {
    std::uint64_t memory = 0;                 // growth of the child's address space
    unsigned cpuSeconds = 0;                  // processor time of the whole child
    std::chrono::milliseconds answerTime{0};  // wall-clock time for each answer
};

// The limits for a file of `fileBytes` bytes (sheet_limits.h).
TSheetChildLimits SheetChildLimits(std::uint64_t fileBytes);

// Opens a file in-process: what the child runs.
using TSheetOpener =
    std::function<std::unique_ptr<ISheetReader>(const std::string& path, std::string& error)>;

// Starts the child, which opens `path` with `open`, and waits for its sheet
// list. On failure: nullptr and the message in `error`.
std::unique_ptr<ISheetReader> OpenSheetReaderInChild(const std::string& path,
                                                     const TSheetOpener& open,
                                                     const TSheetChildLimits& limits,
                                                     std::string& error);

}  // namespace qv
