#pragma once
// The band engine: lays a template's bands out on pages over the named data sets. Title on the
// first page; page header and footer on every page; the master band once per record of its data
// set, with its groups (a header where a group's value changes, a footer where it ends) and its
// detail band per master record; headers of data bands repeated on each new page; summary at the
// end. Bands grow with their text, a band that does not fit starts a new page, and sums follow
// the rows actually placed, so a group, page or report total is always what was printed.
//
// A program that builds its report at run time (the grid printing) also hangs sub-details and
// child bands on named bands and steers the run through events: before and after a band
// prints (whether it prints, its height, a forced new page), need-data for a sub-detail
// without a data set, its own layout of text items, each page as it is finished, progress,
// and a cancel check between records.

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportTemplate.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

namespace db {
class DataSet;
}

namespace report {

using NamedDataSets = QList<std::pair<QString, db::DataSet*>>;
using NamedValues = QList<std::pair<QString, QVariant>>;

// What a band's events see and may change: whether it prints this time and its height in
// millimetres (a new height holds for the band's later prints too).
struct BandPrint {
    const ReportBand& band;
    bool print = true;
    double height = 0;
};

// The running engine as a program's events see it.
class ReportControl {
public:
    virtual ~ReportControl() = default;
    // The page being filled, from 1.
    virtual int pageNumber() const = 0;
    // The next band offered starts a new page, unless the page holds nothing but its header.
    virtual void forceNewPage() = 0;
    // Whether the current record of the named data band is the last of its present run.
    virtual bool atLastRecord(const QString& dataBand) const = 0;
    // The row of the named data set being printed (its cursor's row outside any data band).
    virtual int currentRow(const QString& dataSet) const = 0;
    virtual double bandHeight(const QString& band) const = 0;
    virtual void setBandHeight(const QString& band, double mm) = 0;
    virtual void setProgress(int percent) = 0;
};

// A text item that the program lays out itself: the engine has evaluated its text; the program
// fills the prepared item (lines, their positions, its box, what an export filter gets).
struct ItemPrint {
    const ReportItem& item;
    QString text;
    QVariant value; // the value, when the text is a single expression
    PreparedItem& out;
    ReportControl& control;
};

struct ReportHooks {
    std::function<void(ReportControl&)> beforeReport;
    // By band name, as the template spells it.
    QHash<QString, std::function<void(BandPrint&, ReportControl&)>> beforePrint;
    QHash<QString, std::function<void(const BandPrint&, ReportControl&)>> afterPrint;
    // A sub-detail without a data set prints one more record while this says so.
    QHash<QString, std::function<bool(ReportControl&)>> needData;
    // True when the program laid the item out.
    std::function<bool(ItemPrint&)> printItem;
    std::function<void(const PreparedPage& page, int number)> pageFinished;
    std::function<void(int percent)> progress;
    // Checked before each record and page; true stops the run (the pages so far are kept and
    // the result is marked cancelled).
    std::function<bool()> cancelled;
};

class ReportEngine {
public:
    // Reads the data sets without moving their cursors. Raises sys::Error when the template
    // names a data band's data set that was not given, or holds a faulty expression.
    static PreparedReport prepare(const ReportTemplate& t, const NamedDataSets& dataSets,
                                  const NamedValues& variables, const ReportHooks& hooks = ReportHooks());

    // The text of a value as a report prints it, with an item's number mask or date pattern.
    static QString formatValue(const QVariant& value, const QString& format);
};

} // namespace report
