// The program's entry point. Until the start-up sequence exists it checks that it runs from a
// complete installation folder and says what is missing.

#include "platform/sys/Process.h"
#include "core/AccountSets.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

int main(int argc, char** argv)
{
    sys::initProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmo进销存管理系统8.1"));
    const QString folder = QCoreApplication::applicationDirPath() + u'/';
    QStringList missing;
    for (const QString& f : {QStringLiteral("ConSQL.ini"), core::BusinessFileName, core::IndexFileName,
                             QStringLiteral("Ime.DCT")})
        if (!QFileInfo::exists(folder + f)) missing << f;
    const QString text = missing.isEmpty()
                             ? QStringLiteral("安装文件夹完整: %1").arg(folder)
                             : QStringLiteral("安装文件夹 %1 缺少: %2").arg(folder, missing.join(u", "));
    QMessageBox::information(nullptr, QStringLiteral("信息"), text);
    return missing.isEmpty() ? 0 : 1;
}
