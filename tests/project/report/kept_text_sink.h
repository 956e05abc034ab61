#pragma once

// A block sink that keeps the text passed to it, and where each block's text
// was, so that a test sees which blocks came as they were made.

#include <string>
#include <vector>

#include "project/report/text_block_sink.h"

namespace qv {

class TKeptTextSink : public TTextBlockSink {
  public:
    std::string text;
    std::vector<const char*> blocks;

    std::string Pass(std::string&& block) override {
        blocks.push_back(block.data());
        text += block;
        return std::string();
    }
};

}  // namespace qv
