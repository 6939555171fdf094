#pragma once
// The library's check box: Down or Enter moves the focus to the next control and Up to the
// previous one; the keypad's plus key or the Ctrl key toggles the box while it is enabled.

#include <QCheckBox>

class QKeyEvent;

namespace qv {

// The keys that toggle the library's check boxes and check lists: the keypad's plus and Ctrl.
bool isToggleKey(const QKeyEvent* event);

class TQvCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TQvCheckBox(QWidget* parent = nullptr);
    explicit TQvCheckBox(const QString& caption, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace qv
