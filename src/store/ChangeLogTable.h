#pragma once
#include "store/Catalogue.h"

// The change record ("변경 기록"): one row per change of money, customers' totals, prices, stock and
// operators, and per login. Rows are only ever added; each carries the hash of its values chained to
// the row before it (see ChangeRecord), so a row changed or removed afterwards shows.
namespace ChangeLogTable {
inline constexpr const char* Name = "ChangeLog";
TableDef def();
} // namespace ChangeLogTable
