#pragma once
// How the lines of a goods bill are entered, for one line grid over its line data set: goods by
// code or barcode typed into the goods code cell, by name in the goods name cell, through the
// line goods picker or the barcode box; the storage picker of a line; the grid's keys and line
// menu; the stock hint. The bill base runs one for its grid; a bill with a second line grid runs
// a second one over it.
//
// What it keeps true:
// - Every way of entry puts a goods item on a line the same way (goods data, quantity 1, the
//   window's default prices, the window's quantity rule) and posts the line to the cache only;
//   the lines reach the database through the save alone.
// - The grid keys, the picker and the line menu stop at the bill's line limit (BillLen); F4 and
//   the barcode box do not.
// - Lines are deleted only while the bill is being added or edited: a line taken off the screen
//   in browse state would leave its stored line and its postings behind.
// - Typed text reaches SQL only as a bound value.

#include "bills/base/BillRecord.h"

#include <QObject>
#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QAction;

namespace db {
class DataSet;
class Field;
} // namespace db
namespace qv {
class TDBGridEh;
}

namespace bills {

class BillLineEntry : public QObject {
    Q_OBJECT
public:
    BillLineEntry(qv::TDBGridEh* grid, db::DataSet* lines, QObject* parent = nullptr);

    qv::TDBGridEh* Grid() const { return m_grid; }
    db::DataSet* Lines() const { return m_lines; }

    QString CallerModule;    // the window's module, handed to the goods picker
    QString LastEntryColumn; // Enter after this column finishes a line
    // The field of a line that names its storage for the stock hint (StorageNo1 on transfers).
    QString StockStorageField = QStringLiteral("StorageNo");
    // The stock hint follows the current line (not on stock counts).
    bool StockHintOnScroll = true;
    QLabel* StockHint = nullptr;
    // The line menu: "新增明细(F4)", "删除明细(F3)", "从Excel导入".
    QMenu* LineMenu;
    QAction* N1;
    QAction* N2;
    QAction* Excel1;
    // The stock menu of the Quantity column: "库存数量:".
    QMenu* StockMenu;
    QAction* NStock;

    // The window's part: whether the bill is being added or edited, the header storage shown to
    // the goods picker, and the default prices of a goods item just put on the current line.
    std::function<bool()> Editing;
    std::function<QString()> CurStorageNo;
    std::function<void()> FillDefaultPrice;
    // Runs before the goods picker opens from the grid; it may refuse (silent abort after its
    // message).
    std::function<void()> BeforeGoodsPicker;

    // After the line data set has been opened: the goods cells' entry rules on its fields, and
    // the line number of new lines.
    void BindFields();

    // Entry.
    void GoodsIdSetText(db::Field& field, const QString& text);
    void GoodsNameSetText(db::Field& field, const QString& text);
    void BarcodeEnter(QLineEdit* box);
    // The goods picker from the grid's goods cells (add and edit state only).
    void OpenGoodsPicker();
    // The storage picker from the grid's storage cells (add and edit state only).
    void OpenStoragePicker();
    // Puts a goods item (a Goods row) on the current line and posts the line.
    void PutGoods(const BillRecord& goods);
    // The grid's current cell becomes the goods code of its line, where a new bill's typing
    // begins (the grid keeps whatever column the bill before was left in otherwise).
    void StartOnGoodsCell();

    // Grid events.
    void KeyDown(int& key, Qt::KeyboardModifiers shift);
    void DblClick();
    void GridExit();
    void RefreshStockHint();
    // Menu items.
    void N1Click();
    void N2Click();
    void StockMenuPopup();

    // Lines with goods, the line limit and the current line's goods.
    int LineCount() const;
    int BillLen() const;
    bool CurrentHasGoods() const;

private:
    QString currentColumn() const;
    void focusColumn(const QString& field);
    void settleCurrent();
    void appendLine();
    void deleteCurrentLine();
    void renumber();
    // A service item on a window that cannot carry one is refused with a message saying so.
    bool refusedAsService(const BillRecord& goods) const;
    QList<BillRecord> goodsByCodeOrBarcode(const QString& text) const;
    QList<BillRecord> goodsByName(const QString& text) const;
    BillRecord goodsById(const QString& id) const;
    // The picker on typed text that found no single goods item; false when cancelled.
    bool pickForTypedText(db::Field& field, const QString& text);
    // The goods found for typed text go on the line; none: the picker.
    void enterTyped(db::Field& field, const QString& text, const QList<BillRecord>& found);
    // Puts the picked goods on lines: ticked ones from the current line on, up to the limit.
    void putPicked(const QStringList& ids, bool appendAtEnd);
    double stockOf(const QString& goodsId, const QString& storageNo, bool* found) const;

    qv::TDBGridEh* m_grid;
    db::DataSet* m_lines;
    bool m_putting = false;
};

} // namespace bills
