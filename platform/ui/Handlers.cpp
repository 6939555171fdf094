/*
 * Shows errors in one common message box and runs handlers so that exceptions become a message or
 * a silent false.
 */
#include "platform/ui/Handlers.h"

#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"

namespace ui {

QString applicationTitle()
{
    return QStringLiteral("Velmo进销存管理系统8.1");
}

void showError(const QString& text)
{
    DialogService::messageBox(applicationTitle(), text, QMessageBox::Critical, QMessageBox::Ok);
}

bool runHandler(const std::function<void()>& fn)
{
    // Clauses are tried from the top, so the abort must stand first: caught further down, it would
    // show a box.
    try {
        fn();
        return true;
    } catch (const sys::EAbort&) {
    } catch (const sys::Error& e) {
        showError(e.message());
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    } catch (...) {
        showError(QStringLiteral("未知错误"));
    }
    return false;
}

} // namespace ui
