/*
 * Lets the user pick a category in a modal tree dialog and, if wanted, writes it into the selected
 * rows of a grid. SetCategoryOfSelectedRows asks once through PickCategory and then edits and
 * posts row by row on the grid's own data set.
 */
#include "framework/categories/CategoryPicker.h"

#include "framework/categories/uClientSort.h"
#include "framework/categories/uGoodsSort.h"
#include "framework/categories/uSupplierSort.h"
#include "library/grids/QvBookmarkList.h"
#include "library/grids/QvDBGrid.h"
#include "platform/ui/DialogService.h"

#include <memory>

namespace framework
{

bool PickCategory(CategoryKind kind, QWidget* owner, QString& key, QString& name)
{
    std::unique_ptr<TFrmSortData> dialog;
    switch (kind) {
    case CategoryKind::Goods:
        dialog = std::make_unique<TFrmGoodsSort>(owner);
        break;
    case CategoryKind::Client:
        dialog = std::make_unique<TFrmClientSort>(owner);
        break;
    case CategoryKind::Supplier:
        dialog = std::make_unique<TFrmSupplierSort>(owner);
        break;
    }
    // Set before the dialog runs, since exec returns only after it has closed.
    dialog->PickOnly = 1;
    ui::DialogService::exec(dialog.get());
    // Without a choice key and name keep the caller's values.
    if (dialog->SelectedKey.isEmpty()) return false;
    key = dialog->SelectedKey;
    name = dialog->SelectedName;
    return true;
}

void SetCategoryOfSelectedRows(qv::TQvDBGrid& grid, CategoryKind kind, QWidget* owner)
{
    db::DataSet* ds = grid.DataSet();
    qv::TBookmarkList* selected = grid.SelectedRows();
    if (!ds || !ds->isActive() || selected->Count() == 0) return;
    QString key, name;
    if (!PickCategory(kind, owner, key, name)) return;
    // The loop moves the current row, so its place is remembered and restored if still valid.
    const db::Bookmark back = ds->bookmark();
    // The grid is repainted once, after the last row.
    ds->disableControls();
    try {
        for (int i = 0; i < selected->Count(); ++i) {
            ds->gotoBookmark(selected->GetItem(i));
            ds->edit();
            ds->fieldByName(QStringLiteral("SortCode")).setAsString(key);
            ds->fieldByName(QStringLiteral("SortName")).setAsString(name);
            ds->post();
        }
    } catch (...) {
        // Ends the half-done edit and restores the controls before the error goes on. Rows posted
        // earlier stay changed: if the third of five fails, two keep the new category.
        if (ds->isEditing()) ds->cancel();
        ds->enableControls();
        throw;
    }
    if (ds->bookmarkValid(back)) ds->gotoBookmark(back);
    ds->enableControls();
}

} // namespace framework
