#pragma once
// The three commands of the system menu that work on the open set's database file: backup,
// restore and repair. Each checks its right, asks what it must ask, shows its wait window and
// leaves the business connection open again, except a successful restore, which ends the
// program so that the user starts again on the restored set.

class QWidget;

namespace admin {

void BackupData(QWidget* parent);
void RestoreData(QWidget* parent);
void RepairData(QWidget* parent);

} // namespace admin
