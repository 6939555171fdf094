/*
 * Builds and runs a list window over one database table. The constructor makes the search panel,
 * grid, footer and button bar; SetupForm then finds the module's table and key column, on which
 * the list and print queries rest. Listing goes through ShowSelection, which stores the condition
 * and reopens ADOqData, and printing goes through BuildPrintQuery, which applies the same stored
 * condition to AdoqPrint, and then LoadTemplate, which binds that query to the report.
 * RequireRight leaves a handler by an abort, so nothing after it runs on a refusal.
 */
#include "framework/bases/uMDIBaseData.h"

#include "core/StartUp.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/layouts/GridLayout.h"
#include "framework/layouts/ModuleMetadata.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/bases/PopupButton.h"
#include "framework/basedata/uFindData.h"
#include "framework/layouts/uSetInterface.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/TitleSort.h"
#include "library/print/export/QvExcelExport.h"
#include "platform/sys/Errors.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace framework
{

using core::DMData;
using core::Session;

namespace
{

// The constructor's initialisers call this too, so the data module must exist before a list window
// is made.
db::Connection& business()
{
    return DMData()->ADOConnection1;
}

// Turns an alias into a quoted SQL identifier, doubling inner quotes: 12"x becomes "12""x".
// Without this an alias holding a space or a quote would break the select list.
QString quotedAlias(const QString& alias)
{
    QString a = alias;
    return u'"' + a.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Hears every change of the list's rows (opened, requeried, filtered, a row posted, appended
// or deleted), but not a move of the current row, which changes no count.
class RecordCountLink : public db::DataLink
{
public:
    // The callback must stay callable for as long as the link is attached to a data source.
    explicit RecordCountLink(std::function<void()> changed) : m_changed(std::move(changed)) {}

protected:
    void activeChanged() override { m_changed(); }
    void dataSetChanged() override { m_changed(); }
    // An appended row counts once it is posted, which ends the insert state.
    void editingChanged() override { m_changed(); }
    void dataSetScrolled(int) override {}

private:
    std::function<void()> m_changed;
};

} // namespace

TMDIBaseData::TMDIBaseData(QWidget* parent)
    : TFrmBaseD(parent), ADOqData(&business()), DataSource1(&ADOqData), AdoqPrint(&business()),
      Adoqtemp(&business())
{
    Panel1 = new QWidget(this);
    LbFind = new QLabel(Panel1);
    EditFind = new QLineEdit(Panel1);
    EditFind->setMinimumWidth(180);
    SbtFind = new QPushButton(QStringLiteral("查询"), Panel1);
    m_searchRow = new QHBoxLayout(Panel1);
    m_searchRow->setContentsMargins(6, 4, 6, 4);
    m_searchRow->addWidget(LbFind);
    m_searchRow->addWidget(EditFind);
    m_searchRow->addWidget(SbtFind);
    m_searchRow->addStretch();

    Panel2 = new QWidget(this);
    BtHelp = new QPushButton(QStringLiteral("帮助"), Panel2);
    BtHelp->setToolTip(QStringLiteral("当前帮助"));
    auto* helpRow = new QHBoxLayout(Panel2);
    helpRow->setContentsMargins(6, 4, 6, 4);
    helpRow->addStretch(); // a list without a search panel keeps its help button at the right
    helpRow->addWidget(BtHelp);

    Panel4 = new QWidget(this);
    DBGrid1 = new qv::TQvDBGrid(Panel4);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1")); // names the import wizard's template
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&DataSource1);
    DBGrid1->installEventFilter(this);
    m_bodyRow = new QHBoxLayout(Panel4);
    m_bodyRow->setContentsMargins(0, 0, 0, 0);
    m_bodyRow->addWidget(DBGrid1, 1);

    Panel3 = new QWidget(this);
    Lbreco = new QLabel(QStringLiteral("记录数:"), Panel3);
    ChkAdd = new QCheckBox(QStringLiteral("新增时编码自动增加"), Panel3);
    m_footerRow = new QHBoxLayout(Panel3);
    m_footerRow->setContentsMargins(6, 2, 6, 2);
    m_footerRow->addWidget(Lbreco);
    m_footerRow->addStretch();
    m_footerRow->addWidget(ChkAdd);

    PanelBt = new QWidget(this);
    BtAdd = new QPushButton(QStringLiteral("新增(&A)"), PanelBt);
    BtEdit = new QPushButton(QStringLiteral("修改(&M)"), PanelBt);
    BtDelete = new QPushButton(QStringLiteral("删除(&D)"), PanelBt);
    BtFind = new QPushButton(QStringLiteral("查找(&F)"), PanelBt);
    BtPrint = new PopupButton(QStringLiteral("打印(&P)"), PanelBt);
    BtInterface = new PopupButton(QStringLiteral("表格列(&I)"), PanelBt);
    BtExit = new QPushButton(QStringLiteral("关闭(E)"), PanelBt);
    m_buttonRow = new QHBoxLayout(PanelBt);
    m_buttonRow->setContentsMargins(6, 4, 6, 4);
    for (QPushButton* b : {BtAdd, BtEdit, BtDelete, BtFind, static_cast<QPushButton*>(BtPrint),
                           static_cast<QPushButton*>(BtInterface)})
        m_buttonRow->addWidget(b);
    m_buttonRow->addStretch();
    m_buttonRow->addWidget(BtExit);

    PopupMenu2 = new QMenu(this);
    NPrint = PopupMenu2->addAction(QStringLiteral("报表打印"));
    N4 = PopupMenu2->addAction(QStringLiteral("报表预览"));
    N5 = PopupMenu2->addAction(QStringLiteral("报表设计"));
    Excel1 = PopupMenu2->addAction(QStringLiteral("导出Excel"));
    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QStringLiteral("表格保存"));
    N2 = PopupMenu1->addAction(QStringLiteral("显示控制"));

    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    top->addWidget(Panel1, 1);
    top->addWidget(Panel2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(Panel4, 1);
    layout->addWidget(Panel3);
    layout->addWidget(PanelBt);
    resize(900, 560);

    ui::onEvent(BtAdd, &QPushButton::clicked, this, [this] { BtAddClick(); });
    ui::onEvent(BtEdit, &QPushButton::clicked, this, [this] { BtEditClick(); });
    ui::onEvent(BtDelete, &QPushButton::clicked, this, &TMDIBaseData::BtDeleteClick);
    ui::onEvent(BtFind, &QPushButton::clicked, this, [this] { BtFindClick(); });
    ui::onEvent(BtPrint, &QPushButton::clicked, this, &TMDIBaseData::BtPrintClick);
    ui::onEvent(BtInterface, &QPushButton::clicked, this, &TMDIBaseData::BtInterfaceClick);
    ui::onEvent(BtExit, &QPushButton::clicked, this, &TMDIBaseData::BtExitClick);
    ui::onEvent(BtHelp, &QPushButton::clicked, this, &TMDIBaseData::BtHelpClick);
    ui::onEvent(NPrint, &QAction::triggered, this, &TMDIBaseData::NPrintClick);
    ui::onEvent(N4, &QAction::triggered, this, &TMDIBaseData::N4Click);
    ui::onEvent(N5, &QAction::triggered, this, &TMDIBaseData::N5Click);
    ui::onEvent(Excel1, &QAction::triggered, this, &TMDIBaseData::Excel1Click);
    ui::onEvent(N1, &QAction::triggered, this, &TMDIBaseData::N1Click);
    ui::onEvent(N2, &QAction::triggered, this, &TMDIBaseData::N2Click);
    // The print query is built before the menu shows, so preview and design find it ready. When
    // the user lacks RPrint, the abort leaves before exec and the menu stays closed.
    BtPrint->onMouseRelease = [this](const QPoint& at) {
        PopupMenu2Popup();
        PopupMenu2->exec(at);
    };
    // A refusal here only keeps the menu closed; BtInterfaceClick makes the check that reports it.
    BtInterface->onMouseRelease = [this](const QPoint& at) {
        if (!core::CheckRight(ModuleCode, QStringLiteral("RFace"), false)) return;
        PopupMenu1->exec(at);
    };
    // The grid's hooks are plain callbacks and not signals bound with ui::onEvent, so each wraps
    // its handler in runHandler itself. BtEditClick, for one, can leave by an abort.
    DBGrid1->OnTitleClick = [this](qv::TQvColumn* c) {
        ui::runHandler([&] { DBGrid1TitleClick(c); });
    };
    DBGrid1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtEditClick(); }); };
    // Attached last because the callback writes to Lbreco and reads ADOqData. As the last declared
    // member the link is also destroyed first, before the data source and the query it listens to.
    m_countLink = std::make_unique<RecordCountLink>([this] { ShowRecordCount(); });
    m_countLink->setDataSource(&DataSource1);
}

