/*
 * Builds the menu bar and the toolbars as plain tables of command ids and captions and returns
 * them by value. Nothing is kept between calls and no window is touched, so a caller gets a fresh
 * copy it may change freely. The numbers in the tables are the link to the rest of the program: a
 * command is known by its id, and a changed id cuts the entry off from its handler.
 */
#include "app/MainFrameBars.h"

#include "app/ShellStringIds.h"
#include "framework/ids.h"

using fw::MenuItem;
using fw::MenuPopup;
using fw::MenuSeparator;

// In the captions "&" marks the access key and a tab splits off the shortcut text. The recent-file
// entries start as one "Recent File" item followed by three without a caption. Theme is a popup
// nested inside View.
fw::MenuSpec MainMenuWithoutDocument() {
    fw::MenuSpec bar;
    bar.sub = {
        MenuPopup(QStringLiteral("&File"),
                  {MenuItem(fw::ID_FILE_NEW, QStringLiteral("&New\tCtrl+N")),
                   MenuItem(fw::ID_FILE_OPEN, QStringLiteral("&Open...\tCtrl+O")),
                   MenuItem(38959, QStringLiteral("Open Te&mplate...")), MenuItem(38957, QStringLiteral("Welcome...")),
                   MenuSeparator(), MenuItem(fw::ID_FILE_PRINT_SETUP, QStringLiteral("P&rint Setup...")),
                   MenuSeparator(), MenuItem(fw::ID_FILE_MRU_FILE1, QStringLiteral("Recent File")),
                   MenuItem(fw::ID_FILE_MRU_FILE1 + 1), MenuItem(fw::ID_FILE_MRU_FILE1 + 2),
                   MenuItem(fw::ID_FILE_MRU_FILE4), MenuSeparator(),
                   MenuItem(fw::ID_APP_EXIT, QStringLiteral("E&xit"))}),
        MenuPopup(
            QStringLiteral("&View"),
            {MenuItem(kIdsToolbox, QStringLiteral("Toolbox")), MenuItem(32819, QStringLiteral("&Formatting Bar")),
             MenuItem(38936, QStringLiteral("&Alignment Bar")), MenuItem(39026, QStringLiteral("&Markup Bar")),
             MenuSeparator(),
             MenuPopup(QStringLiteral("&Theme"),
                       {MenuItem(39049, QStringLiteral("Office 200&0")), MenuItem(39051, QStringLiteral("Office &XP")),
                        MenuItem(39050, QStringLiteral("Office 200&3")), MenuItem(39048, QStringLiteral("&Windows XP")),
                        MenuItem(39052, QStringLiteral("&Visual Studio 2005")),
                        MenuItem(39111, QStringLiteral("Office 200&7"))})}),
        MenuPopup(QStringLiteral("&Tools"), {MenuItem(38953, QStringLiteral("&Preferences..."))}),
        MenuPopup(QStringLiteral("&Help"), {MenuItem(32808, QStringLiteral("System &Information...")),
                                            MenuItem(fw::ID_APP_ABOUT, QStringLiteral("&About QuorviStudio..."))}),
    };
    return bar;
}

// A row holds the bar's number, the string id of its title, the number again, the button size and
// the commands from left to right. A 0 among the commands stands between two groups of buttons, so
// the order and the zeros together define the layout.
std::vector<fw::ToolbarSpec> MainToolbars() {
    // The standard and alignment bars use the large size, the formatting and markup bars the small
    // one.
    const QSize large(18, 17);
    const QSize small(16, 15);
    return {
        {kStandardBar, kIdsStandardBar, kStandardBar, large, {57600, 57601, 57603, 0,     57607, 57635, 57634,
                                                              57637, 38951, 57643, 0,     32817, 32821, 38994,
                                                              32816, 32810, 32811, 32844, 39032, 39033, 0,
                                                              32820, 32822, 32823, 0,     32824, 32825, 32826,
                                                              32827, 38839, 0,     333,   0,     39053, 57664}},
        {kAlignmentBar,
         kIdsAlignmentBar,
         kAlignmentBar,
         large,
         {38854, 38855, 38857, 38856, 38858, 38859, 0, 38848, 38852, 38850, 38851, 38849, 38853, 0, 38860, 38861, 38862,
          38863}},
        {kFormattingBar,
         kIdsFormattingBar,
         kFormattingBar,
         small,
         {130, 0, 141, 0, 131, 132, 133, 134, 0, 135, 136, 137, 138, 0, 143, 0, 144, 145}},
        {kMarkupBar, kIdsMarkupBar, kMarkupBar, small, {39016, 39017, 0, 39018, 39019}},
    };
}
