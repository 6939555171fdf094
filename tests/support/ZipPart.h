#pragma once
// One part of a zip container read whole (the XML parts of an .xlsx workbook hold what a CSV
// reader does not show, such as number formats); empty when the file or the part is missing.
// For tests linked with libzip (through platform_office).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <zip.h>

namespace test {

inline QByteArray ZipPart(const QString& path, const char* name)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z) return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        zip_file_t* f = zip_fopen(z, name, 0);
        data.resize(qsizetype(st.size));
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
    }
    zip_discard(z);
    return data;
}

} // namespace test
