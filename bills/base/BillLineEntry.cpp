/*
 * Drives line entry on a bill grid: typed text, pickers, barcode box, keys and menus all end in
 * PutGoods, which fills the current line of the data set and posts it. Typed text goes from the
 * field handlers to a Goods lookup and, when that finds no usable match, to the picker. The window
 * supplies its state, storage and price rule through callbacks, and BindFields must run once the
 * data set is open, since it hooks the fields found there. Whether GoodsId holds text decides if a
 * line counts as filled, and that test governs appending, dropping and moving on.
 */
#include "bills/base/BillLineEntry.h"

#include "bills/base/LinePickers.h"
#include "bills/posting/ExportStock.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/GridDataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace bills {

namespace {

const QString kGoodsId = QStringLiteral("GoodsId");
const QString kGoodsName = QStringLiteral("GoodsName");
const QString kQuantity = QStringLiteral("Quantity");
const QString kItemIndex = QStringLiteral("ItemIndex");

bool sameName(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The windows whose lines may carry service goods (purchase, sales, their returns and orders).
bool mayCarryServices(const QString& module)
{
    for (const char* m : {"FrmBillIn", "FrmBillInT", "FrmBillOut", "FrmBillOutT", "FrmOrderIn", "FrmOrderOut"})
        if (sameName(module, m)) return true;
    return false;
}

// The where text is pasted into the SQL, so callers pass fixed conditions only and put user input
// in :t. One bind serves each use of :t in the condition. Ordering by AutoId makes "the first
// match" the same row on each call.
QList<BillRecord> goodsRows(const QString& where, const QString& text)
{
    db::Statement st(core::DMData()->ADOConnection1,
                     QStringLiteral("SELECT * FROM Goods WHERE ") + where + QStringLiteral(" ORDER BY AutoId"));
    st.bind(QStringLiteral(":t"), text);
    QList<BillRecord> out;
    while (st.step()) out.append(BillRecord::fromStatement(st));
    return out;
}

} // namespace

BillLineEntry::BillLineEntry(qv::TDBGridEh* grid, db::DataSet* lines, QObject* parent)
    : QObject(parent), m_grid(grid), m_lines(lines)
{
    LineMenu = new QMenu(grid);
    N1 = LineMenu->addAction(QStringLiteral("新增明细(F4)"));
    N2 = LineMenu->addAction(QStringLiteral("删除明细(F3)"));
    // The bill window connects "从Excel导入" to its import of lines.
    Excel1 = LineMenu->addAction(QStringLiteral("从Excel导入"));
    StockMenu = new QMenu(grid);
    NStock = StockMenu->addAction(QStringLiteral("库存数量:"));
    ui::onEvent(N1, &QAction::triggered, this, [this] { N1Click(); });
    ui::onEvent(N2, &QAction::triggered, this, [this] { N2Click(); });
    ui::onEvent(StockMenu, &QMenu::aboutToShow, this, [this] { StockMenuPopup(); });

    // The key is passed by reference: KeyDown sets it to 0 when it has dealt with it, and leaves
    // it alone when the grid should still act on it.
    grid->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) {
        ui::runHandler([&] { KeyDown(key, shift); });
    };
    grid->OnDblClick = [this](QObject*) { ui::runHandler([this] { DblClick(); }); };
    grid->OnEditButtonClick = [this](QObject*) { ui::runHandler([this] { DblClick(); }); };
    grid->OnExit = [this](QObject*) { ui::runHandler([this] { GridExit(); }); };
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    ui::onEvent(grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // A column with its own popup menu wins over the line menu, which is how the stock menu
        // can appear on one column while the others show the line commands.
        qv::TQvColumn* c = m_grid->SelectedColumn();
        QMenu* menu = c && c->PopupMenu() ? c->PopupMenu() : LineMenu;
        menu->popup(m_grid->mapToGlobal(pos));
    });
}

