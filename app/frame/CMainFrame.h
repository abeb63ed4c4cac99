#pragma once
// The program's main window: menu bar, the four toolbars with their combos and colour pop-ups, the
// Toolbox pane, the status bar and the themes. It keeps the preferences, the custom-object library and
// the default label layout of the installation, read when it is created and written when it goes.

#include "app/controls/TLayersCombo.h"
#include "app/settings/TPreferences.h"
#include "framework/core/gdi.h"
#include "framework/core/object.h"
#include "framework/ui/docview/main_frame.h"

#include <QComboBox>
#include <QDockWidget>
#include <QPointer>
#include <functional>
#include <memory>

class ColorPopupButton;
class CQVDLabel;
class TFontPreviewCombo;
class TToolbox;
struct AppServices;
class TClipboard;

namespace fw {
class ActionRegistry;
class Document;
} // namespace fw

class CMainFrame : public fw::MainFrame {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    // The one main frame while it exists.
    static CMainFrame* Instance();

    // Creates the window's parts (OnCreate); false when that failed.
    bool LoadFrame(unsigned resourceId);

    TPreferences& GetPreferences() { return preferences_; }
    fw::Object* GetComponents() const { return components_.get(); }
    fw::Object* GetDefaultLayout() const { return defaultLayout_.get(); }
    fw::ActionRegistry& GetActions() { return *actions_; }
    QDockWidget* GetToolboxPane() const { return toolboxPane_; }
    TToolbox* GetToolbox() const;

    void LoadDefaultLayout();
    // Keeps a copy of layout as the default layout and writes "defaults.qvf".
    void SaveDefaultLayout(const fw::Object& layout);
    void LoadComponents();
    void SaveComponents();

    void ApplyTheme(int index);

    void EnableLayersCombo(bool enable);
    void EnableFontCombos(bool enable);
    TFontPreviewCombo* GetFontCombo() const;
    // Refills the font combo with the installed fonts and adds the faces the label's texts use.
    void FillFontCombo(const CQVDLabel* label);
    QComboBox* GetFontSizeCombo() const { return sizeCombo_; }
    TLayersCombo* GetLayersCombo() const { return layersCombo_; }
    // 141: "-1" (mixed sizes) shows nothing, whole numbers are written without decimals, an item equal to
    // the text is selected; other ids: the font combo selects the face. Returns the index or -1.
    int SetFontComboText(int id, const QString& text);

    int GetCurrentTool() const { return currentTool_; }
    // Makes the tool current and tells the markup layer; the markup tools (comment, pen) are refused while
    // the active label window shows no markup. Returns the tool that was current.
    int SetCurrentTool(int toolId);
    // A label window is active and one of its document's views shows the markup layer.
    bool IsMarkupModeActive() const;

    // The single-instance protocol: the probe's answer, and a file handed over by a second start.
    qint64 OnAreYouMe() const;
    bool OnOpenFileRequest(const QString& path);

    // A new document (never through the new-label wizard) loaded from path; null when it cannot be read.
    fw::Document* OpenAsNewDocument(const QString& path);
    void OnWelcome();

    // A colour chosen for a pop-up (39018, 144, 145), a selector (105, 107, 108) or More Colors (39041,
    // 39042): the pen colour, or the active label view's foreground or background colour. True when a
    // view took it.
    bool ApplyColor(fw::ColorRef colour, int id);
    // The pen width in whole points for a width in screen pixels, and whether the width button of the
    // given points shows checked for it (within one point).
    static int PenWidthPoints(int pixels);
    static bool IsPenWidthChecked(int pixels, int points);

    // The address a link command (39006, 39009, 39010, 39013, 39014, 39015) opens: the profile's setting or
    // the maker's default. Empty for other commands.
    static QString LinkAddress(int command);
    // The program's short help in the installation folder (empty without an installation).
    static QString LocalHelpFile();
    void OnSelectLanguage();
    // An Open dialog on the installation's Template folder; the chosen template opens as a new label.
    void OnOpenTemplate();
    // The online help in the browser when its address (the Quorvi Help Online link) answers within a few
    // seconds, else the help installed with the program.
    void OnHelpTopics();

    // Set by the parts that arrive with the welcome screen and the clipboard of label objects.
    std::function<void()> welcomeScreen;
    std::function<void()> dropInternalClipboard;

    // The installation folder's files (empty when the installation key cannot be read).
    static QString InstallationFile(const char* name);

protected:
    virtual int OnCreate();
    void OnDestroy() override;
    void OnUpdateFrameMenu() override;

private:
    void CreateBarsAndControls();
    void CreateToolboxPane();
    void RegisterHandlers();
    void RegisterColorCommands();
    void RegisterProgramCommands();
    // More Colors... of the pen (106), foreground (109) or background (110) pop-up.
    void OnMoreColors(int id);
    void OnClipboardChanged();
    void ShowBar(int barId, bool toggle);

    TPreferences preferences_;
    std::unique_ptr<fw::Object> components_;
    std::unique_ptr<fw::Object> defaultLayout_;
    std::unique_ptr<fw::ActionRegistry> actions_;
    std::unique_ptr<AppServices> services_;
    std::unique_ptr<TClipboard> clipboard_; // the one clipboard of label objects for the whole run
    int currentTool_;
    int lastTool_;
    QPointer<QDockWidget> toolboxPane_;
    QPointer<TToolbox> toolbox_;
    bool componentsDamaged_ = false; // told once, after the window is made
    QPointer<TFontPreviewCombo> fontCombo_;
    QPointer<QComboBox> sizeCombo_;
    QPointer<TLayersCombo> layersCombo_;
    QPointer<ColorPopupButton> penColor_;
    QPointer<ColorPopupButton> foreColor_;
    QPointer<ColorPopupButton> backColor_;
    bool documentMenuShown_ = false;
};
