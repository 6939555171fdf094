/*
 * Fills the header of a posting-rules object from a stored bill, so that its hooks can work on
 * lines read back from the database. StoredRulesOf picks an adapter for the kind; the caller
 * passes the master row to TakeMaster once, then each line to TakeLine before using the hooks on
 * it. Both write into the Header of the same rules object that Hooks() exposes, which is how the
 * values reach the posting. StoredBillWrite supplies the tables, bill number and poster for that
 * work.
 */
#include "ledgers/browsers/StoredBillRules.h"

#include "bills/preturn/PurchaseReturnRules.h"
#include "bills/purchase/PurchaseBillRules.h"
#include "sales/SalesBillRules.h"
#include "sales/sreturn/SalesReturnRules.h"
#include "stock/StockBillKind.h"
#include "stock/StockBillRules.h"
#include "stock/count/StockCountRules.h"

namespace ledgers {

using bills::BillRecord;

namespace {

const QString kRemark = QStringLiteral("Remark");
const QString kStorageNo = QStringLiteral("StorageNo");
const QString kStorageName = QStringLiteral("StorageName");

// The rules of a trade kind: a partner, a salesman and the storage of each line.
template <typename Rules> class TradeRules : public StoredBillRules {
public:
    TradeRules(const QString& partnerColumn, const QString& partnerNameColumn)
        : m_partner(partnerColumn), m_partnerName(partnerNameColumn)
    {
        // Points into this same object, so a copy would still refer to the rules of the first one.
        // StoredRulesOf hands the adapters out by unique_ptr, which keeps them where they were
        // made.
        m_hooks = &m_rules;
    }

    void TakeMaster(const BillRecord& m, const QDate& ledgerDate) override
    {
        auto& h = m_rules.Header;
        h.Dates = ledgerDate;
        setPartner(h, m.text(m_partner), m.text(m_partnerName));
        h.Clerk = m.text(QStringLiteral("Operationer"));
        h.ClerkName = m.text(QStringLiteral("OperationerName"));
        h.Remark = m.text(kRemark);
        h.OriginalNo = m.text(QStringLiteral("OriginalNo"));
        h.FormType = m.text(QStringLiteral("FormType"));
    }
    // Changes only the storage, so the partner, salesman and remark from TakeMaster hold for the
    // lines that follow. If it is left out for a line, the header still names the storage of the
    // line before.
    void TakeLine(const BillRecord& line) override
    {
        m_rules.Header.StorageNo = line.text(kStorageNo);
        m_rules.Header.StorageName = line.text(kStorageName);
    }

private:
    // The return type names h.Client, so this overload exists only for headers with that member,
    // and the next one only for headers with h.Supplier. A header with both would make the call
    // ambiguous and one with neither would leave nothing to call; either way the build stops.
    template <typename H> static auto setPartner(H& h, const QString& id, const QString& name) -> decltype(h.Client, void())
    {
        h.Client = id;
        h.ClientName = name;
    }
    template <typename H> static auto setPartner(H& h, const QString& id, const QString& name) -> decltype(h.Supplier, void())
    {
        h.Supplier = id;
        h.SupplierName = name;
    }

    Rules m_rules;
    QString m_partner;
    QString m_partnerName;
};

// Serves several stock kinds with one class: the kind given to the constructor stays in the rules
// and decides in TakeLine which storage columns are read.
class StockRules : public StoredBillRules {
public:
    explicit StockRules(const stock::StockBillKind& kind) : m_rules(kind) { m_hooks = &m_rules; }

