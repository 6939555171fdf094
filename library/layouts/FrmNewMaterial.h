#pragma once
// "新件": records a new item (or edits one) in the library's item table through the layout
// "EMaterial", whose sections are spread over three vertical grids by their control name. Saving
// upper-cases the codes, derives the level code and the name's initials, keeps the name
// dictionary in step and writes the record back in one library transaction.

#include "library/dialogs/FrmDlgBase.h"
#include "library/layouts/QvRctStr.h"
#include "platform/db/DataLink.h"

namespace qv {

class TQvButton;
class TQvDBVGrid;

class TFrmNewMaterial : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmNewMaterial(QWidget* parent = nullptr);

    TQvRctStr TblMaterial;
    db::DataSource dsMaterial;
    TQvDBVGrid* DBVBase;
    TQvDBVGrid* Base2;
    TQvDBVGrid* dbvPlus;
    TQvButton* BtnAdd;
    TQvButton* BtnSave;

    // What the caller gave: the field to fill with the saved code, the item to edit, the name.
    db::Field* Field = nullptr;
    QString ItemCode;
    QString ItemName;

    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void BtnSaveClick();

private:
    void setUpGrids();
    void enterMoves(TQvDBVGrid* grid, TQvDBVGrid* next);
    void saveNameDictionary(const QString& name, const QString& py, const QString& wbh, const QString& wb);
};

// Shows the dialog for the field (none: only the item is recorded), the item code to edit and
// the new item's name.
void NewMaterialDialog(db::Field* field, const QString& itemCode, const QString& itemName);

} // namespace qv
