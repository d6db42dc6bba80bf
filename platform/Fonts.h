#pragma once

#include <QFont>

namespace vexlo {

// Makes the layout's fonts (Tahoma, MS Sans Serif) known to Qt: on Linux when the system has their
// files (without them Qt's own substitution picks the system's sans font), on Windows from the
// copies built into the program.
void registerLayoutFonts();

// An 8 point font of a 96 dpi display: 11 pixels high.
QFont layoutFont(const QString& family, bool bold = false);
QFont windowFont();     // Tahoma 8
QFont boldWindowFont(); // Tahoma 8 bold

// MS Sans Serif 8, as the Stryk-/Europatips result memo has it, for a screen of the given device
// pixel ratio. Above 1 the face from fonts-wine draws its letters at their 1:1 size but spaced
// for the scaled size, so Tahoma, the face of closest metrics (MS Sans Serif's successor on
// Windows, about 4 % wider), takes its place there.
QFont msSansSerifFont(qreal devicePixelRatio);

// The height of one line of text as a Windows control measures it: the font's whole cell, the
// leading above the letters included (13 pixels for an 8 point Tahoma, whose letters take 11).
int textHeight(const QFont& font);

} // namespace vexlo
