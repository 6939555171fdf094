#pragma once
// A column of the grid pack's grid: the data grid's column plus a display format for numbers
// and dates, check boxes (Boolean fields always; other fields when asked, checked for a value
// that is true or not zero), footer cells, and its own edit-button event.

#include "library/grids/ColumnFooterEh.h"
#include "library/grids/QvColumn.h"

#include <memory>
#include <vector>

namespace qv
{

class TDBGridEh;

class TColumnEh : public TQvColumn
{
public:
    explicit TColumnEh(TQvDBGridColumns* collection);
    ~TColumnEh() override;

    TDBGridEh* GridEh() const;
    // A mask such as "0.00" or "yyyy-mm-dd" for the cells; empty: the field's own.
    const QString& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& value);
    // Check boxes instead of text: Boolean fields always, other fields when set.
    bool Checkboxes() const;
    void SetCheckboxes(bool value);
    // The footer of the first footer row; Footers(i) of row i (made on first use).
    TColumnFooterEh* Footer() { return Footers(0); }
    TColumnFooterEh* Footers(int row);
    int FooterCount() const { return int(m_footers.size()); }
    // The cell's button was pressed (or the numeric-pad plus); runs instead of the grid's event.
    std::function<void(TColumnEh* column)> OnEditButtonClick;

    void Assign(const TQvColumn& source) override;

private:
    QString m_displayFormat;
    bool m_checkboxes = false;
    std::vector<std::unique_ptr<TColumnFooterEh>> m_footers;
};

} // namespace qv
