#pragma once
// The library's labelled data controls: a data edit and a data combo box that each own a
// caption label standing to their left (its right edge at the control's left, two pixels
// lower). The label follows the control's place, parent, visibility and enabling. Its colour
// starts as the library's marker green, which the form set-up turns into the theme's label
// colour; the form set-up also gives the control the theme's line colour.

#include "library/data/DmDatabase.h"
#include "library/dialogs/QvMessageBoxes.h"
#include "library/pads/QvDBComboBox.h"
#include "library/pads/QvDBEdit.h"

#include <QObject>
#include <QPointer>

class QLabel;

namespace qv {

// The label of one control and what keeps it beside the control.
class TControlLabel : public QObject {
    Q_OBJECT
public:
    explicit TControlLabel(QWidget* control);
    ~TControlLabel() override;

    QLabel* Label() const { return m_label; }
    QString Caption() const;
    void SetCaption(const QString& value);
    // The label's font colour; clGreen when there is no label.
    QColor Color() const;
    void SetColor(const QColor& value);
    // Left of the control by the label's width, two pixels lower, as high as the control.
    void Place();
    // The caption through the caption hook and the theme's label colour for the marker green.
    void Localise(const std::function<QString(const QString&)>& hook);
    void ApplyTheme(const TQvSysControl& theme);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_control;
    QPointer<QLabel> m_label;
};

// A data control with its label: the label's caption and colour, and the theme's colours from
// the form set-up.
template <typename Control>
class TLabelledControl : public Control, public Localisable {
public:
    explicit TLabelledControl(QWidget* parent) : Control(parent), m_label(new TControlLabel(this)) {}

    QLabel* EditLabel() const { return m_label->Label(); }
    QString LabelCaption() const { return m_label->Caption(); }
    void SetLabelCaption(const QString& value) { m_label->SetCaption(value); }
    QColor LabelColor() const { return m_label->Color(); }
    void SetLabelColor(const QColor& value) { m_label->SetColor(value); }

    void Localise(const std::function<QString(const QString&)>& hook) override { m_label->Localise(hook); }
    void ApplyTheme(const TQvSysControl& theme) override
    {
        m_label->ApplyTheme(theme);
        this->SetLineColor(theme.LineColor);
    }

private:
    TControlLabel* m_label;
};

class tQvDBLabelEdit : public TLabelledControl<TQvDBEDIT> {
    Q_OBJECT
public:
    explicit tQvDBLabelEdit(QWidget* parent = nullptr) : TLabelledControl(parent) {}
};

class TQvDBLabelComboBox : public TLabelledControl<TQvDBComboBox> {
    Q_OBJECT
public:
    explicit TQvDBLabelComboBox(QWidget* parent = nullptr) : TLabelledControl(parent) {}
};

} // namespace qv
