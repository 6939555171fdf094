#pragma once
// The grid pack's grid (the DBGridEh1 and DBGrid1 of the list, query, picker and bill windows):
// the library's data grid plus footer rows with per-column sums, counts or texts, a sum list
// that keeps those sums current, check-box columns, title-click sorting with "▲"/"▼" marks and
// multi-row selection. Nothing else in the program draws a grid of its own.
//
// How windows use it:
//   auto* c = grid->Columns()->Add();              // a column by field name
//   c->SetFieldName("Quantity");
//   c->Title()->SetCaption("数量");                 // title, centred
//   c->Title()->SetAlignment(Qt::AlignHCenter);
//   c->SetWidth(80);                                // width; SetVisible, SetReadOnly,
//   c->SetAlignment(Qt::AlignRight);                //   SetAlignment as needed
//   c->SetDisplayFormat("0.00");                    // number or date mask of the cells
//   c->GetPickList() << "个" << "箱";               // drop-down list of the cell editor
//   c->SetButtonStyle(TQvColumnButtonStyle::cbsEllipsis);
//   c->OnEditButtonClick = [](TColumnEh*) {...};    // or the grid's OnEditButtonClick
//   grid->SetFooterRowCount(1);
//   c->Footer()->SetValueType(TFooterValueType::fvtSum);      // or fvtCount, fvtStaticText
//   first->Footer()->SetValue("合计:");
//   grid->OnSumListChanged = [](TDBGridEh&) {...};  // footers changed
//   grid->OnTitleClick = [grid](TQvColumn* c) { grid->SortByTitleClick(c); };
//   grid->OnColExit / OnColEnter / OnKeyDown / OnKeyPress / OnDblClick   (from the data grid)
//   grid->SetOptions(grid->Options() | dgMultiSelect);  grid->SelectedRows()
//   grid->SetFrozenCols(2);  grid->SetFixedColor(QColor(242, 228, 185));
//
// What it keeps true:
// - Footer sums equal the sums over every row of the data set as it is now (edited, inserted
//   and deleted rows included); OnSumListChanged runs once per change that alters a footer.
// - A check-box cell is changed only by a click, Space or the program, and only when it may be
//   modified; it never opens the text editor.

#include "library/grids/DBGridColumnsEh.h"
#include "library/grids/DBSumList.h"
#include "library/grids/QvDBGrid.h"

namespace qv
{

class TDBGridEh : public TQvDBGrid
{
    Q_OBJECT
public:
    explicit TDBGridEh(QWidget* parent = nullptr);
    ~TDBGridEh() override;

    TDBGridColumnsEh* Columns() const;

    // --- footers ---
    int FooterRowCount() const override { return m_footerRowCount; }
    void SetFooterRowCount(int value);
    // The footer rows' colour; the fixed colour unless set.
    QColor FooterColor() const;
    void SetFooterColor(const QColor& value);
    // The text a footer cell shows.
    QString GetFooterValue(int footerRow, TColumnEh* column) const;
    // The sums and counts behind the footers.
    const TDBSumList* SumList() const { return m_sumList.get(); }
    // The footer sums changed (after an edit, insert, delete or a new data set).
    std::function<void(TDBGridEh& sender)> OnSumListChanged;

    // --- sorting by titles ---
    // The title-click rule of the list and query windows: the first click sorts the fetched
    // rows ascending and marks the title "▲", the next descending with "▼"; a click on another
    // column takes the mark off the previous one. Nothing happens on an empty data set.
    void SortByTitleClick(TQvColumn* column);
    const QString& SortField() const { return m_sortField; }

    // The current cell's check box turned over (when it may be modified).
    void ToggleCheckBox();
    void EditButtonClick() override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;

protected:
    // The grid pack's grid has no title menu; a title "a|b" stands under the heading "a" that
    // its neighbours with the same upper part share.
    bool LibraryTitles() const override { return false; }
    bool GroupedTitles() const override { return true; }
    QChar TitleSeparator() const override { return u'|'; }
    void InternalLayout() override;
    void LinkActive(bool value) override;
    void DrawCell(int col, int row, const QRect& rect, TSWGridDrawState state) override;
    void DrawCellContent(TQvColumn* column, db::Field* field, const QVariant& value,
                         const QString& text, const QRect& rect) override;
    void DrawTitleCell(int dataCol, const QRect& rect, TSWGridDrawState state) override;
    QString CellText(TQvColumn* column, db::Field* field, const QVariant& value) const override;
    bool CanShowEditor() override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool doubleClick, int x,
                   int y) override;

private:
    void rebuildSums();
    void invalidateFooters();
    bool currentIsCheckColumn() const;
    static bool isChecked(const db::Field* field, const QVariant& value);

    std::unique_ptr<TDBSumList> m_sumList;
    int m_footerRowCount = 0;
    QColor m_footerColor;
    QString m_sortField;
};

} // namespace qv
