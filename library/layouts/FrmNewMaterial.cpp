/*
 * Lets the user enter a new material in three vertical grids bound to one table, saves it and
 * hands its code back to the calling field. FormShow prepares the table, has setUpGrids create the
 * rows from the table's sections, and fills the record from the caller's values or from an
 * existing item. Enter leads from grid to grid through the handlers set by enterMoves and ends in
 * BtnSaveClick, as do F5 and the save button. Saving first normalises the codes, then writes the
 * item, and after that updates the name dictionary in the system database.
 */
#include "library/layouts/FrmNewMaterial.h"

#include "library/controls/QvButton.h"
#include "library/controls/QvLabel.h"
#include "library/controls/QvPanel.h"
#include "library/data/DmDatabase.h"
#include "library/data/LibraryText.h"
#include "library/dialogs/LibraryFiles.h"
#include "library/dialogs/QvMsgdlg.h"
#include "library/grids/vgrid/QvDBVGrid.h"
#include "platform/db/Query.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QHBoxLayout>

namespace qv {

namespace {

TQvDBVGrid* makeGrid(QWidget* parent, const char* name)
{
    auto* grid = new TQvDBVGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetDBGridMode({});
    grid->SetTitlesWidth(100);
    grid->SetDefaultColWidth(130);
    return grid;
}

} // namespace

TFrmNewMaterial::TFrmNewMaterial(QWidget* parent) : TFrmDlgBase(parent), dsMaterial(&TblMaterial)
{
    setObjectName(QStringLiteral("FrmNewMaterial"));
    setWindowTitle(QStringLiteral("新件"));
    resize(760, 380);
    TblMaterial.Name = QStringLiteral("TblMaterial");
    TblMaterial.OnQvSetText = [this](db::Field& f, const QString& text) { TblMaterial.ApplyLookup(f, text); };

    BtnAdd = new TQvButton(Pnlcenter);
    BtnAdd->setObjectName(QStringLiteral("BtnAdd"));
    BtnAdd->SetCaption(QStringLiteral("增加"));
    BtnAdd->hide();
    BtnSave = new TQvButton(Pnlcenter);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    BtnSave->SetCaption(QStringLiteral("保存"));
    BtnSave->setFixedSize(54, 37);
    auto* hint = new TQvLabel(QStringLiteral("[F5] 保存"), Pnlcenter);
    hint->setObjectName(QStringLiteral("LblSaveKey"));
    auto* bar = new QHBoxLayout(Pnlcenter);
    bar->setContentsMargins(4, 1, 4, 1);
    bar->addWidget(BtnSave);
    bar->addWidget(hint);
    bar->addStretch(1);
    BtnSave->OnClick = [this] { ui::runHandler([this] { BtnSaveClick(); }); };

    // The object names matter: setUpGrids finds a grid by matching them with the control name of a
    // section.
    DBVBase = makeGrid(PnlClient, "DBVBase");
    Base2 = makeGrid(PnlClient, "Base2");
    dbvPlus = makeGrid(PnlClient, "dbvPlus");
    // Added before setUpGrids runs, so this row stays above those the sections add to the same
    // grid.
    TVColumn* priceMode = dbvPlus->Columns()->Add();
    priceMode->SetFieldName(QStringLiteral("NewPriceMode"));
    priceMode->Title()->SetCaption(QStringLiteral("价格取向"));
    priceMode->SetPickList({QStringLiteral("取旧价"), QStringLiteral("取新价")});
    auto* client = new QHBoxLayout(PnlClient);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    client->addWidget(DBVBase);
    client->addWidget(Base2);
    client->addWidget(dbvPlus, 1);
    enterMoves(DBVBase, Base2);
    enterMoves(Base2, dbvPlus);
    enterMoves(dbvPlus, nullptr);
}

void TFrmNewMaterial::enterMoves(TQvDBVGrid* grid, TQvDBVGrid* next)
{
    // Enter on a grid's last row goes on in the next grid; after the last grid it saves.
    grid->OnKeyDown = [this, grid, next](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        // The count is read when the key is pressed, so rows added later by setUpGrids are
        // included: with 5 rows this acts at index 4. On earlier rows the key is left unchanged.
        if (grid->SelectedIndex() != grid->Columns()->Count() - 1) return;
        key = 0;
        grid->UpdateRecord();
        if (!next) return BtnSaveClick();
        next->setFocus(Qt::OtherFocusReason);
        next->SetSelectedIndex(0);
        next->ShowEditor();
    };
}

void TFrmNewMaterial::setUpGrids()
{
    // Each section with a control name gets a row in the grid of that name.
    const TMstSections& sections = TblMaterial.MstSections();
    for (int i = 0; i < sections.Count(); ++i) {
        const TMstSection& s = sections[i];
        const QString control = s.DBControl.trimmed();
        if (control.isEmpty()) continue;
        TQvDBVGrid* grid = findChild<TQvDBVGrid*>(control);
        // A section naming a control this form does not have is skipped without a message.
        if (!grid) continue;
        TVColumn* c = grid->Columns()->Add();
        c->SetFieldName(s.AliasName());
        c->Title()->SetCaption(s.CFieldName);
        // Assigned even when false, so the section's setting overrides the read-only state of the
        // grid and the field.
        c->SetReadOnly(s.IsReadOnly);
        if (!s.IsReadOnly && !s.ActionType.isEmpty()) c->SetButtonStyle(TQvColumnButtonStyle::cbsEllipsis);
    }
    // The source is attached after the rows exist, so a grid that received rows already counts as
    // designed when it gets its data.
    for (TQvDBVGrid* grid : {DBVBase, Base2, dbvPlus})
        grid->SetDataSource(&dsMaterial);
}

void TFrmNewMaterial::FormShow()
{
    TFrmDlgBase::FormShow();
    TblMaterial.PrepareTable(QStringLiteral("EMaterial"), false);
    setUpGrids();
    if (!TblMaterial.isActive()) return;
    if (!ItemCode.isEmpty()) {
        db::Query found(dmDatabase ? &dmDatabase->BusinessConnection() : nullptr);
        // The existing item is read into a separate query and its records are copied into the
        // table, where they serve as the starting values for the new one.
        TblMaterial.OpenWithCondition(db::Condition::equals(QStringLiteral("ItemCode"), ItemCode), found, QString());
        TblMaterial.CopyRecords(&found, &TblMaterial);
        TblMaterial.first();
    }
    if (Field) {
        // An empty table needs a new record, while a copied one is edited in place. Either way the
        // calling field's text then replaces the three codes, so a copied item does not keep its
        // old ones.
        if (TblMaterial.isEmpty()) TblMaterial.append();
        else TblMaterial.edit();
        const QString code = Field->text();
        for (const char* name : {"ItemCode", "PartsCode", "LevelCode"})
            if (db::Field* f = TblMaterial.findField(QString::fromLatin1(name))) f->setValue(code);
        if (db::Field* f = TblMaterial.findField(QStringLiteral("ItemName"))) f->setValue(ItemName);
    }
    DBVBase->setFocus(Qt::OtherFocusReason);
}

void TFrmNewMaterial::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_F5) {
        key = 0;
        BtnSaveClick();
        return;
    }
    TFrmDlgBase::FormKeyDown(key, shift);
}

