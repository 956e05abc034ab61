#include "project/report/json_variable.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "base/task_pool.h"

namespace qv {
namespace {

// The most items per block of a long array, and blocks per thread in the
// longest round. The task threads join a round after the calling thread has
// begun it and taken a few blocks: with several blocks each, they still find
// their share.
constexpr int kArrayBlock = 1 << 13;
constexpr int kBlocksPerThread = 4;

// The start of part i of n equal parts of the items first … first+length−1.
int PartStart(int first, int length, int i, int n) {
    return first + static_cast<int>(static_cast<long long>(length) * i / n);
}

// The parts of at most `longest` items that `length` items take.
int Parts(int length, int longest) {
    return (length - 1) / longest + 1;
}

// The items from … to−1, and in `copy` too when given: runs of numbers in one go.
void WriteItems(TJsonWriter& writer, const TVariable& v, int from, int to,
                TJsonWriter* copy = nullptr) {
    const std::span<const double> numbers = v.Numbers();
    for (int i = from; i < to;) {
        int run = i;
        while (run < to && v.IsNumberAt(run)) ++run;
        writer.Numbers(numbers.subspan(static_cast<size_t>(i), static_cast<size_t>(run - i)), copy);
        if (run < to) {
            const Value value = v.GetValue(run++);
            WriteJsonValue(writer, value);
            if (copy) WriteJsonValue(*copy, value);
        }
        i = run;
    }
}

// The block writers of a round, made when first needed and kept.
class TBlocks {
  public:
    TBlocks(int count, int level) : fBlocks(static_cast<size_t>(count)), fLevel(level) {}
    TJsonWriter& Get(int b) {
        auto& block = fBlocks[static_cast<size_t>(b)];
        if (!block) block = std::make_unique<TJsonWriter>(fLevel);
        return *block;
    }

  private:
    std::vector<std::unique_ptr<TJsonWriter>> fBlocks;
    int fLevel;
};

}  // namespace

void WriteJsonValue(TJsonWriter& writer, const Value& value) {
    if (value.IsNumber())
        writer.Number(value.AsNumber());
    else if (value.IsText())
        writer.String(value.AsText());
    else
        writer.Null();
}

void WriteJsonVariable(TJsonWriter& writer, const TVariable& variable, TJsonWriter* copy) {
    const int count = variable.Count();
    writer.BeginArray();
    if (copy) copy->BeginArray();
    // A short array without a copy is written in place; with one, it is a
    // single block.
    if (count <= kArrayBlock && !copy) {
        WriteItems(writer, variable, 0, count);
        writer.EndArray();
        return;
    }
    // Rounds of equal length, each in blocks of equal length, as many for
    // every thread: the threads end a round together.
    const int threads = std::max(1, TaskThreadCount());
    const int roundBlocks = threads * kBlocksPerThread;
    const long long longestRound = static_cast<long long>(roundBlocks) * kArrayBlock;
    const auto rounds = static_cast<int>((count + longestRound - 1) / longestRound);
    TBlocks blocks(roundBlocks, writer.Depth() - 1),
        copies(roundBlocks, copy ? copy->Depth() - 1 : 0);
    for (int r = 0; r < rounds; ++r) {
        const int from = PartStart(0, count, r, rounds);
        const int length = PartStart(0, count, r + 1, rounds) - from;
        const int round =
            length <= kArrayBlock ? 1 : threads * Parts(length, threads * kArrayBlock);
        RunTasks(round, [&](int b) {
            TJsonWriter& block = blocks.Get(b);
            block.BeginItems();
            TJsonWriter* blockCopy = copy ? &copies.Get(b) : nullptr;
            if (blockCopy) blockCopy->BeginItems();
            WriteItems(block, variable, PartStart(from, length, b, round),
                       PartStart(from, length, b + 1, round), blockCopy);
        });
        for (int b = 0; b < round; ++b) {
            writer.Items(blocks.Get(b));
            if (copy) copy->Items(copies.Get(b));
        }
    }
    writer.EndArray();
    if (copy) copy->EndArray();
}

}  // namespace qv
