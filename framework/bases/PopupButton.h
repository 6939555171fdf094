#pragma once
// A button of a list window's button bar that opens a pop-up menu when the mouse is released
// over it ("打印(&P)" and "表格列(&I)"). The mouse only opens the menu; pressing the button from
// the keyboard still runs its click handler.

#include <QPushButton>
#include <functional>

namespace framework
{

class PopupButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PopupButton(const QString& text, QWidget* parent = nullptr);

    // Runs through the handler rule with the global position of the release.
    std::function<void(const QPoint&)> onMouseRelease;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace framework