void TFrmNewMaterial::saveNameDictionary(const QString& name, const QString& py, const QString& wbh,
                                         const QString& wb)
{
    db::Connection& system = dmDatabase->SysDBConnection();
    db::Transaction transaction(system);
    // The same values serve the update and the insert. OrderId is the length of wb, so a
    // four-letter wb gives 4.
    const db::Params params = {{QStringLiteral(":n"), name},   {QStringLiteral(":py"), py},
                               {QStringLiteral(":wbh"), wbh},  {QStringLiteral(":wb"), wb},
                               {QStringLiteral(":o"), int(wb.size())}};
    // The update comes first and its row count shows whether the name is known; with 0 rows
    // changed the name is inserted instead. Both run in one transaction, and an error in either
    // skips the commit.
    const int changed = system.execute(
        dmDatabase->Sql(QStringLiteral("Update tMaterialName set PY = :py, WBH = :wbh, WB = :wb, "
                                       "OrderId = :o where ItemName = :n")),
        params);
    if (changed == 0)
        system.execute(dmDatabase->Sql(QStringLiteral("Insert into tMaterialName (ItemName, PY, WBH, WB, "
                                                      "OrderId) values (:n, :py, :wbh, :wb, :o)")),
                       params);
    transaction.commit();
}

void TFrmNewMaterial::BtnSaveClick()
{
    try {
        if (!dmDatabase || !TblMaterial.isActive()) return;
        // Values still in the grids' editors must reach the record before the fields are read
        // below.
        for (TQvDBVGrid* grid : {DBVBase, Base2, dbvPlus})
            grid->UpdateRecord();
        db::Field* itemCode = TblMaterial.findField(QStringLiteral("ItemCode"));
        if (!itemCode) return;
        QStringList dictionary; // name, PY, WBH, WB
        if (TblMaterial.isEditing()) {
            // Trimmed first so that a code of nothing but blanks counts as empty and is replaced
            // by PartsCode, which is already in upper case by then.
            itemCode->setValue(itemCode->asString().trimmed());
            for (const char* name : {"PartsCode", "Model"})
                if (db::Field* f = TblMaterial.findField(QString::fromLatin1(name)))
                    f->setValue(f->asString().toUpper());
            if (itemCode->asString().isEmpty())
                if (db::Field* parts = TblMaterial.findField(QStringLiteral("PartsCode")))
                    itemCode->setValue(parts->asString());
            const QString code = itemCode->asString().toUpper();
            itemCode->setValue(code);
            if (db::Field* level = TblMaterial.findField(QStringLiteral("LevelCode"))) {
                // LevelCode is what follows the first blank: " ab 12x " is trimmed and raised to
                // "AB 12X", the blank is at 2, and the level becomes "12X", cut to 30 characters
                // if longer. Without a blank the whole code is used, uncut.
                const qsizetype blank = code.indexOf(u' ');
                level->setValue(blank < 0 ? code : code.mid(blank + 1).left(30));
            }
            db::Field* name = TblMaterial.findField(QStringLiteral("ItemName"));
            if (name && !name->asString().isEmpty()) {
                QString py, wbh, wb;
                QvImeInitials(name->asString(), py, wbh, wb);
                for (const auto& [field, value] : {std::pair{"PY", py}, {"WBH", wbh}, {"WB", wb}})
                    if (db::Field* f = TblMaterial.findField(QString::fromLatin1(field))) f->setValue(value);
                // Kept for after the write. The list stays empty when the record is not being
                // edited or has no name, and the dictionary is then left alone.
                dictionary = {name->asString(), py, wbh, wb};
            }
        }
        // Read again after the changes above, so the write condition and the calling field both
        // get the final code.
        const QString code = itemCode->asString();
        if (!TblMaterial.WriteBack(db::Condition::equals(QStringLiteral("ItemCode"), code), false)) return;
        // The name dictionary only follows an item that was saved, so a failed save leaves both
        // databases as they were.
        if (!dictionary.isEmpty()) saveNameDictionary(dictionary[0], dictionary[1], dictionary[2], dictionary[3]);
        if (Field) GiveField(*Field, code);
        close();
    } catch (const sys::Error& e) {
        // An error skips close, so the dialog stays open with the entries for another try.
        TQvMsgdlg::ErrorBox(TranslateDbError(e.message()), QStringLiteral("错误"));
    }
}

void NewMaterialDialog(db::Field* field, const QString& itemCode, const QString& itemName)
{
    if (!dmDatabase) return;
    auto* dialog = new TFrmNewMaterial(QApplication::activeWindow());
    // FormShow reads these three, so they are set before the dialog runs. A null field means that
    // nothing is filled in from the caller and no code is handed back.
    dialog->Field = field;
    dialog->ItemCode = itemCode;
    dialog->ItemName = itemName;
    ExecAndFree(dialog);
}

} // namespace qv
