/*
 * Shows rows of Client and records in PickResult how the user left the dialog. Search, category
 * click and reload after adding all go through OpenList, which joins their condition to the
 * partner kind and keeps it in m_shown. A typed search and a category replace each other and are
 * not combined. SearchMode decides how text is matched and SortColumn how rows are ordered, so
 * both must be set before the list is opened. The button handlers call checkBrowseMode on an open
 * list before they set the result the caller reads.
 */
#include "sms/SmsPartnerPicker.h"

#include "core/uDMData.h"
#include "framework/basedata/BaseDataSearch.h"
#include "framework/basedata/uClientDataEdit.h"
#include "framework/categories/CategoryTreeView.h"
#include "framework/pickers/PickerAdd.h"
#include "framework/pickers/PickerCategories.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Handlers.h"
#include "sms/SmsCategoryTree.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace sms
{

namespace
{

const QString TickColumn = QStringLiteral("IsSelect");

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

// Only the mode that orders by Id also searches WBH. An empty condition means no restriction and
// is returned before anything is joined to it.
db::Condition SmsPickerModeCondition(int mode, const QString& text)
{
    const db::Condition partner = framework::PartnerModeCondition(mode, text, {true, true});
    if (partner.isEmpty() || framework::PartnerModeOrderColumn(mode) != u"Id") return partner;
    return partner || db::Condition::contains(QStringLiteral("WBH"), text);
}

SmsPartnerPicker::SmsPartnerPicker(const SmsPickerTraits& traits, QWidget* parent)
    : TFrmFindCode(parent), m_traits(traits)
{
    setObjectName(QString::fromLatin1(traits.objectName));
    LayoutTableCode = QString::fromLatin1(traits.layoutCode);
    Cbx1->clear();
    Cbx1->addItems(framework::PartnerSearchModeCaptions());
    Tvtemp = framework::AddPickerCategoryTree(*this);
    DBGridEh1 = DBGrid1;
    DBGridEh1->setToolTip(QStringLiteral("双击选定记录"));
    BtMulti = new QPushButton(QStringLiteral("多选加入"), this);
    BtSort = new QPushButton(QStringLiteral("按类别选择加入"), this);
    for (QPushButton* b : {BtMulti, BtSort}) {
        // Qt makes push buttons in a dialog auto-default, which lets Enter press them; these two
        // are excluded from that.
        b->setAutoDefault(false);
        // Each button goes in right before BtConfirm, so the row reads BtMulti, BtSort, BtConfirm.
        ButtonRow()->insertWidget(ButtonRow()->indexOf(BtConfirm), b);
    }
    resize(820, 460);
    // activated comes only from a choice by the user, so setting the index in SetupForm does not
    // run Cbx1Change.
    ui::onEvent(Cbx1, &QComboBox::activated, this, [this] { Cbx1Change(); });
    ui::onEvent(Tvtemp, &QTreeWidget::itemClicked, this, &SmsPartnerPicker::TvtempClick);
    ui::onEvent(BtMulti, &QPushButton::clicked, this, &SmsPartnerPicker::BtMultiClick);
    ui::onEvent(BtSort, &QPushButton::clicked, this, &SmsPartnerPicker::BtSortClick);
    ui::onEvent(BtAdd, &QPushButton::clicked, this, &SmsPartnerPicker::BtAddClick);
}

void SmsPartnerPicker::SetupForm()
{
    TFrmFindCode::SetupForm();
    setWindowTitle(QString::fromUtf8(m_traits.caption));
    DBGridEh1->SetFixedColor(ui::colors::ButtonBar);
    ApplyTickColumn();
    const int mode = ReadSearchMode(QString::fromLatin1(m_traits.modeRow));
    // A stored mode outside the list, such as -1 or the mode count itself, falls back to 0.
    SearchMode = mode >= 0 && mode < framework::PartnerSearchModeCount ? mode : 0;
    Cbx1->setCurrentIndex(SearchMode);
    SortColumn = framework::PartnerModeOrderColumn(SearchMode);
    Tvtemp->setEnabled(false);
    FillSmsCategoryTree(*Tvtemp,
                        framework::CategoryTree(business(), framework::CategoryKind::Client).all());
    Tvtemp->setEnabled(true);
    // The results are cleared here too, so setting the form up again does not carry over an
    // earlier choice. The list then opens without a restriction.
    PickResult = 0;
    CategoryKey.clear();
    CategoryFilter = db::Condition();
    OpenList(db::Condition());
    TakeCallerText();
}

void SmsPartnerPicker::ApplyTickColumn()
{
    // Ticking needs a current column, so the client list selects cells.
    DBGridEh1->SetReadOnly(!m_traits.ticks);
    if (m_traits.ticks)
        DBGridEh1->SetOptions(DBGridEh1->Options() & ~qv::TQvDBGridOptions(qv::dgRowSelect));
    // With ticks the grid as a whole is editable, so each column other than the tick column has to
    // be locked by itself. The field name is compared without regard to case.
    qv::TDBGridColumnsEh* columns = DBGridEh1->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        qv::TColumnEh* c = columns->GetColumn(i);
        const bool tick = c->FieldName().compare(TickColumn, Qt::CaseInsensitive) == 0;
        c->SetReadOnly(!(tick && m_traits.ticks));
        if (tick) c->SetCheckboxes(true);
    }
}

// Id is added as a second sort key unless it is already the first, so rows with equal values keep
// a fixed order. The sort set on the query is cleared first, which leaves the order to the
// statement. The cursor ends on the first row.
void SmsPartnerPicker::OpenList(const db::Condition& where)
{
    m_shown = where;
    ADOQuery1.close();
    ADOQuery1.setSort(QString());
    ADOQuery1.setSql(QStringLiteral("SELECT * FROM Client"),
                     framework::PartnerRowsCondition(m_traits.rows) && where,
                     QStringLiteral(" ORDER BY ") + SortColumn +
                         (SortColumn == u"Id" ? QString() : QStringLiteral(", Id")));
    ADOQuery1.open();
    ADOQuery1.first();
}

void SmsPartnerPicker::Edit1Change()
{
    // A typed search looks in every category, whatever the tree shows.
    OpenList(SmsPickerModeCondition(SearchMode, Edit1->text()));
}

bool SmsPartnerPicker::Edit1KeyDown(int key)
{
    if (key == Qt::Key_F6) {
        SortByMode();
        // True marks the key as handled; other keys go on to the base class.
        return true;
    }
    return TFrmFindCode::Edit1KeyDown(key);
}

void SmsPartnerPicker::DBGrid1KeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) BtConfirmClick();
}

