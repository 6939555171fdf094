#pragma once
// The report designer: a template's bands and items on a canvas, a tool bar to add texts, lines,
// frames, pictures and bands, to delete and to save, and a property list that shows and edits
// what is selected (the page when nothing is). Saving checks the template as loading would, so
// the designer never writes a file the engine refuses; closing with unsaved changes asks first.

#include "platform/report/ReportTemplate.h"

#include <QDialog>

class QTableWidget;
class QLabel;

namespace report {

class DesignCanvas;

class DesignerDialog : public QDialog {
    Q_OBJECT
public:
    DesignerDialog(const ReportTemplate& t, const QString& fileName, QWidget* parent = nullptr);

    const ReportTemplate& reportTemplate() const { return m_t; }
    QString fileName() const { return m_fileName; }
    bool modified() const { return m_modified; }
    bool savedOnce() const { return m_savedOnce; }
    DesignCanvas* canvas() const { return m_canvas; }
    QTableWidget* propertyList() const { return m_props; }

    void SaveClick();
    void SaveAsClick();
    void AddTextClick();
    void AddLineClick();
    void AddFrameClick();
    void AddPictureClick();
    void AddBand(BandType type);
    void DeleteClick();
    void EditTextClick();
    void CloseClick();

    // Sets a property of the selection by its caption in the property list ("左", "文本"...);
    // raises sys::Error for a value that does not fit.
    void setProperty(const QString& caption, const QString& value);
    QString property(const QString& caption) const;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool saveTo(const QString& path);
    void addItem(ReportItem item);
    int targetBand() const;
    void refreshProperties();
    void propertyEdited(int row, int column);
    void markChanged();
    void updateCaption();
    QList<std::pair<QString, QString>> properties() const;

    ReportTemplate m_t;
    QString m_fileName;
    bool m_modified = false;
    bool m_savedOnce = false;
    bool m_filling = false;
    DesignCanvas* m_canvas = nullptr;
    QTableWidget* m_props = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace report