TMDIBaseData::~TMDIBaseData() = default;

void TMDIBaseData::AddLeftPane(QWidget* pane)
{
    pane->setParent(Panel4);
    m_bodyRow->insertWidget(0, pane);
}

void TMDIBaseData::AddBarButton(QPushButton* button)
{
    // The last two items of the row are the stretch and BtExit. With the base's six buttons
    // count() is 8, so the first added button goes to index 6 and the next, with 9 items, to index
    // 7: added buttons keep the order of the calls.
    button->setParent(PanelBt);
    // After the base's buttons, before the stretch and "关闭(E)".
    m_buttonRow->insertWidget(m_buttonRow->count() - 2, button);
}

// The order matters: the module code comes from the form's name, the table from the module code,
// and the key column and grid columns from the table. The list itself is not opened here.
void TMDIBaseData::SetupForm()
{
    TFrmBaseD::SetupForm();
    for (QWidget* w : {Panel1, Panel2, Panel3})
        Paint(w, ui::colors::Panel);
    Paint(PanelBt, ui::colors::ButtonBar);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    ModuleCode = Name();
    ModuleName = ApplyModuleCaption(this, ModuleCode);
    LogModuleEntry(ModuleName);
    db::Connection& c = business();
    TableCode = ModuleTableCode(c, ModuleCode);
    // Without a table no later query could be formed, so the setup is abandoned before the columns
    // are built.
    if (TableCode.isEmpty()) sys::Abort();
    KeyColumn = framework::KeyColumn(c, TableCode);
    BuildGridColumns(*DBGrid1, c, TableCode, LayoutFilter::Visible);
    if (!DMData()->ADOtAcctInfo.isActive()) DMData()->ADOtAcctInfo.open();
}

