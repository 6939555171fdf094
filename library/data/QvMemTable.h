#pragma once
// The memory table windows and dialogs use: the engine with its properties published and
// nothing added.

#include "library/data/QvCustomMemTable.h"

namespace qv {

class TQvMemTable : public TQvCustomMemTable {
public:
    TQvMemTable() = default;
};

} // namespace qv
