#pragma once
// The fixed system colours the library paints with: the Windows classic values, so that a grid,
// a panel or a button looks the same on every desktop theme.

#include <QColor>

namespace qv
{

namespace clr
{
inline const QColor Window(255, 255, 255);        // clWindow
inline const QColor WindowText(0, 0, 0);          // clWindowText
inline const QColor BtnFace(240, 240, 240);       // clBtnFace
inline const QColor InfoBk(255, 255, 225);        // clInfoBk
inline const QColor Highlight(0, 120, 215);       // clHighlight
inline const QColor HighlightText(255, 255, 255); // clHighlightText
inline const QColor Light3D(227, 227, 227);       // cl3DLight
inline const QColor GrayText(109, 109, 109);      // clGrayText
inline const QColor BtnShadow(160, 160, 160);     // clBtnShadow
inline const QColor BtnHighlight(255, 255, 255);  // clBtnHighlight
inline const QColor Green(0, 128, 0);             // clGreen, the library's marker colour
inline const QColor Navy(0, 0, 128);              // clNavy
} // namespace clr

} // namespace qv
