// The ".dp" loader: a data project opened as "open" opens one, its table
// checked and every cell read as a number, as a time serie is made of it.

#include <cstddef>
#include <cstdint>

#include "project/data_project.h"
#include "project_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    static fuzz::TInputFile file(".dp");
    TDataProject project(fuzz::ProjectContext());
    project.FileName = file.Write(data, size);
    if (!project.Open() || !project.Rows.Check(true, false)) return 0;
    for (int r = 0; r < project.Rows.Count(); ++r)
        for (int c = 0; c < project.Rows.ColumnCount(); ++c) (void)project.Rows.CellNumber(r, c);
    return 0;
}
