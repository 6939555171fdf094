// A second workstation for the browsers' concurrency tests: audits or reverses the listed bills of
// one kind on the same account set as another copy of itself, each through the browser's rule in
// its own transaction, and prints one line per bill: "done <bill> <red copy>" or "refused <bill>".
// Usage: ledgers_browser_worker <database> <audit|reverse|reverse-money> <kind> <worker> <bill>...
// (the kind is the index of the goods-bill browser's type, of the money-bill browser's for
// reverse-money). Exit code 0 when every bill was either done or refused.

#include "core/uFunction.h"
#include "ledgers/browsers/GoodsBillAudit.h"
#include "ledgers/browsers/GoodsBillReversal.h"
#include "ledgers/browsers/MoneyBillReversal.h"
#include "platform/db/Connection.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s <database> <audit|reverse|reverse-money> <kind> <worker> <bill>...\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString action = QString::fromLatin1(argv[2]);
    const bool audit = action == u"audit";
    const bool money = action == u"reverse-money";
    const int kind = QString::fromLatin1(argv[3]).toInt();
    core::TSession& s = core::Session();
    s.CurUserName = QString::fromLocal8Bit(argv[4]);
    s.BusinessDate = QDate(2024, 3, 15);
    s.AcctSettings.SumDeci = 2;
    s.AcctSettings.PriceDeci = 2;
    s.AcctSettings.QuantDeci = 2;
    s.AcctSettings.Billfmt = 0;
    s.AcctSettings.Ischeck = true;
    // The refusals are the other workstation's doing: they are counted, not shown.
    ui::DialogService::startScript([](const QString&) {});
    try {
        db::Connection connection;
        connection.open(file);
        for (int i = 5; i < argc; ++i) {
            const QString bill = QString::fromLatin1(argv[i]);
            ledgers::WriteResult result;
            QString copy;
            if (money) {
                ledgers::MoneyBillReversal reversal(connection, ledgers::MoneyBillTypes().at(kind));
                result = reversal.Reverse(bill);
                copy = reversal.NewFundBillNo();
            } else if (audit) {
                result = ledgers::GoodsBillAudit(connection, ledgers::GoodsBillTypes().at(kind)).Audit(bill);
            } else {
                ledgers::GoodsBillReversal reversal(connection, ledgers::GoodsBillTypes().at(kind));
                result = reversal.Reverse(bill);
                copy = reversal.NewBillNo();
            }
            if (result == ledgers::WriteResult::Failed) {
                std::fprintf(stderr, "failed %s\n", argv[i]);
                return 1;
            }
            std::printf("%s %s %s\n", result == ledgers::WriteResult::Done ? "done" : "refused", argv[i],
                        qPrintable(copy));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
