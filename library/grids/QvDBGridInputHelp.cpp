// The data grid's input help: in a column with IMEControl the cell editor's typing fills the
// grid's candidate pad through OnCellTextChange, and a line picked from the pad writes the
// code of OnCellImeCode into the field.

#include "library/grids/DataGridRules.h"
#include "library/grids/QvDBGrid.h"
#include "library/grids/QvIMEPad.h"
#include "platform/db/Field.h"

#include <QLineEdit>

namespace qv
{

TQvIMEPad* TQvDBGrid::ImePad()
{
    if (!m_imePad) {
        m_imePad = new TQvIMEPad(this);
        m_imePad->OnMouseDown = [this](TQvIMEPad* pad) { PickFromImePad(pad); };
    }
    return m_imePad;
}

void TQvDBGrid::CellTextChange(const QString& text, TQvIMEPad* pad)
{
    if (OnCellTextChange) OnCellTextChange(this, text, pad);
}

void TQvDBGrid::CellImeCode(int index, QString& code)
{
    if (OnCellImeCode) OnCellImeCode(this, index, code);
}

void TQvDBGrid::ShowInputHelp(QLineEdit* editor)
{
    TQvColumn* column = SelectedColumn();
    if (!column || !column->IMEControl) return;
    TQvIMEPad* pad = ImePad();
    pad->Candidates.clear();
    CellTextChange(editor->text(), pad);
    PopupInputHelp(this, *pad, editor);
}

void TQvDBGrid::HideInputHelp()
{
    if (m_imePad) m_imePad->hide();
}

void TQvDBGrid::PickFromImePad(TQvIMEPad* pad)
{
    TQvColumn* column = SelectedColumn();
    TakeInputHelpChoice(
        *pad, column && column->IMEControl,
        [this](int index, QString& code) { CellImeCode(index, code); },
        [this](const QString& code) {
            db::Field* field = SelectedField();
            if (field && CanEditModify()) field->setAsString(code);
        });
}

} // namespace qv
