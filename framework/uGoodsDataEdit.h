#pragma once
// The goods dialog "商品信息": adds and edits goods items on the data set its caller hands over
// (the goods list's own list, or a picker's query). It proposes codes, refuses a missing, too
// long or duplicate code, keeps the search codes of the name, and when a code is changed
// rewrites it in every table that stores it, inside the save's transaction.

#include "framework/uBaseDataEdit.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace ui
{
class DBEdit;
class DBMemo;
class DBCheckBox;
class DBComboBox;
} // namespace ui

namespace framework
{

class TFrmGoodsDataEdit : public TFrmBaseDataEdit
{
    Q_OBJECT
public:
    explicit TFrmGoodsDataEdit(QWidget* parent = nullptr);

    // The code of the row when editing it began; empty in add mode. A save that changed it
    // rewrites the old code everywhere.
    QString OldCode;
    // The category a new item starts in (the list's selected node unless it is the root).
    QString PresetSortKey;
    QString PresetSortName;
    qint64 LastSavedAutoId = 0;
    QString LastSavedCode;

    void FormShow() override;
    bool CheckBeforeSave() override;
    void SaveRecord() override;
    void UpdateRelated() override;
    void BtSaveAddClick() override;
    void DBNavigator1Click() override;
    void EditCodeExit();
    // The category button (also numeric-keypad "+" or F5 in the category box).
    void SpeedButton1Click();
    // Leaving a number box empty sets it to 0.
    void EditNumberExit(ui::DBEdit* edit);
    void EditPriceExit() { EditNumberExit(EditPrice); }
    void EditSinglePriceExit() { EditNumberExit(EditSinglePrice); }
    void EditBatchPriceExit() { EditNumberExit(EditBatchPrice); }
    void EditSalePrice1Exit() { EditNumberExit(EditSalePrice1); }
    void EditSalePrice2Exit() { EditNumberExit(EditSalePrice2); }
    void EditMaxQuantityExit() { EditNumberExit(EditMaxQuantity); }
    void EditMinQuantityExit() { EditNumberExit(EditMinQuantity); }
    void EditRemarksDblClick();

    // The category and the supplier boxes show a name and keep its key beside it.
    QString SortKey;
    QString SupplierKey;

    ui::DBEdit* EditCode;
    ui::DBEdit* EditId1;
    ui::DBEdit* EditName;
    ui::DBEdit* EditPackage;
    ui::DBEdit* EditFactory;
    ui::DBEdit* EditPositions;
    QLineEdit* EditSort;
    QToolButton* SpeedButton1;
    QLineEdit* EditSupplier;
    QToolButton* SpeedButton2;
    ui::DBEdit* EditBarcode;
    ui::DBEdit* EditModel;
    ui::DBEdit* EditStandard;
    ui::DBEdit* EditBrand;
    ui::DBComboBox* CbxGsProp;
    ui::DBEdit* EditUnit;
    ui::DBEdit* EditUnit1;
    ui::DBEdit* EditQtyRate;
    ui::DBEdit* EditPrice;
    ui::DBEdit* EditSinglePrice;
    ui::DBEdit* EditBatchPrice;
    ui::DBEdit* EditSalePrice1;
    ui::DBEdit* EditSalePrice2;
    ui::DBEdit* EditMaxQuantity;
    ui::DBEdit* EditMinQuantity;
    ui::DBCheckBox* ChkStop;
    ui::DBMemo* EditRemarks;
    QCheckBox* ChkCopy;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Adding() const { return EditMode == 1; }
    db::Field& Field(const char* name) const;
    // The boxes show the row's category and supplier.
    void ShowBoxesOfRow();
    void SetSort(const QString& key, const QString& name);
    void SetSupplier(const QString& key, const QString& name);
    void FocusCode();
};

} // namespace framework
