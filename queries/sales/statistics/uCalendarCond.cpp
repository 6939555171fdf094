#include "queries/sales/statistics/uCalendarCond.h"

#include "core/uDMData.h"
#include "core/uFunction.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace queries {

namespace {

// An edit with the spin beside it; the spin writes its value into the edit, and a whole number
// typed into the edit moves the spin.
QWidget* SpinnedEdit(QWidget* parent, QLineEdit** edit, QSpinBox** spin, int low, int high, int value, int width)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    *edit = new QLineEdit(QString::number(value), box);
    (*edit)->setMaxLength(width);
    (*edit)->setFixedWidth(width * 12 + 12);
    *spin = new QSpinBox(box);
    (*spin)->setRange(low, high);
    (*spin)->setValue(value);
    (*spin)->setFixedWidth(18);
    row->addWidget(*edit);
    row->addWidget(*spin);
    row->addStretch();
    QLineEdit* e = *edit;
    QSpinBox* s = *spin;
    QObject::connect(s, &QSpinBox::valueChanged, e, [e](int v) { e->setText(QString::number(v)); });
    QObject::connect(e, &QLineEdit::textEdited, s, [s](const QString& text) {
        bool ok = false;
        const int v = text.toInt(&ok);
        if (ok && v >= s->minimum() && v <= s->maximum()) {
            const QSignalBlocker quiet(s);
            s->setValue(v);
        }
    });
    return box;
}

// The edit's whole number within the spin's range; otherwise the message and the focus on it.
bool WholeNumber(QLineEdit* edit, const QSpinBox* spin, const QString& field, int* value)
{
    bool ok = false;
    const QString text = edit->text().trimmed();
    bool digits = !text.isEmpty();
    for (QChar c : text) digits = digits && c.isDigit() && c.unicode() < 128;
    const int v = digits ? text.toInt(&ok) : 0;
    if (ok && v >= spin->minimum() && v <= spin->maximum()) {
        *value = v;
        return true;
    }
    core::ShowMessage(QStringLiteral("%1必须是%2到%3之间的整数!").arg(field).arg(spin->minimum()).arg(spin->maximum()));
    edit->setFocus();
    edit->selectAll();
    return false;
}

} // namespace

TFrmCalendarCond::TFrmCalendarCond(QWidget* parent, bool withMonth) : TFrmBaseCond(parent)
{
    const QDate today = core::Session().BusinessDate;
    AddRow(QStringLiteral("年  份:"), SpinnedEdit(Panel1, &EditYear, &UpDown1, 1900, 3000, today.year(), 4));
    if (withMonth)
        AddRow(QStringLiteral("月  份:"), SpinnedEdit(Panel1, &EditMonth, &UpDown2, 1, 12, today.month(), 2));
}

bool TFrmCalendarCond::ReadCalendar(int* year, int* month)
{
    *month = 0;
    if (!WholeNumber(EditYear, UpDown1, QStringLiteral("年份"), year)) return false;
    return !EditMonth || WholeNumber(EditMonth, UpDown2, QStringLiteral("月份"), month);
}

db::Condition TFrmCalendarCond::CalendarRange(int year, int month) const
{
    const QDate first = month > 0 ? QDate(year, month, 1) : QDate(year, 1, 1);
    const QDate last = month > 0 ? first.addMonths(1).addDays(-1) : QDate(year, 12, 31);
    return PeriodCondition(first, last);
}

} // namespace queries
