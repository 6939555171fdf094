/*
 * Ties the main menu's money items to their windows and gives the account picker its way to add an
 * account. Each wiring call takes the window class as template argument and the menu item's name
 * as a string; bill windows go through one helper, list windows through another. The compiler
 * checks the class but not the string, so renaming a menu item means changing its name here too.
 */
#include "money/MoneyMenu.h"

#include "framework/MenuWiring.h"
#include "money/uFundGet.h"
#include "money/uFundPay.h"
#include "money/uFundGet1.h"
#include "money/uFundPay1.h"
#include "money/other/uOtherAddyf.h"
#include "money/other/uOtherAddzj.h"
#include "money/other/uOtherBank.h"
#include "money/other/uOtherDecyf.h"
#include "money/other/uOtherDecys.h"
#include "money/other/uOtherDeczj.h"
#include "money/other/uOtherFare.h"
#include "money/other/uOtherInCome.h"
#include "money/other/uOtherOutCome.h"
#include "money/other/uOtheraddys.h"

#include "money/basedata/uBriefSetData.h"
#include "money/basedata/uFareData.h"
#include "money/basedata/uOtherTypeData.h"
#include "money/basedata/uPayModeData.h"

#include "framework/pickers/PickerAdd.h"
#include "framework/pickers/uFindAccount.h"
#include "money/accounts/uAccountData.h"
#include "money/accounts/uAccountDataEdit.h"

namespace money {

void WireMainWindow(core::TFrmMain& main)
{
    framework::WireBillItem<TFrmFundGet>(main, "NFundGet");
    framework::WireBillItem<TFrmFundPay>(main, "NFundPay");

    // The advance settlements.
    framework::WireBillItem<TFrmFundGet1>(main, "NFundGet1");
    // The settlement windows differ from the ordinary receipt and payment only by the closing 1,
    // in the item name as in the class name, so the two pairs are easily swapped.
    framework::WireBillItem<TFrmFundPay1>(main, "NFundPay1");

    // The money base data.
    framework::WireListItem<TFrmFareData>(main, "NFareSet");
    framework::WireListItem<TFrmOtherTypeData>(main, "NOtherTypeSet");
    // The name N37 says nothing about its window; only the template argument shows what it opens.
    framework::WireListItem<TFrmBriefSetData>(main, "N37");
    framework::WireListItem<TFrmPayModeData>(main, "NPayModeSet");

    // Cash and bank accounts; the account picker below reaches their dialog through its hook.
    framework::WireListItem<TFrmAccountData>(main, "NAccountSet");
    // The hook is a static member, so one assignment serves every account picker, and the picker
    // code need not know the account dialog. The lambda captures nothing and gets its owner anew
    // at each call.
    framework::TFrmFindAccount::AddAccount = [](QWidget* owner) {
        // The dialog is handed over as a factory, so it is built only when the helper asks for it.
        // The owner is captured as a bare pointer and must still exist at that moment.
        framework::AddRecordThroughDialog(QStringLiteral("FrmAccountData"), QStringLiteral("FirstAccount"),
                                          [owner] { return std::make_unique<TFrmAccountDataEdit>(owner); });
    };

    // Expenses, other income and expenditure, bank transfers and the adjustments.
    framework::WireBillItem<TFrmOtherFare>(main, "NFundFare");
    framework::WireBillItem<TFrmOtherInCome>(main, "NFundOtherIn");
    framework::WireBillItem<TFrmOtherOutCome>(main, "NFundOtherOut");
    framework::WireBillItem<TFrmOtherBank>(main, "NFundBank");
    // In these six items the ending zj goes with an Add class and js with a Dec class: NFundyszj
    // opens TFrmOtheraddys, NFundysjs opens TFrmOtherDecys. Two class names, TFrmOtheraddys and
    // TFrmOtherdecyf, have a small letter after Other, which matters to the compiler.
    framework::WireBillItem<TFrmOtheraddys>(main, "NFundyszj");
    framework::WireBillItem<TFrmOtherDecys>(main, "NFundysjs");
    framework::WireBillItem<TFrmOtherAddyf>(main, "NFundyfzj");
    framework::WireBillItem<TFrmOtherdecyf>(main, "NFundyfjs");
    framework::WireBillItem<TFrmOtherAddzj>(main, "NFundzjzj");
    framework::WireBillItem<TFrmOtherDeczj>(main, "NFundzjjs");
}

} // namespace money
