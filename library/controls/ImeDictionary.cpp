/*
 * Turns a text into three strings of initials by encoding it as GBK and looking up each two-byte
 * character in a table read from the dictionary file. The parsed table is one static object shared
 * by all calls and replaced when the path or the file changes, so calls belong on one thread.
 */
#include "library/controls/ImeDictionary.h"

#include "platform/sys/Gbk.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace qv {

namespace {

struct Entry {
    char wb = 0, wbh = 0, py = 0; // 0: no initial
};

struct Dictionary {
    QString path;
    // -1 stands for a missing file. No real size equals it, so a file that appears later gets
    // loaded.
    qint64 size = -1;
    QDateTime modified;
    QHash<quint16, Entry> entries;
};

// Columns count from 1, so column 7 is line[6]. A line that ends earlier, a blank or the carriage
// return of a Windows line end gives 0.
char initialAt(const QByteArray& line, int column)
{
    if (line.size() < column) return 0;
    const char c = line[column - 1];
    return c == ' ' || c == '\t' || c == '\r' ? 0 : c;
}

const Dictionary& load(const QString& path)
{
    static Dictionary dict;
    const QFileInfo fi(path);
    if (!fi.exists()) {
        dict = Dictionary{path, -1, {}, {}};
        return dict;
    }
    if (dict.path == path && dict.size == fi.size() && dict.modified == fi.lastModified()) return dict;
    dict = Dictionary{path, fi.size(), fi.lastModified(), {}};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return dict;
    const QByteArray data = f.readAll();
    for (const QByteArray& line : data.split('\n')) {
        if (line.size() < 2) continue;
        // The bytes are made unsigned before shifting, as a signed char would spread its sign bit:
        // B0 and A1 must give 0xB0A1.
        const quint16 key = quint16(quint8(line[0]) << 8 | quint8(line[1]));
        if (dict.entries.contains(key)) continue; // the first line of a character counts
        // The columns follow the field order of Entry: wb, wbh, py.
        dict.entries.insert(key, Entry{initialAt(line, 7), initialAt(line, 13), initialAt(line, 37)});
    }
    return dict;
}

} // namespace

ImeCodes imeInitials(const QString& text, const QString& dictionaryFile)
{
    ImeCodes out;
    const Dictionary& dict = load(dictionaryFile);
    if (dict.entries.isEmpty()) return out;
    const QByteArray bytes = gbk::encode(text);
    for (qsizetype i = 0; i < bytes.size();) {
        // A lead byte left alone at the end of the text is stepped over as well.
        if (quint8(bytes[i]) < 0x80 || i + 1 >= bytes.size()) {
            ++i;
            continue;
        }
        const quint16 key = quint16(quint8(bytes[i]) << 8 | quint8(bytes[i + 1]));
        i += 2;
        const auto it = dict.entries.constFind(key);
        if (it == dict.entries.constEnd()) continue;
        // A missing initial adds nothing, so the three codes can differ in length.
        if (it->wbh) out.wbh += QLatin1Char(it->wbh);
        if (it->py) out.py += QLatin1Char(it->py);
        if (it->wb) out.wb += QLatin1Char(it->wb);
    }
    return out;
}

} // namespace qv
