#pragma once
// The vocabulary every grid of the library shares: cell coordinates and rectangles, the option
// and draw-state sets, the grid's fault, and the library's fixed system colours.

#include "library/controls/SystemColors.h"
#include "platform/sys/Errors.h"

#include <QColor>
#include <QFlags>

namespace qv
{

// A cell (column X, row Y), 0-based, fixed cells included.
struct TGridCoord {
    int X = -1;
    int Y = -1;
    bool operator==(const TGridCoord&) const = default;
};

// A range of cells, inclusive at both ends.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TGridRect&) const = default;
    bool contains(int col, int row) const
    {
        return col >= Left && col <= Right && row >= Top && row <= Bottom;
    }
};

enum TSWGridOption : quint16 {
    goFixedVertLine = 1 << 0,
    goFixedHorzLine = 1 << 1,
    goVertLine = 1 << 2,
    goHorzLine = 1 << 3,
    goRangeSelect = 1 << 4,
    goDrawFocusSelected = 1 << 5,
    goRowSizing = 1 << 6,
    goColSizing = 1 << 7,
    goRowMoving = 1 << 8,
    goColMoving = 1 << 9,
    goEditing = 1 << 10,
    goTabs = 1 << 11,
    goRowSelect = 1 << 12,
    goAlwaysShowEditor = 1 << 13,
    goThumbTracking = 1 << 14,
    goReceiptMode = 1 << 15,
};
Q_DECLARE_FLAGS(TSWGridOptions, TSWGridOption)

enum TSWGridDrawStateFlag : quint8 { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
Q_DECLARE_FLAGS(TSWGridDrawState, TSWGridDrawStateFlag)

enum class TGridState : quint8 {
    gsNormal = 0,
    gsSelecting = 1,
    gsRowSizing = 2,
    gsColSizing = 3,
    gsRowMoving = 4,
    gsColMoving = 5,
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TBorderStyle { bsNone, bsSingle };

// Faults of the cell grid; the operation that raises one changes nothing further.
class EInvalidGridOperation : public sys::Error
{
public:
    using sys::Error::Error;
};

namespace gridtext
{
inline const char* const IndexOutOfRange = "Grid index out of range";
inline const char* const TooManyDeleted = "Too many rows or columns deleted";
inline const char* const TooLarge = "Grid too large for operation";
inline const char* const FixedColsTooBig = "Fixed column count must be less than column count";
inline const char* const FixedRowsTooBig = "Fixed row count must be less than row count";
} // namespace gridtext

} // namespace qv

Q_DECLARE_OPERATORS_FOR_FLAGS(qv::TSWGridOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(qv::TSWGridDrawState)
