#pragma once
// The keys of data entry: Enter and the Down arrow move to the next field, the Up arrow to the
// previous one. Installed on the controls of a form that follow the rule (combo boxes keep
// their arrows when their list is open; grids and multi-line edits are not given it).

#include <QObject>

class QWidget;

namespace ui {

// Moves the focus to the next (or previous) control of from's window in tab order that can take
// it, stepping over from's own inner controls.
void focusNeighbour(QWidget* from, bool forward);

class FieldNavigator : public QObject {
public:
    explicit FieldNavigator(QObject* parent = nullptr) : QObject(parent) {}
    // Gives the rule to each control; the navigator lives as long as the owner.
    static FieldNavigator* install(QWidget* owner, const QList<QWidget*>& controls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ui
