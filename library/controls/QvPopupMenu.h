#pragma once
// The library's pop-up menu (the selection dialog's, the document windows'): hot keys only where
// a caption marks them with "&", never added by the menu itself, and the menu opens downwards
// from where it is popped up, which is how Qt's menus behave already.

#include <QMenu>

namespace qv {

class TQvPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TQvPopupMenu(QWidget* parent = nullptr) : QMenu(parent) {}
};

} // namespace qv
