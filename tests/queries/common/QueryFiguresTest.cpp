// Amounts, quantities and prices of the query windows as the account set's settings fix their
// decimals: in the cells the grid paints, in the 合计 footers, in the print preview and in the
// Excel workbook, for the purchase, sales and stock families opened through their menu items.

#include "core/uFunction.h"
#include "framework/layouts/FigureColumns.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/office/ExcelGridExport.h"
#include "platform/report/FormReport.h"
#include "platform/report/PreviewDialog.h"
#include "queries/purchase/uInConddlt.h"
#include "queries/purchase/uQryInGoodsDlt.h"
#include "queries/sales/uOutConddlt.h"
#include "queries/sales/uQryOutGoodsDlt.h"
#include "queries/stock/conditions/uMoveCondDlt.h"
#include "queries/stock/uQryMoveGoods.h"
#include "tests/queries/support/SalesWindowFixture.h"
#include "tests/queries/support/StockQueryFixture.h"
#include "tests/support/ZipPart.h"

#include <QMap>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QUrl>

using framework::Figure;

namespace {

struct Decimals {
    int quantity, price, sum;
};

// A query fixture with the settings' decimals changed and what a window shows read back.
template <typename Fixture> class Figures : public Fixture {
protected:
    // The settings stored in the account set and read again, as a login reads them.
    void useDecimals(const Decimals& d)
    {
        this->db().execute(QStringLiteral("UPDATE AcctInfo SET QuantDeci = :q, PriceDeci = :p, SumDeci = :s"),
                           {{":q", d.quantity}, {":p", d.price}, {":s", d.sum}});
        const QDate start = core::Session().AcctSettings.StartDate;
        core::LoadAcctSettings();
        core::Session().AcctSettings.StartDate = start;
    }
    // What the grid paints in the cells of `fields`, one "a|b|c" per row.
    static QStringList painted(framework::TMDIBaseQuery* w, const QStringList& fields)
    {
        w->SubWindow()->resize(1600, 500);
        qv::TDBGridEh* grid = w->DBGridEh1;
        QMap<int, QMap<QString, QString>> cells;
        grid->OnGetCellTextStyle = [&](QObject*, const QString& field, QString& text, QColor&) {
            cells[grid->DrawingRow()][field] = text;
        };
        grid->viewport()->grab();
        grid->OnGetCellTextStyle = nullptr;
        QStringList out;
        for (const QMap<QString, QString>& row : cells) {
            QStringList texts;
            for (const QString& f : fields) texts << row.value(f);
            out << texts.join(u'|');
        }
        return out;
    }
    static QStringList footers(framework::TMDIBaseQuery* w, const QStringList& fields)
    {
        QStringList out;
        for (const QString& f : fields) out << Fixture::footer(w, f);
        return out;
    }
    // The texts of the window's print preview.
    QStringList previewTexts(framework::TMDIBaseQuery* w)
    {
        this->script.template dialog<report::PreviewDialog>([](report::PreviewDialog&) {});
        w->N4->trigger();
        QStringList texts;
        for (const report::PreparedPage& page : w->RMFormReport1->report().prepared().pages) texts += page.texts();
        return texts;
    }
};

// The purchase books and one bill more whose figures carry decimals: G7 5 × 153.5 = 767.5 and
// 3 × 10.25 = 30.75, together 8 for 798.25.
class PurchaseFiguresTest : public Figures<test::QueryWindowFixture> {
protected:
    void InstallBooks() override
    {
        test::InstallPurchaseBooks(db());
        db().execute(QStringLiteral("INSERT INTO Goods (Id, Name, Unit, InPrice) VALUES ('G7', '铰链', '个', 10)"));
        test::SavePurchase(db(), {QDate(2024, 3, 14), "K2", "Y2", "仓储部", "S1", "", "", {{"G7", 5, 153.5}, {"G7", 3, 10.25}}});
    }
    framework::TMDIBaseQuery* openG7Lines()
    {
        pressItem<queries::TFrmInCondDlt>("NQryInGoodsDlt", [](queries::TFrmInCondDlt& d) { d.EditGoods->setText("G7"); });
        return find<queries::TFrmINGoodsDlt>();
    }
};

struct FigureCase {
    Decimals decimals;
    QStringList cells;   // Quantity|Price|Sums of each line
    QStringList footers; // Quantity|Sums
    QByteArray excelQuantity, excelPrice, excelSum;
};

TEST_F(PurchaseFiguresTest, TheLinesShowTheSetsDecimalsInCellsFootersPrintAndWorkbook)
{
    const FigureCase cases[] = {
        {{2, 2, 2}, {"5.00|153.50|767.50", "3.00|10.25|30.75"}, {"8.00", "798.25"}, "#,##0.00_ ", "#,##0.00_ ", "#,##0.00_ "},
        {{0, 4, 3}, {"5|153.5000|767.500", "3|10.2500|30.750"}, {"8", "798.250"}, "#,##0_ ", "#,##0.0000_ ", "#,##0.000_ "},
        // Whole amounts: each cell and the footer round on their own (767.5 + 30.75 shows 798, not 799).
        {{3, 1, 0}, {"5.000|153.5|768", "3.000|10.3|31"}, {"8.000", "798"}, "#,##0.000_ ", "#,##0.0_ ", "#,##0_ "},
    };
    const QStringList figures = {"Quantity", "Price", "Sums"};
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(c.footers.join(u'|').toStdString());
        useDecimals(c.decimals);
        framework::TMDIBaseQuery* w = openG7Lines();
        ASSERT_TRUE(w);
        EXPECT_EQ(painted(w, figures), c.cells);
        EXPECT_EQ(footers(w, {"Quantity", "Sums"}), c.footers);

        const QStringList printed = previewTexts(w);
        for (const QString& cell : c.cells.join(u'|').split(u'|') + c.footers)
            EXPECT_TRUE(printed.contains(cell)) << cell.toStdString() << "\n" << printed.join(u'\n').toStdString();

        QTemporaryDir exports;
        office::ExcelGridExport::setExportFolder(exports.path());
        script.external();
        w->N7->trigger();
        office::ExcelGridExport::setExportFolder(QString());
        const QByteArray styles = test::ZipPart(QUrl(script.shown().last().text).toLocalFile(), "xl/styles.xml");
        for (const QByteArray& format : {c.excelQuantity, c.excelPrice, c.excelSum})
            EXPECT_TRUE(styles.contains("formatCode=\"" + format + "\"")) << format.constData() << "\n" << styles.constData();
        closeAll();
    }
}