bool TMDIBaseData::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    const bool handled = TFrmBaseD::FormKeyDown(key, shift);
    // F1 opens the help whatever the inherited handler answered, and the result still tells only
    // what that handler did.
    if (key == Qt::Key_F1) BtHelpClick();
    return handled;
}

bool TMDIBaseData::eventFilter(QObject* watched, QEvent* event)
{
    // Escape pressed in the grid closes the window. Returning true keeps the key from the grid,
    // which would otherwise handle it as well.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        ui::runHandler([this] { Close(); });
        return true;
    }
    return TFrmBaseD::eventFilter(watched, event);
}

void TMDIBaseData::FormClose()
{
    ADOqData.close();
    AdoqPrint.close();
    LogModuleExit(ModuleName);
}

QString TMDIBaseData::CurrentCode() const
{
    // A field can be read only when the list is open and has a row. The empty result suits
    // LocateCode, which ignores an empty code.
    if (!ADOqData.isActive() || ADOqData.isEmpty()) return QString();
    return ADOqData.fieldByName(KeyColumn.isEmpty() ? QStringLiteral("Id") : KeyColumn).asString();
}

void TMDIBaseData::ShowRecordCount()
{
    Lbreco->setText(QStringLiteral("记录数:") +
                    QString::number(ADOqData.isActive() ? ADOqData.recordCount() : 0));
}

void TMDIBaseData::OpenList(const db::Condition& where, const QString& tail)
{
    // The old result is closed before the statement is replaced. The tail follows the condition,
    // so it can hold only what may stand after a where clause, such as the order or a limit.
    ADOqData.close();
    ADOqData.setSql(QStringLiteral("select * from ") + business().checkedTable(TableCode), where,
                    tail);
    ADOqData.open();
}

void TMDIBaseData::ShowSelection(const db::WhereText& where, const QString& tail)
{
    // BuildPrintQuery reads WhereText and not the SQL of ADOqData, so a list opened by OpenList
    // alone does not change what is printed. The tail is not kept: a limit given in it reaches the
    // print only through PrintRowLimit.
    WhereText = where;
    OpenList(WhereText, tail);
    ShowRecordCount();
}

void TMDIBaseData::RequireRight(const char* right) const
{
    if (!core::CheckRight(ModuleCode, QString::fromLatin1(right), true)) sys::Abort();
}

