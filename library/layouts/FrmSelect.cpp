/*
 * Lets a user pick a row of a lookup layout and copies its values into the field that asked.
 * RunFieldLookup and ShowSelectDialog open the dialog, FormShow turns the layout's find sections
 * into condition rows, and BtnNextClick builds a bound condition from them and opens TblSelect
 * with it. The user then narrows the rows by typing, and BtnOkClick either writes to the calling
 * field or leaves the answer in ResultValue. m_mode and the visible Notebook page change together,
 * because the keys and BtnOkClick rely on both. The dialog deletes itself on closing, so a caller
 * has to take its answer while the accepted signal runs.
 */
#include "library/layouts/FrmSelect.h"

#include "library/controls/QvButton.h"
#include "library/controls/QvLabel.h"
#include "library/controls/QvPanel.h"
#include "library/data/DmDatabase.h"
#include "library/data/LibraryText.h"
#include "library/dialogs/LibraryFiles.h"
#include "library/dialogs/QvMessageBoxes.h"
#include "library/grids/FieldLookupHook.h"
#include "library/grids/QvColumn.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/dialogs/FrmSetQueryDate.h"
#include "library/grids/vgrid/QvDBVGrid.h"
#include "library/layouts/FrmAddItemRct.h"
#include "library/layouts/FrmNewMaterial.h"
#include "library/pads/FrmIME.h"
#include "library/pads/QvDBEdit.h"
#include "library/pads/QvEdit.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qv {

// The constructor overwrites this pointer, so a dialog opened from a condition row replaces the
// outer one here. It turns null by itself when the dialog it points to is destroyed.
QPointer<TFrmSelect> FrmSelect;

namespace {

const QString IniFile = QStringLiteral("ConnectSQL.ini");

// Each lookup code has its own section: "BStock" gives "选择窗口BStock".
QString placementSection(const QString& code)
{
    return QStringLiteral("选择窗口") + code;
}

// One condition row as a comparison with its value bound; empty for an operator the table
// does not know.
db::Condition comparison(const QString& column, const QString& op, const QVariant& value)
{
    // The operator must match one of these words exactly. FormShow runs the layout's text through
    // ConvertCaption first, so it is the converted word that is compared here.
    static const QHash<QString, QString> compare = {
        {QStringLiteral("等于"), QStringLiteral("=")},       {QStringLiteral("不等于"), QStringLiteral("<>")},
        {QStringLiteral("大于"), QStringLiteral(">")},       {QStringLiteral("小于"), QStringLiteral("<")},
        {QStringLiteral("小于等于"), QStringLiteral("<=")},  {QStringLiteral("大于等于"), QStringLiteral(">=")},
    };
    if (const auto it = compare.constFind(op); it != compare.constEnd())
        return db::Condition::compare(column, *it, value);
    if (op == u"前几位字符为") return db::Condition::startsWith(column, value.toString());
    if (op == u"后几位字符为") return db::Condition::endsWith(column, value.toString());
    if (op == u"包含于") return db::Condition::contains(column, value.toString());
    return {};
}

// Turns the typed text into the value to bind, by the field type the layout names. With Varchar,
// "007" stays the text "007" and keeps its zeros; with a type not listed here it becomes the
// number 7.
QVariant conditionValue(const QString& text, const QString& type)
{
    const QString value = text.trimmed();
    const QString t = type.trimmed();
    if (t.compare(QStringLiteral("Datetime"), Qt::CaseInsensitive) == 0 ||
        t.compare(QStringLiteral("Varchar"), Qt::CaseInsensitive) == 0 ||
        t.compare(QStringLiteral("Char"), Qt::CaseInsensitive) == 0)
        return value;
    // Only "是" counts as true; other text gives 0.
    if (t.compare(QStringLiteral("Boolean"), Qt::CaseInsensitive) == 0) return value == u"是" ? 1 : 0;
    // The remaining types are tried as a number, and text that does not parse is bound as it
    // stands: "12.5" becomes 12.5, while "12a" stays text.
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? QVariant(number) : QVariant(value);
}

TQvButton* toolButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new TQvButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->SetCaption(caption);
    b->setFixedHeight(30);
    b->setMinimumWidth(64);
    return b;
}

// Only the plus of the numeric keypad counts, so a plus from the main keys can still be typed into
// the search box.
bool isNumericPlus(int key, Qt::KeyboardModifiers shift)
{
    return key == Qt::Key_Plus && (shift & Qt::KeypadModifier);
}

} // namespace

