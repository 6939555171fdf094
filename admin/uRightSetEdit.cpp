/*
 * Fills and runs the dialog that edits one user's module rights. SetupForm loads the rights of
 * UserCode into FullRights, and choosing a tree node copies the matching rows into ShownRights,
 * the in-memory set behind the grid. A cell click changes the shown row and then writes it back to
 * FullRights, so a change outlives the next choice of node. Select-all and clear-all go the other
 * way: they change FullRights and refill ShownRights from it. UserCode, UserName and UserDuty must
 * be set before SetupForm runs.
 */
#include "admin/uRightSetEdit.h"

#include "core/uDMData.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/TitledColumns.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Handlers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace admin {

namespace {

// The fixed module tree: groups and their subgroups, matched against Sortmst and Sortdlt.
const std::vector<std::pair<const char*, std::vector<const char*>>>& moduleGroups()
{
    // These texts become the node captions, and TvtempChange passes the captions to RowsOf as
    // keys, so rewording one changes which modules are found.
    static const std::vector<std::pair<const char*, std::vector<const char*>>> groups = {
        {"基础资料", {}},
        {"进销存", {"销售管理", "进货管理", "库存管理"}},
        {"财务", {}},
        {"查帐", {"单据查询", "销售报表", "进货报表", "库存报表", "应收款", "应付款", "流水帐", "月统计分析"}},
        {"辅助", {}},
        {"系统", {}},
    };
    return groups;
}

// Paired by index with RightColumnNames(): the constructor gives column i the title i, so both
// lists must keep the same order.
const char* const RightTitles[9] = {"查询", "新增", "修改", "删除", "打印", "运行", "表格列", "审核", "反审核"};

} // namespace

