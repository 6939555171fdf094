#pragma once
// The goods bills that price their lines (purchase bill, purchase return, sales bill, sales
// return) opened from the main menu over one small account set: goods G1 螺丝 (100 in storage S1
// at cost 1, below every price the tests type, so no price warning interrupts them) and the
// service SV 安装费, partner K1 华东五金 (supplier and client, without price rules of its own),
// clerk Y1 王五; amounts, prices and quantities to 2 decimals, negative stock refused.

#include "bills/base/uMDIBaseBill.h"
#include "core/uMain.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace test {

class GoodsBillWindows : public ::testing::Test, public SessionFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window the menu item opens (a new bill), with K1, Y1 and S1 in its header as the
    // pickers leave them.
    bills::TMDIBaseBill* open(const char* item);
    // Every window put back into browse state and closed.
    void closeWindows();
    // Text typed into a cell of the current line.
    static void type(bills::TMDIBaseBill* w, const char* field, const QString& text);
    // A new line of `goods` with its quantity and price typed.
    static void enterLine(bills::TMDIBaseBill* w, const char* goods, const char* quantity, const char* price);
    // The stored bill shown again as the clerk pages to it (the first of the month).
    static void showStored(bills::TMDIBaseBill* w);
    // The stored bill `number` shown, 修改, changed by `change` and saved: the save is refused
    // with `refusal` alone, the window stays in edit state and every table is as it was.
    void expectEditRefused(bills::TMDIBaseBill* w, const QString& number,
                           const std::function<void(bills::TMDIBaseBill*)>& change, const QString& refusal);

    core::TFrmMain main;
    DialogScript script;
};

} // namespace test
