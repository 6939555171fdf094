#pragma once
// The column collection of the grid pack's grid: the same collection with TColumnEh items.

#include "library/grids/ColumnEh.h"
#include "library/grids/QvDBGridColumns.h"

namespace qv
{

class TDBGridColumnsEh : public TQvDBGridColumns
{
public:
    explicit TDBGridColumnsEh(TQvDBGrid* grid) : TQvDBGridColumns(grid) {}

    TColumnEh* Add() { return static_cast<TColumnEh*>(TQvDBGridColumns::Add()); }
    TColumnEh* GetColumn(int index) const
    {
        return static_cast<TColumnEh*>(TQvDBGridColumns::GetColumn(index));
    }
    TColumnEh* operator[](int index) const { return GetColumn(index); }

protected:
    std::unique_ptr<TQvColumn> CreateItem() override { return std::make_unique<TColumnEh>(this); }
};

} // namespace qv
