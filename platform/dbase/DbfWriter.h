#pragma once
// Writes a dBASE III table in the Chinese code page (GBK, language driver 0x7A) through
// shapelib: text (C), number (N), logical (L) and date (D) fields. How the fields of a data set
// become dBASE fields (mapping): a text field becomes C as wide as its longest value in GBK
// bytes, at least two bytes per character of its declared size, at most 254; a memo or binary
// field C(254) holding its contents cut to 254 bytes; an integer N(19,0); a floating-point
// number N(19,6) and a currency N(19,4); a Boolean L; a date and time D (the day only). Names
// are cut to the format's 10 bytes (never inside a Chinese character) and made unique.
//
// What it keeps true: the file appears whole under its name or not at all (it is written aside
// and copied over in one step), a text is never cut inside a character, and an empty value is
// written as dBASE's empty value of the field's type.

#include "platform/dbase/DbfTable.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace dbase {

class DbfWriter {
public:
    // Starts a table with these fields (raises sys::Error when it cannot be started).
    DbfWriter(const QString& path, const QList<DbfField>& fields);
    ~DbfWriter();
    DbfWriter(const DbfWriter&) = delete;
    DbfWriter& operator=(const DbfWriter&) = delete;

    // One record, a value per field in order.
    void append(const QVariantList& values);
    // Puts the table in place, replacing a file of that name; raises sys::Error naming the file.
    void commit();

    const QList<DbfField>& fields() const { return m_fields; }

    // The dBASE field for a data set field of this type, declared size and longest value (in
    // GBK bytes); the name is made fit for the header with fitName.
    static DbfField fieldFor(const QString& name, db::FieldType type, int size, int longestBytes);
    // A field name cut to 10 bytes of GBK, blanks and control characters replaced by "_", not
    // equal (without regard to case) to any of `taken`.
    static QString fitName(const QString& name, const QStringList& taken);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QList<DbfField> m_fields;
};

} // namespace dbase
