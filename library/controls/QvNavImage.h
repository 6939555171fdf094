#pragma once
// A picture that an installation may replace: when loaded it takes its picture from the file named
// after the control (its object name) in the folder "Bmp/" of the program folder, first with the
// extension ".Bmp", then ".JPG"; without either it keeps the picture it was made with.

#include <QImage>
#include <QWidget>

class TQvNavImage : public QWidget {
    Q_OBJECT
public:
    explicit TQvNavImage(const QString& name, QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }
    // Looks for the replacement in programFolder + "Bmp/"; designing keeps the made picture.
    void Loaded(const QString& programFolder, bool designing = false);
    QString Text; // kept with the image; no behaviour

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};
