// The ".tsp" loader: a time serie project opened as "open" opens one (the
// identification, header, data, settings and workspace, the time serie made
// from the data), its input checked and its stored chart settings read back.
// The calculation itself is left out: it would dwarf the reading.

#include <cstddef>
#include <cstdint>

#include "project/project.h"
#include "project_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    static fuzz::TInputFile file(".tsp");
    TProject project(fuzz::ProjectContext());
    project.FileName = file.Write(data, size);
    if (!project.Open()) return 0;
    project.CheckInput();
    project.RestoreGraphSettings();
    return 0;
}