    void TakeMaster(const BillRecord& m, const QDate& ledgerDate) override
    {
        stock::StockBillHeader& h = m_rules.Header;
        h.Dates = ledgerDate;
        h.Clerk = m.text(QStringLiteral("Clerk"));
        h.ClerkName = m.text(QStringLiteral("ClerkName"));
        h.Remark = m.text(kRemark);
        h.OriginalNo = m.text(QStringLiteral("OriginalNo"));
        h.Department = m.text(QStringLiteral("Department"));
    }
    void TakeLine(const BillRecord& line) override
    {
        stock::StockBillHeader& h = m_rules.Header;
        // A transfer line carries two storages, the one the goods leave in StorageNo1 and the one
        // they enter in StorageNo2. For the other kinds the header's second storage is left
        // untouched.
        if (m_rules.Kind.isTransfer()) {
            h.StorageNo = line.text(QStringLiteral("StorageNo1"));
            h.StorageName = line.text(QStringLiteral("StorageOutName"));
            h.StorageNo2 = line.text(QStringLiteral("StorageNo2"));
            h.StorageName2 = line.text(QStringLiteral("StorageInName"));
            return;
        }
        h.StorageNo = line.text(kStorageNo);
        h.StorageName = line.text(kStorageName);
    }

private:
    stock::StockBillRules m_rules;
};

// Needs no kind, and unlike StockRules takes neither an original number nor a department from the
// master.
class CountRules : public StoredBillRules {
public:
    CountRules() { m_hooks = &m_rules; }

    void TakeMaster(const BillRecord& m, const QDate& ledgerDate) override
    {
        stock::StockCountHeader& h = m_rules.Header;
        h.Dates = ledgerDate;
        h.Clerk = m.text(QStringLiteral("Clerk"));
        h.ClerkName = m.text(QStringLiteral("ClerkName"));
        h.Remark = m.text(kRemark);
    }
    void TakeLine(const BillRecord& line) override
    {
        m_rules.Header.StorageNo = line.text(kStorageNo);
        m_rules.Header.StorageName = line.text(kStorageName);
    }

private:
    stock::StockCountRules m_rules;
};

} // namespace

bills::BillWrite StoredBillWrite(db::Connection& connection, const GoodsBillType& type, bills::TVLExportStock* poster,
                                 const QString& billNo)
{
    bills::BillWrite w(connection);
    // Only the pointer is kept, so the poster must live as long as the write is used.
    w.Poster = poster;
    w.MasterTable = type.MasterTable;
    w.DetailTable = type.DetailTable;
    w.LineTable = type.DetailTable;
    w.BillNo = billNo;
    return w;
}

// Each call builds a new adapter owned by the caller, whose header holds nothing of the bill until
// TakeMaster has run. A Sale, for example, gets TradeRules over SalesBillRules, reading its
// partner from Client and ClientName.
std::unique_ptr<StoredBillRules> StoredRulesOf(GoodsBillKind kind)
{
    const QString client = QStringLiteral("Client"), clientName = QStringLiteral("ClientName");
    const QString supplier = QStringLiteral("Supplier"), supplierName = QStringLiteral("SupplierName");
    switch (kind) {
    case GoodsBillKind::SalesOrder:
    case GoodsBillKind::PurchaseOrder: return nullptr;
    case GoodsBillKind::Purchase: return std::make_unique<TradeRules<bills::PurchaseBillRules>>(supplier, supplierName);
    case GoodsBillKind::PurchaseReturn:
        return std::make_unique<TradeRules<bills::PurchaseReturnRules>>(supplier, supplierName);
    case GoodsBillKind::Sale: return std::make_unique<TradeRules<sales::SalesBillRules>>(client, clientName);
    case GoodsBillKind::SalesReturn: return std::make_unique<TradeRules<sales::SalesReturnRules>>(client, clientName);
    case GoodsBillKind::Transfer: return std::make_unique<StockRules>(stock::kinds::Move());
    case GoodsBillKind::OtherIn: return std::make_unique<StockRules>(stock::kinds::OtherIn());
    case GoodsBillKind::OtherOut: return std::make_unique<StockRules>(stock::kinds::OtherOut());
    case GoodsBillKind::Count: return std::make_unique<CountRules>();
    case GoodsBillKind::MatOut: return std::make_unique<StockRules>(stock::kinds::MatOut());
    case GoodsBillKind::MatIn: return std::make_unique<StockRules>(stock::kinds::MatIn());
    case GoodsBillKind::ProdIn: return std::make_unique<StockRules>(stock::kinds::ProdIn());
    }
    // A kind without a case above ends here with null, just like the orders, so a new kind that
    // posts stock needs its own case.
    return nullptr;
}

} // namespace ledgers
