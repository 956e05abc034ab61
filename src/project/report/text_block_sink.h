#pragma once

// Where a long text goes in blocks that are taken whole, so that a block
// made apart (a long array's items) is passed on without being copied.

#include <string>

namespace qv {

class TTextBlockSink {
  public:
    virtual ~TTextBlockSink() = default;

    // Takes `block`, whose text follows that of the blocks passed before,
    // and gives back an empty string to fill next (with the room of a block
    // passed on before, when there is one).
    virtual std::string Pass(std::string&& block) = 0;
};

}  // namespace qv