void BillLineEntry::BindFields()
{
    if (db::Field* f = m_lines->findField(kGoodsId))
        f->onSetText = [this](db::Field& field, const QString& text) { GoodsIdSetText(field, text); };
    if (db::Field* f = m_lines->findField(kGoodsName))
        f->onSetText = [this](db::Field& field, const QString& text) { GoodsNameSetText(field, text); };
    // Numbers a new line by its place at the end: with three lines present, the fourth is counted
    // already and gets 4. Deleting from the middle breaks this sequence until renumber runs.
    m_lines->onNewRecord = [](db::DataSet& ds) {
        // The new line is already counted among the rows.
        if (db::Field* f = ds.findField(kItemIndex)) f->setAsInteger(ds.rowCount());
    };
    // PutGoods edits and posts, which may fire scroll events while the line is half filled. The
    // m_putting flag keeps those from querying stock; the entry methods refresh the hint
    // themselves afterwards.
    m_lines->afterScroll = [this](db::DataSet&) {
        if (StockHintOnScroll && !m_putting) ui::runHandler([this] { RefreshStockHint(); });
    };
}

int BillLineEntry::BillLen() const
{
    return core::Session().AcctSettings.BillLen;
}

int BillLineEntry::LineCount() const
{
    return m_lines->isActive() ? m_lines->rowCount() : 0;
}

// Looks at the goods code alone, so raw text just typed into that cell also counts as goods. Code
// that needs the line to be seen as free has to clear GoodsId first, as pickForTypedText does.
bool BillLineEntry::CurrentHasGoods() const
{
    if (!m_lines->isActive() || m_lines->isEmpty()) return false;
    const db::Field* f = m_lines->findField(kGoodsId);
    return f && !f->asString().isEmpty();
}

QString BillLineEntry::currentColumn() const
{
    const db::Field* f = m_grid->SelectedField();
    return f ? f->fieldName() : QString();
}

// Names are compared without regard to case, and a field with no column in the grid leaves the
// selection where it was.
void BillLineEntry::focusColumn(const QString& field)
{
    for (int i = 0; i < m_grid->Columns()->Count(); ++i) {
        if (m_grid->Columns()->GetColumn(i)->FieldName().compare(field, Qt::CaseInsensitive) == 0) {
            m_grid->SetSelectedIndex(i);
            return;
        }
    }
}

void BillLineEntry::StartOnGoodsCell()
{
    focusColumn(kGoodsId);
}

QList<BillRecord> BillLineEntry::goodsByCodeOrBarcode(const QString& text) const
{
    return goodsRows(QStringLiteral("Id = :t OR Barcode = :t"), text);
}

QList<BillRecord> BillLineEntry::goodsByName(const QString& text) const
{
    return goodsRows(QStringLiteral("Name = :t"), text);
}

// Returns an empty record when no row has this code, because value(0) on an empty list gives a
// default one; putPicked and BarcodeEnter test for that.
BillRecord BillLineEntry::goodsById(const QString& id) const
{
    return goodsRows(QStringLiteral("Id = :t"), id).value(0);
}

// True means the item was refused and the user has been told, so the caller only clears its input
// and stops. Goods that are not services pass on every window, and services pass on the modules
// listed in mayCarryServices.
bool BillLineEntry::refusedAsService(const BillRecord& goods) const
{
    if (goods.text(QStringLiteral("GsProp")) != TVLExportStock::ServiceGoods || mayCarryServices(CallerModule))
        return false;
    // Said, not only done: a code that vanishes from the cell reads as a code that was not found.
    core::ShowInfo(QStringLiteral("%1 %2 是服务/劳务商品,不能录入此单据!")
                       .arg(goods.text(QStringLiteral("Id")), goods.text(QStringLiteral("Name"))));
    return true;
}

