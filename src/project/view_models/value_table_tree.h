#pragma once

// A value table as a tree list, so that the tree lists' copying, computing
// and export work on it: one top-level row per table row, the hidden
// "forecast" column kept hidden.

#include "project/report/tree_list.h"
#include "project/view_models/value_table.h"

namespace qv {

TTreeList ValueTableTree(const TValueTable& table);

}  // namespace qv
