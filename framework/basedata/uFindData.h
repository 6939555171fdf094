#pragma once
// The condition builder "查询条件设定" of the list windows: the user picks columns of the listed
// table, types or picks a value for each, and gets back one condition for the list's WHERE
// clause. The conditions are held by the dialog itself (never in a shared table), so two
// workstations never see or clear each other's; the values reach SQL only as bound values.

#include "core/uBaseD.h"
#include "framework/basedata/FindDataConditions.h"
#include "platform/db/DataLink.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qv
{
class TQvDBGrid;
}

namespace framework
{

class TFrmFindData : public core::TFrmBaseD
{
    Q_OBJECT
public:
    explicit TFrmFindData(const QString& tableCode, QWidget* parent = nullptr);

    QString TableCode;
    // Out: the conditions joined with AND, empty for none (also after Esc, which lists all rows).
    db::WhereText WhereText;
    // Out: "取消" was chosen; the list keeps its rows and its condition.
    bool Cancelled = false;

    void SetupForm() override;
    void FormShow() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    // The current column changed: the input of its kind is shown.
    void ColumnChanged();
    // "加入条件", a double click on the column list, Enter in the text edit or the combo box.
    void BtAddClick();
    void BtResetClick();
    void BtOkClick();
    void BtCancelClick();
    // The category button of a "SpeedEdit" column.
    void SbtSortClick();

    const FindDataConditions& Conditions() const { return m_conditions; }
    // The column the inputs belong to; empty when the table offers none.
    QString CurrentColumnCode() const;

    qv::TQvDBGrid* DBGrid1; // "条件项目"
    qv::TQvDBGrid* DBGrid2; // "已定义条件"
    QGroupBox* GroupBox1;   // "定义条件"
    QLabel* LbEdit;
    QLineEdit* Edit1;
    QLabel* LbCombo;
    QComboBox* ComboBox1;
    QToolButton* SbtSort;
    QPushButton* BtAdd;
    QPushButton* BtReset;
    QPushButton* BtOk;
    QPushButton* BtCancel;
    db::DataSet TblColumns;
    db::DataSet TblConditions;
    db::DataSource DSColumns;
    db::DataSource DSConditions;

private:
    QString CurrentInputKind() const;
    void ShowConditions();
    FindDataConditions m_conditions;
    QString m_categoryKey;
};

} // namespace framework
