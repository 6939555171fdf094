#include "platform/ui/NumberBox.h"

#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/ui/DialogService.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace ui {

namespace {

const char* const Guarded = "numberBoxGuarded";
// Set while the events that led to a refusal are still being handled: the press on a button that
// took the focus away goes on to the button's click, whose handler reads the box again.
const char* const JustRefused = "numberBoxJustRefused";

void refuse(QLineEdit* box)
{
    DialogService::messageBox(QStringLiteral("信息"), QStringLiteral("请输入正确的数字!"), QMessageBox::Information,
                              QMessageBox::Ok);
    box->setProperty(JustRefused, true);
    // (A timer whose box is gone never fires.)
    QTimer::singleShot(0, box, [box] { box->setProperty(JustRefused, QVariant()); });
    // The clerk corrects the box, wherever the focus went meanwhile.
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus() || !box->isVisible()) return;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    });
}

class Guard final : public QObject {
public:
    explicit Guard(QLineEdit* box) : QObject(box), m_box(box) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box) return false;
        if (event->type() == QEvent::KeyPress) {
            m_box->setProperty(JustRefused, QVariant()); // the clerk corrects the box
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Another window came up for a moment (a message, a picker, a menu): the box has not
            // been left.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
            // A box that goes with its window (closed, cancelled) is not left for another field.
            if (!m_box->isVisible() || m_box->property(JustRefused).toBool()) return false;
            if (!IsNumberText(m_box->text()) && !m_box->text().trimmed().isEmpty()) refuse(m_box);
        }
        return false;
    }

private:
    QLineEdit* m_box;
};

} // namespace

void GuardNumberBox(QLineEdit* box)
{
    if (!box || box->property(Guarded).toBool()) return;
    box->setProperty(Guarded, true);
    box->installEventFilter(new Guard(box));
}

bool IsNumberText(const QString& text)
{
    return sys::tryStrToFloat(text, nullptr);
}

double NumberIn(QLineEdit* box)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) return 0;
    double value = 0;
    if (sys::tryStrToFloat(text, &value)) return value;
    if (!box->property(JustRefused).toBool()) refuse(box);
    sys::Abort();
}

void CheckNumberBoxes(QWidget* window)
{
    QList<QLineEdit*> boxes;
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (box->property(Guarded).toBool()) boxes.append(box);
    // The focus chain gives the order a clerk meets the boxes in.
    QWidget* w = window;
    for (int n = 0; n < 10000 && !boxes.isEmpty(); ++n) {
        w = w->nextInFocusChain();
        if (w == window) break;
        if (auto* box = qobject_cast<QLineEdit*>(w); box && boxes.removeOne(box)) NumberIn(box);
    }
    for (QLineEdit* box : boxes) NumberIn(box);
}

} // namespace ui
