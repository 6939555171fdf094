#pragma once
// The goods dialog "商品信息": adds and edits goods items on the data set its caller hands over
// (the goods list's own list, or a picker's query). It proposes codes, refuses a missing, too
// long or duplicate code, keeps the search codes of the name, and when a code is changed
// rewrites it in every table that stores it, inside the save's transaction.

#include "framework/basedata/CodedDataEdit.h"

class QLineEdit;
class QToolButton;

namespace framework
{

class TFrmGoodsDataEdit : public CodedDataEdit
{
    Q_OBJECT
public:
    explicit TFrmGoodsDataEdit(QWidget* parent = nullptr);

    // The category a new item starts in (the list's selected node unless it is the root).
    QString PresetSortKey;
    QString PresetSortName;

    void FormShow() override;
    void UpdateRelated() override;
    void BtSaveAddClick() override;
    void DBNavigator1Click() override;
    // The category button (also numeric-keypad "+" or F5 in the category box).
    void SpeedButton1Click();
    // The supplier button (also "+" or F5 in the supplier box): the supplier picker, starting
    // from the kept supplier code.
    void SpeedButton2Click();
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

private:
    // The boxes show the row's category and supplier.
    void ShowBoxesOfRow();
    void SetSort(const QString& key, const QString& name);
    void SetSupplier(const QString& key, const QString& name);
};

} // namespace framework
