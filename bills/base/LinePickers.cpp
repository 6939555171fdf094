/*
 * Runs the picker dialogs modally and turns their state into plain results, so callers never
 * handle a dialog. Goods for bill lines go through PickLineGoods, which reads the mode back; the
 * other functions share the pick template.
 */
#include "bills/base/LinePickers.h"

#include "framework/pickers/uFindClient.h"
#include "framework/pickers/uFindDepartment.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindGoodsA.h"
#include "framework/pickers/uFindOperationer.h"
#include "framework/pickers/uFindStorage.h"
#include "framework/pickers/uFindSupplier.h"
#include "platform/ui/DialogService.h"

namespace bills {

namespace {

// A base-data picker run once: the typed text as its first filter, its choice read back.
template <typename T> CodePick pick(QWidget* owner, const QString& filter)
{
    // SelectedId carries the filter in and the choice out. After a cancel it can still hold the
    // filter, so the dialog's result is tested before the code is used.
    T picker(owner);
    picker.SelectedId = filter;
    if (ui::DialogService::exec(&picker) != QDialog::Accepted || picker.SelectedId.isEmpty()) return CodePick();
    return CodePick{picker.SelectedId, picker.SelectedName};
}

} // namespace

GoodsPick PickLineGoods(QWidget* owner, const QString& callerModule, const QString& filter,
                        const QString& storageNo, bool several)
{
    framework::TFrmFindGoodsA picker(owner);
    // The mode also goes both ways: it starts as 0 when several goods are allowed and as 2 for a
    // single one, and is read again after the dialog closes. Only 1 or 2 then gives a result; an
    // accepted dialog still at 0 counts as cancelled.
    picker.PickMode = several ? 0 : 2;
    picker.SelectedId = filter;
    picker.CallerModule = callerModule;
    picker.StorageNo = storageNo;
    GoodsPick result;
    if (ui::DialogService::exec(&picker) != QDialog::Accepted) return result;
    if (picker.PickMode == 1) {
        result.mode = GoodsPick::Ticked;
        result.ids = picker.TickedIds();
    } else if (picker.PickMode == 2 && !picker.SelectedId.isEmpty()) {
        result.mode = GoodsPick::One;
        result.ids = QStringList{picker.SelectedId};
    }
    return result;
}

CodePick PickStorage(QWidget* owner, const QString& filter)
{
    return pick<framework::TFrmFindStorage>(owner, filter);
}

CodePick PickGoods(QWidget* owner)
{
    return pick<framework::TFrmFindGoods>(owner, QString());
}

CodePick PickSupplier(QWidget* owner, const QString& filter)
{
    return pick<framework::TFrmFindSupplier>(owner, filter);
}

CodePick PickClient(QWidget* owner, const QString& filter)
{
    return pick<framework::TFrmFindClient>(owner, filter);
}

CodePick PickDepartment(QWidget* owner)
{
    return pick<framework::TFrmFindDepartment>(owner, QString());
}

CodePick PickStaff(QWidget* owner)
{
    return pick<framework::TFrmFindOperationer>(owner, QString());
}

} // namespace bills
