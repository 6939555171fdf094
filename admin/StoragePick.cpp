#include "admin/StoragePick.h"

namespace admin {

bool PickStorage(QWidget* parent, QString& id, QString& name)
{
    Q_UNUSED(parent);
    Q_UNUSED(id);
    Q_UNUSED(name);
    return false;
}

} // namespace admin
