/*
 * Turns a theme index into a QPalette and translates between theme indexes and menu command ids.
 * The colour table and the command table are both addressed by that index, so their rows must stay
 * in the same order. ThemePalette starts from the current style's standard palette and replaces
 * selected roles; a role it does not set keeps the style's colour.
 */
#include "app/frame/MainFrameThemes.h"

#include <QApplication>
#include <QStyle>
#include <array>

namespace {

struct ThemeColors {
    QColor window;
    QColor button;
    QColor highlight;
    QColor base;
};

// Window, bar and selection colours of each theme.
const std::array<ThemeColors, kThemeCount> kThemes{{
    {QColor(212, 208, 200), QColor(212, 208, 200), QColor(10, 36, 106), Qt::white},   // Office 2000
    {QColor(219, 216, 209), QColor(239, 237, 222), QColor(49, 106, 197), Qt::white},  // Office XP
    {QColor(195, 218, 249), QColor(221, 236, 254), QColor(255, 192, 111), Qt::white}, // Office 2003
    {QColor(236, 233, 216), QColor(236, 233, 216), QColor(49, 106, 197), Qt::white},  // Windows XP
    {QColor(238, 237, 229), QColor(243, 242, 236), QColor(51, 94, 168), Qt::white},   // Visual Studio 2005
    {QColor(191, 219, 255), QColor(214, 232, 255), QColor(255, 213, 140), Qt::white}, // Office 2007 frame
    {QColor(191, 219, 255), QColor(227, 239, 255), QColor(255, 189, 105), Qt::white}, // Office 2007
}};

// The position is the theme index. The 0 at index 5 marks a theme without a command, so
// CommandOfTheme(5) gives 0.
constexpr std::array<int, kThemeCount> kThemeCommands{39049, 39051, 39050, 39048, 39052, 0, 39111};

} // namespace

QPalette ThemePalette(int index) {
    QPalette palette = QApplication::style() ? QApplication::style()->standardPalette() : QPalette();
    if (index < 0 || index >= kThemeCount) return palette;
    const ThemeColors& theme = kThemes[static_cast<size_t>(index)];
    palette.setColor(QPalette::Window, theme.window);
    palette.setColor(QPalette::Button, theme.button);
    palette.setColor(QPalette::Base, theme.base);
    palette.setColor(QPalette::AlternateBase, theme.button);
    palette.setColor(QPalette::Highlight, theme.highlight);
    // Picks readable text by HSL lightness, half the sum of the largest and smallest channel:
    // (255, 192, 111) gives 183 and black text, (10, 36, 106) gives 58 and white.
    palette.setColor(QPalette::HighlightedText, theme.highlight.lightness() > 160 ? Qt::black : Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    // The calls above set every colour group: disabled menu items and buttons need their grey text back.
    const QColor disabledText(128, 128, 128);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

int ThemeOfCommand(int commandId) {
    for (int i = 0; i < kThemeCount; ++i) {
        // Without the test for 0, command id 0 would match the empty entry and be reported as
        // theme 5.
        if (kThemeCommands[static_cast<size_t>(i)] == commandId && commandId != 0) return i;
    }
    return -1;
}

int CommandOfTheme(int index) {
    return index >= 0 && index < kThemeCount ? kThemeCommands[static_cast<size_t>(index)] : 0;
}