TFrmRightSetEdit::TFrmRightSetEdit(QWidget* parent) : TFrmBaseD(parent)
{
    setObjectName(QStringLiteral("FrmRightSetEdit"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    LbUser = new QLabel(this);
    QFont hf = ui::songTi(10);
    hf.setBold(true);
    LbUser->setFont(hf);

    Tvtemp = new QTreeWidget(this);
    Tvtemp->setHeaderHidden(true);
    Tvtemp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The depth of a node carries its meaning: Node and TvtempChange expect one root, groups under
    // it and subgroups under those.
    auto* root = new QTreeWidgetItem(Tvtemp, {QStringLiteral("所有模块")});
    for (const auto& [group, subgroups] : moduleGroups()) {
        auto* g = new QTreeWidgetItem(root, {QString::fromUtf8(group)});
        for (const char* sub : subgroups) new QTreeWidgetItem(g, {QString::fromUtf8(sub)});
    }
    Tvtemp->setFixedWidth(150);

    // TvtempChange appends records by position, so the fields must stay in this order: id, name,
    // then the nine rights.
    ShownRights.addFieldDef(QStringLiteral("ModuleId"), db::FieldType::String, 50);
    ShownRights.addFieldDef(QStringLiteral("ModuleName"), db::FieldType::String, 50);
    for (const QString& r : RightColumnNames()) ShownRights.addFieldDef(r, db::FieldType::String, 2);
    ShownRights.open();
    DataSource1.setDataSet(&ShownRights);

    DBGrid1 = new qv::TQvDBGrid(this);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    qv::TQvColumn* name = qv::AddTitledColumns(DBGrid1, {{"ModuleName", "模块名", 130}});
    name->SetColor(ui::colors::Info);
    // The first six columns get width 40, the last three 50. The pointer from toLatin1() is valid
    // only until the end of the statement, so it must not be kept without its byte array.
    for (int i = 0; i < 9; ++i) {
        qv::TQvColumn* col = qv::AddTitledColumns(
            DBGrid1, {{RightColumnNames()[i].toLatin1().constData(), RightTitles[i], i >= 6 ? 50 : 40}});
        col->SetAlignment(Qt::AlignHCenter);
    }
    DBGrid1->SetDataSource(&DataSource1);

    auto* note = new QLabel(QStringLiteral("说明:修改权限请点击表格项(有权√无权ㄨ空置⊙)"), this);
    BtSave = new QPushButton(QStringLiteral("保存(&S)"), this);
    BtSave->setDefault(true);
    BtExit = new QPushButton(QStringLiteral("退出(&E)"), this);
    BtSelectAll = new QPushButton(QStringLiteral("全选(&A)"), this);
    BtClearAll = new QPushButton(QStringLiteral("全清(&C)"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtSelectAll);
    buttons->addWidget(BtClearAll);
    buttons->addStretch(1);
    buttons->addWidget(BtSave);
    buttons->addWidget(BtExit);
    auto* layout = new QGridLayout(this);
    layout->addWidget(LbUser, 0, 0, 1, 2);
    layout->addWidget(Tvtemp, 1, 0, 3, 1);
    layout->addWidget(DBGrid1, 1, 1);
    layout->addWidget(note, 2, 1);
    layout->addLayout(buttons, 3, 1);
    layout->setRowStretch(1, 1);
    resize(800, 480);

    QObject::connect(Tvtemp, &QTreeWidget::currentItemChanged, this,
                     [this](QTreeWidgetItem* node) { ui::runHandler([&] { TvtempChange(node); }); });
    DBGrid1->OnCellClick = [this](qv::TQvColumn* column) { ui::runHandler([&] { DBGrid1CellClick(column); }); };
    ui::onEvent(BtSave, &QPushButton::clicked, this, &TFrmRightSetEdit::BtSaveClick);
    ui::onEvent(BtExit, &QPushButton::clicked, this, &TFrmRightSetEdit::BtExitClick);
    ui::onEvent(BtSelectAll, &QPushButton::clicked, this, &TFrmRightSetEdit::BtSelectAllClick);
    ui::onEvent(BtClearAll, &QPushButton::clicked, this, &TFrmRightSetEdit::BtClearAllClick);
}

void TFrmRightSetEdit::SetupForm()
{
    TFrmBaseD::SetupForm();
    setWindowTitle(QStringLiteral("用户权限"));
    LbUser->setText(QStringLiteral("编号:") + UserCode + QStringLiteral("  名称:") + UserName + QStringLiteral("  职务:")
                    + UserDuty);
    FullRights.Load(core::DMData()->ADOConnection1, UserCode);
    // Rows and node of an earlier user are dropped; while m_node is null, SetAll changes
    // FullRights and the grid stays empty.
    ShownRights.emptyRecords();
    m_node = nullptr;
}

void TFrmRightSetEdit::FormShow()
{
    TFrmBaseD::FormShow();
    Tvtemp->topLevelItem(0)->setExpanded(true);
    // A tree that takes the focus makes its first node current by itself; the grid stays empty
    // until the user chooses a node.
    DBGrid1->setFocus();
}

// Returns nullptr when the group, or the subgroup within it, does not exist.
QTreeWidgetItem* TFrmRightSetEdit::Node(const QString& group, const QString& subgroup) const
{
    QTreeWidgetItem* root = Tvtemp->topLevelItem(0);
    if (group.isEmpty()) return root;
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* g = root->child(i);
        if (g->text(0) != group) continue;
        if (subgroup.isEmpty()) return g;
        for (int j = 0; j < g->childCount(); ++j)
            if (g->child(j)->text(0) == subgroup) return g->child(j);
    }
    return nullptr;
}

// The number of ancestors decides the keys: the root gives two empty strings, a group only its own
// name, and "销售管理" gives the group "进销存" with the subgroup "销售管理". A null node just empties the
// grid.
void TFrmRightSetEdit::TvtempChange(QTreeWidgetItem* node)
{
    m_node = node;
    QString group, subgroup;
    if (node && node->parent()) {
        if (node->parent()->parent()) {
            group = node->parent()->text(0);
            subgroup = node->text(0);
        } else {
            group = node->text(0);
        }
    }
    ShownRights.disableControls();
    ShownRights.emptyRecords();
    if (node) {
        for (int i : FullRights.RowsOf(group, subgroup)) {
            const ModuleRights& r = FullRights.Rows()[size_t(i)];
            QVariantList values{r.moduleId, r.moduleName};
            for (const QString& cell : r.rights) values << cell;
            ShownRights.appendRecord(values);
        }
    }
    ShownRights.first();
    ShownRights.enableControls();
}

void TFrmRightSetEdit::DBGrid1CellClick(qv::TQvColumn* column)
{
    if (!column || ShownRights.isEmpty()) return;
    // A click on the module name column matches no right and ends here.
    const int right = RightColumnNames().indexOf(column->FieldName(), 0);
    if (right < 0) return;
    db::Field& cell = ShownRights.fieldByName(column->FieldName());
    const QString toggled = ToggledRight(cell.asString());
    if (toggled != cell.asString()) {
        ShownRights.edit();
        cell.setValue(toggled);
        ShownRights.post();
    }
    // SetRights takes the nine marks of a module together, so the whole row is read back after the
    // toggle, unchanged cells included.
    std::array<QString, 9> rights;
    for (int i = 0; i < 9; ++i) rights[size_t(i)] = ShownRights.fieldByName(RightColumnNames()[i]).asString();
    FullRights.SetRights(ShownRights.fieldByName(QStringLiteral("ModuleId")).asString(), rights);
}

void TFrmRightSetEdit::SetAll(const QString& mark)
{
    FullRights.SetAll(mark);
    // The grid shows the same rows again, now from the changed full copy.
    const int row = ShownRights.recNo();
    // TvtempChange ends on the first record, so the row number is read before it and set again
    // afterwards; an empty grid has no row to return to.
    TvtempChange(m_node);
    if (row > 0) ShownRights.setRecNo(row);
}

void TFrmRightSetEdit::BtSelectAllClick()
{
    SetAll(Granted);
}

void TFrmRightSetEdit::BtClearAllClick()
{
    SetAll(Refused);
}

void TFrmRightSetEdit::BtSaveClick()
{
    // Close is reached only if Save returns; an exception from it leaves the dialog open.
    FullRights.Save(core::DMData()->ADOConnection1, UserCode);
    Close();
}

void TFrmRightSetEdit::BtExitClick()
{
    Close();
}

} // namespace admin
