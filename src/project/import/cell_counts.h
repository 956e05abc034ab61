#pragma once

// How many cells the lines of a table have. A separator that ends a line
// opens no cell after it (so that a file may end every line with one), so a
// line whose last value is missing ("2,5," under "x,y,z") is one cell short:
// such a line agrees with the longer count.

#include <cstddef>
#include <map>

namespace qv {

class TCellCounts {
  public:
    void Add(std::size_t cells, bool endsWithSeparator);

    struct TPrevailing {
        std::size_t cells = 0;  // 0: no count of at least the cells asked for
        std::size_t lines = 0;  // the lines that agree with it
    };
    // The count the most lines agree with, of at least `least` cells (the
    // smaller count of two as many).
    TPrevailing Prevailing(std::size_t least = 0) const;

  private:
    std::map<std::size_t, std::size_t> fLines;      // by their cell count
    std::map<std::size_t, std::size_t> fLastEmpty;  // by the count they agree with
};

}  // namespace qv