// The data sources take the addresses of MMTCondition and TblSelect, so those tables must stay
// declared before them in the class.
TFrmSelect::TFrmSelect(QWidget* control, db::DataSet* table, const QString& code, QWidget* parent)
    : TFrmBase(parent), dsCondition(&MMTCondition), dsSelect(&TblSelect), m_control(control), m_table(table),
      m_code(code)
{
    setObjectName(QStringLiteral("FrmSelect"));
    setWindowTitle(QStringLiteral("请选择资料"));
    // Closing the dialog deletes it, so its members must not be read after ExecAndFree returns.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(620, 430);
    FrmSelect = this;

    auto* toolBar = new TQvPanel(this);
    toolBar->setObjectName(QStringLiteral("PnlTool"));
    toolBar->setFixedHeight(36);
    BtnAdd = toolButton(toolBar, "BtnAdd", QStringLiteral("增加"));
    BtnEdit = toolButton(toolBar, "BtnEdit", QStringLiteral("编辑"));
    BtnSave = toolButton(toolBar, "BtnSave", QStringLiteral("保存窗口"));
    BtnClose = toolButton(toolBar, "BtnClose", QStringLiteral("退出"));
    // FormShow brings BtnAdd back for the codes that can take a new item.
    BtnAdd->hide();
    BtnEdit->hide();
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(2, 2, 2, 2);
    for (TQvButton* b : {BtnAdd, BtnEdit, BtnSave, BtnClose})
        tools->addWidget(b);
    tools->addStretch(1);

    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    PageCondition = new QWidget(Notebook);
    PageCondition->setObjectName(QStringLiteral("Condition"));
    PageFind = new QWidget(Notebook);
    PageFind->setObjectName(QStringLiteral("Find"));
    Notebook->addWidget(PageCondition);
    Notebook->addWidget(PageFind);

    // The condition table: one row per search condition of the layout.
    const std::pair<const char*, int> conditionFields[] = {
        {"FieldName", 30},  {"CFieldName", 20}, {"TableName", 20},  {"LogicChar", 20},
        {"FieldValue", 60}, {"FieldType", 20},  {"InputType", 30},  {"OperateChar", 20},
    };
    // The fields have to be defined before CreateTable builds the table from them, and the names
    // must match those FormShow fills in.
    for (const auto& [name, size] : conditionFields)
        MMTCondition.addFieldDef(QString::fromLatin1(name), db::FieldType::String, size);
    MMTCondition.CreateTable();
    MMTCondition.open();

    dbgCondition = new TQvDBGrid(PageCondition);
    dbgCondition->setObjectName(QStringLiteral("dbgCondition"));
    dbgCondition->SetDataSource(&dsCondition);
    const struct {
        const char* field;
        const char* caption;
        bool visible;
    } conditionColumns[] = {
        {"CFieldName", "字段名称", true}, {"OperateChar", "比较符", true}, {"FieldValue", "数据值", true},
        {"FieldName", "", false},         {"TableName", "", false},
    };
    // The order matters: FormShow selects column 2, counted from 0, which is FieldValue, the only
    // column the user may edit. A column put before it would move the starting cell.
    for (const auto& c : conditionColumns) {
        TQvColumn* column = dbgCondition->Columns()->Add();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->Title()->SetCaption(QString::fromUtf8(c.caption));
        column->SetWidth(c.visible ? 150 : 0);
        column->SetVisible(c.visible);
        // The QByteArray makes this a comparison of the characters; two plain char pointers would
        // be compared by address.
        column->SetReadOnly(QByteArray(c.field) != "FieldValue");
        if (QByteArray(c.field) == "FieldValue") column->SetButtonStyle(TQvColumnButtonStyle::cbsEllipsis);
    }
    dbgCondition->OnEditButtonClick = [this](QObject*) { conditionButton(); };
    dbgCondition->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        // Enter in the value of the last condition runs the search.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && MMTCondition.recNo() == MMTCondition.recordCount() &&
            dbgCondition->SelectedField() && dbgCondition->SelectedField()->fieldName() == u"FieldValue") {
            // Zeroing the key marks Enter as used. BtnNextClick switches to mode 2, in which
            // FormKeyDown takes Enter as the confirmation of a row, so the same key press must not
            // count twice.
            key = 0;
            if (MMTCondition.isEditing()) MMTCondition.db::DataSet::updateRecord();
            BtnNextClick();
        }
    };
    BtnNext = toolButton(PageCondition, "BtnNext", QStringLiteral("下一步>>[F12]"));
    auto* conditionPage = new QVBoxLayout(PageCondition);
    conditionPage->setContentsMargins(0, 0, 0, 0);
    conditionPage->addWidget(dbgCondition, 1);
    auto* nextRow = new QHBoxLayout;
    nextRow->addStretch(1);
    nextRow->addWidget(BtnNext);
    conditionPage->addLayout(nextRow);

    LblTip = new TQvLabel(QStringLiteral("提示:"), PageFind);
    LblTip->setObjectName(QStringLiteral("LblTip"));
    EdtFind = new TQvEdit(PageFind);
    EdtFind->setObjectName(QStringLiteral("EdtFind"));
    EdtFind->SetDataType(TEditDataType::edtText);
    EdtFind->ImePadVisible = false;
    BtnFind = toolButton(PageFind, "BtnFind", QStringLiteral("查找字段"));
    Menu = new QMenu(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    DBGrid = new TQvDBGrid(PageFind);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect |
                       dgConfirmDelete | dgCancelOnExit);
    DBGrid->SetReadOnly(true);
    DBGrid->SetDataSource(&dsSelect);
    DBGrid->OnDblClick = [this](QObject*) { BtnOkClick(); };
    // A click on a title sorts the rows by that column but leaves the search field as it is, so
    // typing goes on searching the field chosen before.
    DBGrid->OnTitleClick = [this](TQvColumn* c) {
        if (c && TblSelect.isActive()) TblSelect.setSort(c->FieldName());
    };
    DBGrid->OnSaveTitleClick = [this](QObject*) { SaveGridLayout(*DBGrid, MMTCondition, m_code, true); };
    dbvgrid = new TQvDBVGrid(PageFind);
    dbvgrid->setObjectName(QStringLiteral("dbvgrid"));
    dbvgrid->SetReadOnly(true);
    dbvgrid->SetDataSource(&dsSelect);
    dbvgrid->hide();
    PnlFound = new TQvPanel(PageFind);
    PnlFound->setObjectName(QStringLiteral("PnlFound"));
    PnlFound->setFixedHeight(22);
    BtnAddRct = toolButton(PageFind, "BtnAddRct", QStringLiteral("加入[+]"));
    BtnOk = toolButton(PageFind, "BtnOk", QStringLiteral("确定[Enter]"));
    BtnPre = toolButton(PageFind, "BtnPre", QStringLiteral("<<上一步[F12]"));
    auto* findPage = new QVBoxLayout(PageFind);
    findPage->setContentsMargins(0, 0, 0, 0);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(LblTip);
    findRow->addWidget(EdtFind, 1);
    findRow->addWidget(BtnFind);
    findPage->addLayout(findRow);
    auto* results = new QHBoxLayout;
    results->addWidget(DBGrid, 1);
    results->addWidget(dbvgrid);
    findPage->addLayout(results, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PnlFound, 1);
    for (TQvButton* b : {BtnAddRct, BtnPre, BtnOk})
        buttons->addWidget(b);
    findPage->addLayout(buttons);

    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    form->addWidget(toolBar);
    form->addWidget(Notebook, 1);

    BtnAdd->OnClick = [this] { ui::runHandler([this] { BtnAddClick(); }); };
    BtnSave->OnClick = [this] { ui::runHandler([this] { BtnSaveClick(); }); };
    BtnClose->OnClick = [this] { close(); };
    BtnNext->OnClick = [this] { ui::runHandler([this] { BtnNextClick(); }); };
    BtnPre->OnClick = [this] { BtnPreClick(); };
    BtnOk->OnClick = [this] { ui::runHandler([this] { BtnOkClick(); }); };
    BtnAddRct->OnClick = [this] { ui::runHandler([this] { BtnAddRctClick(); }); };
    // The menu opens at the button's lower left corner, converted to screen coordinates because
    // popup expects them.
    BtnFind->OnClick = [this] { Menu->popup(BtnFind->mapToGlobal(QPoint(0, BtnFind->height()))); };
    ui::onEvent(EdtFind, &QLineEdit::textChanged, this, &TFrmSelect::EdtFindChange);
    // This comes last so that a stored size replaces the 620 by 430 set above.
    RestorePlacement();
}

