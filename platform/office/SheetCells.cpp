/*
 * Picks the reader by the first bytes of the file and puts the file's path into the errors that
 * come back from it.
 */
#include "platform/office/SheetCells.h"

#include "platform/office/XlsReader.h"
#include "platform/office/XlsxReader.h"
#include "platform/sys/Errors.h"

#include <QDir>
#include <QFile>

namespace office {

SheetCells SheetCells::read(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw sys::Error(QStringLiteral("无法打开Excel文件“%1”：%2").arg(shown, f.errorString()));
    // A shorter file just yields fewer bytes, matches neither signature and ends at the last
    // throw.
    const QByteArray magic = f.read(8);
    f.close();
    try {
        if (magic.startsWith("PK\x03\x04")) return XlsxReader::readActiveSheet(path);
        if (magic == QByteArray::fromHex("D0CF11E0A1B11AE1")) return XlsReader::readFirstSheet(path);
    } catch (const sys::Error& e) {
        throw sys::Error(QStringLiteral("无法读取Excel文件“%1”：%2").arg(shown, e.message()));
    }
    // Stands outside the try, so this message, which already names the file, is not wrapped a
    // second time.
    throw sys::Error(QStringLiteral("无法读取Excel文件“%1”：文件不是Excel工作簿（.xls或.xlsx）。").arg(shown));
}

} // namespace office
