#pragma once
// Data-aware controls of the edit dialogs: each one follows one field of a data source's data
// set. Typing puts the data set into edit state (when the source allows it); the typed text is
// written into the field when the data set posts or when the control is left, and a value the
// field refuses keeps the focus in the control with the text as typed.

#include "platform/db/DataLink.h"

#include <QCheckBox>
#include <QComboBox>
#include "platform/ui/DateEdit.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <functional>

class QToolButton;

namespace ui {

// The part every data-aware control shares: the field link and the Exit event (the control
// lost the focus; dialogs check codes there).
class FieldBinding {
public:
    void bind(db::DataSource* source, const QString& fieldName);
    db::Field* field() const { return link.field(); }
    db::FieldDataLink link;
    std::function<void()> onExit;
};

class DBEdit : public QLineEdit, public FieldBinding {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    void setDataField(db::DataSource* source, const QString& fieldName) { bind(source, fieldName); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A box that cannot be typed into is drawn on the window's grey, not on white.
    void changeEvent(QEvent* event) override;

private:
    void showField();
};

class DBMemo : public QPlainTextEdit, public FieldBinding {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);
    void setDataField(db::DataSource* source, const QString& fieldName) { bind(source, fieldName); }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_loading = false;
};

class DBCheckBox : public QCheckBox, public FieldBinding {
    Q_OBJECT
public:
    explicit DBCheckBox(const QString& text, QWidget* parent = nullptr);
    void setDataField(db::DataSource* source, const QString& fieldName) { bind(source, fieldName); }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_loading = false;
};

// A combo box whose text is the field's value (editable) or one of its items (a list).
class DBComboBox : public QComboBox, public FieldBinding {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr, bool editable = true);
    void setDataField(db::DataSource* source, const QString& fieldName) { bind(source, fieldName); }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_loading = false;
};

class DBDateEdit : public DateEdit, public FieldBinding {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    void setDataField(db::DataSource* source, const QString& fieldName) { bind(source, fieldName); }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_loading = false;
};

// First, prior, next and last over a data source. beforeAction may refuse a move by raising
// (a failed save keeps the user on the record); afterAction runs once the data set moved.
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last };
    explicit DBNavigator(QWidget* parent = nullptr);
    void setDataSource(db::DataSource* source) { m_source = source; }
    // Presses a button as the user would.
    void click(Button button);
    QToolButton* button(Button b) const { return m_buttons[b]; }

    std::function<void(Button)> beforeAction;
    std::function<void(Button)> afterAction;

private:
    db::DataSource* m_source = nullptr;
    QToolButton* m_buttons[4];
};

} // namespace ui
