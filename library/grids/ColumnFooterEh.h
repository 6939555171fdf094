#pragma once
// One footer cell of a column of the grid pack's grid: nothing, the sum or the count of a field
// over all rows, or a fixed text. A sum is shown with the footer's display format (else the
// column's, else the field's), or through its formatter when one is set.

#include <QColor>
#include <QString>
#include <functional>

namespace qv
{

class TColumnEh;

enum class TFooterValueType { fvtNon, fvtSum, fvtCount, fvtStaticText };

class TColumnFooterEh
{
public:
    explicit TColumnFooterEh(TColumnEh* column) : m_column(column) {}

    TFooterValueType ValueType() const { return m_valueType; }
    void SetValueType(TFooterValueType value);
    // The summed field; empty: the column's own field.
    QString FieldName() const;
    void SetFieldName(const QString& value);
    // The text of a static-text footer.
    const QString& Value() const { return m_value; }
    void SetValue(const QString& value);
    // A number mask such as "0.00"; empty: the column's display format.
    const QString& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& value);
    // Right for sums and counts, left for texts, unless set.
    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment value);
    // Turns a sum into its text instead of the display format.
    std::function<QString(double value)> Formatter;

    void Assign(const TColumnFooterEh& source);

private:
    void changed();

    TColumnEh* m_column;
    TFooterValueType m_valueType = TFooterValueType::fvtNon;
    QString m_fieldName;
    QString m_value;
    QString m_displayFormat;
    Qt::Alignment m_alignment;
    bool m_alignmentSet = false;
};

} // namespace qv
