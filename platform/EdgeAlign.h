#pragma once

#include <QWidget>

namespace vexlo {

// A control aligned to an edge of its parent keeps its height (top, bottom) or width (left, right)
// and stretches along that edge; controls are fitted in the order top, bottom, left, right, client,
// each in the space the earlier ones left. Other controls keep their place.
enum class Align { None, Top, Bottom, Left, Right, Client };

void setAlign(QWidget* control, Align align);
// An aligned control that also takes a share of what its parent grows beyond its size in the
// layout: a Top or Bottom control of the height added, a Left or Right one of the width added
// (its other side follows the parent as it does anyway). At the layout's size, and below it, the
// control keeps the size it has when this is set.
void setGrowth(QWidget* control, QSize parentInLayout, double share);

// Sets a control's place and size. Qt holds back the resize event of a hidden widget until it is
// shown; this delivers it at once, so aligned controls on hidden tab sheets follow too.
void setGeometryNow(QWidget* control, const QRect& geometry);
Align alignOf(const QWidget* control);

} // namespace vexlo
