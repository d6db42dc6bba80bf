#pragma once

#include <QColor>

namespace vexlo {

// The window was designed on a system whose active title bar was this light steel blue;
// the window and "cleared" match groups wear it.
inline const QColor clActiveCaption{153, 180, 209};
inline const QColor clGray{128, 128, 128};

} // namespace vexlo
