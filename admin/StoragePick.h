#pragma once
// The storage picker as the settings use it: the one place that opens it.

#include <QString>

class QWidget;

namespace admin {

// Opens the storage picker modally; true with the chosen storage's Id and name, false when
// nothing was picked.
bool PickStorage(QWidget* parent, QString& id, QString& name);

} // namespace admin
