/*
 * Describes the main frame's menus, keyboard shortcuts and toolbars as plain data that the caller
 * turns into windows. Two menu bars are built, one for when no label is open and a fuller one for
 * when there is, and helper functions supply the parts they have in common. Menu entries, keys and
 * buttons carry only a command number, so the same number in several tables means the same
 * command, and its handler is registered under that number. Nothing is kept between calls: each
 * call builds new lists, and the public functions can be called in any order.
 */
#include "app/frame/MainFrameBars.h"

#include "app/ShellStringIds.h"
#include "framework/ids.h"
#include "server/workflow/ServerWorkflowCommands.h"

using fw::MenuItem;
using fw::MenuPopup;
using fw::MenuSeparator;

namespace {

// The ids do not follow the order of the entries: 39049 comes first, 39048 fourth, and 39111 lies
// outside the run from 39048 to 39052. Code that handles the themes must therefore go by the id,
// not by the position in the menu or by one continuous range. The letters after the ampersands (0,
// X, 3, W, V, 7) differ, so each theme can be picked with one key.
fw::MenuSpec ThemeMenu() {
    return MenuPopup(QStringLiteral("&Theme"),
                     {MenuItem(39049, QStringLiteral("Office 200&0")), MenuItem(39051, QStringLiteral("Office &XP")),
                      MenuItem(39050, QStringLiteral("Office 200&3")), MenuItem(39048, QStringLiteral("&Windows XP")),
                      MenuItem(39052, QStringLiteral("&Visual Studio 2005")),
                      MenuItem(39111, QStringLiteral("Office 200&7"))});
}

// The bars and the themes close the View menu of both menu bars.
void AppendBarsAndThemes(std::vector<fw::MenuSpec>& view) {
    // The block does not begin with a separator, because in the menu without a document it is the
    // whole View menu and a line would stand at the top. A caller with entries of its own has to
    // end them with a separator, as MainMenuWithDocument does.
    view.insert(view.end(),
                {MenuItem(kIdsToolbox, QStringLiteral("Toolbox")), MenuItem(32819, QStringLiteral("&Formatting Bar")),
                 MenuItem(38936, QStringLiteral("&Alignment Bar")), MenuItem(39026, QStringLiteral("&Markup Bar")),
                 MenuSeparator(), ThemeMenu()});
}

// The recent files and Exit close the File menu of both menu bars.
void AppendRecentFilesAndExit(std::vector<fw::MenuSpec>& file) {
    // Here the separator comes first, so the caller's list must not end with one. The four
    // recent-file entries are placeholders with ids counted from ID_FILE_MRU_FILE1, and only the
    // first has a text. Keep them together and in order, since the id tells which recent file is
    // meant.
    file.insert(file.end(),
                {MenuSeparator(), MenuItem(fw::ID_FILE_MRU_FILE1, QStringLiteral("Recent File")),
                 MenuItem(fw::ID_FILE_MRU_FILE1 + 1), MenuItem(fw::ID_FILE_MRU_FILE1 + 2),
                 MenuItem(fw::ID_FILE_MRU_FILE4), MenuSeparator(), MenuItem(fw::ID_APP_EXIT, QStringLiteral("E&xit"))});
}

// The Formatting bar's commands: on the selection, or on the defaults of new objects when nothing is selected.
fw::MenuSpec FormatMenu() {
    // Ids 131 to 138 are also buttons on the Formatting bar in MainToolbars, so menu and bar give
    // the same commands. The two colour entries use 109 and 110, the "More Colors..." commands of
    // the colour pop-ups, and so open the colour picker directly. The part of a text after \t only
    // shows the key; the key itself is bound in MainAccelerators, and both have to be changed
    // together. Strikeout, 134, has neither.
    return MenuPopup(QStringLiteral("F&ormat"),
                     {MenuItem(131, QStringLiteral("&Bold\tCtrl+B")), MenuItem(132, QStringLiteral("&Italic\tCtrl+I")),
                      MenuItem(133, QStringLiteral("&Underline\tCtrl+U")), MenuItem(134, QStringLiteral("&Strikeout")),
                      MenuSeparator(), MenuItem(135, QStringLiteral("&Left Justify\tCtrl+Alt+L")),
                      MenuItem(136, QStringLiteral("&Center Justify\tCtrl+Alt+C")),
                      MenuItem(137, QStringLiteral("&Right Justify\tCtrl+Alt+R")),
                      MenuItem(138, QStringLiteral("&Full Justify\tCtrl+Alt+F")), MenuSeparator(),
                      MenuItem(109, QStringLiteral("&Foreground Color...")),
                      MenuItem(110, QStringLiteral("Bac&kground Color..."))});
}

// With a label open it also keeps the selection as a custom object.
fw::MenuSpec ToolsMenu(bool withDocument) {
    // Without a document the menu has three entries; with one, the custom object entry and a
    // separator go in front, which makes five. The assignment replaces the whole list, so it has
    // to come before the push_back calls.
    std::vector<fw::MenuSpec> items;
    if (withDocument) items = {MenuItem(333, QStringLiteral("Create Custo&m Object")), MenuSeparator()};
    items.push_back(MenuItem(38953, QStringLiteral("&Preferences...\tF8")));
    items.push_back(MenuItem(61448, QStringLiteral("&Language...")));
    items.push_back(MenuItem(35001, QStringLiteral("&Customize...")));
    return MenuPopup(QStringLiteral("&Tools"), std::move(items));
}

// The six entries from 39014 to 39015 are the commands of the main frame's link table, and
// choosing one opens the address LinkAddress returns for it. An entry added here for another web
// page needs a row in that table too. Help Topics takes a different route, through OnHelpTopics,
// which tries the online help and then the installed one.
fw::MenuSpec HelpMenu() {
    return MenuPopup(QStringLiteral("&Help"),
                     {MenuItem(fw::ID_HELP_FINDER, QStringLiteral("&Help Topics")), MenuSeparator(),
                      MenuItem(39014, QStringLiteral("Quorvi Help Online")), MenuItem(39006, QStringLiteral("FAQs")),
                      MenuItem(39010, QStringLiteral("Member Support FAQs")),
                      MenuItem(39013, QStringLiteral("Update / Upgrade")),
                      MenuItem(39009, QStringLiteral("Online Store")), MenuItem(39015, QStringLiteral("Contact Us")),
                      MenuSeparator(), MenuItem(32808, QStringLiteral("System &Information...")),
                      MenuItem(fw::ID_APP_ABOUT, QStringLiteral("&About QuorviStudio..."))});
}

} // namespace

