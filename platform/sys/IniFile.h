#pragma once
// Settings files ("ConSQL.ini", "ConnectSQL.ini") as plain section/key text in GBK, read and
// written the way the Windows profile functions do: names compared without regard to case, a
// write goes to disk at once, and every line the program does not touch stays byte for byte.
// Qt's own INI support is not used because it escapes values ("//server/share/" and Chinese
// texts would come back rewritten).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace sys {

class IniFile {
public:
    explicit IniFile(const QString& path);

    const QString& fileName() const { return m_path; }
    bool exists() const;

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;
    int readInteger(const QString& section, const QString& key, int defaultValue = 0) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue = false) const;

    // Each write saves the file; a file that cannot be written raises sys::Error.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    bool sectionExists(const QString& section) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

    void reload();

private:
    struct Line {
        QByteArray raw;     // as read, without the line break
        QString section;    // set on a "[section]" line
        QString key;        // set on a "key=value" line
    };
    int findSection(const QString& section) const;
    int sectionEnd(int sectionLine) const;
    int findKey(const QString& section, const QString& key) const;
    void save() const;

    QString m_path;
    QList<Line> m_lines;
    QByteArray m_eol = "\r\n";
};

} // namespace sys