// The order matters: goods data first, then quantity 1, then the window's default price, and last
// the quantity rule, which can then work out amounts from both. Fields the line data set lacks are
// skipped, so one routine serves bills with different columns. The line is put into edit state if
// needed and is posted at the end.
void BillLineEntry::PutGoods(const BillRecord& goods)
{
    m_putting = true;
    try {
        if (!m_lines->isEditing()) m_lines->edit();
        auto put = [this](const QString& field, const QVariant& value) {
            if (db::Field* f = m_lines->findField(field)) f->setValue(value);
        };
        put(kGoodsId, goods.value(QStringLiteral("Id")));
        put(kGoodsName, goods.value(QStringLiteral("Name")));
        for (const char* f : {"Unit", "Model", "Standard", "Factory", "Brand", "Unit1", "QtyRate"})
            put(QString::fromLatin1(f), goods.value(QString::fromLatin1(f)));
        put(kQuantity, 1);
        put(QStringLiteral("Remarks"), QVariant());
        if (FillDefaultPrice) FillDefaultPrice();
        // The window's own rule for a changed quantity (amounts, second unit).
        if (db::Field* q = m_lines->findField(kQuantity)) q->setText(q->text());
        m_lines->post();
    } catch (...) {
        // The flag must be lowered on failure too, or the stock hint would stop following the
        // current line for the rest of the window's life.
        m_putting = false;
        throw;
    }
    m_putting = false;
}

// Leaves the data set out of edit state before another row is begun. Only a line in Insert state
// can be dropped here; an existing line whose goods code was emptied is posted as it stands.
void BillLineEntry::settleCurrent()
{
    if (!m_lines->isEditing()) return;
    // A line just begun and still without goods is dropped rather than kept empty.
    if (m_lines->state() == db::DataSetState::Insert && !CurrentHasGoods()) m_lines->cancel();
    else m_lines->post();
}

void BillLineEntry::appendLine()
{
    settleCurrent();
    m_lines->append();
}

// An empty current line takes the first item, and each further item gets a new line. The limit is
// tested only before appending, and 0 or less means none. With a limit of 10, nine lines and a
// filled current one, three picked items add the tenth line and the other two are left out. Codes
// no longer found in Goods are skipped.
void BillLineEntry::putPicked(const QStringList& ids, bool appendAtEnd)
{
    const int limit = BillLen();
    for (const QString& id : ids) {
        const BillRecord goods = goodsById(id);
        if (goods.isEmpty()) continue;
        if (CurrentHasGoods()) {
            if (limit > 0 && LineCount() >= limit) break;
            if (appendAtEnd) m_lines->last();
            appendLine();
        }
        PutGoods(goods);
    }
}

// Cancelling, or confirming with nothing picked, empties the typed cell, so unmatched text does
// not stay behind as if it were a goods code.
bool BillLineEntry::pickForTypedText(db::Field& field, const QString& text)
{
    const auto storage = CurStorageNo ? CurStorageNo() : QString();
    const GoodsPick pick = PickLineGoods(m_grid->window(), CallerModule, text, storage, true);
    if (pick.mode == GoodsPick::Cancelled || pick.ids.isEmpty()) {
        field.setValue(QVariant());
        return false;
    }
    if (pick.mode == GoodsPick::Ticked) {
        // The typed text is already in GoodsId at this point and would make the line look filled.
        // Clearing it lets putPicked use the current line for the first ticked item instead of
        // leaving it with the raw text.
        if (db::Field* id = m_lines->findField(kGoodsId)) id->setValue(QVariant());
        putPicked(pick.ids, false);
    } else {
        PutGoods(goodsById(pick.ids.first()));
    }
    return true;
}

// Callers pass at most one match; an empty list means none or several and leads to the picker. The
// stock hint is refreshed here because PutGoods holds it back while it fills the line.
void BillLineEntry::enterTyped(db::Field& field, const QString& text, const QList<BillRecord>& found)
{
    if (!found.isEmpty()) {
        if (refusedAsService(found.first())) {
            field.setValue(QVariant());
            return;
        }
        PutGoods(found.first());
    } else if (!pickForTypedText(field, text)) {
        return;
    }
    if (CurrentHasGoods()) RefreshStockHint();
}