// Offers only what makes sense with no label open: five menus, with no Edit, Options, Format or
// Window. The leading File entries and Print Setup are written out again in MainMenuWithDocument,
// so a change to one of them has to be made in both places.
fw::MenuSpec MainMenuWithoutDocument() {
    std::vector<fw::MenuSpec> file = {MenuItem(fw::ID_FILE_NEW, QStringLiteral("&New\tCtrl+N")),
                                      MenuItem(fw::ID_FILE_OPEN, QStringLiteral("&Open...\tCtrl+O")),
                                      MenuItem(38959, QStringLiteral("Open Te&mplate...")),
                                      MenuItem(38957, QStringLiteral("Welcome...")),
                                      MenuSeparator(),
                                      MenuItem(fw::ID_FILE_PRINT_SETUP, QStringLiteral("P&rint Setup..."))};
    // The list ends with Print Setup and not with a separator, as the helper brings its own.
    AppendRecentFilesAndExit(file);
    std::vector<fw::MenuSpec> view;
    AppendBarsAndThemes(view);
    fw::MenuSpec bar;
    // Both lists are moved from here, so they must be complete by now and not be used afterwards.
    // The flag false leaves the document's entries out of the Tools menu and tells WorkflowMenu
    // the same.
    bar.sub = {MenuPopup(QStringLiteral("&File"), std::move(file)), MenuPopup(QStringLiteral("&View"), std::move(view)),
               ToolsMenu(false), WorkflowMenu(false), HelpMenu()};
    return bar;
}

