#pragma once
// A logged-in session on set "001" with the index data module connected, the main window wired
// as the program wires it and every box scripted; books with stock, cash and bank accounts and
// partners of each role, and its months closed through month closing.

#include "core/uDMSystem.h"
#include "core/uMain.h"
#include "periods/MonthClosing.h"
#include "periods/PeriodsMenu.h"
#include "platform/db/Statement.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QDir>
#include <gtest/gtest.h>

namespace periodstest {

class SetBooksTest : public ::testing::Test, public test::SessionFixture {
protected:
    SetBooksTest() : test::SessionFixture(QDate(2025, 1, 10))
    {
        system.Connect();
        main = std::make_unique<core::TFrmMain>();
        periods::WireMainWindow(*main);
    }
    ~SetBooksTest() override { main.reset(); }

    void exec(const QString& script)
    {
        for (const QString& sql : script.split(u';', Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty()) db().execute(sql);
    }
    // A year of books: two goods in stock, cash and a bank account, a client, a supplier, a
    // partner that is both, one with nothing owed, and ledger rows of them.
    void fillBooks()
    {
        exec("INSERT INTO Goods (Id, Name) VALUES ('G1', '打印机'), ('G2', '墨盒');"
             "INSERT INTO Storage (Id, Name) VALUES ('S1', '总仓');"
             "INSERT INTO GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum, FirstQty, FirstPrice, FirstSum) "
             "VALUES ('G1', 'S1', 4, 250, 1000, 1, 250, 250), ('G2', 'S1', 10, 2.5, 25, 0, 0, 0);"
             "INSERT INTO AccountSet (Id, BalanceSum, FirstSum) VALUES ('现金', 700, 100), ('工行', 1500, 1000),"
             " ('未结', 5, 5);"
             "INSERT INTO FirstAccount (Id, BalanceSum) VALUES ('现金', 100), ('工行', 1000);"
             "INSERT INTO Client (Id, Name, IsClient, IsSupplier, FirstOwe, SFirstOwe, Firstdate) VALUES"
             " ('C1', '客户甲', 1, 0, 100, 0, '2024-01-01'),"
             " ('P1', '供应商乙', 0, 1, 0, 80, '2024-01-01'),"
             " ('B1', '两者丙', 1, 1, 10, 40, '2024-01-01'),"
             " ('Z1', '无欠丁', 1, 0, 0, 0, '2024-02-02');"
             "INSERT INTO FundGetPayDlt (Dates, Client, PaySum, GetSum) VALUES"
             " ('2024-03-01', 'C1', 50, 0), ('2024-04-01', 'C1', 0, 30.004),"
             " ('2024-05-01', 'P1', 0, 20), ('2024-06-01', 'B1', 5, 0)");
    }
    // Months closed through month closing, one after another from the start of the accounts
    // through `last`.
    void closeThrough(int year, int month)
    {
        periods::MonthClosing closing(db(), core::Session().AcctSettings.StartDate);
        for (periods::YearMonth m = closing.Proposal(); !(m == periods::YearMonth{year, month}.Next()); m = m.Next())
            closing.Run(m, m.End().addDays(-1));
    }

    // The texts of the message boxes shown, without the dialogs and file dialogs.
    QStringList boxes() const
    {
        QStringList out;
        for (const ui::ShownBox& b : script.shown())
            if (b.kind == ui::ShownBox::MessageBox) out << b.text;
        return out;
    }
    QStringList setFolders() const
    {
        return QDir(installation.folder() + "Data").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    QStringList registeredCodes()
    {
        QStringList out;
        db::Statement st(system.ADOAcctConn, "SELECT AcctCode FROM AcctSet ORDER BY AcctCode");
        while (st.step()) out << st.value(0).toString();
        return out;
    }
    static QString rows(db::Connection& c, const QString& sql)
    {
        QStringList out;
        db::Statement st(c, sql);
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i) cells << (st.isNull(i) ? QStringLiteral("-") : st.value(i).toString());
            out << cells.join(u',');
        }
        return out.join(u' ');
    }

    core::TDMSystem system;
    std::unique_ptr<core::TFrmMain> main;
    test::DialogScript script;
};

} // namespace periodstest
