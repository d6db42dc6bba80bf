/*
 * Holds the main window as plain data: its title, size and starting tab in one record, and its
 * controls in one table with a row for each. A row gives a control's name, its kind, the name of
 * its parent, its place and size, its alignment, text and font, and its place in the tab order.
 * Positions count from the parent's corner, so the tab sheets reuse the same small coordinates
 * without clashing. Nothing here creates a control; a caller reads the record and walks the table
 * through the one function at the end. The parent names tie the rows into a tree: the window, the
 * page control, its sheets and what lies on them.
 */
#include "app/Layout.h"

namespace vexlo {

// The size must agree with the aligned rows of the table, which fill the window edge to edge.
// Across, PageControl1 starts at 128 and is 373 wide, and 128 + 373 = 501. Down, ProgressBar1
// starts at 476 and is 17 high, and 476 + 17 = 493, while PageControl1 is 476 high and so ends
// where the bar begins. A new width or height therefore means new numbers in those rows too. The
// last value counts the tab sheets from zero in the order they are listed, so 1 is TabSheet2;
// moving a sheet in the table would make it point at another one.
const WindowLayout MainWindowLayout{
    "Vexlo_resultat, programmet för att rätta dina rader    V1.02  2008-01-14", 501, 493,
    1, // "Supertoto"
};

namespace {

// Nine lines, the last two empty.
const char* const Memo2Text = "Här visas resultatet av rättningen.\n"
                              "\n"
                              "OBSERVERA att den rad du klickar i\n"
                              "ska INTE bestå av tilläggs nummer!!!\n"
                              "\n"
                              "Tilläggs nummer får du kolla efter rättningen\n"
                              "på de rader som kan vara ifråga!\n"
                              "\n";

// clang-format off
const ControlLayout Controls[] = {
    // On the window
    {"Label1", ControlKind::Label, "Form1", 8, 4, 110, 13, Align::None, "Klicka i den rätta raden", FontKind::Window, NoTabStop},
    {"PageControl1", ControlKind::PageControl, "Form1", 128, 0, 373, 476, Align::Right, "", FontKind::Window, 0},
    {"TabSheet1", ControlKind::TabSheet, "PageControl1", 4, 24, 365, 448, Align::None, "Stryk-/Europatips", FontKind::Window, NoTabStop},
    {"TabSheet2", ControlKind::TabSheet, "PageControl1", 4, 24, 365, 448, Align::None, "Supertoto", FontKind::Window, NoTabStop},
    {"TabSheet3", ControlKind::TabSheet, "PageControl1", 4, 24, 365, 448, Align::None, "Lotto", FontKind::Window, NoTabStop},
    {"TabSheet4", ControlKind::TabSheet, "PageControl1", 4, 24, 365, 448, Align::None, "Måltips", FontKind::Window, NoTabStop},
    {"RadioGroup1", ControlKind::RadioGroup, "Form1", 8, 19, 114, 33, Align::None, "Match 1", FontKind::Window, 1},
    {"RadioGroup2", ControlKind::RadioGroup, "Form1", 8, 51, 114, 33, Align::None, "Match 2", FontKind::Window, 2},
    {"RadioGroup3", ControlKind::RadioGroup, "Form1", 8, 79, 114, 33, Align::None, "Match 3", FontKind::Window, 3},
    {"RadioGroup4", ControlKind::RadioGroup, "Form1", 8, 112, 114, 33, Align::None, "Match 4", FontKind::Window, 4},
    {"RadioGroup5", ControlKind::RadioGroup, "Form1", 8, 146, 114, 33, Align::None, "Match 5", FontKind::Window, 5},
    {"RadioGroup6", ControlKind::RadioGroup, "Form1", 8, 179, 114, 33, Align::None, "Match 6", FontKind::Window, 6},
    {"RadioGroup7", ControlKind::RadioGroup, "Form1", 8, 211, 114, 33, Align::None, "Match 7", FontKind::Window, 7},
    {"RadioGroup8", ControlKind::RadioGroup, "Form1", 8, 243, 114, 33, Align::None, "Match 8", FontKind::Window, 8},
    {"RadioGroup9", ControlKind::RadioGroup, "Form1", 8, 275, 114, 33, Align::None, "Match 9", FontKind::Window, 9},
    {"RadioGroup10", ControlKind::RadioGroup, "Form1", 8, 307, 114, 33, Align::None, "Match 10", FontKind::Window, 10},
    {"RadioGroup11", ControlKind::RadioGroup, "Form1", 8, 340, 114, 33, Align::None, "Match 11", FontKind::Window, 11},
    {"RadioGroup12", ControlKind::RadioGroup, "Form1", 8, 373, 114, 33, Align::None, "Match 12", FontKind::Window, 12},
    {"RadioGroup13", ControlKind::RadioGroup, "Form1", 8, 407, 114, 33, Align::None, "Match 13", FontKind::Window, 13},
    {"RadioGroup14", ControlKind::RadioGroup, "Form1", 8, 440, 114, 33, Align::None, "Match 14", FontKind::Window, 14},
    {"CheckBox3", ControlKind::CheckBox, "Form1", 8, 35, 33, 17, Align::None, "1", FontKind::Bold, 15},
    {"CheckBox4", ControlKind::CheckBox, "Form1", 50, 35, 33, 17, Align::None, "2", FontKind::Bold, 16},
    {"CheckBox5", ControlKind::CheckBox, "Form1", 89, 35, 33, 17, Align::None, "3", FontKind::Bold, 17},
    {"CheckBox6", ControlKind::CheckBox, "Form1", 8, 58, 33, 17, Align::None, "4", FontKind::Bold, 18},
    {"CheckBox7", ControlKind::CheckBox, "Form1", 50, 58, 33, 17, Align::None, "5", FontKind::Bold, 19},
    {"CheckBox8", ControlKind::CheckBox, "Form1", 89, 58, 33, 17, Align::None, "6", FontKind::Bold, 20},
    {"CheckBox9", ControlKind::CheckBox, "Form1", 8, 81, 33, 17, Align::None, "7", FontKind::Bold, 21},
    {"CheckBox10", ControlKind::CheckBox, "Form1", 50, 83, 33, 17, Align::None, "8", FontKind::Bold, 22},
    {"CheckBox11", ControlKind::CheckBox, "Form1", 89, 83, 33, 17, Align::None, "9", FontKind::Bold, 23},
    {"CheckBox12", ControlKind::CheckBox, "Form1", 8, 106, 33, 17, Align::None, "10", FontKind::Bold, 24},
    {"CheckBox13", ControlKind::CheckBox, "Form1", 50, 106, 33, 17, Align::None, "11", FontKind::Bold, 25},
    {"CheckBox14", ControlKind::CheckBox, "Form1", 89, 106, 33, 17, Align::None, "12", FontKind::Bold, 26},
    {"CheckBox15", ControlKind::CheckBox, "Form1", 8, 129, 33, 17, Align::None, "13", FontKind::Bold, 27},
    {"CheckBox16", ControlKind::CheckBox, "Form1", 50, 129, 33, 17, Align::None, "14", FontKind::Bold, 28},
    {"CheckBox17", ControlKind::CheckBox, "Form1", 89, 129, 33, 17, Align::None, "15", FontKind::Bold, 29},
    {"CheckBox18", ControlKind::CheckBox, "Form1", 8, 156, 33, 17, Align::None, "16", FontKind::Bold, 30},
    {"CheckBox19", ControlKind::CheckBox, "Form1", 50, 156, 33, 17, Align::None, "17", FontKind::Bold, 31},
    {"CheckBox20", ControlKind::CheckBox, "Form1", 89, 156, 33, 17, Align::None, "18", FontKind::Bold, 32},
    {"CheckBox21", ControlKind::CheckBox, "Form1", 8, 185, 33, 17, Align::None, "19", FontKind::Bold, 33},
    {"CheckBox22", ControlKind::CheckBox, "Form1", 50, 185, 33, 17, Align::None, "20", FontKind::Bold, 34},
    {"CheckBox23", ControlKind::CheckBox, "Form1", 89, 185, 33, 17, Align::None, "21", FontKind::Bold, 35},
    {"CheckBox24", ControlKind::CheckBox, "Form1", 8, 208, 33, 17, Align::None, "22", FontKind::Bold, 36},
    {"CheckBox25", ControlKind::CheckBox, "Form1", 50, 208, 33, 17, Align::None, "23", FontKind::Bold, 37},
    {"CheckBox26", ControlKind::CheckBox, "Form1", 89, 208, 33, 17, Align::None, "24", FontKind::Bold, 38},
    {"CheckBox27", ControlKind::CheckBox, "Form1", 8, 231, 33, 17, Align::None, "25", FontKind::Bold, 39},
    {"CheckBox28", ControlKind::CheckBox, "Form1", 50, 231, 33, 17, Align::None, "26", FontKind::Bold, 40},
    {"CheckBox29", ControlKind::CheckBox, "Form1", 89, 231, 33, 17, Align::None, "27", FontKind::Bold, 41},
    {"CheckBox30", ControlKind::CheckBox, "Form1", 8, 254, 33, 17, Align::None, "28", FontKind::Bold, 42},
    {"CheckBox31", ControlKind::CheckBox, "Form1", 50, 254, 33, 17, Align::None, "29", FontKind::Bold, 43},
    {"CheckBox32", ControlKind::CheckBox, "Form1", 89, 254, 33, 17, Align::None, "30", FontKind::Bold, 44},
    {"CheckBox33", ControlKind::CheckBox, "Form1", 8, 282, 33, 17, Align::None, "31", FontKind::Bold, 45},
    {"CheckBox34", ControlKind::CheckBox, "Form1", 50, 282, 33, 17, Align::None, "32", FontKind::Bold, 46},
    {"CheckBox35", ControlKind::CheckBox, "Form1", 89, 282, 33, 17, Align::None, "33", FontKind::Bold, 47},
    {"CheckBox36", ControlKind::CheckBox, "Form1", 8, 305, 33, 17, Align::None, "34", FontKind::Bold, 48},
    {"CheckBox37", ControlKind::CheckBox, "Form1", 50, 305, 33, 17, Align::None, "35", FontKind::Bold, 49},
    {"ProgressBar1", ControlKind::ProgressBar, "Form1", 0, 476, 501, 17, Align::Bottom, "", FontKind::Window, 50},
    // On TabSheet1
    {"Label2", ControlKind::Label, "TabSheet1", 239, 88, 103, 13, Align::None, "Antal öppnade rader:", FontKind::Window, NoTabStop},
    {"Label3", ControlKind::Label, "TabSheet1", 239, 107, 7, 13, Align::None, "0", FontKind::Bold, NoTabStop},
    {"Memo1", ControlKind::Memo, "TabSheet1", 0, 138, 365, 310, Align::Bottom, "Här visas resultatet av rättningen.", FontKind::MsSansSerif, 0},
    {"Button1", ControlKind::Button, "TabSheet1", 239, 3, 75, 25, Align::None, "Öppna rader", FontKind::Window, 1},
    {"Button2", ControlKind::Button, "TabSheet1", 239, 57, 75, 25, Align::None, "RÄTTA!", FontKind::Bold, 2},
    {"CheckBox1", ControlKind::CheckBox, "TabSheet1", 239, 34, 134, 17, Align::None, "Rätta ofullständig rad", FontKind::Window, 3},
    {"Memo5", ControlKind::Memo, "TabSheet1", 0, 0, 233, 138, Align::Left, "Här visas dina öppnade rader!", FontKind::Window, 4},
    // On TabSheet2
    {"Label4", ControlKind::Label, "TabSheet2", 241, 88, 103, 13, Align::None, "Antal öppnade rader:", FontKind::Window, NoTabStop},
    {"Label5", ControlKind::Label, "TabSheet2", 241, 107, 7, 13, Align::None, "0", FontKind::Bold, NoTabStop},
    {"Memo3", ControlKind::Memo, "TabSheet2", 0, 138, 365, 310, Align::Bottom, "Här visas resultatet av rättningen.", FontKind::Window, 0},
    {"Button4", ControlKind::Button, "TabSheet2", 241, 3, 75, 25, Align::None, "Öppna rader", FontKind::Window, 1},
    {"Button5", ControlKind::Button, "TabSheet2", 241, 57, 75, 25, Align::None, "RÄTTA!", FontKind::Bold, 2},
    {"CheckBox2", ControlKind::CheckBox, "TabSheet2", 241, 34, 129, 17, Align::None, "Rätta ofullständig rad", FontKind::Window, 3},
    {"Memo6", ControlKind::Memo, "TabSheet2", 0, 0, 235, 138, Align::Left, "Här visas dina öppnade rader!", FontKind::Window, 4},
    // On TabSheet3
    {"Label6", ControlKind::Label, "TabSheet3", 255, 83, 103, 13, Align::None, "Antal öppnade rader:", FontKind::Window, NoTabStop},
    {"Label7", ControlKind::Label, "TabSheet3", 255, 102, 7, 13, Align::None, "0", FontKind::Bold, NoTabStop},
    {"Memo2", ControlKind::Memo, "TabSheet3", 0, 133, 365, 315, Align::Bottom, Memo2Text, FontKind::Window, 0},
    {"Memo7", ControlKind::Memo, "TabSheet3", 0, 0, 249, 133, Align::Left, "Här visas dina öppnade rader!", FontKind::Window, 1},
    {"Button7", ControlKind::Button, "TabSheet3", 255, 7, 75, 25, Align::None, "Öppna rader!", FontKind::Window, 2},
    {"Button8", ControlKind::Button, "TabSheet3", 255, 52, 75, 25, Align::None, "RÄTTA!", FontKind::Bold, 3},
    // On TabSheet4
    {"Label8", ControlKind::Label, "TabSheet4", 259, 91, 103, 13, Align::None, "Antal öppnade rader:", FontKind::Window, NoTabStop},
    {"Label9", ControlKind::Label, "TabSheet4", 259, 110, 7, 13, Align::None, "0", FontKind::Bold, NoTabStop},
    {"Memo4", ControlKind::Memo, "TabSheet4", 0, 141, 365, 307, Align::Bottom, "Här visas resultatet av rättningen.", FontKind::Window, 0},
    {"Memo8", ControlKind::Memo, "TabSheet4", 0, 0, 253, 141, Align::Left, "Här visas dina öppnade rader!", FontKind::Window, 1},
    {"Button9", ControlKind::Button, "TabSheet4", 272, 11, 75, 25, Align::None, "Öppna rader", FontKind::Window, 2},
    {"Button10", ControlKind::Button, "TabSheet4", 272, 53, 75, 25, Align::None, "RÄTTA!", FontKind::Bold, 3},
};
// clang-format on

} // namespace

// The order of the rows carries meaning: every parent except Form1, the window itself, is listed
// before its children, so one pass from first to last can find each parent already made. A new row
// must keep to that. Tab positions start again at 0 within each parent, and labels and tab sheets
// have none. The box for number n is CheckBox(n+2) at tab position n+14: number 35 is CheckBox37
// at 49. CheckBox1 and CheckBox2 are not numbers but options on the first two sheets. The match
// groups and number boxes share the same area on the left, so both sets cannot be shown at once.
std::span<const ControlLayout> mainWindowControls()
{
    // The span takes its length from the array, so a row added or removed needs no count changed
    // elsewhere. It only views the table and copies nothing; the array has static storage, so the
    // span and references to its rows stay valid after the return, until the program ends. The
    // elements are const, so a caller that wants to move or rename a control does it on the
    // control it builds, not here.
    return Controls;
}

} // namespace vexlo