// The members, tables included, are destroyed right after this body, while the child widgets live
// on until the QWidget base is destroyed. Without the unbinding the grids would outlast the data
// they show.
TFrmSelect::~TFrmSelect()
{
    // The grids read the tables while they go; unbind them first.
    DBGrid->SetDataSource(nullptr);
    dbvgrid->SetDataSource(nullptr);
    dbgCondition->SetDataSource(nullptr);
}

// Each number is applied on its own. A missing entry or one that is not a number reads as 0 and
// leaves that side alone: with Top 120 and Left 0 the dialog moves down to 120 but keeps its x.
void TFrmSelect::RestorePlacement()
{
    const QString file = ProgramFilePath(IniFile);
    const QString section = placementSection(m_code);
    auto read = [&](const char* key) { return IniReadValue(file, section, QString::fromLatin1(key), 0).toInt(); };
    const int top = read("Top"), left = read("Left"), width = read("Width"), height = read("Height");
    if (top > 0) move(x(), top);
    if (left > 0) move(left, y());
    if (width > 0) resize(width, this->height());
    if (height > 0) resize(this->width(), height);
}

void TFrmSelect::BtnSaveClick()
{
    const QString file = ProgramFilePath(IniFile);
    const QString section = placementSection(m_code);
    // x() and y() include the window frame just as move() does, and width() and height() leave it
    // out just as resize() does, so a stored placement comes back without drifting.
    IniWriteValue(file, section, QStringLiteral("Top"), QString::number(y()));
    IniWriteValue(file, section, QStringLiteral("left"), QString::number(x()));
    IniWriteValue(file, section, QStringLiteral("Width"), QString::number(width()));
    IniWriteValue(file, section, QStringLiteral("Height"), QString::number(height()));
}