TEST_F(PurchaseFiguresTest, AWindowOpenedAfterTheSettingsChangedShowsTheNewDecimals)
{
    framework::TMDIBaseQuery* w = openG7Lines();
    ASSERT_TRUE(w);
    EXPECT_EQ(painted(w, {"Sums"}), (QStringList{"767.50", "30.75"}));
    closeAll();
    useDecimals({2, 2, 4});
    w = openG7Lines();
    EXPECT_EQ(painted(w, {"Sums"}), (QStringList{"767.5000", "30.7500"}));
    EXPECT_EQ(footers(w, {"Sums"}), QStringList{"798.2500"});
}

class SalesFiguresTest : public Figures<test::SalesWindowFixture> {};

TEST_F(SalesFiguresTest, TheSalesLinesShowTheSetsDecimals)
{
    useDecimals({0, 4, 3});
    pressItem<queries::TFrmOutCondDlt>("NQryOutGoodsDlt", [](queries::TFrmOutCondDlt& d) { d.EditGoods->setText("G3"); });
    auto* w = find<queries::TFrmOutGoodsDlt>();
    ASSERT_TRUE(w);
    EXPECT_EQ(painted(w, {"Quantity", "Price", "Sums"}), (QStringList{"2|30.0000|60.000", "2|30.0000|60.000"}));
    EXPECT_EQ(footers(w, {"Quantity", "Sums"}), (QStringList{"4", "120.000"}));
}

class StockFiguresTest : public Figures<test::StockQueryFixture> {};

TEST_F(StockFiguresTest, TheTransferLinesShowTheSetsDecimals)
{
    useDecimals({3, 1, 0});
    pressItem<queries::TFrmMoveCondDlt>("NQryMoveGoods");
    auto* w = find<queries::TFrmMoveGoods>();
    ASSERT_TRUE(w);
    EXPECT_EQ(painted(w, {"GoodsId", "Quantity", "Price", "Sums"}),
              (QStringList{"A1|5.000|6.0|30", "A10|2.000|10.0|20", "BA1|3.000|2.0|6"}));
    EXPECT_EQ(footers(w, {"Quantity", "Sums"}), (QStringList{"10.000", "56"}));
}

// The rule names the figures as the template's query columns name them; rates and ratios keep
// their own text (a gain rate shows its own two decimals).
TEST(QueryFigures, TheColumnNamesTellTheFigure)
{
    const std::pair<const char*, Figure> cases[] = {
        {"Sums", Figure::Amount},        {"TaxSums", Figure::Amount},    {"BackSum", Figure::Amount},
        {"BCostsum", Figure::Amount},    {"SingleSums", Figure::Amount}, {"NotPaySum", Figure::Amount},
        {"Quantity", Figure::Quantity},  {"BeQuantity", Figure::Quantity}, {"Quantity2", Figure::Quantity},
        {"Notqty", Figure::Quantity},    {"OutQty", Figure::Quantity},   {"QtyUnit", Figure::Quantity},
        {"Price", Figure::Price},        {"Price5", Figure::Price},      {"avrgprice", Figure::Price},
        {"CostPrice", Figure::Price},    {"GainRate", Figure::None},     {"SumRate", Figure::None},
        {"QtyRate", Figure::None},       {"Unit1", Figure::None},        {"GoodsId", Figure::None},
    };
    for (const auto& [name, figure] : cases) EXPECT_EQ(framework::FigureOf(QString::fromLatin1(name)), figure) << name;
}

} // namespace
