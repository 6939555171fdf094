#pragma once
// What tells the stock bills apart: one row per kind (transfer, other issue, other receipt,
// material issue, material return) with its module, tables, the direction its lines move stock,
// the side, sign and operation type of its goods-ledger row, the texts of the ledger brief, its
// print names and the type items of its header. The rules, the checks and the window read this
// row and nothing else to know which kind they serve, so a further stock bill is one more row.

#include <QString>
#include <QStringList>

namespace stock {

enum class StockMove {
    Out,      // the lines leave their storage
    In,       // the lines enter their storage
    Transfer, // the lines leave the out storage and enter the in storage
};

struct StockBillKind {
    QString ModuleCode;   // SystemModule row and the window's object name
    QString MasterTable;
    QString DetailTable;
    StockMove Move = StockMove::Out;
    int LedgerMode = 2;       // side of the ledger row: 1 the in columns, 2 the out columns
    double LedgerSign = 1;    // -1: quantity, cost and amount stand negated (a return as a negative issue)
    QString OpType;           // the ledger row's operation (the out row of a transfer)
    QString OpTypeIn;         // the in row of a transfer
    QString BriefOpen;        // "出货【" ...
    QString BriefClose;       // "】仓库:" ...
    QString BriefOpenIn;      // the in row of a transfer
    QString ReportFile;
    QString ReportClass;
    QString PrintView;
    QString TypeColumn;       // the master's type column, empty when the kind has none
    QString TypeLabel;
    QStringList TypeItems;
    bool WarnsOnQuantity = false;     // leaving the quantity cell warns of short stock
    bool WarningNeedsStorage = true;  // ... only while the header storage is filled in
    bool LoadsRecipe = false;         // "调配料单(&O)" fills the lines from a recipe
    bool StockCaptionByLine = false;  // the stock caption needs the line's storage, not the header's
    bool StockCaptionOfHeader = false; // the stock caption shows the header storage's stock, 0 when
                                       // it is not above 0 (the cost adjustment revalues only stock)
    bool PostsAtLineAmount = false;   // the lines enter at the cost typed on them, not the stock's

    bool isTransfer() const { return Move == StockMove::Transfer; }
    // The column of the line's storage the stock warnings and captions read.
    QString StorageColumn() const;
};

namespace kinds {
const StockBillKind& Move();
const StockBillKind& OtherOut();
const StockBillKind& OtherIn();
const StockBillKind& MatOut();
const StockBillKind& MatIn();
const StockBillKind& ProdIn();
// The stock count: its differences enter the counted storage, a loss as a negative receipt.
const StockBillKind& Check();
// The cost-price adjustment: its lines revalue stock in their storage, moving no quantity.
const StockBillKind& ChgPrice();
} // namespace kinds

} // namespace stock