// The field is looked up afresh at each call, since a grid's selected field can change. m_control
// is a QPointer, so if the calling widget has gone the casts yield null and so does the result.
db::Field* TFrmSelect::callingField() const
{
    if (auto* grid = qobject_cast<TQvDBGrid*>(m_control.data())) return grid->SelectedField();
    if (auto* vgrid = qobject_cast<TQvDBVGrid*>(m_control.data())) return vgrid->SelectedField();
    if (auto* edit = qobject_cast<TQvDBEDIT*>(m_control.data())) return edit->field();
    return nullptr;
}

void TFrmSelect::FormShow()
{
    TFrmBase::FormShow();
    auto* grid = qobject_cast<TQvDBGrid*>(m_control.data());
    const bool stockCode = m_code == u"BMaterial" || m_code == u"BStock";
    db::Field* selected = grid ? grid->SelectedField() : nullptr;
    // Adding rows straight to the caller's lines makes sense only when a grid asked, its current
    // field is ItemCode and the lookup is for stock or material. FormKeyDown relies on this
    // visibility for the keypad plus.
    BtnAddRct->setVisible(grid && stockCode && selected && selected->fieldName() == u"ItemCode");

    // LoadLayout has to come first, since FindSections is read from the layout it loads. Each
    // section becomes one posted row, its preset FieldValue included.
    MMTCondition.LoadLayout(m_code);
    const TFindsections& finds = MMTCondition.FindSections();
    for (int i = 0; i < finds.Count(); ++i) {
        const TFindsection& f = finds[i];
        MMTCondition.append();
        const std::pair<const char*, QString> values[] = {
            {"FieldName", f.FieldName},
            {"CFieldName", ConvertCaption(f.CFieldName)},
            {"TableName", f.TableName},
            {"FieldValue", f.FieldValue},
            {"LogicChar", ConvertCaption(f.logicChar)},
            {"OperateChar", ConvertCaption(f.OperateChar)},
            {"InputType", f.InPutType},
            {"FieldType", f.FieldType},
        };
        for (const auto& [name, value] : values)
            MMTCondition.fieldByName(QString::fromLatin1(name)).setValue(value);
        MMTCondition.post();
    }
    // With conditions the dialog starts on their page, with the cursor in the value of the first
    // row. Without any there is nothing to fill in, so the search runs at once with an empty
    // condition.
    if (finds.Count() > 0) {
        MMTCondition.first();
        BtnPre->show();
        Notebook->setCurrentWidget(PageCondition);
        m_mode = 1;
        dbgCondition->setFocus(Qt::OtherFocusReason);
        dbgCondition->SetSelectedIndex(2);
    } else {
        BtnPre->hide();
        BtnNextClick();
    }
    BtnAdd->setVisible(InCommaList(QStringLiteral("BMaterial,BStock"), m_code));
}

