#pragma once
// The library's data-aware edit: a TQvEdit bound to one field of a data source. It always shows
// the field's display text; typing puts the data set into edit state, and leaving the edit
// writes the text back. With its lookup field switch on it shows a name while idle and edits
// the code behind it (entering binds the code field, leaving the name field).
//
// What it keeps true: a text the field refuses on leaving keeps the keyboard in the edit with
// the text selected and shows no message (the form decides how to tell the user); Esc never
// resets the field.

#include "library/pads/QvEdit.h"
#include "platform/ui/DataControls.h"

#include <functional>

namespace qv {

class TQvLookupField {
public:
    QString CodeField;
    QString NameField;
    bool Enabled = false;
};

class TQvDBEDIT : public TQvEdit, public ui::FieldBinding {
    Q_OBJECT
public:
    explicit TQvDBEDIT(QWidget* parent = nullptr);

    db::DataSource* DataSource() const { return link.dataSource(); }
    void SetDataSource(db::DataSource* source);
    QString DataField() const { return link.fieldName; }
    // Binds another field; the length limit taken from the old field is dropped first.
    void SetDataField(const QString& name);
    bool ReadOnly() const { return link.readOnly; }
    void SetReadOnly(bool value);
    TQvLookupField& LookupField() { return m_lookup; }
    // Takes the switch: idle, the name field is shown.
    void SetLookupField(const TQvLookupField& value);

    bool CanEdit() override;
    void ButtonClick() override;

    // The field lookup of the layout-driven tables for a text edit's button; until it is
    // installed the button of a text data edit does nothing more.
    static std::function<void(TQvDBEDIT* edit)> FieldLookup;

protected:
    bool KeyDown(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField();
    void switchField(const QString& name);
    bool fieldTakes(QChar ch) const;

    TQvLookupField m_lookup;
    bool m_loading = false;
};

} // namespace qv
