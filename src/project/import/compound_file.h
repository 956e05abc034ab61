#pragma once

// Streams of a compound document, the container of ".xls" workbooks: a small
// file system of fixed-size sectors chained through an allocation table, with
// small streams kept in a "mini stream" of 64-byte sectors.

#include <string>
#include <string_view>

namespace qv {

// Reads the stream `name` (letter case ignored) that lies directly in the root
// storage of the compound document `file` into `stream`. False when `file` is
// no compound document, is damaged (chains that leave the file or loop), or
// has no such stream; every read is bounds-checked.
bool ReadCompoundStream(std::string_view file, std::string_view name, std::string& stream);

}  // namespace qv
