#pragma once
// Ledger and bill rows for the period analyses, written straight into a fresh account set: one
// movement of every type the operating result counts in March 2024, beside rows it must not count
// (other types, other days, NoCalcu bills), with the hand-computed twenty rows they give.

#include "platform/db/Connection.h"

#include <QString>

namespace test {

class PeriodBooks {
public:
    explicit PeriodBooks(db::Connection& connection) : m_db(connection) {}

    void goods(const char* date, const char* bill, const char* type, double in, double out)
    {
        m_db.execute(QStringLiteral("INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, InCostSum, "
                                    "OutCostSum) VALUES (:d, :b, :t, 'G1', 'S1', :i, :o)"),
                     {{":d", QString::fromLatin1(date)},
                      {":b", QString::fromLatin1(bill)},
                      {":t", QString::fromUtf8(type)},
                      {":i", in},
                      {":o", out}});
    }
    void money(const char* date, const char* bill, const char* type, double get, double pay)
    {
        m_db.execute(QStringLiteral("INSERT INTO FundGetPayDlt (Dates, FundBillNo, Optype, GetSum, PaySum) "
                                    "VALUES (:d, :b, :t, :g, :p)"),
                     {{":d", QString::fromLatin1(date)},
                      {":b", QString::fromLatin1(bill)},
                      {":t", QString::fromUtf8(type)},
                      {":g", get},
                      {":p", pay}});
    }
    // An expense (GoodsFare), other income (GoodsIncome) or expenditure (GoodsOutcome) bill.
    void bill(const char* table, const char* date, const char* number, double sum, bool noCalcu = false)
    {
        m_db.execute(QStringLiteral("INSERT INTO %1 (FundBillNo, Dates, FareSum) VALUES (:b, :d, :s)")
                         .arg(QString::fromLatin1(table)),
                     {{":b", QString::fromLatin1(number)}, {":d", QString::fromLatin1(date)}, {":s", sum}});
        if (noCalcu)
            m_db.execute(QStringLiteral("UPDATE %1 SET NoCalcu = 1 WHERE FundBillNo = :b").arg(QString::fromLatin1(table)),
                         {{":b", QString::fromLatin1(number)}});
    }
    // An adjustment bill and the money-ledger row its store writes (receivable up and payable
    // down in PaySum, receivable down and payable up in GetSum, funds up in GetSum, down in PaySum).
    void adjustment(const char* date, const char* number, const char* type, double sum)
    {
        m_db.execute(QStringLiteral("INSERT INTO GoodstzAcct (FundBillNo, Dates, tztype, FareSum) VALUES (:b, :d, :t, :s)"),
                     {{":b", QString::fromLatin1(number)},
                      {":d", QString::fromLatin1(date)},
                      {":t", QString::fromUtf8(type)},
                      {":s", sum}});
        const QString t = QString::fromUtf8(type);
        const bool get = t == QStringLiteral("应收款减少") || t == QStringLiteral("应付款增加") || t == QStringLiteral("资金增加");
        const QByteArray optype = (QStringLiteral("调帐:") + t).toUtf8();
        money(date, number, optype.constData(), get ? sum : 0, get ? 0 : sum);
    }

    // March 2024. Rows: income 120.25 (net sales 50; other goods income 46.25 = 9 + 3 + 3 + 0.5 +
    // 30 + 0.75; other income 17; adjustments 7), expenditure 163.75 (cost of net sales 45.75;
    // other goods expenditure 16 = 7 + 9; expenses 13; other expenditure 19; adjustments 70),
    // profit −43.5.
    void installMarch()
    {
        goods("2024-03-05", "XS24030500001", "销售出仓", 0, 60.5);          // a
        goods("2024-03-31 12:30:00", "XS24033100001", "销售出仓", 0, 0.25); // a, a time of day on the last day
        goods("2024-04-01", "XS24040100001", "销售出仓", 0, 1000);          // after the period
        goods("2024-02-29", "XS24022900001", "销售出仓", 0, 1000);          // before it
        goods("2024-03-06", "XT24030600001", "销售退货", 0, -12);           // c: returns on the out side, negative
        goods("2024-03-06", "LT24030600001", "零售退货", 0, -3);            // c
        goods("2024-03-07", "QC24030700001", "其他出仓", 0, 7);             // e
        goods("2024-03-07", "QJ24030700001", "其他入仓", 9, 0);             // f
        goods("2024-03-08", "TJ24030800001", "成本调价", 4, 1);             // j
        goods("2024-03-09", "PD24030900001", "调整库存", 5, 0);             // k
        goods("2024-03-09", "PD24030900001", "调整库存", -2, 0);            // k: a loss on the in side
        goods("2024-03-10", "DB24031000001", "调拨出仓", 0, 20);            // l
        goods("2024-03-10", "DB24031000001", "调拨入仓", 20.5, 0);          // l
        goods("2024-03-11", "LC24031100001", "领料出仓", 0, 11);            // m
        goods("2024-03-11", "LR24031100001", "退料入仓", 2, 0);             // m
        goods("2024-03-12", "CR24031200001", "产品入仓", 30, 0);            // n
        goods("2024-03-13", "ZC24031300001", "组拆出仓", 0, 8);             // r
        goods("2024-03-13", "ZC24031300001", "组拆入仓", 8.75, 0);          // r
        goods("2024-03-14", "JH24031400001", "进货入仓", 100, 0);           // not counted
        money("2024-03-05", "XS24030500001", "销售出仓", 0, 100);           // b
        money("2024-03-15", "XS24031500002", "红冲销售", 30, 0);            // b: a reversed sale
        money("2024-03-06", "XT24030600001", "销售退货", 20, 0);            // d
        money("2024-03-06", "LT24030600001", "零售退货", 0, 5);             // not counted
        money("2024-03-06", "SK24030600001", "收款", 50, 0);                // not counted
        money("2024-04-02", "XS24040100001", "销售出仓", 0, 1000);          // after the period
        bill("GoodsFare", "2024-03-16", "FY24031600001", 13);              // g
        bill("GoodsIncome", "2024-03-17", "QS24031700001", 17);            // h
        bill("GoodsIncome", "2024-03-17", "QS24031700002", 50, true);      // not counted
        bill("GoodsOutcome", "2024-03-18", "QZ24031800001", 19);           // i
        bill("GoodsOutcome", "2024-03-18", "QZ24031800002", 40, true);     // not counted
        adjustment("2024-03-19", "GA24031900001", "应收款增加", 1);         // p
        adjustment("2024-03-19", "PC24031900001", "应付款减少", 2);         // p
        adjustment("2024-03-19", "JA24031900001", "资金增加", 4);           // p
        adjustment("2024-03-20", "GC24032000001", "应收款减少", 10);        // q
        adjustment("2024-03-20", "PA24032000001", "应付款增加", 20);        // q
        adjustment("2024-03-20", "JC24032000001", "资金减少", 40);          // q
    }

private:
    db::Connection& m_db;
};

} // namespace test
