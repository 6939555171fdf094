// Shows the layout tables over a library data module on two temporary databases: the lines of a
// material requisition in a data grid, the current line beside them in the vertical grid (a pick
// list of units, a check box, a date with its button), and from a line's code (F2, then the
// numeric-pad plus) the selection dialog "请选择资料" with its search conditions and results.
// Run from the staging or installation folder:
// tools/screenshot.sh -s tools/screenshot-select.steps -- build/stage/selectdemo
#include "library/dialogs/LibraryFiles.h"
#include "library/grids/QvColumn.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/vgrid/QvDBVGrid.h"
#include "library/layouts/FrmSelect.h"
#include "library/layouts/QvRctStr.h"
#include "platform/db/DataLink.h"
#include "platform/ui/Appearance.h"
#include "tests/support/FakeLibraryModule.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QWidget>

namespace
{

using namespace qv;

// One row of the item list. The members point to string literals, so nothing needs freeing, and
// their order is that of the initialisers below and of the first five columns of tMaterial.
struct Item {
    const char* code;
    const char* name;
    const char* model;
    const char* unit;
    double price;
};

// The requisition lines use the codes LS-04, ZC-6204 and PD-A42, so these must stay in the list
// for their name, model, unit and price to be found. A new unit also needs an entry in the pick
// list set up in main.
const Item items[] = {
    {"LS-04", "螺丝", "M4", "个", 0.12},      {"LS-06", "螺丝", "M6", "个", 0.18},
    {"LM-04", "螺母", "M4", "个", 0.08},      {"LM-06", "螺母", "M6", "个", 0.11},
    {"DQ-04", "垫圈", "M4", "个", 0.03},      {"ZC-6204", "轴承", "6204", "套", 9.50},
    {"ZC-6205", "轴承", "6205", "套", 11.80}, {"PD-A42", "三角皮带", "A-42", "条", 15.00},
    {"CL-32", "齿轮", "32齿", "只", 46.00},   {"TH-08", "弹簧", "Φ8", "只", 1.20},
    {"YF-35", "油封", "35x52", "只", 3.60},   {"HT-32", "焊条", "Φ3.2", "箱", 68.00},
};

// The library's system database holds the layouts; the business database the item list.
void fillModule(test::FakeLibraryModule& module)
{
    // Stop is inserted as 0 for each item, so the lookup's condition "Stop = 0" keeps all twelve.
    db::Connection& b = module.BusinessConnection();
    b.execute(QStringLiteral("CREATE TABLE tMaterial (ItemCode VARCHAR(20), ItemName VARCHAR(40), "
                             "Model VARCHAR(20), Unit VARCHAR(10), Price MONEY, Stop BIT)"));
    // The values are bound by name but inserted by position, so the placeholders must follow the
    // column order of the CREATE TABLE.
    for (const Item& i : items)
        b.execute(QStringLiteral("INSERT INTO tMaterial VALUES (:c, :n, :m, :u, :p, 0)"),
                  {{QStringLiteral(":c"), QString::fromUtf8(i.code)},
                   {QStringLiteral(":n"), QString::fromUtf8(i.name)},
                   {QStringLiteral(":m"), QString::fromUtf8(i.model)},
                   {QStringLiteral(":u"), QString::fromUtf8(i.unit)},
                   {QStringLiteral(":p"), i.price}});
    module.SysDBConnection().execute(QStringLiteral(
        "CREATE TABLE tRctStr (RctCode VARCHAR(20), RctName VARCHAR(40), RctData BLOB)"));
    // The row holds just the code, leaving name and data null. It is in place before SaveLayout is
    // called with the same code at the end.
    module.SysDBConnection().execute(
        QStringLiteral("INSERT INTO tRctStr (RctCode) VALUES ('BMaterial')"));

    // The item lookup: its columns and the conditions offered before the search.
    TQvRctStr layout;
    // Every field named in the columns and conditions below is in this select list or, for the
    // conditions, in tMaterial itself; keep them in step when renaming one.
    layout.SQLMstSQL = QStringLiteral(
        "Select ItemCode, ItemName, Model, Unit, Price from tMaterial where Stop = 0");
    const struct {
        const char* field;
        const char* caption;
        int width;
    } columns[] = {{"ItemCode", "编号", 90},
                   {"ItemName", "名称", 120},
                   {"Model", "型号", 80},
                   {"Unit", "单位", 50},
                   {"Price", "单价", 70}};
    // Field names are plain ASCII and go through fromLatin1, while the Chinese captions need
    // fromUtf8 to come out right.
    for (const auto& c : columns) {
        TMstSection& s = layout.MstSections().Add();
        s.FieldName = QString::fromLatin1(c.field);
        s.CFieldName = QString::fromUtf8(c.caption);
        s.displaySize = c.width;
        s.Visible = true;
    }
    // Each condition joins a field to an operator and a type, for example Price with "大于" and
    // Money. No value to compare with is set here.
    const struct {
        const char* field;
        const char* caption;
        const char* op;
        const char* type;
    } finds[] = {{"ItemName", "名称", "包含于", "Varchar"},
                 {"Model", "型号", "前几位字符为", "Varchar"},
                 {"Price", "单价", "大于", "Money"}};
    for (const auto& f : finds) {
        TFindsection& s = layout.FindSections().Add();
        s.FieldName = QString::fromLatin1(f.field);
        s.CFieldName = QString::fromUtf8(f.caption);
        s.TableName = QStringLiteral("tMaterial");
        s.OperateChar = QString::fromUtf8(f.op);
        s.FieldType = QString::fromLatin1(f.type);
    }
    // The layout is a local object, so its sections must be complete before this call; whatever is
    // added later is lost when the function returns.
    layout.SaveLayout(QStringLiteral("BMaterial"));
}

// The requisition's lines: the code looks the item up and fills name, model, unit and price.
void defineLines(TQvRctStr& lines)
{
    // An empty key marks a field that is entered directly. The others name ItemCode as the field
    // they depend on, with the item's column in brackets: ItemCode[Price] takes the price of the
    // item whose code is in ItemCode.
    const struct {
        const char* field;
        const char* caption;
        const char* key;
        db::FieldType type;
        int width;
    } fields[] = {
        {"ItemCode", "编号", "", db::FieldType::String, 90},
        {"ItemName", "名称", "ItemCode", db::FieldType::String, 100},
        {"Model", "型号", "ItemCode[Model]", db::FieldType::String, 70},
        {"Unit", "单位", "ItemCode[Unit]", db::FieldType::String, 50},
        {"Qty", "数量", "", db::FieldType::Float, 60},
        {"Price", "单价", "ItemCode[Price]", db::FieldType::Float, 60},
        {"Urgent", "急用", "", db::FieldType::Boolean, 40},
        {"NeedDate", "需用日期", "", db::FieldType::DateTime, 90},
    };
    // Section and field are added in the same pass, so both lists share one index; the label loop
    // below relies on that. Strings get size 40, other types 0.
    for (const auto& f : fields) {
        TMstSection& s = lines.MstSections().Add();
        s.FieldName = QString::fromLatin1(f.field);
        s.CFieldName = QString::fromUtf8(f.caption);
        s.LookupKey = QString::fromLatin1(f.key);
        s.displaySize = f.width;
        s.Visible = true;
        lines.addFieldDef(s.FieldName, f.type, f.type == db::FieldType::String ? 40 : 0);
    }
    // Index 0 is ItemCode because it comes first in the table above. Its ActionType is the code
    // under which fillModule saved the lookup layout, so the two strings must stay equal.
    TMstSection& code = lines.MstSections()[0];
    code.LookUp = QStringLiteral("tMaterial");
    code.TableName = QStringLiteral("tBillDlt");
    code.ActionType = QStringLiteral("BMaterial");
    code.CanNull = false;
    // The table is created from the field definitions, so all of them must be added before this
    // point, and it must exist before open().
    lines.CreateTable();
    lines.open();
    for (int i = 0; i < lines.fieldCount(); ++i) {
        db::Field& f = *lines.field(i);
        f.setDisplayLabel(lines.MstSections()[i].CFieldName);
        // Text typed into the code goes through ApplyLookup; the other fields keep their usual
        // handling. The handler holds a reference to lines, so lines must stay at the same address
        // while its fields are in use.
        if (i == 0)
            f.onSetText = [&lines](db::Field& field, const QString& text) {
                lines.ApplyLookup(field, text);
            };
    }
    // Name, model, unit and price are left out on purpose: they come from the item lookup on the
    // code.
    const struct {
        const char* code;
        double qty;
        bool urgent;
    } rows[] = {{"LS-04", 200, false}, {"ZC-6204", 4, true}, {"PD-A42", 2, false}};
    for (const auto& r : rows) {
        lines.append();
        GiveField(lines.fieldByName(QStringLiteral("ItemCode")), QString::fromLatin1(r.code));
        lines.fieldByName(QStringLiteral("Qty")).setValue(r.qty);
        lines.fieldByName(QStringLiteral("Urgent")).setValue(r.urgent);
        // A null QTime with a valid date gives midnight, so the value is the start of 18 June
        // 2024.
        lines.fieldByName(QStringLiteral("NeedDate"))
            .setValue(QDateTime(QDate(2024, 6, 18), QTime()));
        lines.post();
    }
    // Appending leaves the cursor on the last line; this brings both grids up on LS-04.
    lines.first();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setFont(ui::songTi(9));
    // Locals are destroyed in reverse order, so the folder is deleted after the module, the lines
    // and the window have gone.
    QTemporaryDir folder;
    SetProgramFolder(folder.path());
    test::FakeLibraryModule module;
    fillModule(module);
    // The item table is filled and the lookup registered before defineLines runs, because that
    // function already enters codes whose details come from tMaterial.
    RegisterFieldLookup();

    TQvRctStr lines;
    defineLines(lines);
    // Both grids share this one source, so moving to another line in the data grid also changes
    // the record shown in the vertical grid.
    db::DataSource source(&lines);

    QWidget window;
    window.setWindowTitle(QStringLiteral("领料明细"));
    window.resize(940, 360);
    auto* grid = new TQvDBGrid(&window);
    grid->SetDataSource(&source);
    lines.BuildGridColumns(*grid);
    auto* vgrid = new TQvDBVGrid(&window);
    vgrid->setFixedWidth(260);
    vgrid->SetTitlesWidth(80);
    vgrid->SetDefaultColWidth(150);
    vgrid->SetDBGridMode({});
    // One column per field in field order, which fixes the indexes used below: 3 is Unit and 7 is
    // NeedDate. Inserting a field earlier in defineLines shifts them.
    for (int i = 0; i < lines.fieldCount(); ++i) {
        TVColumn* c = vgrid->Columns()->Add();
        c->SetFieldName(lines.field(i)->fieldName());
    }
    vgrid->Columns()->GetColumn(3)->SetPickList({QStringLiteral("个"), QStringLiteral("只"),
                                                 QStringLiteral("套"), QStringLiteral("条"),
                                                 QStringLiteral("箱")});
    vgrid->Columns()->GetColumn(7)->SetButtonStyle(TQvColumnButtonStyle::cbsEllipsis);
    vgrid->SetDataSource(&source);
    auto* row = new QHBoxLayout(&window);
    // The vertical grid has a fixed width of 260, so the stretch factor gives the data grid all
    // remaining width when the window is resized.
    row->addWidget(grid, 1);
    row->addWidget(vgrid);
    window.show();
    // Focus goes to the data grid so that key presses such as F2 reach it without a click first.
    grid->setFocus();
    const int result = app.exec();
    // The grids are detached while the source and the lines still exist, so neither is left
    // attached during the teardown that follows.
    grid->SetDataSource(nullptr);
    vgrid->SetDataSource(nullptr);
    return result;
}
