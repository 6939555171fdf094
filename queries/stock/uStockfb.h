#pragma once
// "库存状况分布": one row per goods item with, for every storage of the account set, the quantity
// and cost amount held there, and the totals over all storages, in a memory table (TblMain) with
// its own two-level columns. A row drills into the stock ledger over all storages.
//
// What it keeps true:
// - The columns are fixed when the window is shown; stock of a storage added later counts in the
//   totals only.
// - Each storage has its own pair of fields, matched by the storage's code: storages whose names
//   are alike, or are not valid field names, still get distinct fields; the titles show the names.

#include "framework/bases/DescribedQuery.h"
#include "library/data/QvMemTable.h"
#include "platform/db/DataLink.h"

#include <QHash>

namespace queries {

class TFrmStockfb : public framework::TDescribedQuery {
    Q_OBJECT
public:
    explicit TFrmStockfb(QWidget* parent = nullptr);
    static const framework::QueryDescription& Description();

    void SetupForm() override;
    void BtFindClick() override;
    // The goods items of WhereText with their stock per storage, into TblMain.
    void FillTable();
    void BtLookClick();

    qv::TQvMemTable TblMain;
    db::DataSource DataSourceMain;

private:
    struct StoragePair {
        int qtyField = -1; // the field index of its quantity; the amount follows
    };
    QHash<QString, StoragePair> m_storages; // by storage code
};

// The menu item: the condition dialog, then the window filled.
void OpenStockDistribution(QWidget* owner);

} // namespace queries
