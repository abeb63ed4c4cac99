#pragma once
// The program's main window: menu bar, the four toolbars with their combos and colour pop-ups, the
// Toolbox pane, the status bar and the themes. It keeps the preferences, the custom-object library and
// the default label layout of the installation, read when it is created and written when it goes.

#include "app/controls/TLayersCombo.h"
#include "app/settings/TPreferences.h"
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
    QPointer<TFontPreviewCombo> fontCombo_;
    QPointer<QComboBox> sizeCombo_;
    QPointer<TLayersCombo> layersCombo_;
    QPointer<ColorPopupButton> penColor_;
    QPointer<ColorPopupButton> foreColor_;
    QPointer<ColorPopupButton> backColor_;
    bool documentMenuShown_ = false;
};
