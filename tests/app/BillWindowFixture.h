#pragma once
// The bill windows as the program wires them, opened from the main menu over a small account set:
// two goods items with stock, a storage, a partner who both buys and sells, a clerk; and the few
// steps a clerk takes in every window (the header filled as the pickers leave it, a cell clicked,
// keys typed into whatever has the keyboard).

#include "core/uMain.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace bills
{
class TMDIBaseBill;
}
namespace qv
{
class TDBGridEh;
}

namespace test
{

class BillWindowFixture : public ::testing::Test, public SessionFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The window of the menu item `item`, as the item opens it (a new bill where the right allows).
    core::TFrmBaseD* openItem(const QString& item);
    bills::TMDIBaseBill* openBill(const QString& item);
    // Every window closed without a question, as after "是" to each.
    void closeWindows();
    // The partner, clerk and storage of a goods bill's header, whatever the window calls them.
    void fillHeader(bills::TMDIBaseBill* w);
    // The main window active with the keyboard on `focus`.
    void activate(QWidget* focus);
    // A left click on a cell of a line grid (line 0 is the first); the column by its field.
    static void clickCell(qv::TDBGridEh* grid, const QString& field, int line);
    // The field of the grid's current column.
    static QString currentField(qv::TDBGridEh* grid);
    // The lines of a bill's grid as "goods:quantity".
    static QStringList lines(bills::TMDIBaseBill* w);

    std::unique_ptr<core::TFrmMain> main;
    DialogScript script;
};

} // namespace test