void TMDIBaseData::LocateCode(const QString& code)
{
    if (code.isEmpty() || !ADOqData.isActive()) return;
    // The same fallback to Id as in CurrentCode, so a code taken there is sought in the column it
    // came from.
    ADOqData.locate(KeyColumn.isEmpty() ? QStringLiteral("Id") : KeyColumn, code,
                    db::LocateOption::CaseInsensitive);
}

void TMDIBaseData::BtAddClick()
{
    RequireRight("RAdd");
    ShowRecordCount();
}

void TMDIBaseData::BtEditClick()
{
    RequireRight("REdit");
}

// The right, the descendant's veto and the question all come before the transaction, so no lock is
// held while the user decides. DeleteRelated runs while the record still exists and can still read
// its key through CurrentCode.
void TMDIBaseData::BtDeleteClick()
{
    RequireRight("RDelete");
    if (!CheckBeforeDelete()) sys::Abort();
    if (ui::DialogService::messageBox(QStringLiteral("询问"), QStringLiteral("是否删除此记录？"),
                                      QMessageBox::Question,
                                      QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    db::Connection& c = business();
    try {
        db::Transaction transaction(c);
        DeleteRelated();
        if (ADOqData.isActive() && !ADOqData.isEmpty()) ADOqData.deleteRecord();
        transaction.commit();
    } catch (const sys::EAbort&) {
        ADOqData.requery(); // the row in memory goes back to what the table holds
        throw;
    } catch (const std::exception&) {
        ADOqData.requery();
        core::ShowInfo(QStringLiteral("删除出错！"));
        sys::Abort();
    }
    // Taken after the delete, so it names the row the list now stands on and not the deleted one.
    // The requery loses that position and LocateCode restores it; on an emptied list the code is
    // empty and nothing is sought.
    const QString next = CurrentCode();
    ADOqData.requery();
    LocateCode(next);
    ShowRecordCount();
}

void TMDIBaseData::BtFindClick()
{
    RequireRight("RBrow");
    TFrmFindData dialog(TableCode, this);
    ui::DialogService::exec(&dialog);
    // A cancelled dialog leaves the selection, the list and the print condition as they were.
    if (dialog.Cancelled) return;
    ShowSelection(dialog.WhereText);
}

// Puts together, for columns Code and Name with the print alias 名称 on the second, a select of Code
// as "Code" and Name as "名称", then the where part, the order by Id and perhaps a limit. The
// template finds its fields by these aliases, so changing an alias changes what a template must
// refer to.
void TMDIBaseData::BuildPrintQuery(bool inGridOrder)
{
    db::Connection& c = business();
    const QString table = c.checkedTable(TableCode);
    QStringList columns;
    QString sortAlias;
    for (const LayoutColumn& col : LayoutColumns(c, TableCode, LayoutFilter::Visible)) {
        const QString alias = col.printAlias.isEmpty() ? col.code : col.printAlias;
        columns << c.checkedColumn(table, col.code) + QStringLiteral(" as ") + quotedAlias(alias);
        // The result has only the aliases as field names, so the sort needs the alias of the
        // sorted column. It stays empty when that column is not among the visible ones, and the
        // print then keeps the order by Id.
        if (col.code.compare(SortField, Qt::CaseInsensitive) == 0) sortAlias = alias;
    }
    // A select list may not be empty; Id serves when the layout shows no column.
    if (columns.isEmpty()) columns << QStringLiteral("Id");
    QString sql = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(" from ") + table;
    db::Params params;
    db::Condition::appendWhere(&sql, &params, WhereText);
    sql += QStringLiteral(" order by Id");
    // The limit is applied by the database in Id order, before the sort below. With a limit of 100
    // the print holds the first 100 rows by Id, put into the grid's order afterwards.
    if (const int limit = PrintRowLimit(); limit > 0)
        sql += QStringLiteral(" limit ") + QString::number(limit);
    // A sort kept from the last print would reorder this one; it is dropped while the data set
    // is open, since a data set reopened keeps the sort it had.
    if (AdoqPrint.isActive()) AdoqPrint.setSort(QString());
    AdoqPrint.close();
    AdoqPrint.setSql(sql, params);
    AdoqPrint.open();
    // The grid sorts the fetched rows in memory (texts by their GBK order); the print takes the
    // same order so that it lists the rows as the user sees them.
    if (inGridOrder && !SortField.isEmpty() && !sortAlias.isEmpty()) {
        // Only the direction is taken from the grid's sort text, whose field name may differ from
        // the alias. A sort ending in " DESC" gives [名称] DESC here; any other gives [名称] ASC.
        const bool descending =
            ADOqData.sort().trimmed().endsWith(QStringLiteral(" DESC"), Qt::CaseInsensitive);
        AdoqPrint.setSort(u'[' + sortAlias + u']' +
                          (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    }
    // Set only after the query has opened, so a build that failed by an exception the first time
    // is tried again by the preview or the designer.
    m_printBuilt = true;
}

// Loading comes first because it replaces the report's content. The data sets named in the file
// are then dropped and AdoqPrint is bound in their place, under the name the template uses. The
// variables are set at each load, so PrintTime is the time of the command.
void TMDIBaseData::LoadTemplate()
{
    Report1.loadFromFile(Session().ProgramPath + QStringLiteral("report/") + ReportFile);
    Report1.clearDataSets();
    Report1.setDataSet(QStringLiteral("AdoqPrint"), &AdoqPrint);
    Report1.setVariable(QStringLiteral("ReportTitle"), Session().AcctSettings.ReportTitle);
    Report1.setVariable(QStringLiteral("Operator"), Session().CurUserName);
    Report1.setVariable(QStringLiteral("PrintTime"), core::NowText());
}

void TMDIBaseData::BtPrintClick()
{
    RequireRight("RPrint");
    NPrintClick();
}

void TMDIBaseData::PopupMenu2Popup()
{
    RequireRight("RPrint");
    BuildPrintQuery(true);
}

void TMDIBaseData::NPrintClick()
{
    RequireRight("RPrint");
    // Always rebuilt, and by Id: printing from the button does not pass through the menu, so an
    // older AdoqPrint could hold a former selection.
    BuildPrintQuery(false);
    LoadTemplate();
    if (Report1.prepareReport()) Report1.printPreparedReport(this);
}

void TMDIBaseData::N4Click()
{
    // Opening the menu has normally just built the query in the grid's order, and it is used as it
    // stands. It is built here only when there is none open, for instance after FormClose closed
    // it.
    if (!m_printBuilt || !AdoqPrint.isActive()) BuildPrintQuery(false);
    LoadTemplate();
    if (Report1.prepareReport()) Report1.showPreparedReport(this);
}

void TMDIBaseData::N5Click()
{
    if (!m_printBuilt || !AdoqPrint.isActive()) BuildPrintQuery(false);
    LoadTemplate();
    Report1.designReport(this);
}

void TMDIBaseData::Excel1Click()
{
    qv::TQvExcelExport().ExportGrid(*DBGrid1);
}

void TMDIBaseData::BtInterfaceClick()
{
    RequireRight("RFace");
}

void TMDIBaseData::N1Click()
{
    RequireRight("RFace");
    // Saves the columns as the grid shows them now, under the table's code, which is where
    // SetupForm and BuildPrintQuery read the layout.
    SaveLayout(business(), TableCode, ShownColumnsOf(*DBGrid1));
}

void TMDIBaseData::N2Click()
{
    RequireRight("RFace");
    if (!ChooseModuleColumns(ModuleCode)) return;
    BuildGridColumns(*DBGrid1, business(), TableCode, LayoutFilter::Visible);
    // The rebuilt columns need their flags set anew. The comparison gives 0 only for IsSelect, in
    // any letter case, so that column alone is not made read-only.
    for (int i = 0; i < DBGrid1->Columns()->Count(); ++i) {
        qv::TQvColumn* column = DBGrid1->Columns()->GetColumn(i);
        column->SetReadOnly(column->FieldName().compare(u"IsSelect", Qt::CaseInsensitive) != 0);
    }
}

void TMDIBaseData::DBGrid1TitleClick(qv::TQvColumn* column)
{
    qv::SortByTitleClick(*DBGrid1, column, SortField);
}

void TMDIBaseData::BtExitClick()
{
    Close();
}

void TMDIBaseData::BtHelpClick()
{
    ui::DialogService::openExternal(
        QUrl::fromLocalFile(Session().ProgramPath + QStringLiteral("Velmotekkvd.chm")));
}

} // namespace framework