void BillLineEntry::GoodsIdSetText(db::Field& field, const QString& text)
{
    // The text is stored with setValue, not setText, since setText would come back into this
    // handler. Emptying the cell ends here, without a lookup or a picker.
    field.setValue(text);
    if (text.isEmpty()) return;
    // A code or a barcode: the first goods item found.
    enterTyped(field, text, goodsByCodeOrBarcode(text).mid(0, 1));
}

void BillLineEntry::GoodsNameSetText(db::Field& field, const QString& text)
{
    field.setValue(text);
    // A name shared by several goods items is resolved in the picker.
    const QList<BillRecord> found = goodsByName(text);
    enterTyped(field, text, found.size() == 1 ? found : QList<BillRecord>());
}

void BillLineEntry::OpenGoodsPicker()
{
    if (!Editing || !Editing()) return;
    const QString column = currentColumn();
    if (!sameName(column, "GoodsId") && !sameName(column, "GoodsName")) return;
    // The callback stops the picker by throwing, so it has to run before anything on the line has
    // been touched.
    if (BeforeGoodsPicker) BeforeGoodsPicker();
    const db::Field* cell = m_grid->SelectedField();
    const GoodsPick pick = PickLineGoods(m_grid->window(), CallerModule, cell ? cell->asString() : QString(),
                                         CurStorageNo ? CurStorageNo() : QString(), true);
    if (pick.mode == GoodsPick::Cancelled || pick.ids.isEmpty()) return;
    // The grid is frozen while the lines fill.
    m_lines->disableControls();
    try {
        if (pick.mode == GoodsPick::Ticked) putPicked(pick.ids, true);
        else PutGoods(goodsById(pick.ids.first()));
    } catch (...) {
        // Each disableControls needs its enableControls, on the error path too, or the grid would
        // stay frozen after a failed pick.
        m_lines->enableControls();
        throw;
    }
    m_lines->enableControls();
    RefreshStockHint();
}

void BillLineEntry::OpenStoragePicker()
{
    if (!Editing || !Editing()) return;
    const QString column = currentColumn();
    if (!sameName(column, "StorageNo") && !sameName(column, "StorageName")) return;
    const db::Field* code = m_lines->findField(QStringLiteral("StorageNo"));
    const CodePick pick = PickStorage(m_grid->window(), code ? code->asString() : QString());
    if (!pick.chosen()) return;
    // The line is left in edit state with the new storage; it is posted later, by Enter on the
    // last entry column, by settleCurrent or by GridExit.
    if (!m_lines->isEditing()) m_lines->edit();
    if (db::Field* f = m_lines->findField(QStringLiteral("StorageNo"))) f->setValue(pick.id);
    if (db::Field* f = m_lines->findField(QStringLiteral("StorageName"))) f->setValue(pick.name);
}

// Serves the double click and the cell's edit button alike. Columns that are neither storage nor
// goods also go to OpenGoodsPicker, which checks the column itself and does nothing for them.
void BillLineEntry::DblClick()
{
    const QString column = currentColumn();
    if (sameName(column, "StorageNo") || sameName(column, "StorageName")) OpenStoragePicker();
    else OpenGoodsPicker();
}

