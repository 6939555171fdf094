/*
 * Builds a year and month condition and runs one SELECT over the table that a subclass names.
 * SetupForm starts with an empty condition and the business date in the edits; the button goes
 * through BtFindClick, which checks both edits before it touches WhereText or CaptionText. Both
 * paths end in list(), which stores the condition in WhereText and then runs the query, so the
 * stored condition matches the statement just asked for.
 */
#include "queries/statistics/periods/ClosedMonths.h"

#include "core/uFunction.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/Handlers.h"
#include "queries/common/SpinnedEdit.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace queries {

namespace {

// Spaces alone count as blank, so an edit holding "  " is neither checked nor used as a condition.
bool filled(const QLineEdit* edit)
{
    return !edit->text().trimmed().isEmpty();
}

} // namespace

TClosedMonths::TClosedMonths(const framework::QueryDescription& description, const QString& table,
                             const QStringList& unsummed, QWidget* parent)
    : TDescribedQuery(description, parent), m_table(table), m_unsummed(unsummed)
{
    const QDate today = core::Session().BusinessDate;
    GroupBox1 = new QGroupBox(QStringLiteral("查询条件"), Panel1);
    QFont bold = GroupBox1->font();
    bold.setBold(true);
    GroupBox1->setFont(bold);
    auto* row = new QHBoxLayout(GroupBox1);
    row->addWidget(new QLabel(QStringLiteral("年份:"), GroupBox1));
    row->addWidget(SpinnedEdit(GroupBox1, &EditYear, &UpDown1, 1900, 3000, today.year(), 4));
    row->addWidget(new QLabel(QStringLiteral("月份:"), GroupBox1));
    row->addWidget(SpinnedEdit(GroupBox1, &EditMonth, &UpDown2, 1, 12, today.month(), 2));
    BitBtn1 = new QPushButton(QStringLiteral("查询"), GroupBox1);
    row->addWidget(BitBtn1);
    // The cast relies on Panel1 having a QHBoxLayout; another layout type there would make it
    // undefined behaviour.
    static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(0, GroupBox1);
    // BitBtn1 takes the place of BtFind and runs the same virtual BtFindClick.
    BtFind->setVisible(false);
    LbCaption->hide();
    ui::onEvent(BitBtn1, &QPushButton::clicked, this, [this] { BtFindClick(); });
    resize(900, 480);
}

void TClosedMonths::SetupForm()
{
    TDescribedQuery::SetupForm();
    const QDate today = core::Session().BusinessDate;
    EditYear->setText(QString::number(today.year()));
    EditMonth->setText(QString::number(today.month()));
    CaptionText = QStringLiteral("年份:") + EditYear->text() + QStringLiteral(" 月份:") + EditMonth->text();
    // An empty list means that no sums are added here, not that every column is summed.
    if (!m_unsummed.isEmpty()) {
        qv::TDBGridColumnsEh* columns = DBGridEh1->Columns();
        for (int i = 0; i < columns->Count(); ++i) {
            qv::TColumnEh* c = columns->GetColumn(i);
            // Case is ignored, so a field reported as "years" still matches "Years" in the list.
            if (!m_unsummed.contains(c->FieldName(), Qt::CaseInsensitive))
                c->Footer()->SetValueType(qv::TFooterValueType::fvtSum);
        }
    }
    list(db::Condition());
}

void TClosedMonths::FormShow()
{
    TDescribedQuery::FormShow();
    EditYear->setFocus();
}

bool TClosedMonths::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    QWidget* focus = QApplication::focusWidget();
    // Enter in either edit acts like Tab. Returning true marks the key as handled, so the base
    // does not see it.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (focus == EditYear || focus == EditMonth)) {
        focus->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        return true;
    }
    return TDescribedQuery::FormKeyDown(key, shift);
}

void TClosedMonths::BtFindClick()
{
    TMDIBaseQuery::BtFindClick();
    const bool byYear = filled(EditYear);
    const bool byMonth = filled(EditMonth);
    int year = 0;
    int month = 0;
    // A blank edit skips its check and leaves the number at 0, which is harmless because the same
    // flag guards its use below.
    if (byYear && !WholeNumber(EditYear, UpDown1, QStringLiteral("年份"), &year)) return;
    if (byMonth && !WholeNumber(EditMonth, UpDown2, QStringLiteral("月份"), &month)) return;
    WhereText = db::WhereText();
    CaptionText.clear();
    if (byYear) {
        CaptionText = QStringLiteral("年份:") + EditYear->text();
        WhereText = db::Condition::equals(QStringLiteral("Years"), year);
    }
    if (byMonth) {
        CaptionText += QStringLiteral(" 月份:") + EditMonth->text();
        // The month is joined to what WhereText already holds. With 2024 and 3 that is Years =
        // 2024 and Months = 3; with a blank year it is the fresh db::WhereText() and Months = 3.
        WhereText = WhereText && db::Condition::equals(QStringLiteral("Months"), month);
    }
    list(WhereText);
}

void TClosedMonths::list(const db::Condition& condition)
{
    WhereText = condition;
    // A table name cannot be a bound parameter, so m_table is spliced into the text and must stay
    // a fixed name from code. The table also needs the columns Years and Months for the ordering.
    RunQuery(QStringLiteral("SELECT * FROM ") + m_table, QStringLiteral(" ORDER BY Years, Months"));
}

} // namespace queries
