#pragma once
// The rights editor of one user ("用户权限"): the module groups as a tree, the rights of the
// modules of the chosen group as a grid in which a click grants or refuses, and one save of
// all of them. Nothing reaches the database before "保存(&S)".

#include "admin/UserRights.h"
#include "core/uBaseD.h"
#include "platform/db/DataLink.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv {
class TQvColumn;
class TQvDBGrid;
} // namespace qv

namespace admin {

class TFrmRightSetEdit : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmRightSetEdit(QWidget* parent = nullptr);

    QString UserCode;
    QString UserName;
    QString UserDuty;

    void SetupForm() override;
    void FormShow() override;
    void TvtempChange(QTreeWidgetItem* node);
    void DBGrid1CellClick(qv::TQvColumn* column);
    void BtSelectAllClick();
    void BtClearAllClick();
    void BtSaveClick();
    void BtExitClick();

    // The tree node of a group ("进销存") or of a subgroup under it ("销售管理"); the root
    // for an empty group.
    QTreeWidgetItem* Node(const QString& group, const QString& subgroup = QString()) const;

    QLabel* LbUser;
    QTreeWidget* Tvtemp;
    qv::TQvDBGrid* DBGrid1;
    QPushButton* BtSave;
    QPushButton* BtExit;
    QPushButton* BtSelectAll;
    QPushButton* BtClearAll;

    // The full copy of the user's rights and the rows of the chosen node shown in the grid.
    UserRights FullRights;
    db::DataSet ShownRights;
    db::DataSource DataSource1;

private:
    void SetAll(const QString& mark);
    QTreeWidgetItem* m_node = nullptr;
};

} // namespace admin