void BillLineEntry::BarcodeEnter(QLineEdit* box)
{
    const QString text = box->text();
    if (text.isEmpty()) return;
    if (m_lines->isActive()) {
        const db::Field* id = m_lines->findField(kGoodsId);
        const db::Field* barcode = m_lines->findField(QStringLiteral("Barcode"));
        // Reads the rows by index, so the current line does not move during the search. Text equal
        // to either the code or the barcode of a line counts as a duplicate, whatever its case,
        // and is reported before Goods is queried.
        for (int row = 0; row < m_lines->rowCount(); ++row) {
            auto same = [&](const db::Field* f) {
                return f && m_lines->rowValue(row, f->index()).toString().compare(text, Qt::CaseInsensitive) == 0;
            };
            if (same(id) || same(barcode)) {
                core::ShowMessage(QStringLiteral("此商品已经加入单据了"));
                box->clear();
                return;
            }
        }
    }
    QList<BillRecord> found = goodsByCodeOrBarcode(text);
    BillRecord goods;
    // Only a single match is taken directly. With none, or with a text that is one item's code and
    // another's barcode, the user chooses in the picker, and only a single choice is accepted;
    // cancelling leaves the text in the box.
    if (found.size() == 1) {
        goods = found.first();
    } else {
        const GoodsPick pick = PickLineGoods(m_grid->window(), CallerModule, text,
                                             CurStorageNo ? CurStorageNo() : QString(), false);
        if (pick.mode != GoodsPick::One || pick.ids.isEmpty()) return;
        goods = goodsById(pick.ids.first());
        if (goods.isEmpty()) return;
        box->setText(goods.text(QStringLiteral("Barcode")));
    }
    if (refusedAsService(goods)) {
        box->clear();
        return;
    }
    // An empty line just begun is dropped and an edited one posted first, so the scanned item gets
    // a line of its own and leaves no blank one before it.
    settleCurrent();
    m_lines->append();
    PutGoods(goods);
    box->clear();
    RefreshStockHint();
}

void BillLineEntry::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (!m_lines->isActive()) return;
    const QString column = currentColumn();
    const bool goodsColumn = sameName(column, "GoodsId") || sameName(column, "GoodsName");
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        key = 0;
        if (goodsColumn) {
            // What was typed into the cell is taken first: a code or barcode puts its goods item
            // on the line, other text opens the picker on it.
            qv::TGridDataLink* link = m_grid->DataLink();
            const bool typed = link && link->Modified();
            if (typed) link->UpdateRecord();
            // UpdateRecord has run the cell's entry rule, which may have opened the picker
            // already. If typed text still gave no goods, the user cancelled there, so the picker
            // is opened only when nothing was typed.
            if (CurrentHasGoods()) focusColumn(kQuantity);
            else if (!typed) OpenGoodsPicker();
            return;
        }
        const int index = m_grid->SelectedIndex();
        const bool lastColumn = index >= m_grid->Columns()->Count() - 1;
        // Enter walks to the right until the grid's last column or LastEntryColumn, whichever
        // comes first; the steps below then finish the line.
        if (!lastColumn && column.compare(LastEntryColumn, Qt::CaseInsensitive) != 0) {
            m_grid->SetSelectedIndex(index + 1);
            return;
        }
        if (!CurrentHasGoods()) {
            focusColumn(kGoodsId);
            return;
        }
        m_lines->post();
        // Rows count from 0, so with five lines row 4 is the last and a new line follows, unless
        // the limit is reached; then the cursor returns to the goods cell of the same line. On an
        // earlier row Enter just moves to the next one.
        if (m_lines->currentRow() >= m_lines->rowCount() - 1) {
            if (BillLen() <= 0 || LineCount() < BillLen()) appendLine();
        } else {
            m_lines->next();
        }
        focusColumn(kGoodsId);
        return;
    }
    case Qt::Key_F5:
        if (sameName(column, "GoodsId")) {
            key = 0;
            OpenGoodsPicker();
        }
        return;
    case Qt::Key_Plus:
        if ((shift & Qt::KeypadModifier) && sameName(column, "GoodsId")) {
            key = 0;
            OpenGoodsPicker();
        }
        return;
    case Qt::Key_Down:
        if (!CurrentHasGoods() || (BillLen() > 0 && LineCount() >= BillLen())) {
            key = 0;
            return;
        }
        // Only on the last row does Down begin a new line, and the key is consumed so that the
        // grid does not also act on it.
        if (m_lines->currentRow() >= m_lines->rowCount() - 1) {
            key = 0;
            appendLine();
        }
        return;
    case Qt::Key_F4:
        key = 0;
        if (CurrentHasGoods()) appendLine();
        return;
    case Qt::Key_F3:
        key = 0;
        if (!Editing || !Editing() || m_lines->isEmpty()) return;
        if (ui::DialogService::messageBox(QStringLiteral("提示！"), QStringLiteral("是否确定删除此记录？"),
                                          QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                                          QMessageBox::Ok) == QMessageBox::Ok)
            deleteCurrentLine();
        return;
    default:
        return;
    }
}

