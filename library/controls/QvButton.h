#pragma once
// The library's button as forms place it: the self-painted button with nothing added.

#include "library/controls/QvCustomButton.h"

namespace qv {

class TQvButton : public TQvCustomButton {
    Q_OBJECT
public:
    explicit TQvButton(QWidget* parent = nullptr) : TQvCustomButton(parent) {}
};

} // namespace qv
