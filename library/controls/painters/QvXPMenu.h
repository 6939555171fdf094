#pragma once
// The flat look of a form: while Active, the painter draws and measures the items of the form's
// menu bar and pop-up menus, draws its tool bars' buttons and its tool bars' grips, and hooks the
// form's standard controls (TControlSubClass) to give them flat or rounded faces. It works on the
// components the form holds when it is activated; menu items added later are taken up while their
// menus are painted. Its drawing reaches Qt through one style (TQvXPStyle) that it owns and sets
// on the menus, tool bars and controls it serves.
//
// What it keeps true: activating twice installs nothing twice; deactivating clears only the
// handlers it assigned itself (an application's own draw handler stays); a menu, item or control
// with Tag 999 (or a control whose parent has it) is left alone; the colours it paints with are
// derived anew for the device of every paint.

#include "library/controls/painters/OwnerDrawEvents.h"
#include "library/controls/painters/PainterCanvas.h"
#include "library/controls/painters/PainterColors.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <memory>

class QAction;
class QMainWindow;
class QPainter;
class QToolBar;
class QWidget;

namespace qv {

class TControlSubClass;
class TQvXPStyle;

enum class TXPContainer {
    xccForm, xccFrame, xccToolbar, xccCoolbar, xccControlbar, xccPanel, xccScrollBox, xccGroupBox, xccTabSheet,
    xccPageScroller
};
enum class TXPControl {
    xcMainMenu, xcPopupMenu, xcToolbar, xcControlbar, xcCombo, xcEdit, xcMaskEdit, xcMemo, xcRichEdit, xcCheckBox,
    xcRadioButton, xcButton, xcBitBtn, xcSpeedButton, xcPanel, xcGroupBox
};
// Sets of the members above, one bit per member in declaration order.
using TXPContainers = quint16;
using TXPControls = quint16;
constexpr TXPContainers AllXPContainers = 1023;
constexpr TXPControls AllXPControls = 65535;
constexpr quint16 SetBit(TXPContainer m) { return quint16(1u << int(m)); }
constexpr quint16 SetBit(TXPControl m) { return quint16(1u << int(m)); }

// The colours the painters draw with, derived from the properties or the system colours.
struct TXPDerivedColors {
    QColor MenuFace;
    QColor IconColumn;
    QColor HighlightFill;
    QColor HighlightFrame;
    QColor HighlightText;
    QColor CheckedFill;
    QColor CheckedHighlightFill;
    QColor CheckColor;
    QColor BarColor;
    QColor DisabledText;
    QColor Separator;
    QColor MenuFrame;
    QColor MenuShadow;
};

class TQvXPMenu : public QObject {
    Q_OBJECT
public:
    explicit TQvXPMenu(QWidget* owner);
    ~TQvXPMenu() override;

    QWidget* OwnerForm() const { return m_owner; }

    // Properties that only store their value.
    quint8 DimLevel = 30;
    quint8 GrayLevel = 10;
    TColor Color = tc::clBtnFace;
    TColor IconBackColor = tc::clBtnFace;
    TColor SelectColor = tc::clHighlight;
    TColor SelectBorderColor = tc::clHighlight;
    TColor SelectFontColor = tc::clMenuText;
    TColor DisabledColor = tc::clInactiveCaption;
    TColor SeparatorColor = tc::clBtnFace;
    TColor CheckedColor = tc::clHighlight;
    int IconWidth = 24;
    bool DrawSelect = true;
    bool Gradient = false;
    bool FlatMenu = false;
    bool AutoDetect = false;
    // The rounded style's arc and colours; their defaults are set by SetControlUseTrueXPStyle.
    int BtnRoundArc;
    TColor BtnOutLineBorderColor;
    TColor BtnInnerBorderMoveColor;
    TColor BtnInnerBorderFocusColor;
    TColor BtnSurfaceNormalColor;
    TColor BtnSurfaceDownColor;
    TColor BtnSurfaceBottomLineColor;
    TColor BtnSurfaceDownBottomLineColor;
    TColor RdoChkControlChkColor;
    TColor ComboBoxChkColor;
    TColor ComboboxSurfaceMoveColor;
    TColor ControlDisabledBorderColor;
    // The button of a dropped-down combo box.
    TColor ComboDroppedDownColor;

    // Properties whose setting does more.
    const QFont& Font() const { return m_font; }
    TColor FontColor() const { return m_fontColor; }
    void SetFont(const QFont& font, TColor color = tc::clMenuText);
    TColor MenuBarColor() const { return m_menuBarColor; }
    void SetMenuBarColor(TColor value);
    bool UseSystemColors() const { return m_useSystemColors; }
    void SetUseSystemColors(bool value);
    bool OverrideOwnerDraw() const { return m_overrideOwnerDraw; }
    void SetOverrideOwnerDraw(bool value);
    TXPContainers XPContainers() const { return m_containers; }
    void SetXPContainers(TXPContainers value);
    TXPControls XPControls() const { return m_controls; }
    void SetXPControls(TXPControls value);
    bool Active() const { return m_active; }
    void SetActive(bool value);
    bool ControlUseTrueXPStyle() const { return m_trueXPStyle; }
    void SetControlUseTrueXPStyle(bool value);