// Reads the rows by number through rowValue, so the grid's current row does not move. Without an
// open table or the data module the condition comes back empty.
db::Condition TFrmSelect::SearchCondition() const
{
    db::Condition where;
    if (!MMTCondition.isActive() || !dmDatabase) return where;
    for (int row = 0; row < MMTCondition.rowCount(); ++row) {
        auto text = [&](const char* name) {
            return MMTCondition.rowValue(row, MMTCondition.fieldByName(QString::fromLatin1(name)).index()).toString();
        };
        const QString value = text("FieldValue");
        // A row left blank is skipped and does not narrow the search; the others are joined with
        // &=.
        if (value.isEmpty()) continue;
        // The names come from the layout: the schema must know them before a statement holds them.
        db::Connection& business = dmDatabase->BusinessConnection();
        // The table is checked first because the column is then checked against that table.
        // Prefixing the column with it keeps the name unambiguous if the layout's statement joins
        // several tables.
        const QString table = business.checkedTable(text("TableName").trimmed());
        const QString column = table + u'.' + business.checkedColumn(table, text("FieldName").trimmed());
        where &= comparison(column, text("OperateChar"), conditionValue(value, text("FieldType")));
    }
    return where;
}

void TFrmSelect::BtnNextClick()
{
    if (!dmDatabase) return;
    // SearchCondition reads the stored rows, so a value still being typed has to reach its record
    // and be posted first. Otherwise the search would run without the last entry.
    if (MMTCondition.isEditing()) MMTCondition.db::DataSet::updateRecord();
    if (MMTCondition.isEditing()) MMTCondition.post();
    const db::Condition where = SearchCondition();
    // The result set is closed before its connection is set again, as an earlier search may have
    // left it open.
    TblSelect.close();
    TblSelect.setConnection(&dmDatabase->BusinessConnection());
    QString top;
    TQvSysControl& settings = dmDatabase->SysControl();
    // Only codes listed in LimitedCodes are capped: a limit of 500 gives "Top 500", and for other
    // codes the prefix stays empty.
    if (settings.LimitedCodes.contains(m_code, Qt::CaseInsensitive))
        top = QStringLiteral("Top ") + QString::number(settings.EffectiveRowLimit());
    MMTCondition.OpenWithCondition(where, TblSelect, top);
    // The page and the mode change only once the open has returned, so an exception from it leaves
    // them as they were. buildResultColumns must follow the open because it asks TblSelect for the
    // field types.
    Notebook->setCurrentWidget(PageFind);
    m_mode = 2;
    buildResultColumns();
    EdtFind->setFocus(Qt::OtherFocusReason);
}

void TFrmSelect::buildResultColumns()
{
    dbvgrid->hide();
    // Clearing the menu also deletes its old actions and with them their connections, so no entry
    // of an earlier search is left behind.
    Menu->clear();
    dbvgrid->Columns()->Clear();
    MMTCondition.BuildGridColumns(*DBGrid);
    int items = 0;
    for (int i = 0; i < DBGrid->Columns()->Count(); ++i) {
        TQvColumn* c = DBGrid->Columns()->GetColumn(i);
        db::Field* f = TblSelect.findField(c->FieldName());
        // Only text columns can be searched by typing. The skipped ones make the menu's numbering
        // differ from the grid's, which is why ChooseSearchColumn goes by caption.
        if (!f || f->dataType() != db::FieldType::String) continue;
        QAction* item = Menu->addAction(c->Title()->GetCaption());
        // The count starts at 1, so the break falls on items 16, 31 and 46, where 15, 30 and 45
        // entries already stand before it.
        ++items;
        // Every fifteenth item past the first fifteen opens a new column of the menu.
        if (items > 15 && (items - 1) % 15 == 0) item->setProperty("menuBreak", true);
        // The index from 0 is captured by value, so each action keeps its own number after the
        // loop has gone on.
        const int index = items - 1;
        connect(item, &QAction::triggered, this, [this, index] { ChooseSearchColumn(index); });
    }
}

