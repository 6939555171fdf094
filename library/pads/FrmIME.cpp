/*
 * Runs a modal search box that turns typed initials into a name or code picked from one of a fixed
 * set of lookups. ShowImeLookup checks the lookup name, gives the form its LookupName and start
 * text and runs the dialog. Each text change goes to EdtIMEChange, which builds a query from the
 * lookup's row in the table below and lays it out in the grid. Enter or a double click copies the
 * first column into ImeLookupResult, which the caller reads afterwards. The input mode lives in
 * the data module, so a step by NextImeType also holds for later dialogs.
 */
#include "library/pads/FrmIME.h"

#include "library/controls/QvButton.h"
#include "library/controls/QvPanel.h"
#include "library/data/DmDatabase.h"
#include "platform/db/Condition.h"
#include "library/grids/QvColumn.h"
#include "library/grids/QvDBGrid.h"
#include "library/pads/QvEdit.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QVBoxLayout>

namespace qv {

QPointer<TFrmIME> FrmIME;
QString ImeLookupResult;

namespace {

struct LookupColumn {
    const char* field;
    const char* caption;
};

struct Lookup {
    const char* name;
    const char* table;
    std::vector<LookupColumn> columns;
    const char* order;
    bool system; // the library's system database, else the business one
};

const std::vector<Lookup>& lookups()
{
    // Built on first use and constant afterwards, so the pointers that findLookup returns into it
    // stay valid while the program runs.
    static const std::vector<Lookup> table = {
        {"IItemName", "tMaterialName", {{"ItemName", "零件名称"}}, "OrderId, ItemName", true},
        {"ICName", "tClient", {{"CName", "名称"}}, "CName", false},
        {"ICCode", "tClient", {{"CCode", "编号"}, {"CName", "名称"}}, "CName", false},
        {"ISName", "tSupplier", {{"SName", "名称"}}, "SName", false},
        {"ISCode", "tSupplier", {{"SCode", "编号"}, {"SName", "名称"}}, "SName", false},
        {"ISJName", "tSupplier", {{"SJName", "名称"}}, "SJName", false},
        {"ICJName", "tClient", {{"CJName", "名称"}}, "CJName", false},
        {"ISItemName", "tServiceItem", {{"SItemName", "名称"}}, "SItemName", false},
        {"ISItemCode", "tServiceItem", {{"SItemCode", "编号"}, {"SItemName", "名称"}}, "SItemName", false},
    };
    return table;
}

const Lookup* findLookup(const QString& name)
{
    for (const Lookup& l : lookups())
        if (name.compare(QLatin1String(l.name), Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

// The application's main window: the first top-level main window.
QWidget* mainForm()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w)) return w;
    return nullptr;
}

} // namespace

TFrmIME::TFrmIME(QWidget* parent) : TFrmDlgBase(parent), dsIME(&QryIME)
{
    setObjectName(QStringLiteral("FrmIME"));
    setWindowTitle(QStringLiteral("拼音五笔输入"));
    resize(344, 349);
    PnlTop->setFixedHeight(25);
    PnlLeft->setFixedWidth(0);
    BtnClose->hide();

    EdtIME = new TQvEdit(Pnlcenter);
    EdtIME->setObjectName(QStringLiteral("EdtIME"));
    EdtIME->SetAlignment(Qt::AlignLeft);
    EdtIME->ImePadVisible = false;
    EdtIME->SetBorderStyle(TEditBorderStyle::bsNone);
    EdtIME->SetFrameStyle(fsTop | fsBottom | fsLeft | fsRight);
    EdtIME->SetLineColor(Qt::black);
    EdtIME->SetDataType(TEditDataType::edtText);
    EdtIME->Button()->Hint = QStringLiteral("请点击此按钮选定或设定数据...");
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(12);
    EdtIME->setFont(font);
    auto* center = new QHBoxLayout(Pnlcenter);
    center->setContentsMargins(0, 0, 0, 0);
    center->addWidget(EdtIME);
    ui::onEvent(EdtIME, &QLineEdit::textChanged, this, &TFrmIME::EdtIMEChange);

    dbgrid = new TQvDBGrid(PnlClient);
    dbgrid->setObjectName(QStringLiteral("dbgrid"));
    dbgrid->SetBorderStyle(TBorderStyle::bsNone);
    dbgrid->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect |
                       dgConfirmDelete | dgCancelOnExit);
    dbgrid->SetScrollBars(TScrollStyle::ssHorizontal);
    dbgrid->SetDefaultRowHeight(20);
    dbgrid->SetTitleFont(ui::songTi(9));
    dbgrid->SetReadOnly(true);
    dbgrid->SetDataSource(&dsIME);
    dbgrid->OnDblClick = [this](QObject*) { dbgridDblClick(); };

    QvPanel1 = new TQvPanel(PnlClient);
    QvPanel1->setObjectName(QStringLiteral("QvPanel1"));
    QvPanel1->SetAlign(TAlign::alBottom);
    QvPanel1->setFixedHeight(41);
    QvPanel1->SetCaption(QStringLiteral("[F10]输入[F6]切换拼音五笔[ENTER]确定[ESC]取消"));

    auto* client = new QVBoxLayout(PnlClient);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    client->addWidget(dbgrid, 1);
    client->addWidget(QvPanel1);
    EdtIME->setFocus(Qt::OtherFocusReason);
}

void TFrmIME::FormShow()
{
    TFrmDlgBase::FormShow();
    EdtIME->setFocus(Qt::OtherFocusReason);
    // Fills the list at once. A new dialog with an empty start text gets no textChanged, so this
    // is its first search.
    EdtIMEChange();
}

