#pragma once
// The library's data-aware combo box: it shows the text of one field of a data source and
// writes the typed or chosen value back when it is left. Choosing or typing puts the data set
// into edit state first; where the data set cannot be edited, a choice is taken back and the
// arrows change nothing. Esc brings the field's value back.
//
// What it keeps true: a value the field refuses keeps the keyboard in the combo box with its
// text selected, and the refusal is shown as every handler's error is.

#include "library/pads/QvComboBox.h"
#include "platform/ui/DataControls.h"

namespace qv {

// The platform's combo box styles; the simple style (its list always open) is an editable
// combo box here.
enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TQvDBComboBox : public TQvComboBox, public ui::FieldBinding {
    Q_OBJECT
public:
    explicit TQvDBComboBox(QWidget* parent = nullptr);

    TComboBoxStyle Style() const { return m_style; }
    void SetStyle(TComboBoxStyle value);
    db::DataSource* DataSource() const { return link.dataSource(); }
    void SetDataSource(db::DataSource* source) { bind(source, link.fieldName); }
    QString DataField() const { return link.fieldName; }
    void SetDataField(const QString& name);
    bool ReadOnly() const { return link.readOnly; }
    void SetReadOnly(bool value);
    // The value written to the field: the text, or the chosen item for the list styles.
    QString Value() const;
    void SetItems(const QStringList& items);

    void showPopup() override;
    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private slots:
    void textTyped(const QString& typed);

private:
    bool editable() const { return m_style == TComboBoxStyle::csDropDown || m_style == TComboBoxStyle::csSimple; }
    void showField();
    void setValue(const QString& value);
    bool fieldTakes(QChar ch) const;

    TComboBoxStyle m_style = TComboBoxStyle::csDropDown;
    bool m_loading = false;
};

} // namespace qv