// Goes from the menu position to the caption and from there to the grid column; if two columns
// share a caption, the first one is used. A position outside the menu, such as 0 in an empty menu,
// changes nothing.
void TFrmSelect::ChooseSearchColumn(int item)
{
    const QList<QAction*> items = Menu->actions();
    if (item < 0 || item >= items.size()) return;
    for (int i = 0; i < DBGrid->Columns()->Count(); ++i) {
        TQvColumn* c = DBGrid->Columns()->GetColumn(i);
        if (c->Title()->GetCaption() != items[item]->text()) continue;
        m_searchField = c->FieldName();
        const QString tip = items[item]->text() + QStringLiteral("输入:");
        LblTip->setText(tip);
        // Allows 6 pixels for each byte of the tip in the system's 8-bit encoding. Where a Chinese
        // character takes two bytes, "名称输入:" is 9 bytes and gets 54 pixels.
        LblTip->setFixedWidth(6 * int(tip.toLocal8Bit().size()));
        // Sorting by the search field puts rows with the same beginning next to each other, so the
        // neighbours of a match are visible too.
        if (TblSelect.isActive()) TblSelect.setSort(m_searchField);
        return;
    }
}

void TFrmSelect::NextSearchMode()
{
    NextImeType();
    // ImeType is read after NextImeType has advanced it. Modes 0 to 2 pick a row of the table
    // below; any other value, including the 3 used without the data module, falls back to the
    // first menu column.
    const int mode = dmDatabase ? dmDatabase->SysControl().ImeType : 3;
    const struct {
        const char* field;
        const char* tip;
    } modes[] = {{"PY", "拼音输入:"}, {"WB", "五笔输入:"}, {"WBH", "五笔划输入:"}};
    if (mode >= 0 && mode < 3) {
        m_searchField = QString::fromLatin1(modes[mode].field);
        LblTip->setText(QString::fromUtf8(modes[mode].tip));
        // The rows may lack this field. The tip still changes then, but EdtFindChange finds no
        // field and leaves the current row where it is.
        if (TblSelect.isActive() && TblSelect.findField(m_searchField)) TblSelect.setSort(m_searchField);
    } else {
        ChooseSearchColumn(0);
    }
}

void TFrmSelect::EdtFindChange()
{
    if (!TblSelect.isActive()) return;
    const QString text = EdtFind->text();
    // Emptying the box goes back to the first row.
    if (text.isEmpty()) {
        TblSelect.first();
        return;
    }
    // Until a column has been chosen, the first text column is used; with no text columns in the
    // menu there is nothing to search. A choice made earlier stays in force when the search is run
    // again.
    if (m_searchField.isEmpty()) {
        if (Menu->actions().isEmpty()) return;
        ChooseSearchColumn(0);
    }
    db::Field* f = TblSelect.findField(m_searchField);
    if (!f) return;
    // The box takes no more characters than the field can hold, since a longer text could not
    // match.
    if (f->size() > 0) EdtFind->setMaxLength(f->size());
    // A beginning is enough and case is ignored: "ab" finds "AB100". The locate moves the current
    // row, so PnlFound then shows "[AB100]"; without a match the text turns blue and the panel is
    // emptied.
    const bool found = TblSelect.locate(m_searchField, text.trimmed(),
                                        db::LocateOption::CaseInsensitive | db::LocateOption::PartialKey);
    QPalette palette = EdtFind->palette();
    palette.setColor(QPalette::Text, found ? Qt::black : Qt::blue);
    EdtFind->setPalette(palette);
    PnlFound->SetCaption(found ? u'[' + f->asString() + u']' : QString());
}

