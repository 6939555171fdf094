/*
 * Gives stream access to a blob field by holding its bytes in a buffer. The constructor checks
 * that writing is allowed and loads the bytes, while a write-only stream starts empty and hands
 * its content to the field in the destructor. Table and field are kept as plain pointers and must
 * outlive the stream.
 */
#include "library/data/QvBlobStream.h"

#include "library/data/QvCustomMemTable.h"
#include "platform/sys/Gbk.h"

namespace qv {

TQvBlobStream::TQvBlobStream(TQvCustomMemTable* table, db::Field* field, QIODevice::OpenMode mode)
    : m_table(table), m_field(field), m_writing(mode == QIODevice::WriteOnly)
{
    if ((mode & QIODevice::WriteOnly) && !table->IsLoading()) {
        if (table->ReadOnly() || field->readOnly())
            throw EMemTableError(QStringLiteral("Field %1 is read only").arg(field->displayLabel()));
        if (!table->isEditing()) throw EMemTableError(QStringLiteral("Dataset is not in edit mode."));
    }
    if (m_writing) {
        open(QIODevice::WriteOnly);
        return;
    }
    const QVariant v = field->value();
    // Memo text is held as a string but streamed as GBK bytes; the destructor decodes it the same
    // way.
    QByteArray stored = v.metaType().id() == QMetaType::QString ? gbk::encode(v.toString()) : v.toByteArray();
    if (table->OnDecompressBlobStream && !stored.isEmpty()) {
        QBuffer compressed(&stored);
        compressed.open(QIODevice::ReadOnly);
        open(QIODevice::ReadWrite);
        table->OnDecompressBlobStream(compressed, *this);
        seek(0);
        if (!(mode & QIODevice::WriteOnly)) {
            // The handler needed a writable buffer. For a reader the bytes are set again on the
            // closed buffer, because QBuffer does not take new data while it is open.
            const QByteArray bytes = data();
            close();
            setData(bytes);
            open(QIODevice::ReadOnly);
        }
        return;
    }
    setData(stored);
    open(mode);
    seek(0);
}

TQvBlobStream::~TQvBlobStream()
{
    if (!m_writing) return;
    // Storing happens as the stream goes; an error here cannot reach the writer any more and
    // leaves the field as it was.
    try {
        QByteArray bytes = data();
        if (m_table->OnCompressBlobStream && !bytes.isEmpty()) {
            QBuffer plain(&bytes);
            plain.open(QIODevice::ReadOnly);
            QByteArray packed;
            QBuffer compressed(&packed);
            compressed.open(QIODevice::WriteOnly);
            m_table->OnCompressBlobStream(plain, compressed);
            bytes = packed;
        }
        const bool memo = m_field->dataType() == db::FieldType::Memo;
        if (bytes.isEmpty()) m_field->clear();
        else m_field->setValue(memo ? QVariant(gbk::decode(bytes)) : QVariant(bytes));
    } catch (...) {
    }
}

} // namespace qv