// Builds the nine menus for an open label: File, Edit, View, Options, Format, Tools, Workflow,
// Window and Help. The menus that also exist without a document keep their relative order, so they
// do not swap places when a label is opened or closed.
fw::MenuSpec MainMenuWithDocument() {
    // The groups run from opening and closing through saving, label and data settings to printing.
    // Texts with \t must agree with MainAccelerators: Label Properties shows Ctrl+L because 32778
    // is bound to it there, and Merge File Info shows F7 because of 38963.
    std::vector<fw::MenuSpec> file = {MenuItem(fw::ID_FILE_NEW, QStringLiteral("&New\tCtrl+N")),
                                      MenuItem(fw::ID_FILE_OPEN, QStringLiteral("&Open...\tCtrl+O")),
                                      MenuItem(38959, QStringLiteral("Open Te&mplate...")),
                                      MenuItem(38957, QStringLiteral("Welcome...")),
                                      MenuItem(fw::ID_FILE_CLOSE, QStringLiteral("&Close")),
                                      MenuSeparator(),
                                      MenuItem(fw::ID_FILE_SAVE, QStringLiteral("&Save\tCtrl+S")),
                                      MenuItem(fw::ID_FILE_SAVE_AS, QStringLiteral("Save &As...")),
                                      MenuItem(38958, QStringLiteral("Save as &Template...")),
                                      MenuItem(32774, QStringLiteral("&Revert")),
                                      MenuSeparator(),
                                      MenuItem(32778, QStringLiteral("&Label Properties...\tCtrl+L")),
                                      MenuPopup(QStringLiteral("&Database"),
                                                {MenuItem(38962, QStringLiteral("Merge Database &Info...")),
                                                 MenuItem(39004, QStringLiteral("Reset Database Field Names"))}),
                                      MenuItem(38963, QStringLiteral("Merge File Info...\tF7")),
                                      MenuItem(32777, QStringLiteral("&Description...")),
                                      MenuItem(38956, QStringLiteral("Set &XML Data...")),
                                      MenuItem(38983, QStringLiteral("Export...\tCtrl+Shift+X")),
                                      MenuSeparator(),
                                      MenuItem(fw::ID_FILE_PRINT, QStringLiteral("&Print...\tCtrl+P")),
                                      MenuItem(38998, QStringLiteral("Scan Labels...")),
                                      MenuItem(fw::ID_FILE_PRINT_SETUP, QStringLiteral("P&rint Setup..."))};
    AppendRecentFilesAndExit(file);

    // Unlike the File list, this one ends with a separator, which divides the zoom, rotation and
    // display entries from the bars and themes appended next.
    std::vector<fw::MenuSpec> view = {MenuItem(32810, QStringLiteral("Zoom &In")),
                                      MenuItem(32811, QStringLiteral("Zoom &Out")),
                                      MenuItem(32812, QStringLiteral("Zoom &Page")),
                                      MenuItem(32814, QStringLiteral("&Zoom...")),
                                      MenuItem(32844, QStringLiteral("C&enter Label")),
                                      MenuSeparator(),
                                      MenuItem(39032, QStringLiteral("Rotate Label Clock&wise")),
                                      MenuItem(39033, QStringLiteral("Rotate Label &Counter-Clockwise")),
                                      MenuSeparator(),
                                      MenuItem(39028, QStringLiteral("Show Mar&kup")),
                                      MenuItem(32815, QStringLiteral("&Layers...")),
                                      MenuItem(38964, QStringLiteral("A&nnotation Mode")),
                                      MenuSeparator()};
    AppendBarsAndThemes(view);

    // The bar is itself a MenuSpec of which only the sub list is filled; its elements are the
    // top-level menus from left to right.
    fw::MenuSpec bar;
    // Many Edit entries return elsewhere under the same number: 57635, 57634 and 57637 are buttons
    // on the Standard bar and have two keys each in MainAccelerators, and 38848 to 38863 fill the
    // Alignment bar. In the Label Alignment pop-up 38857 stands before 38856, so ids there cannot
    // be worked out from the position either. Renumbering an entry means changing each of these
    // tables and its handler. The file and view lists are moved into the bar here and are not to
    // be used later.
    bar.sub = {
        MenuPopup(QStringLiteral("&File"), std::move(file)),
        MenuPopup(
            QStringLiteral("&Edit"),
            {MenuItem(57643, QStringLiteral("&Undo\tCtrl+Z")),
             MenuSeparator(),
             MenuItem(57635, QStringLiteral("Cu&t\tCtrl+X")),
             MenuItem(57634, QStringLiteral("&Copy\tCtrl+C")),
             MenuItem(57637, QStringLiteral("&Paste\tCtrl+V")),
             MenuItem(38951, QStringLiteral("D&elete")),
             MenuSeparator(),
             MenuItem(38866, QStringLiteral("&Group\tCtrl+G")),
             MenuItem(38867, QStringLiteral("Ungroup\tCtrl+E")),
             MenuItem(38868, QStringLiteral("Ungroup A&ll")),
             MenuItem(38846, QStringLiteral("Hidden")),
             MenuPopup(QStringLiteral("&Replicate"),
                       {MenuItem(38841, QStringLiteral("&Single Label")),
                        MenuItem(38842, QStringLiteral("&All Labels")), MenuItem(38843, QStringLiteral("Current &Row")),
                        MenuItem(38844, QStringLiteral("Current &Column"))}),
             MenuItem(38845, QStringLiteral("&Duplicate...\tCtrl+D")),
             MenuSeparator(),
             MenuItem(38864, QStringLiteral("&Bring To Front\tCtrl+Shift+F")),
             MenuItem(38865, QStringLiteral("Push To &Back\tCtrl+Shift+B")),
             MenuItem(90917, QStringLiteral("Bring For&ward")),
             MenuItem(90918, QStringLiteral("Send Bac&kward")),
             MenuPopup(QStringLiteral("Align &Objects"),
                       {MenuItem(38848, QStringLiteral("&Left")), MenuItem(38849, QStringLiteral("&Horizontal Center")),
                        MenuItem(38850, QStringLiteral("&Right")), MenuItem(38851, QStringLiteral("&Top")),
                        MenuItem(38852, QStringLiteral("&Vertical Center")),
                        MenuItem(38853, QStringLiteral("&Bottom"))}),
             MenuPopup(QStringLiteral("Label Ali&gnment"),
                       {MenuItem(38854, QStringLiteral("&Left")), MenuItem(38855, QStringLiteral("&Horizontal Center")),
                        MenuItem(38857, QStringLiteral("&Right")), MenuItem(38856, QStringLiteral("&Top")),
                        MenuItem(38858, QStringLiteral("&Vertical Center")),
                        MenuItem(38859, QStringLiteral("&Bottom"))}),
             MenuPopup(QStringLiteral("&Space Objects"), {MenuItem(38860, QStringLiteral("&Horizontal Equally")),
                                                          MenuItem(38861, QStringLiteral("Horizontally ...")),
                                                          MenuItem(38862, QStringLiteral("&Vertical Equally")),
                                                          MenuItem(38863, QStringLiteral("Vertically ..."))}),
             MenuSeparator(),
             MenuItem(fw::ID_EDIT_SELECT_ALL, QStringLiteral("Select &All\tCtrl+Shift+A")),
             MenuItem(38847, QStringLiteral("&Unselect All\tCtrl+Shift+U")),
             MenuSeparator(),
             MenuPopup(QStringLiteral("Default Properties"),
                       {MenuItem(38986, QStringLiteral("Bar Code...")), MenuItem(38985, QStringLiteral("Text...")),
                        MenuItem(38987, QStringLiteral("Rich Text...")), MenuItem(38988, QStringLiteral("Picture...")),
                        MenuItem(38989, QStringLiteral("Rectangle...")),
                        MenuItem(38990, QStringLiteral("Rounded Rectangle...")),
                        MenuItem(38991, QStringLiteral("Ellipse...")), MenuItem(38992, QStringLiteral("Line...")),
                        MenuSeparator(), MenuItem(39000, QStringLiteral("Set Default"))}),
             MenuItem(38974, QStringLiteral("&Properties..."))}),
        MenuPopup(QStringLiteral("&View"), std::move(view)),
        MenuPopup(QStringLiteral("&Options"),
                  {MenuItem(38828, QStringLiteral("Snap to &Guides\tALT+G")),
                   MenuItem(38829, QStringLiteral("&Lock Guides")), MenuItem(38830, QStringLiteral("&Clear Guides")),
                   MenuItem(38831, QStringLiteral("&Place Guides...")),
                   MenuPopup(QStringLiteral("Guide Type"), {MenuItem(38833, QStringLiteral("Single")),
                                                            MenuItem(38834, QStringLiteral("Stepping"))}),
                   MenuSeparator(), MenuItem(38835, QStringLiteral("&Snap to Grid\tALT+S")),
                   MenuItem(38836, QStringLiteral("&Display Grid")),
                   MenuItem(38837, QStringLiteral("Grid Se&ttings...")), MenuSeparator(),
                   MenuItem(38993, QStringLiteral("Text Tab Stops..."))}),
        FormatMenu(),
        ToolsMenu(true),
        WorkflowMenu(true),
        MenuPopup(QStringLiteral("&Window"), {MenuItem(fw::ID_WINDOW_NEW, QStringLiteral("&New Window")),
                                              MenuItem(fw::ID_WINDOW_CASCADE, QStringLiteral("&Cascade")),
                                              MenuItem(fw::ID_WINDOW_TILE_HORZ, QStringLiteral("&Tile")),
                                              MenuItem(fw::ID_WINDOW_ARRANGE, QStringLiteral("&Arrange Icons"))}),
        HelpMenu(),
    };
    return bar;
}

