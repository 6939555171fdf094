#pragma once
// The purchase bill window opened as a clerk opens it (the main window's item "Nin"), over the
// purchase data of PurchaseData.h, with the few steps every window test takes: a header, a line
// entered by its goods code, a cell typed into.

#include "bills/base/MyEdit.h"
#include "bills/purchase/uBillIn.h"
#include "core/uMain.h"
#include "tests/bills/purchase/PurchaseData.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace test {

class PurchaseWindowTest : public ::testing::Test, public SessionFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window from the main menu, on a new bill.
    bills::TFrmBillIn* open();
    // Every window closed and gone, as when the clerk closes them without saving.
    void closeWindows();
    // Supplier, clerk and storage as the pickers leave them.
    void header(bills::TFrmBillIn* w, const QString& supplier = QStringLiteral("K1"),
                const QString& storage = QStringLiteral("S1"));
    // A new line: the goods code typed into its cell (the goods item goes on with quantity 1 and
    // its default price), then the quantity when given.
    void enterLine(bills::TFrmBillIn* w, const QString& code, const QString& quantity = QString());
    // Text typed into a cell of the current line.
    void type(bills::TFrmBillIn* w, const QString& field, const QString& text);
    double cell(bills::TFrmBillIn* w, const QString& field) const;
    QStringList rows(const QString& sql, const db::Params& p = {}) { return Rows(db(), sql, p); }

    core::TFrmMain main;
    DialogScript script;
};

} // namespace test
