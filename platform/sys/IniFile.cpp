/*
 * Keeps a settings file in memory as a list of lines, each with its raw bytes and the section and
 * key parsed from them. Lookups go through findSection, sectionEnd and findKey, which work on line
 * indexes, and values are decoded from the raw bytes only when read. Changes edit the list and
 * then rewrite the whole file through save, so untouched lines go back with the bytes they came
 * with.
 */
#include "platform/sys/IniFile.h"

#include "platform/sys/Errors.h"
#include "platform/sys/Gbk.h"

#include <QFile>
#include <QSaveFile>

namespace sys {

IniFile::IniFile(const QString& path) : m_path(path)
{
    reload();
}

bool IniFile::exists() const
{
    return QFile::exists(m_path);
}

void IniFile::reload()
{
    m_lines.clear();
    QFile f(m_path);
    // A file that cannot be opened leaves the list empty, so reads give their defaults.
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray data = f.readAll();
    // One line break style is kept for the whole file; a text without any line break gets "\r\n".
    m_eol = data.contains("\r\n") || !data.contains('\n') ? QByteArray("\r\n") : QByteArray("\n");
    QString current;
    for (QByteArray raw : data.split('\n')) {
        if (raw.endsWith('\r')) raw.chop(1);
        Line line{raw, {}, {}};
        const QString text = gbk::decode(raw).trimmed();
        // Text after the bracket is ignored and blanks inside are trimmed: "[ Main ] x" opens
        // section "Main".
        if (text.startsWith(u'[') && text.contains(u']')) {
            current = text.mid(1, text.indexOf(u']') - 1).trimmed();
            line.section = current;
        } else if (!text.startsWith(u';') && text.contains(u'=')) {
            line.key = text.left(text.indexOf(u'=')).trimmed();
            // Key lines carry their section too, so a header is recognised by a section together
            // with an empty key. Comments and blank lines have neither.
            line.section = current;
        }
        m_lines.append(line);
    }
    // A final line break leaves one empty element behind; it is not a line of the file.
    if (!m_lines.isEmpty() && m_lines.last().raw.isEmpty() && data.endsWith('\n'))
        m_lines.removeLast();
}

// Returns the index of the header line, or -1. Where a section name occurs twice, the first block
// is the one found.
int IniFile::findSection(const QString& section) const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].key.isEmpty() && !m_lines[i].section.isEmpty()
            && m_lines[i].section.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Gives the index one past the section's last line: the next header, or the end of the list.
// Comments and blank lines in between belong to the section.
int IniFile::sectionEnd(int sectionLine) const
{
    int end = sectionLine + 1;
    while (end < m_lines.size()
           && !(m_lines[end].key.isEmpty() && !m_lines[end].section.isEmpty()))
        ++end;
    return end;
}

int IniFile::findKey(const QString& section, const QString& key) const
{
    const int s = findSection(section);
    if (s < 0) return -1;
    const int end = sectionEnd(s);
    // The first of several equal keys wins. Keys standing before the first header are never
    // reached, since the search starts at a header.
    for (int i = s + 1; i < end; ++i)
        if (m_lines[i].key.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const
{
    const int i = findKey(section, key);
    if (i < 0) return defaultValue;
    const QByteArray& raw = m_lines[i].raw;
    // The raw bytes can be searched for '=' because a GBK second byte starts at 0x40, above '='
    // (0x3D). Only the first '=' separates, so "a=b=c" gives "b=c".
    QString value = gbk::decode(raw.mid(raw.indexOf('=') + 1)).trimmed();
    // One matching pair of quotes is removed, which lets a value keep outer blanks; a lone quote
    // character stays. A key present with nothing after '=' gives an empty text, not the default.
    if (value.size() >= 2
        && ((value.startsWith(u'"') && value.endsWith(u'"'))
            || (value.startsWith(u'\'') && value.endsWith(u'\''))))
        value = value.mid(1, value.size() - 2);
    return value;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    const int v = readString(section, key).toInt(&ok);
    // An empty, non-numeric or out-of-range text gives the default, just as an absent key does.
    return ok ? v : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any non-zero number is true; a word such as "true" is not a number and gives the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QByteArray raw = gbk::encode(key) + '=' + gbk::encode(value);
    const int i = findKey(section, key);
    if (i >= 0) {
        m_lines[i].raw = raw;
    } else {
        int s = findSection(section);
        if (s < 0) {
            m_lines.append(Line{'[' + gbk::encode(section) + ']', section, {}});
            s = int(m_lines.size()) - 1;
        }
        // New keys go after the last non-blank line of the section.
        int at = sectionEnd(s);
        while (at > s + 1 && m_lines[at - 1].raw.trimmed().isEmpty()) --at;
        m_lines.insert(at, Line{raw, section, key});
    }
    save();
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString& section) const
{
    return findSection(section) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Line& l : m_lines)
        if (l.key.isEmpty() && !l.section.isEmpty()) out << l.section;
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    const int s = findSection(section);
    if (s < 0) return out;
    for (int i = s + 1; i < sectionEnd(s); ++i)
        if (!m_lines[i].key.isEmpty()) out << m_lines[i].key;
    return out;
}

void IniFile::eraseSection(const QString& section)
{
    const int s = findSection(section);
    if (s < 0) return;
    // Removes the header together with everything up to the next one, comments included.
    m_lines.remove(s, sectionEnd(s) - s);
    save();
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    const int i = findKey(section, key);
    if (i < 0) return;
    m_lines.removeAt(i);
    save();
}

void IniFile::save() const
{
    QByteArray data;
    for (const Line& l : m_lines) data += l.raw + m_eol;
    // QSaveFile writes to a temporary file and replaces the real one on commit, so a failed write
    // leaves the old settings in place.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        throw Error(QStringLiteral("无法写入文件 %1").arg(m_path));
}

} // namespace sys
