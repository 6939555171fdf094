#pragma once
// The library's dialog form: a top button bar (PnlTop with PnlLeft, Pnlcenter and PnlRight, the
// exit button BtnClose "退出" at the right) above the descendant's working area (PnlClient).
// Descendants put their buttons into PnlLeft, Pnlcenter or PnlRight; one that needs no exit
// button hides BtnClose.
// Every library dialog frees itself when it closes, so a caller that showed one modally reads
// its results from variables it set up before and never touches the object afterwards.

#include "library/dialogs/FrmBase.h"

namespace qv
{

class TQvButton;
class TQvPanel;

class TFrmDlgBase : public TFrmBase
{
    Q_OBJECT
public:
    explicit TFrmDlgBase(QWidget* parent = nullptr);

    TQvPanel* PnlTop;
    TQvPanel* PnlLeft;
    TQvPanel* PnlRight;
    TQvPanel* Pnlcenter;
    TQvButton* BtnClose;
    // The descendant's working area below the button bar.
    QWidget* PnlClient;

    void BtnCloseClick();
    // Sets the close action to free the dialog.
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace qv
