#include "project/report/json_variable.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "base/task_pool.h"

namespace qv {
namespace {

// Items per block of a long array, and blocks per thread in a round. The
// task threads join a round after the calling thread has begun it and taken a
// few blocks: with several blocks each, they still find their share.
constexpr int kArrayBlock = 1 << 13;
constexpr int kBlocksPerThread = 4;

// The items from … to−1: runs of numbers in one go.
void WriteItems(TJsonWriter& writer, const TVariable& v, int from, int to) {
    const std::span<const double> numbers = v.Numbers();
    for (int i = from; i < to;) {
        int run = i;
        while (run < to && v.IsNumberAt(run)) ++run;
        writer.Numbers(numbers.subspan(static_cast<size_t>(i), static_cast<size_t>(run - i)));
        if (run < to) WriteJsonValue(writer, v.GetValue(run++));
        i = run;
    }
}

}  // namespace

void WriteJsonValue(TJsonWriter& writer, const Value& value) {
    if (value.IsNumber())
        writer.Number(value.AsNumber());
    else if (value.IsText())
        writer.String(value.AsText());
    else
        writer.Null();
}

void WriteJsonVariable(TJsonWriter& writer, const TVariable& variable) {
    const int count = variable.Count();
    const int level = writer.Depth();
    writer.BeginArray();
    if (count <= kArrayBlock) {
        WriteItems(writer, variable, 0, count);
        writer.EndArray();
        return;
    }
    const int roundBlocks = std::max(1, TaskThreadCount()) * kBlocksPerThread;
    std::vector<std::unique_ptr<TJsonWriter>> blocks(static_cast<size_t>(roundBlocks));
    for (int from = 0; from < count; from += roundBlocks * kArrayBlock) {
        const int round = std::min(roundBlocks, (count - from + kArrayBlock - 1) / kArrayBlock);
        RunTasks(round, [&](int b) {
            const int first = from + b * kArrayBlock;
            auto& block = blocks[static_cast<size_t>(b)];
            if (!block) block = std::make_unique<TJsonWriter>(level);
            block->BeginItems();
            WriteItems(*block, variable, first, std::min(count, first + kArrayBlock));
        });
        for (int b = 0; b < round; ++b) writer.Items(*blocks[static_cast<size_t>(b)]);
    }
    writer.EndArray();
}

}  // namespace qv