void SmsPartnerPicker::Cbx1Change()
{
    // currentIndex is -1 when nothing is chosen, which becomes mode 0. The rows are only sorted
    // again; the new mode affects the search at the next change of the text.
    SearchMode = std::max(0, Cbx1->currentIndex());
    SortColumn = framework::PartnerModeOrderColumn(SearchMode);
    SortShownRows(SortColumn);
}

void SmsPartnerPicker::SortByMode()
{
    SortShownRows(SortColumn);
    StoreSearchMode(QString::fromLatin1(m_traits.modeRow), SearchMode);
}

void SmsPartnerPicker::TvtempClick()
{
    CategoryFilter = framework::CategoryCondition(framework::SelectedCategoryKey(*Tvtemp));
    OpenList(CategoryFilter);
}

void SmsPartnerPicker::BtConfirmClick()
{
    if (ADOQuery1.isActive()) ADOQuery1.checkBrowseMode();
    // On an empty list PickResult keeps the 0 from SetupForm, though the base handler still runs.
    // The result is set first because that handler may end the dialog.
    if (ADOQuery1.isActive() && !ADOQuery1.isEmpty()) PickResult = 1;
    TFrmFindCode::BtConfirmClick();
}

void SmsPartnerPicker::BtMultiClick()
{
    if (ADOQuery1.isActive()) ADOQuery1.checkBrowseMode();
    // The result is 2 even when no row is ticked, so the caller has to expect an empty PickedRows.
    PickResult = 2;
    SetModalResult(QDialog::Accepted);
}

void SmsPartnerPicker::BtSortClick()
{
    if (ADOQuery1.isActive()) ADOQuery1.checkBrowseMode();
    PickResult = 3;
    // The key comes from the node selected now, whatever the list shows after a typed search.
    CategoryKey = framework::SelectedCategoryKey(*Tvtemp);
    SetModalResult(QDialog::Accepted);
}

void SmsPartnerPicker::BtCancelClick()
{
    if (ADOQuery1.isActive()) ADOQuery1.checkBrowseMode();
    PickResult = 0;
    TFrmFindCode::BtCancelClick();
}

void SmsPartnerPicker::SbtinterfaceClick()
{
    TFrmFindCode::SbtinterfaceClick();
    // The base handler may have changed the columns, so checkbox and lock are applied to them
    // again.
    ApplyTickColumn();
}

void SmsPartnerPicker::BtAddClick()
{
    framework::AddRecordThroughDialog(
        QStringLiteral("FrmClientData"), QStringLiteral("Client"),
        [this] { return std::make_unique<framework::TFrmClientDataEdit>(this); });
    // The reload keeps the search or category in force. It also runs when the dialog added
    // nothing, and it moves the cursor to the first row.
    OpenList(m_shown);
}

// The numbers are row positions in the shown order, so they hold only until the list is sorted or
// opened again. With rows one and three of three ticked the result is 0, 2; without ticks tick is
// -1 and it is 0, 1, 2. A closed list gives none.
QList<int> SmsPartnerPicker::PickedRows() const
{
    QList<int> rows;
    if (!ADOQuery1.isActive()) return rows;
    const int tick = m_traits.ticks ? ADOQuery1.fieldByName(TickColumn).index() : -1;
    for (int r = 0; r < ADOQuery1.rowCount(); ++r)
        if (tick < 0 || ADOQuery1.rowValue(r, tick).toBool()) rows << r;
    return rows;
}

} // namespace sms
