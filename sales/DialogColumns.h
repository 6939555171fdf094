#pragma once
// The fixed grid columns of the sales dialogs (field, title, width), in the form the layout
// builder takes, so every dialog grid looks like the layout-built ones.

#include "framework/layouts/ModuleMetadata.h"

#include <initializer_list>
#include <tuple>

namespace sales {

QList<framework::LayoutColumn> DialogColumns(std::initializer_list<std::tuple<const char*, const char*, int>> specs);

} // namespace sales