void TFrmSelect::BtnOkClick()
{
    // Enter, a double click and the button all end here, and only a row of the results page may be
    // confirmed.
    if (m_mode != 2 || Notebook->currentWidget() != PageFind) return;
    // With no row to take, the dialog closes without setting m_confirmed, so ShowSelectDialog
    // reports that nothing was chosen.
    if (!TblSelect.isActive() || TblSelect.isEmpty()) {
        close();
        return;
    }
    // This branch hands a value back instead of writing to a field, and it also applies if the
    // calling widget has been destroyed meanwhile. ResultValue and m_confirmed must be set before
    // accept, because ShowSelectDialog copies them when the accepted signal fires.
    if (!ResultField.isEmpty() || !m_control) {
        if (db::Field* f = TblSelect.findField(ResultField)) ResultValue = f->asString();
        m_confirmed = true;
        accept();
        close();
        return;
    }
    if (db::Field* target = callingField()) {
        // The value comes from the result column that has the same name as the calling field;
        // without such a column nothing is copied here.
        if (db::Field* source = TblSelect.findField(target->fieldName()))
            GiveField(*target, source->value());
        // For BWorker the row's Name goes to the same target last, so it takes the place of the
        // value given just before.
        if (m_code == u"BWorker")
            if (db::Field* name = TblSelect.findField(QStringLiteral("Name")))
                GiveField(*target, name->value());
        // A grid line filled from BStock also takes over the row's StockIndex, provided both sides
        // have that field.
        if (qobject_cast<TQvDBGrid*>(m_control.data()) && m_code == u"BStock")
            if (db::Field* from = TblSelect.findField(QStringLiteral("StockIndex")))
                if (db::Field* to = target->dataSet()->findField(QStringLiteral("StockIndex")))
                    GiveField(*to, from->value());
    }
    m_confirmed = true;
    accept();
    close();
}

// Does not close the dialog, so several rows can be added to the caller's lines one after another.
void TFrmSelect::BtnAddRctClick()
{
    auto* grid = qobject_cast<TQvDBGrid*>(m_control.data());
    db::Field* target = grid ? grid->SelectedField() : nullptr;
    if (!target || !TblSelect.isActive() || TblSelect.isEmpty()) return;
    db::Field* chosen = TblSelect.findField(target->fieldName());
    if (!chosen) return;
    db::DataSet* lines = target->dataSet();
    // A line already being edited is filled in; otherwise a new one is appended, so that finished
    // lines are not overwritten.
    if (!lines->isEditing()) lines->append();
    GiveField(*target, chosen->value());
    // Copies only when both sides have the field, so lines and lookups without it pass through
    // unchanged.
    auto copy = [&](const char* from, const char* to) {
        db::Field* source = TblSelect.findField(QString::fromLatin1(from));
        db::Field* dest = lines->findField(QString::fromLatin1(to));
        if (source && dest) GiveField(*dest, source->value());
    };
    copy("Location", "Location");
    if (TblSelect.findField(QStringLiteral("Costprice"))) copy("CostPrice", "Costprice");
    copy("StockIndex", "StockIndex");
    // Comes last, when the line already holds the item and its accompanying values.
    ShowQuantityDialog(grid);
}

void TFrmSelect::BtnAddClick()
{
    // The null field means there is nothing to fill in with the saved code. TblSelect is not
    // reopened here, so the list stays as the last search left it.
    if (m_code == u"BMaterial" || m_code == u"BStock") NewMaterialDialog(nullptr, QString(), QString());
}

// The condition rows keep their values and TblSelect stays open, until BtnNextClick closes it for
// the next search.
void TFrmSelect::BtnPreClick()
{
    Notebook->setCurrentWidget(PageCondition);
    m_mode = 1;
}

// The row's InputType decides what helps with the value: "BPYWB" opens the lookup by initials, and
// other text is itself a lookup code for a nested selection dialog. If it is empty, the button
// does nothing.
void TFrmSelect::conditionButton()
{
    if (!MMTCondition.isActive() || MMTCondition.isEmpty()) return;
    const QString input = MMTCondition.fieldByName(QStringLiteral("InputType")).asString();
    const QString field = MMTCondition.fieldByName(QStringLiteral("FieldName")).asString();
    if (input.isEmpty()) return;
    QString value;
    bool chosen = false;
    if (input == u"BPYWB") {
        // The lookup is named after the field, so ItemCode asks for "IItemCode". An empty result
        // counts as no choice and leaves the condition unchanged.
        if (ShowImeLookup(QStringLiteral("I") + field, field, QString()) && !ImeLookupResult.isEmpty()) {
            value = ImeLookupResult;
            chosen = true;
        }
    } else {
        chosen = ShowSelectDialog(field, input, value);
    }
    if (!chosen) return;
    // The row must be in edit state before it takes a value. It is not posted here; BtnNextClick
    // does that before it searches.
    if (!MMTCondition.isEditing()) MMTCondition.edit();
    MMTCondition.fieldByName(QStringLiteral("FieldValue")).setValue(value);
}

