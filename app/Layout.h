#pragma once

#include "platform/EdgeAlign.h"

#include <span>

namespace vexlo {

enum class ControlKind { Label, PageControl, TabSheet, RadioGroup, CheckBox, ProgressBar, Memo, Button };
enum class FontKind { Window, Bold, MsSansSerif };

inline constexpr int NoTabStop = -1;

// One control of the main window: where it stands in its parent's client area, how it is aligned,
// what it says and where it comes in its parent's tab order.
struct ControlLayout {
    const char* name;
    ControlKind kind;
    const char* parent; // "Form1" for the window's client area, else the sheet or control it lies on
    int left, top, width, height;
    Align align;
    const char* caption; // a memo's initial text, lines separated by "\n"
    FontKind font;
    int tabOrder;
};

// The main window itself: its caption, the size of its client area and the page shown first.
struct WindowLayout {
    const char* caption;
    int clientWidth, clientHeight;
    int activeSheetInLayout; // the page the layout names as active, before the constructor runs
};

extern const WindowLayout MainWindowLayout;
// In the order in which the window creates its controls.
std::span<const ControlLayout> mainWindowControls();

// The items of every match group.
inline constexpr const char* MatchItems[] = {"1", "X", "2", "-"};
inline constexpr int MatchColumns = 4;

} // namespace vexlo