    // The colours of the next paint, for a device of colorDepth bits.
    void RefreshDerivedColors(int colorDepth);
    const TXPDerivedColors& Derived() const { return m_derived; }
    bool HighColor() const { return m_highColor; }
    // The platform's menu font, in the menu text colour.
    void LoadSystemMenuFont();

    // The handlers the painter gives menus and tool bars.
    void HandleDrawItem(QAction* item, QPainter& canvas, const QRect& rect, bool selected);
    void HandleMeasureItem(QAction* item, int& width, int& height);
    void RenderToolButton(QToolBar* bar, QAction* button, QPainter& canvas, const QRect& bounds,
                          const TToolButtonState& state, bool& defaultDraw);
    void RenderControlBand(QMainWindow* bar, QToolBar* control, QPainter& canvas, QRect& rect, bool& defaultDraw);
    // A tool-bar separator's own rectangle: the tool bar's background and, with a Tag above 0,
    // a line down its middle.
    void RenderToolBarSeparator(QToolBar* bar, QAction* separator, QPainter& canvas, const QRect& bounds);

    // The drawing steps, shared with the control painter.
    void RenderMenuItem(QAction* item, QPainter& canvas, const QRect& rect, bool selected);
    void RenderBarItemFrame(QAction* item, TCanvas& canvas, bool rightToLeft, const QColor& color, const TRect& rect,
                            bool toolButton);
    void RenderCheckMark(QAction* item, bool selected, const TRect& box, TCanvas& canvas, bool hasImage, bool enabled);
    enum class TIconOwner { MenuItem, ToolButton, Other };
    void RenderItemIcon(TIconOwner owner, TCanvas& canvas, bool rightToLeft, bool topLevel, bool checked, bool enabled,
                        bool pressed, bool hot, const TRect& rect, QImage bitmap);
    void RenderItemText(TIconOwner owner, const QString& text, int flags, const QFont& font, const QColor& fontColor,
                        bool rightToLeft, bool topLevel, bool isDefault, bool enabled, bool selected, TRect rect,
                        TCanvas& canvas, const QString& shortcut);
    void RenderGradientBand(TCanvas& canvas, const TRect& rect, bool rightToLeft);
    // The flat frame of a pop-up menu window over its own rectangle.
    void RenderFlatMenuFrame(QPainter& canvas, const QRect& windowRect, bool rightToLeft);

    // The size of the item's picture (its width raised to the icon column on pop-up menus).
    QSize ItemImageSize(QAction* item) const;
    // Hands the painter's handlers to the item, its siblings and their sub-items not served yet;
    // true when any item was new.
    bool HookNewItems(QAction* item);
    void HookOwnerComponents(QObject* container, bool install, bool invalidate);

    TQvXPStyle* Style() const { return m_style.get(); }
    // The hook of a control, or null.
    TControlSubClass* HookOf(const QWidget* control) const;
    // The control hooks still attached.
    QList<TControlSubClass*> Hooks() const;
    // Called by a hook that lets go of its control.
    void ForgetHook(TControlSubClass* hook);

    // The owner form's menu bar.
    bool IsOwnerMainMenu(const QWidget* menu) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HookMenu(QWidget* menu, bool install);
    void HookMenuItems(QAction* item, bool install);
    bool InstallItemHandlers(QAction* item);
    void HookToolBar(QToolBar* bar, bool install, bool invalidate);
    void HookControlBar(QMainWindow* bar, bool install, bool invalidate);
    void HookControl(QWidget* control, bool install, bool invalidate);
    void ChangeWhatIsServed(quint16& set, quint16 value);
    void RedrawMenuBar();
    void RelayoutMenuLater(QWidget* menu);
    void ApplyDerived(const QColor& font, int depth);

    QWidget* m_owner;
    std::unique_ptr<TQvXPStyle> m_style;
    QFont m_font;
    TColor m_fontColor = tc::clMenuText;
    TColor m_menuBarColor = tc::clBtnFace;
    bool m_useSystemColors = true;
    bool m_overrideOwnerDraw = false;
    TXPContainers m_containers = AllXPContainers;
    TXPControls m_controls = AllXPControls;
    bool m_active = false;
    bool m_trueXPStyle = true;
    bool m_highColor = true;
    TXPDerivedColors m_derived;
    QHash<const QWidget*, TControlSubClass*> m_hooks;
    QPointer<QMainWindow> m_controlBar;
};

} // namespace qv
