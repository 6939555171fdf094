#pragma once
// The template file format behind the names "*.rmf": versioned XML, one <report> element with a
// <page> and its <band>s, each band with its <text>, <line>, <frame> and <picture> items
// (pictures as base64 JPEG, BMP or PNG). Loading only reads values: every number is range
// checked, every expression parsed, every picture decoded, and anything wrong is reported with
// the file, the line and the reason before the caller sees a template.

#include "platform/report/ReportTemplate.h"

#include <QByteArray>
#include <QString>

namespace report {

class ReportFile {
public:
    static constexpr int kVersion = 1;

    // Raise sys::Error naming the file (or source) and the fault.
    static ReportTemplate load(const QString& path);
    static ReportTemplate fromXml(const QByteArray& xml, const QString& source);
    static QByteArray toXml(const ReportTemplate& t);
    // Writes the whole file or, on failure, leaves the old one as it was.
    static void save(const ReportTemplate& t, const QString& path);

    // Checks a template built in memory the way load() checks a file.
    static void validate(const ReportTemplate& t, const QString& source);
};

} // namespace report