// Binds the keys that the menu texts only mention. A command may appear more than once to get a
// second key: 57643 answers to Ctrl+Z and to Alt+Backspace, while the menu shows just the first. A
// key sequence should appear once, since Qt treats a shortcut claimed twice as ambiguous. Delete
// and Shift+Delete count as different sequences, so 38951 and 57635 do not clash. F9 for 38995 has
// no entry in the menus and bars spelled out here.
std::vector<fw::AccelSpec> MainAccelerators() {
    return {{fw::ID_FILE_NEW, QKeySequence(Qt::CTRL | Qt::Key_N)},
            {32778, QKeySequence(Qt::CTRL | Qt::Key_L)},
            {fw::ID_FILE_OPEN, QKeySequence(Qt::CTRL | Qt::Key_O)},
            {fw::ID_FILE_SAVE, QKeySequence(Qt::CTRL | Qt::Key_S)},
            {fw::ID_FILE_PRINT, QKeySequence(Qt::CTRL | Qt::Key_P)},
            {57643, QKeySequence(Qt::CTRL | Qt::Key_Z)},
            {57643, QKeySequence(Qt::ALT | Qt::Key_Backspace)},
            {fw::ID_EDIT_SELECT_ALL, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)},
            {38847, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U)},
            {38951, QKeySequence(Qt::Key_Delete)},
            {38866, QKeySequence(Qt::CTRL | Qt::Key_G)},
            {38867, QKeySequence(Qt::CTRL | Qt::Key_E)},
            {38845, QKeySequence(Qt::CTRL | Qt::Key_D)},
            {57634, QKeySequence(Qt::CTRL | Qt::Key_C)},
            {57634, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
            {57635, QKeySequence(Qt::CTRL | Qt::Key_X)},
            {57635, QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
            {57637, QKeySequence(Qt::CTRL | Qt::Key_V)},
            {57637, QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
            {38864, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
            {38865, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)},
            {38995, QKeySequence(Qt::Key_F9)},
            {38963, QKeySequence(Qt::Key_F7)},
            {38953, QKeySequence(Qt::Key_F8)},
            {38983, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X)},
            {38828, QKeySequence(Qt::ALT | Qt::Key_G)},
            {38835, QKeySequence(Qt::ALT | Qt::Key_S)},
            {131, QKeySequence(Qt::CTRL | Qt::Key_B)},
            {132, QKeySequence(Qt::CTRL | Qt::Key_I)},
            {133, QKeySequence(Qt::CTRL | Qt::Key_U)},
            {135, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L)},
            {136, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)},
            {137, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R)},
            {138, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F)}};
}

// Lists the four toolbars with their ids, titles, image sizes and buttons from left to right. A 0
// among the buttons is a gap between groups and not a command. The numbers are those of the menus
// where a command has both, for example 32810 and 32811 for zooming in and out. In the Formatting
// bar 144 and 145 are the foreground and background pop-ups, and in the Markup Bar 39018 and 39019
// are the pen's colour and width pop-ups, whose handlers RegisterColorCommands sets up.
std::vector<fw::ToolbarSpec> MainToolbars() {
    // The Standard and Alignment bars use the large size, the Formatting and Markup bars the small
    // one. A bar's size has to fit the images drawn for its buttons.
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
