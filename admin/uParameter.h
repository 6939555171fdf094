#pragma once
// The settings of the account set ("系统设置"): the single AcctInfo row on five pages, saved
// at once into the row and into the session's copy, and the regeneration of search codes.

#include "core/uBaseD.h"
#include "platform/db/DataLink.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
} // namespace ui

namespace admin {

class TFrmParameter : public core::TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmParameter(QWidget* parent = nullptr);

    void SetupForm() override;
    void FormShow() override;
    void BtStorageClick();
    void BtSaveClick();
    void BtExitClick();
    void BtCreateCodeClick();

    // The bound control of an AcctInfo column (null for the storage and the bill format).
    QWidget* FieldControl(const QString& column) const;

    QLabel* Lbdate;
    QTabWidget* PageControl1;
    QLineEdit* EditStorage;
    QToolButton* BtStorage;
    QString StorageId; // the Id behind the storage name shown
    QComboBox* CmbBillfmt;
    ui::DBCheckBox* ChkIscheck;
    ui::DBCheckBox* ChkIsBrow;
    QCheckBox* ChkGoods;
    QCheckBox* ChkSupplier;
    QCheckBox* ChkClient;
    QPushButton* BtCreateCode;
    QProgressBar* ProgressBar1;
    QPushButton* BtSave;
    QPushButton* BtExit;
    db::DataSource DataSource1;

protected:
    void FormClose() override;

private:
    ui::DBEdit* NewEdit(const char* column);
    ui::DBCheckBox* NewCheck(const char* caption, const char* column);
    ui::DBComboBox* NewChoice(const char* column, const QStringList& items, bool editable);
    QHash<QString, QWidget*> m_controls;
};

} // namespace admin