void TFrmSelect::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The base class sees the key first and gets it by reference; if it sets it to 0, none of the
    // cases below applies.
    TFrmBase::FormKeyDown(key, shift);
    switch (key) {
    case Qt::Key_F2: key = 0; BtnAdd->Click(); return;
    case Qt::Key_F3: key = 0; BtnEdit->Click(); return;
    case Qt::Key_F6: key = 0; NextSearchMode(); return;
    case Qt::Key_F10: key = 0; EdtFind->setFocus(Qt::ShortcutFocusReason); return;
    case Qt::Key_F12:
        key = 0;
        if (m_mode == 2) BtnPreClick();
        else BtnNextClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On the conditions page Enter is left unused, because the grid there needs it and starts
        // the search itself from the last value.
        if (m_mode == 2) {
            key = 0;
            BtnOkClick();
        }
        return;
    default:
        // isVisible is true only while the results page shows and FormShow has allowed the button,
        // so elsewhere the plus remains an ordinary key.
        if (isNumericPlus(key, shift) && m_mode == 2 && BtnAddRct->isVisible()) {
            key = 0;
            BtnAddRctClick();
        }
    }
}

bool RunFieldLookup(QWidget* control)
{
    db::Field* field = nullptr;
    if (auto* edit = qobject_cast<TQvDBEDIT*>(control)) field = edit->field();
    else if (auto* grid = qobject_cast<TQvDBGrid*>(control)) field = grid->SelectedField();
    else if (auto* vgrid = qobject_cast<TQvDBVGrid*>(control)) field = vgrid->SelectedField();
    // Only a layout table carries the sections that say how a field is filled in; fields of other
    // data sets end here without a message.
    auto* table = field ? dynamic_cast<TQvRctStr*>(field->dataSet()) : nullptr;
    if (!table) return false;
    // An unknown field and a section without an action both give an empty action and lead to the
    // same notice.
    const int at = IndexOfMstSection(table->MstSections(), field->fieldName());
    const QString action = at < 0 ? QString() : table->MstSections()[at].ActionType;
    if (action.isEmpty()) {
        ShowInfoBox(TDefaultIcons::icInformation, QStringLiteral("提示"), QStringLiteral("请先设置数据浏览结构!!"));
        return false;
    }
    if (action == u"BPYWB") {
        if (ShowImeLookup(QStringLiteral("I") + field->fieldName(), field->fieldName(), QString()) &&
            !ImeLookupResult.isEmpty())
            GiveField(*field, ImeLookupResult);
        return false;
    }
    if (action == u"BGetDate") {
        // The data set has to be in edit state before the date dialog writes to the field.
        if (!table->isEditing()) table->edit();
        PickQueryDate(field);
        // Hands the field its own text once more, so that a handler attached to it runs for a
        // picked date as well.
        if (field->onSetText) field->onSetText(*field, field->text());
        return false;
    }
    // The dialog can do nothing without the module's databases.
    if (!dmDatabase) return false;
    // The action text serves as the lookup code. Nothing is read back afterwards, because
    // BtnOkClick writes to the control's field itself.
    auto* dialog = new TFrmSelect(control, table, action, control ? control->window() : nullptr);
    ExecAndFree(dialog);
    return false;
}

bool ShowSelectDialog(const QString& resultField, const QString& code, QString& value)
{
    if (!dmDatabase) return false;
    // Passing no control makes BtnOkClick take the branch that fills ResultValue.
    auto* dialog = new TFrmSelect(nullptr, nullptr, code, QApplication::activeWindow());
    dialog->ResultField = resultField;
    // The dialog frees itself when it closes: its answer is taken as it is given.
    bool confirmed = false;
    QString chosen;
    // The lambda holds the locals by reference, which works because ExecAndFree runs the dialog
    // while they are still in scope.
    QObject::connect(dialog, &QDialog::accepted, [&] {
        confirmed = dialog->Confirmed();
        chosen = dialog->ResultValue;
    });
    ExecAndFree(dialog);
    // If the user cancels, the caller's value stays untouched.
    if (confirmed) value = chosen;
    return confirmed;
}

// Until this has run, the edit buttons of the grids and the library's edits do not reach
// RunFieldLookup. Its result is dropped, as it is always false.
void RegisterFieldLookup()
{
    SetGridFieldLookup([](QWidget* grid) { RunFieldLookup(grid); });
    TQvDBEDIT::FieldLookup = [](TQvDBEDIT* edit) { RunFieldLookup(edit); };
}

} // namespace qv
