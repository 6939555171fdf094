#pragma once
// The pickers that line entry and the bill headers open, called from here only: the line goods
// picker (one goods item or any number of ticked ones), the storage picker, and the header
// pickers of partners, staff and departments.

#include <QString>
#include <QStringList>

class QWidget;

namespace bills {

struct GoodsPick {
    enum Mode { Cancelled, Ticked, One } mode = Cancelled;
    QStringList ids; // the ticked goods in list order, or the one chosen
};

// The line goods picker: `several` lets the user tick several goods; the list shows the stock of
// `storageNo` (all storages when empty) and hides service goods from windows that may not carry
// them.
GoodsPick PickLineGoods(QWidget* owner, const QString& callerModule, const QString& filter,
                        const QString& storageNo, bool several);

// One record of a base-data picker: the chosen code and name, both empty when cancelled.
struct CodePick {
    QString id;
    QString name;
    bool chosen() const { return !id.isEmpty(); }
};

CodePick PickStorage(QWidget* owner, const QString& filter);
CodePick PickGoods(QWidget* owner);
CodePick PickSupplier(QWidget* owner, const QString& filter);
CodePick PickClient(QWidget* owner, const QString& filter);
CodePick PickDepartment(QWidget* owner);
CodePick PickStaff(QWidget* owner);

} // namespace bills