// Sets the key to 0 through the reference once it is handled here and hands other keys to the base
// class. Enter takes the same path as a double click.
void TFrmIME::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = 0;
        dbgridDblClick();
        return;
    case Qt::Key_F6:
        key = 0;
        NextImeType();
        return;
    case Qt::Key_F10:
        key = 0;
        EdtIME->setFocus(Qt::ShortcutFocusReason);
        return;
    default: TFrmDlgBase::FormKeyDown(key, shift);
    }
}

// Modes 0 to 2 give the same column name whichever table is searched, so each table in the list
// needs Py, WB and WBH. Without a data module the mode counts as 0.
QString TFrmIME::SearchColumn() const
{
    switch (dmDatabase ? dmDatabase->SysControl().ImeType : 0) {
    case 0: return QStringLiteral("Py");
    case 1: return QStringLiteral("WB");
    case 2: return QStringLiteral("WBH");
    default: {
        // The lookup's own column, spelt as the table of lookups spells it.
        const Lookup* lookup = findLookup(LookupName);
        return lookup ? QString::fromLatin1(lookup->name).mid(1) : QString();
    }
    }
}

void TFrmIME::EdtIMEChange()
{
    const Lookup* lookup = findLookup(LookupName);
    if (!lookup || !dmDatabase) return;
    QStringList shown;
    for (const LookupColumn& c : lookup->columns) shown << QString::fromLatin1(c.field);
    // Read anew for each search, so a mode changed with F6 applies from the next search on.
    const QString column = SearchColumn();
    // The typed text is the beginning of the value, taken literally.
    QString sql = QStringLiteral("SELECT TOP 20 %1 FROM %2")
                      .arg(shown.join(QStringLiteral(", ")), QString::fromLatin1(lookup->table));
    db::Params params;
    // The condition has to go in before ORDER BY is appended. For ICCode in mode 3 the query reads
    // CCode and CName from tClient where CCode begins with the text, sorted by CName.
    db::Condition::appendWhere(&sql, &params, db::Condition::startsWith(column, EdtIME->text()));
    sql += QStringLiteral(" ORDER BY ") + QString::fromLatin1(lookup->order);
    // The old result is closed before the connection and the text are replaced, as the next lookup
    // may use the other database.
    QryIME.close();
    QryIME.setConnection(lookup->system ? &dmDatabase->SysDBConnection() : &dmDatabase->BusinessConnection());
    QryIME.setSql(dmDatabase->Sql(sql), params);
    QStringList laidOut;
    for (int i = 0; i < dbgrid->Columns()->Count(); ++i) laidOut << dbgrid->Columns()->GetColumn(i)->FieldName();
    // The columns are rebuilt only when the field list differs, so widths the user has dragged
    // survive further typing in the same lookup.
    if (laidOut != shown) {
        dbgrid->Columns()->Clear();
        for (const LookupColumn& c : lookup->columns) {
            TQvColumn* col = dbgrid->Columns()->Add();
            col->SetFieldName(QString::fromLatin1(c.field));
            col->Title()->SetCaption(QString::fromUtf8(c.caption));
            // A code column beside its name is narrow; a name alone takes the width.
            col->SetWidth(QByteArray(c.field).endsWith("Code") ? 90 : 200);
        }
    }
    QryIME.open();
}

void TFrmIME::dbgridDblClick()
{
    // Without an open query the result is left alone; ShowImeLookup has already emptied it.
    if (QryIME.isActive()) {
        const bool any = QryIME.recordCount() > 0 && QryIME.currentRow() >= 0;
        ImeLookupResult = any ? QryIME.field(0)->asString() : QString();
    }
    close();
}

bool ShowImeLookup(const QString& lookupName, const QString& field, const QString& startText)
{
    if (!dmDatabase || !findLookup(lookupName)) return false;
    TFrmIME* form = nullptr;
    // A lookup dialog already on the screen is used again instead of making a second one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(QStringLiteral("FRMIME"), Qt::CaseInsensitive) == 0 && w->isVisible())
            form = qobject_cast<TFrmIME*>(w);
    if (!form) {
        form = new TFrmIME;
        FrmIME = form;
    }
    // LookupName has to be set before the text, because setText can fire textChanged at once and
    // EdtIMEChange then reads it.
    form->LookupName = lookupName;
    form->Field = field;
    form->EdtIME->setText(startText);
    ImeLookupResult.clear();
    // The dialog may be destroyed while it runs; the guard then turns null and the delete does
    // nothing.
    const QPointer<TFrmIME> guard(form);
    try {
        ui::DialogService::exec(form);
    } catch (...) {
        delete guard.data();
        throw;
    }
    // Closed or not, the dialog is gone once the lookup returns.
    delete guard.data();
    return true;
}

QString ImeTypeCaption(int mode)
{
    static const char16_t* captions[] = {u"拼音", u"五笔", u"五笔划", u"标准"};
    // A mode outside 0 to 3 gives an empty caption instead of reading past the array.
    return mode >= 0 && mode < 4 ? QString::fromUtf16(captions[mode]) : QString();
}

void NextImeType()
{
    if (!dmDatabase) return;
    // A reference into the module's settings, so the step is kept even if no main window or button
    // is found. After mode 3 comes (3 + 1) % 4 = 0.
    int& mode = dmDatabase->SysControl().ImeType;
    mode = (mode + 1) % 4;
    QWidget* main = mainForm();
    if (!main) return;
    if (auto* button = qobject_cast<TQvButton*>(main->findChild<QObject*>(QStringLiteral("BtnIme")))) {
        button->SetCaption(ImeTypeCaption(mode));
        button->update();
    }
}

} // namespace qv
