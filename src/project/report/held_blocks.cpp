/*
 * Held blocks are handed on, in order and without copying, to another sink, and the strings that
 * sink gives back are kept as spares for the next Pass calls to return.
 */
#include "project/report/held_blocks.h"

#include <cstddef>
#include <utility>

namespace qv {
namespace {

// Spares kept, like the output's own.
constexpr std::size_t kMaxSpare = 8;

}  // namespace

std::string THeldBlocks::Pass(std::string&& block) {
    fBlocks.push_back(std::move(block));
    if (fSpare.empty()) return std::string();
    std::string spare = std::move(fSpare.back());
    fSpare.pop_back();
    return spare;
}

void THeldBlocks::PassOn(TTextBlockSink& sink) {
    for (std::string& block : fBlocks) {
        std::string spare = sink.Pass(std::move(block));
        // Only strings with allocated room are worth keeping, and at most kMaxSpare of them, so
        // the spares held stay bounded.
        if (fSpare.size() < kMaxSpare && spare.capacity() > 0) {
            spare.clear();
            fSpare.push_back(std::move(spare));
        }
    }
    fBlocks.clear();
}

}  // namespace qv
