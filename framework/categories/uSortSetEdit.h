#pragma once
// The name dialog of the category trees ("分类名称"): asks for a new category's name or a new
// name for an existing one.

#include "core/uBaseD.h"

class QLineEdit;
class QPushButton;

namespace framework
{

class TFrmSortSetEdit : public core::TFrmBaseD
{
    Q_OBJECT
public:
    explicit TFrmSortSetEdit(QWidget* parent = nullptr);

    // In: the name shown; out: the name typed (after "确定").
    QString NewName;

    void SetupForm() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    void BtOkClick();
    void BtCancelClick();

    QWidget* Panel1;
    QLineEdit* EditName;
    QPushButton* BtOk;
    QPushButton* BtCancel;
};

} // namespace framework
