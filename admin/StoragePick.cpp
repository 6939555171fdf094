/*
 * Runs the storage picker and copies out its selection; an empty Id means no choice and leaves the
 * caller's strings unchanged.
 */
#include "admin/StoragePick.h"

#include "framework/pickers/uFindStorage.h"
#include "platform/ui/DialogService.h"

namespace admin {

bool PickStorage(QWidget* parent, QString& id, QString& name)
{
    framework::TFrmFindStorage picker(parent);
    ui::DialogService::exec(&picker);
    if (picker.SelectedId.isEmpty()) return false;
    id = picker.SelectedId;
    name = picker.SelectedName;
    return true;
}

} // namespace admin
