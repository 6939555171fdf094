#pragma once
// The first-run wizard "数据初始化向导": five pages that lead a new account set through its
// settings and base data in order. Its buttons press the main-menu items of the same purpose, so
// rights and windows are the menu's; "完成" stores whether the wizard comes again at the next start.

#include "core/uBaseD.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace core {

class TFrmFirstIn : public TFrmBaseD {
    Q_OBJECT
public:
    explicit TFrmFirstIn(QWidget* parent = nullptr);

    QStackedWidget* Note1;
    QCheckBox* Chk1;
    // Step buttons: Btnext, BtLast1..BtLast4, BtNext1..BtNext4 ("完成" is BtNext4).
    QPushButton* Btnext;
    QPushButton* BtLast[5];  // BtLast[1]..BtLast[4]
    QPushButton* BtNext[5];  // BtNext[1]..BtNext[4]
    QPushButton* Bthelp[6];  // Bthelp[1]..Bthelp[5]
    QPushButton* BtExit[5];  // Btexit is BtExit[0]
    // Page buttons.
    QPushButton* SbtAcctset;
    QPushButton* BtStorage;
    QPushButton* BtGoodsSort;
    QPushButton* BtGoods;
    QPushButton* BtFirstStock;
    QPushButton* BtClientSort;
    QPushButton* BtClient;
    QPushButton* BtDept;
    QPushButton* BtFareSort;
    QPushButton* SbtOtherType;
    QPushButton* BtFirstBankSet;

    // The button of each page and the main-menu item it presses.
    struct PageButton {
        const char* name;
        const char* caption;
        int page;
        const char* item;
    };
    static const std::vector<PageButton>& PageButtons();
    QPushButton* PageButtonNamed(const QString& name) const;

    void NextClick();
    void LastClick();
    void HelpClick();
    void ExitClick();
    void FinishClick();

private:
    // Presses a main-menu item; a window it opens hands the front back to the wizard as it closes.
    void PressItem(const QString& item);
    QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption);
};

} // namespace core
