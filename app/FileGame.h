#pragma once

#include "entry/Games.h"
#include "rows/RowText.h"

#include <QString>

namespace vexlo {

// The game a row file's content names: a header line "Stryktipset" or "Europatipset", "Lotto" or
// "Måltips" (any case, its first word); without a header, a first line that is a row of 14 signs
// (Supertoto) or of 13 after its lead (Stryk-/Europatips). nullptr when the content names none.
const GameRules* gameNamedBy(const RowText& rows);

// What the player is told when a file given to the program names no game and opens on the tab shown.
QString noGameNamedMessage(const QString& tabCaption);
// What the player is told when more than one file is given: only the first is opened.
QString oneFileAtATimeMessage();

} // namespace vexlo