// A line still in Insert state has not been posted, so cancelling is enough to remove it; a posted
// one has to be deleted from the data set.
void BillLineEntry::deleteCurrentLine()
{
    if (m_lines->state() == db::DataSetState::Insert) m_lines->cancel();
    else m_lines->deleteRecord();
}

// Closes gaps so that ItemIndex equals the row position plus one. After the second of four lines
// is deleted, 1, 3, 4 becomes 1, 2, 3, and only the last two rows are edited and posted.
void BillLineEntry::renumber()
{
    db::Field* index = m_lines->findField(kItemIndex);
    if (!index) return;
    m_lines->disableControls();
    try {
        for (int row = 0; row < m_lines->rowCount(); ++row) {
            m_lines->moveToRow(row);
            if (index->asInteger() == row + 1) continue;
            m_lines->edit();
            index->setAsInteger(row + 1);
            m_lines->post();
        }
    } catch (...) {
        m_lines->enableControls();
        throw;
    }
    m_lines->enableControls();
}

void BillLineEntry::N1Click()
{
    if (!Editing || !Editing() || !m_lines->isActive()) return;
    if (!CurrentHasGoods() || (BillLen() > 0 && LineCount() >= BillLen())) return;
    appendLine();
}

void BillLineEntry::N2Click()
{
    if (!Editing || !Editing() || !m_lines->isActive() || m_lines->isEmpty()) return;
    deleteCurrentLine();
    renumber();
}

void BillLineEntry::GridExit()
{
    if (!m_lines->isActive() || m_lines->isEmpty()) return;
    if (!CurrentHasGoods()) {
        // Only while adding or editing can a line be taken off; in browse state nothing changes.
        if (Editing && Editing()) deleteCurrentLine();
    } else if (m_lines->isEditing()) {
        m_lines->post();
    }
}

// The found flag tells a storage without a stock row from one whose quantity is 0, as both return
// 0. The hint shows nothing for the first and 0 for the second.
double BillLineEntry::stockOf(const QString& goodsId, const QString& storageNo, bool* found) const
{
    db::Statement st(core::DMData()->ADOConnection1,
                     QStringLiteral("SELECT Quantity FROM GoodsStock WHERE GoodsId = :g AND StorageNo = :s"));
    st.bind(QStringLiteral(":g"), goodsId);
    st.bind(QStringLiteral(":s"), storageNo);
    *found = st.step();
    return *found ? st.value(0).toDouble() : 0;
}

void BillLineEntry::RefreshStockHint()
{
    if (!StockHint) return;
    // A bill without lines (a new one, or none shown) has no stock to speak of; the figure of the
    // bill before would be taken for this one's.
    if (!m_lines->isActive() || m_lines->isEmpty()) {
        StockHint->setText(QStringLiteral("库存数量:"));
        return;
    }
    if (!CurrentHasGoods()) return;
    const db::Field* storage = m_lines->findField(StockStorageField);
    bool found = false;
    const double qty =
        stockOf(m_lines->fieldByName(kGoodsId).asString(), storage ? storage->asString() : QString(), &found);
    StockHint->setText(QStringLiteral("库存数量:") + (found ? QString::number(qty) : QString()));
}

void BillLineEntry::StockMenuPopup()
{
    double qty = 0;
    if (CurrentHasGoods()) {
        const db::Field* storage = m_lines->findField(StockStorageField);
        bool found = false;
        qty = stockOf(m_lines->fieldByName(kGoodsId).asString(), storage ? storage->asString() : QString(), &found);
    }
    const double shown = core::RoundHalfAway(core::Session().AcctSettings.QuantDeci, qty);
    // Unlike the hint, the menu shows 0 for a missing row and for a negative quantity as well: a
    // stock of -3 reads 0 here and -3 in the hint.
    NStock->setText(QStringLiteral("库存数量:") + (shown > 0 ? QString::number(shown) : QStringLiteral("0")));
}

} // namespace bills
