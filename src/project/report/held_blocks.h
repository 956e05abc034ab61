#pragma once

// A part of a document made before its place in the document comes: its text
// is held in the blocks it was passed in, and passed on later as it came,
// block by block, without a copy.

#include <string>
#include <vector>

#include "project/report/text_block_sink.h"

namespace qv {

class THeldBlocks final : public TTextBlockSink {
  public:
    // Holds `block` and gives back a spare to fill next.
    std::string Pass(std::string&& block) override;

    // Passes the held blocks on to `sink` in their order, and holds none
    // after; keeps a few of the strings `sink` gives back as spares.
    void PassOn(TTextBlockSink& sink);

  private:
    std::vector<std::string> fBlocks;
    std::vector<std::string> fSpare;
};

}  // namespace qv
