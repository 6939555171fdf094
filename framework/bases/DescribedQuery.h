#pragma once
// The query window of the pattern: a TMDIBaseQuery run by its QueryDescription. It takes the
// condition its dialog built (by the hand-over variant of the query menu), runs its statement,
// re-queries through its own dialog, drills from a row into a detail window and opens the stored
// bill of a line through the read-only view.
//
// What it keeps true:
// - The rows shown are those of WhereText (with the window's fixed and own conditions); a
//   cancelled re-query changes neither rows nor condition nor captions.
// - A drill-down hands the detail window this window's condition, its captions and one more
//   comparison whose value is bound, never spliced.
// - Before a statement runs the result set is closed, so a failing statement leaves an empty grid.

#include "framework/bases/QueryDescription.h"
#include "framework/bases/uBaseQuery.h"
#include "core/uMain.h"

class QAction;

namespace framework {

class TFrmBaseCond;

class TDescribedQuery : public TMDIBaseQuery {
    Q_OBJECT
public:
    TDescribedQuery(const QueryDescription& description, QWidget* parent = nullptr);

    const QueryDescription& description() const { return m_description; }

    // The dialog's result into WhereText, DateCaption and CaptionText as the variant says, and the
    // date caption onto the label (the modal variant leaves the label alone).
    void TakeCondition(const TFrmBaseCond& dialog, core::QueryVariant variant);
    // The window's statement under its condition, replacing the rows shown (a window that computes
    // its rows in steps of its own overrides it).
    virtual void RunFirstStatement();
    // The period a window opened without a dialog starts from (the accounts' start up to the
    // business date); windows that keep their own period override it.
    virtual void TakePeriod(const QDate& from, const QDate& to) {}

    void SetupForm() override;
    void BtFindClick() override;
    void N1Click() override;
    // A drill button, or the double click: into the drill's detail window.
    void Drill(const QueryDrill& drill);
    // "查看单据": the stored bill of the current row, read-only.
    void BtLookClick();
    void DBGridEh1DblClick();

    // The first button of the toolbar's own part: the first drill-down or "查看单据".
    QAction* BtLook = nullptr;
    // One button per drill-down, in the description's order (the first is BtLook).
    QList<QAction*> DrillButtons;

protected:
    // A condition of the window's own added to the statement (a switch on the window).
    virtual db::Condition OwnCondition() const { return db::Condition(); }
    // The description whose statement runs: a switch that chooses another saved query gives that
    // query's description (the same module, dialog and openings).
    virtual const QueryDescription& StatementDescription() const { return m_description; }

private:
    const QueryDescription& m_description;
};

// The statement of a description under a condition: its select, WHERE its fixed condition and
// `where`, then its grouping and order; the values go into params.
QString QueryStatement(const QueryDescription& description, const db::Condition& where, db::Params* params);

// The window of a query, opened or brought forward as an MDI child.
template <typename W> TDescribedQuery* OpenQueryWindow()
{
    return core::ShowMdiChild<W>();
}

} // namespace framework
