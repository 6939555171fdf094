/*
 * Keeps the partner list of a picker in step with its mode box, edit, category tree and category
 * button. RunList is the one place that queries: it joins the traits' row kind with the given
 * condition and orders by m_orderColumn. The mode box, F6 and the category button work on the rows
 * already fetched instead. The tree and the button share m_categoryKey, which typed searches use
 * only while m_keepCategory is set. SetupForm has to settle the mode and the order column before
 * its first RunList.
 */
#include "framework/pickers/PartnerPicker.h"

#include "core/uDMData.h"
#include "framework/basedata/BaseDataSearch.h"
#include "framework/basedata/uClientDataEdit.h"
#include "framework/categories/CategoryPicker.h"
#include "framework/categories/CategoryTreeView.h"
#include "framework/pickers/PickerAdd.h"
#include "framework/pickers/PickerCategories.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace framework
{

using core::DMData;

namespace
{

const QString PickCategoryCaption = QStringLiteral("选择类别(&S)");
const QString DropCategoryCaption = QStringLiteral("取消类别(&S)");

} // namespace

// m_traits copies the pointers to the caption and the mode row, not their characters, so these
// strings must outlive the picker, as string literals do.
PartnerPicker::PartnerPicker(const PartnerPickerTraits& traits, QWidget* parent)
    : TFrmFindCode(parent), m_traits(traits)
{
    LayoutTableCode = QString::fromLatin1(traits.layoutCode);
    Cbx1->clear();
    Cbx1->addItems(PartnerSearchModeCaptions());
    Tvtemp = AddPickerCategoryTree(*this);
    // The member has no initial value in the class, and SetupForm and SpeedButton1Click test it
    // for null.
    SpeedButton1 = nullptr;
    if (traits.categoryButton) {
        SpeedButton1 = new QPushButton(PickCategoryCaption, Panel2);
        SpeedButton1->setAutoDefault(false);
        static_cast<QHBoxLayout*>(Panel2->layout())->insertWidget(2, SpeedButton1);
        ui::onEvent(SpeedButton1, &QPushButton::clicked, this, &PartnerPicker::SpeedButton1Click);
    }
    resize(800, 460);
    ui::onEvent(Cbx1, &QComboBox::activated, this, [this] { Cbx1Change(); });
    ui::onEvent(Tvtemp, &QTreeWidget::itemClicked, this, &PartnerPicker::TvtempClick);
    ui::onEvent(BtAdd, &QPushButton::clicked, this, &PartnerPicker::BtAddClick);
    if (traits.f6InList) OnListKey(Qt::Key_F6, [this] { SortByF6(); });
}

void PartnerPicker::SetupForm()
{
    TFrmFindCode::SetupForm();
    setWindowTitle(QString::fromUtf8(m_traits.caption));
    const int mode = ReadSearchMode(QString::fromLatin1(m_traits.modeRow));
    // A remembered mode outside 0 to 3, such as 7, opens as mode 0.
    SearchMode = mode >= 0 && mode < PartnerSearchModeCount ? mode : 0;
    Cbx1->setCurrentIndex(SearchMode);
    m_orderColumn = PartnerModeOrderColumn(SearchMode);
    Tvtemp->setEnabled(false);
    FillCategoryTree(*Tvtemp, DMData()->ADOConnection1, CategoryKind::Client);
    Tvtemp->setEnabled(true);
    m_categoryKey.clear();
    m_keepCategory = false;
    // A category filter left on the dataset would hide rows of the new query.
    RestrictShownRows(QString());
    if (SpeedButton1) SpeedButton1->setText(PickCategoryCaption);
    RunList(db::Condition());
    TakeCallerText();
}

void PartnerPicker::RunList(const db::Condition& where)
{
    ADOQuery1.close();
    // Rows re-sorted in memory give way to the order of the new query.
    ADOQuery1.setSort(QString());
    // The order column is pasted into the SQL text, so it may only come from
    // PartnerModeOrderColumn or the default. Mode 2 gives "ORDER BY Tel NULLS FIRST, Id"; the code
    // itself needs no tie-break.
    ADOQuery1.setSql(QStringLiteral("SELECT * FROM Client"), PartnerRowsCondition(m_traits.rows) && where,
                     QStringLiteral(" ORDER BY ") + m_orderColumn +
                         (m_orderColumn == u"Id" ? QString() : QStringLiteral(" NULLS FIRST, Id")));
    ADOQuery1.open();
    ADOQuery1.first();
}

void PartnerPicker::Edit1Change()
{
    db::Condition where;
    // Without m_keepCategory a category clicked in the tree lasts only until the next typed
    // search, which covers all categories again.
    if (m_keepCategory) where = CategoryCondition(m_categoryKey);
    RunList(where && PartnerModeCondition(SearchMode, Edit1->text(), m_traits.match));
}

bool PartnerPicker::Edit1KeyDown(int key)
{
    if (key == Qt::Key_F6) {
        SortByF6();
        return true;
    }
    return TFrmFindCode::Edit1KeyDown(key);
}

void PartnerPicker::Cbx1Change()
{
    // A combo box without a current item returns -1, which becomes mode 0.
    SearchMode = std::max(0, Cbx1->currentIndex());
    m_orderColumn = PartnerModeOrderColumn(SearchMode);
    SortShownRows(m_orderColumn);
    StoreSearchMode(QString::fromLatin1(m_traits.modeRow), SearchMode);
}

// Leaves m_orderColumn alone, so the next RunList returns to the mode's own order: in mode 1 F6
// sorts by SortName, later queries by Contact.
void PartnerPicker::SortByF6()
{
    SortShownRows(PartnerF6Column(SearchMode));
    StoreSearchMode(QString::fromLatin1(m_traits.modeRow), SearchMode);
}

void PartnerPicker::TvtempClick()
{
    // The tree's category replaces one the category button chose: the list shows the tree's
    // category alone, and while the button is on, typed searches keep the tree's category.
    RestrictShownRows(QString());
    m_categoryKey = PickedCategoryKey(*Tvtemp);
    RunList(CategoryCondition(m_categoryKey));
}

// Filters on the client without a new query: key "01" keeps SortCode "0102" and hides "02". The
// filter stays until an empty key removes it.
void PartnerPicker::RestrictShownRows(const QString& key)
{
    if (key.isEmpty()) {
        ADOQuery1.setFiltered(false);
        ADOQuery1.onFilterRecord = nullptr;
        return;
    }
    ADOQuery1.onFilterRecord = [key](db::DataSet& rows) {
        return rows.fieldByName(QStringLiteral("SortCode")).asString().startsWith(key, Qt::CaseInsensitive);
    };
    // With filtering already on, setting the flag again would change nothing, so the view is
    // refreshed to apply the new callback.
    if (ADOQuery1.filtered() && ADOQuery1.isActive()) ADOQuery1.refreshView();
    else ADOQuery1.setFiltered(true);
}

void PartnerPicker::SpeedButton1Click()
{
    if (!SpeedButton1) return;
    if (!m_keepCategory) {
        QString key, name;
        if (PickCategory(CategoryKind::Client, this, key, name)) {
            // The root "全部" restricts nothing.
            m_categoryKey = CategoryCondition(key).isEmpty() ? QString() : key;
            RestrictShownRows(m_categoryKey);
        }
        m_keepCategory = true;
        SpeedButton1->setText(DropCategoryCaption);
    } else {
        // Brings back only rows the last query fetched; the typed condition in that query still
        // holds.
        RestrictShownRows(QString());
        m_categoryKey.clear();
        m_keepCategory = false;
        SpeedButton1->setText(PickCategoryCaption);
    }
    SortShownRows(PartnerF6Column(SearchMode));
}

void PartnerPicker::BtAddClick()
{
    AddRecordThroughDialog(QStringLiteral("FrmClientData"), QStringLiteral("Client"),
                           [this] { return std::make_unique<TFrmClientDataEdit>(this); });
    // Queries again with the current text and any kept category, so a new partner appears only if
    // it matches them.
    Edit1Change();
}

} // namespace framework
