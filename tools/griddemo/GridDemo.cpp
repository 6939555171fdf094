// Opens a fresh account set made from the template in a temporary folder, fills a few hundred
// goods-ledger rows and shows them in the library's data grid and in the grid pack's footer
// grid, as the windows will: fixed cells in the button-bar colour, frozen and check-box
// columns, footer sums, a sort mark and selected rows.

#include "core/AccountSets.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/QvBookmarkList.h"
#include "library/grids/QvDBGridInplaceEdit.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/sys/Process.h"
#include "platform/ui/Appearance.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace
{

// fill puts twelve rows on each day of March 2024, so 300 rows end on the 25th. More than 372 rows
// would run past the 31st and give dates that do not exist.
constexpr int Rows = 300;

// Copies the two template databases into dir, creates the account set there and returns the path
// of the set's own business database, not of the template copy beside it. The path is usable only
// while dir exists, since QTemporaryDir removes the folder when it is destroyed.
QString openSet(const QTemporaryDir& dir)
{
    const QString folder = dir.path() + u'/';
    QFile::copy(QStringLiteral(VELMO_STAGE_DIR "/RaruzAzivad.mdb"),
                folder + core::BusinessFileName);
    QFile::copy(QStringLiteral(VELMO_STAGE_DIR "/AcctSet.mdb"), folder + core::IndexFileName);
    // The copies take over the template's permissions, and both must be writable for the set to be
    // created and filled.
    QFile::setPermissions(folder + core::BusinessFileName, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(folder + core::IndexFileName, QFile::ReadOwner | QFile::WriteOwner);
    db::Connection index;
    index.open(folder + core::IndexFileName);
    QString error;
    const core::NewAccountSet set{QStringLiteral("D01"),
                                  QStringLiteral("演示帐套"),
                                  QStringLiteral("演示商贸有限公司"),
                                  {},
                                  {},
                                  QDate(2024, 1, 1)};
    if (core::createAccountSet(index, folder, set, &error) != core::CreateResult::Created)
        std::fprintf(stderr, "cannot create the account set: %s\n", qPrintable(error));
    return core::setDataFolder(folder, set.code) + u'/' + core::BusinessFileName;
}

// Writes the ledger rows in one transaction through one prepared statement. Each value is computed
// from the row number, so every run shows the same figures.
void fill(db::Connection& db)
{
    const char* storages[] = {"总仓", "门市", "二仓"};
    db::Transaction tx(db);
    db::Statement st(
        db, "INSERT INTO GsInOutDlt (Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, "
            "InSum, ItemIndex, Brief) VALUES (:d, :b, :o, :g, :s, :q, :p, :m, :i, :r)");
    for (int i = 0; i < Rows; ++i) {
        // 7 and 23 share no factor, so the quantities pass through all of 1 to 23 before they
        // repeat; the prices step from 1.25 to 29.25. Row 4 gets quantity 28 % 23 + 1 = 6 at
        // 15.25, amount 91.5, and is a return because 4 % 5 is 4.
        const double qty = (i * 7) % 23 + 1;
        const double price = 1.25 + (i % 9) * 3.5;
        st.bind(":d", QStringLiteral("2024-03-%1").arg(i / 12 + 1, 2, 10, QLatin1Char('0')));
        st.bind(":b", QStringLiteral("JH240301%1").arg(i / 4 + 1, 5, 10, QLatin1Char('0')));
        st.bind(":o", i % 5 == 4 ? QStringLiteral("进货退货") : QStringLiteral("进货入仓"));
        st.bind(":g", QStringLiteral("SP%1").arg(i % 40 + 1, 4, 10, QLatin1Char('0')));
        st.bind(":s", QString::fromUtf8(storages[i % 3]));
        st.bind(":q", qty);
        st.bind(":p", price);
        st.bind(":m", qty * price);
        st.bind(":i", i % 4 + 1);
        st.bind(":r", i % 6 == 0 ? QStringLiteral("含运费") : QString());
        st.execute();
    }
    tx.commit();
}

// Adds a column with a centred title to either kind of grid. The cast is not checked at run time,
// so Column must be the class the grid's Add really creates. The result lets the caller set what
// only that class offers, such as a footer.
template <typename Grid, typename Column>
Column* addColumn(Grid* grid, const char* field, const char* title, int width)
{
    auto* c = grid->Columns()->Add();
    c->SetFieldName(QString::fromLatin1(field));
    c->Title()->SetCaption(QString::fromUtf8(title));
    c->Title()->SetAlignment(Qt::AlignHCenter);
    c->SetWidth(width);
    return static_cast<Column*>(c);
}

} // namespace

int main(int argc, char** argv)
{
    sys::initProcess();
    QApplication app(argc, argv);
    ui::initAppearance();
    // Declared before the connection, so that the database is closed before the folder is removed.
    QTemporaryDir dir;
    db::Connection db;
    db.open(openSet(dir));
    fill(db);

    const QColor fixed(242, 228, 185);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Velmo 网格演示"));
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, ui::colors::Panel);
    window.setPalette(pal);
    auto* layout = new QVBoxLayout(&window);

    db::Query ledger(&db);
    ledger.setSql("SELECT Dates, BillNo, OpType, GoodsId, StorageNo, InQty, Inprice, InSum, Brief "
                  "FROM GsInOutDlt ORDER BY Id");
    ledger.open();
    db::DataSource ledgerSource(&ledger);
    auto* label1 = new QLabel(QStringLiteral("TQvDBGrid — 商品明细帐 (%1 行)").arg(Rows));
    auto* grid = new qv::TQvDBGrid;
    grid->SetDefaultRowHeight(20);
    grid->SetFixedColor(fixed);
    // Adds to the grid's default options instead of replacing them.
    grid->SetOptions(grid->Options() | qv::dgMultiSelect | qv::dgSelectedBar);
    using QvCol = qv::TQvColumn;
    addColumn<qv::TQvDBGrid, QvCol>(grid, "BillNo", "单据编号", 120);
    addColumn<qv::TQvDBGrid, QvCol>(grid, "Dates", "日期", 84);
    addColumn<qv::TQvDBGrid, QvCol>(grid, "OpType", "业务类型", 76);
    addColumn<qv::TQvDBGrid, QvCol>(grid, "GoodsId", "商品编码", 80);
    auto* storage = addColumn<qv::TQvDBGrid, QvCol>(grid, "StorageNo", "仓库", 64);
    // The same names that fill writes as storages; this is the list that --dropdown opens.
    storage->GetPickList() << QStringLiteral("总仓") << QStringLiteral("门市")
                           << QStringLiteral("二仓");
    addColumn<qv::TQvDBGrid, QvCol>(grid, "InQty", "数量", 64);
    addColumn<qv::TQvDBGrid, QvCol>(grid, "Inprice", "单价", 64);
    addColumn<qv::TQvDBGrid, QvCol>(grid, "InSum", "金额", 80);
    addColumn<qv::TQvDBGrid, QvCol>(grid, "Brief", "摘要", 120);
    grid->SetFrozenCols(1);
    grid->SetDataSource(&ledgerSource);
    // Returns stand out: red, which the grid also draws bold on the light colour.
    grid->OnGetCellTextStyle = [](QObject*, const QString& field, QString& text, QColor& color) {
        if (field == u"OpType" && text == QStringLiteral("进货退货")) color = Qt::red;
    };
    layout->addWidget(label1);
    layout->addWidget(grid, 1);

    db::Query lines(&db);
    // IsSelect is a constant in the query, not a column of the ledger table, so each row starts
    // unticked.
    lines.setSql("SELECT 0 AS IsSelect, ItemIndex, BillNo, GoodsId, StorageNo, InQty AS Quantity, "
                 "Inprice AS Price, InSum AS Sums FROM GsInOutDlt WHERE Id <= 60 ORDER BY Id");
    lines.open();
    db::DataSource linesSource(&lines);
    auto* label2 = new QLabel(QStringLiteral("TDBGridEh — 单据明细 (合计行、选定列、排序标记)"));
    auto* eh = new qv::TDBGridEh;
    eh->SetDefaultRowHeight(20);
    eh->SetFixedColor(fixed);
    eh->SetFooterRowCount(1);
    using EhCol = qv::TColumnEh;
    auto* pick = addColumn<qv::TDBGridEh, EhCol>(eh, "IsSelect", "选定", 40);
    // Shows the 0 and 1 of IsSelect as a box. The column has nothing to add up, so its footer
    // carries the label for the totals beside it.
    pick->SetCheckboxes(true);
    pick->Footer()->SetValueType(qv::TFooterValueType::fvtStaticText);
    pick->Footer()->SetValue(QStringLiteral("合计:"));
    addColumn<qv::TDBGridEh, EhCol>(eh, "ItemIndex", "序号", 44);
    auto* bill = addColumn<qv::TDBGridEh, EhCol>(eh, "BillNo", "单据编号", 120);
    bill->Footer()->SetValueType(qv::TFooterValueType::fvtCount);
    auto* goods = addColumn<qv::TDBGridEh, EhCol>(eh, "GoodsId", "商品编码", 90);
    goods->SetButtonStyle(qv::TQvColumnButtonStyle::cbsEllipsis);
    addColumn<qv::TDBGridEh, EhCol>(eh, "StorageNo", "仓库", 64);
    auto* qty = addColumn<qv::TDBGridEh, EhCol>(eh, "Quantity", "数量", 70);
    qty->SetDisplayFormat(QStringLiteral("0.00"));
    qty->Footer()->SetValueType(qv::TFooterValueType::fvtSum);
    auto* price = addColumn<qv::TDBGridEh, EhCol>(eh, "Price", "单价", 70);
    price->SetDisplayFormat(QStringLiteral("0.00"));
    auto* sums = addColumn<qv::TDBGridEh, EhCol>(eh, "Sums", "金额", 90);
    sums->SetDisplayFormat(QStringLiteral("#,##0.00"));
    sums->Footer()->SetValueType(qv::TFooterValueType::fvtSum);
    eh->SetDataSource(&linesSource);
    // Called once the data source is set, so that the grid has rows to sort when the quantity
    // title is clicked in code.
    eh->SortByTitleClick(qty);
    layout->addWidget(label2);
    layout->addWidget(eh, 1);

    // A few ticks and selected rows, as a user would leave them.
    for (int row : {1, 2, 5}) {
        // Each tick is a complete edit of its own: move to the row, change the field, post it
        // before moving on.
        lines.moveToRow(row);
        lines.edit();
        lines.fieldByName("IsSelect").setAsInteger(1);
        lines.post();
    }
    lines.first();
    for (int row : {2, 3}) {
        ledger.moveToRow(row);
        // Selection acts on the row the dataset stands on, so the cursor has to be moved first.
        grid->SelectedRows()->SetCurrentRowSelected(true);
    }
    // Leaves the cursor on a row that is not among the selected ones, so the current row and the
    // selection can be told apart.
    ledger.moveToRow(4);

    window.resize(1240, 760);
    window.move(20, 20);
    window.show();
    grid->setFocus();
    // With --dropdown the storage cell's editor is open with its list, to look at the editor.
    if (app.arguments().contains(QStringLiteral("--dropdown"))) {
        // The timers fire only once the event loop runs, by which time the window is shown. The
        // column is chosen before editor mode is switched on, so the editor opens in the storage
        // cell.
        QTimer::singleShot(300, grid, [grid, storage] {
            grid->activateWindow();
            grid->setFocus();
            grid->SetSelectedIndex(storage->Index());
            grid->SetEditorMode(true);
        });
        QTimer::singleShot(1000, grid, [grid] {
            // Runs 700 ms after the editor was asked for. The cast gives null if there is no
            // editor or it is of another class, and then nothing drops down.
            if (auto* editor = qobject_cast<qv::TQvDBGridInplaceEdit*>(grid->InplaceEditor()))
                editor->DropDown();
        });
    }
    return app.exec();
}
