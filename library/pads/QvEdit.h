#pragma once
// The library's edit as forms place it. Its data type decides what the button does: a number
// edit drops the calculator, a date edit the calendar, a find edit looks the value up (by
// initials through the lookup dialog, or through the selection dialog); a text edit's button
// does only what OnButtonClick says. While a pad is open the edit follows it; accepting takes
// the pad's value, cancelling gives the edit back the text it had when the pad opened.
//
// What it keeps true: a read-only edit's button does nothing; a pad that fails to open leaves
// the text unchanged; a date pad whose date cannot be formed leaves the edit empty.

#include "library/pads/QvCustomLinkEdit.h"

#include <functional>

namespace qv {

enum class TEditDataType { edtText, edtNumber, edtDate, edtPickList, edtFind };

class TQvEdit : public TQvCustomLinkEdit {
    Q_OBJECT
public:
    explicit TQvEdit(QWidget* parent = nullptr);
    ~TQvEdit() override;

    TEditDataType DataType() const { return m_dataType; }
    void SetDataType(TEditDataType value);
    // When set, the button does this and nothing else.
    std::function<void(TQvEdit* sender)> OnButtonClick;

    void ButtonClick() override;
    void ShowPad(bool show) override;
    void AcceptPad() override;
    void CancelPad() override;

    // The selection dialog of the layout-driven tables (field name, lookup code): true with the
    // chosen value, false when it was cancelled. Until it is installed a find edit whose lookup
    // code is not "BPYWB" does nothing.
    static std::function<bool(const QString& field, const QString& code, QString& value)> SelectionLookup;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void openNumberPad();
    void openDatePad();
    void find();
    // The pads this edit wired keep no way back to it once it is gone.
    void releasePads();

    TEditDataType m_dataType = TEditDataType::edtText;
    QString m_savedText;
};

} // namespace qv
