/*
 * Builds a line edit and a spin box that follow each other, and reads the edit back as a checked
 * whole number. Typing can leave the edit out of step with the spin, so WholeNumber reads the edit
 * and uses the spin only for its range.
 */
#include "queries/common/SpinnedEdit.h"

#include "core/uFunction.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace queries {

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
    // textEdited fires for typing only, so the setText above does not come back here.
    QObject::connect(e, &QLineEdit::textEdited, s, [s](const QString& text) {
        bool ok = false;
        const int v = text.toInt(&ok);
        if (ok && v >= s->minimum() && v <= s->maximum()) {
            // Without the blocker the spin would rewrite the edit under the typist, turning 05
            // into 5.
            const QSignalBlocker quiet(s);
            s->setValue(v);
        }
    });
    return box;
}

bool WholeNumber(QLineEdit* edit, const QSpinBox* spin, const QString& field, int* value)
{
    bool ok = false;
    const QString text = edit->text().trimmed();
    bool digits = !text.isEmpty();
    // Only ASCII digits pass, so +5, -5 and full-width digits are refused before toInt; a number
    // too large for int leaves ok false.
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

} // namespace queries
