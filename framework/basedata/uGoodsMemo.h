#pragma once
// The remarks editor of the goods dialog ("商品备注"): the caller puts the text into Memo1 and
// takes it back when the result is OK. The partner and supplier editors are the same dialog
// under their own captions.

#include "core/uBaseD.h"

class QPlainTextEdit;
class QPushButton;

namespace framework
{

class TFrmGoodsMemo : public core::TFrmBaseD
{
    Q_OBJECT
public:
    explicit TFrmGoodsMemo(QWidget* parent = nullptr);

    void SetupForm() override;
    void BtOkClick();
    void BtCancelClick();

    QPlainTextEdit* Memo1;
    QPushButton* BtOk;
    QPushButton* BtCancel;
};

} // namespace framework
