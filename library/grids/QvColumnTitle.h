#pragma once
// The title of a data grid column: its caption, font, colour and alignment, each either
// assigned or taken from its default (the field's label, the grid's title font and fixed
// colour, left).

#include <QColor>
#include <QFont>
#include <QString>

namespace qv
{

class TQvColumn;

class TQvColumnTitle
{
public:
    explicit TQvColumnTitle(TQvColumn* column);
    virtual ~TQvColumnTitle() = default;

    TQvColumn* Column() const { return m_column; }
    // The assigned caption; else the field's display label; else the column's FieldName.
    QString GetCaption() const;
    QString Caption() const { return GetCaption(); }
    virtual void SetCaption(const QString& value);
    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment value);
    QColor Color() const;
    void SetColor(const QColor& value);
    QFont Font() const;
    void SetFont(const QFont& value);
    virtual void RestoreDefaults();
    void Assign(const TQvColumnTitle& source);

private:
    friend class TQvColumn;
    TQvColumn* m_column;
    QString m_caption;
    QFont m_font;
    QColor m_color;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

} // namespace qv
