/*
 * Assembles the main window and ties its commands, status panes and combos to the active label
 * window. The constructor registers the command handlers, then LoadFrame runs OnCreate, which
 * reads the installation's files, builds the bars and the Toolbox pane and publishes the
 * application services. These services are callbacks into this object, so OnDestroy withdraws them
 * before they are freed. The current tool and the preferences are the shared state: handlers
 * change them, and update handlers read them back to set check marks.
 */
#include "app/frame/CMainFrame.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CText.h"

#include "app/AppAccessors.h"
#include "app/CQuorviID32App.h"
#include "app/ILabelFrameInfo.h"
#include "app/IRecoverableDocument.h"
#include "app/ShellStringIds.h"
#include "app/TException.h"
#include "app/controls/ColorPopupButton.h"
#include "app/controls/TFontPreviewCombo.h"
#include "app/controls/TLayersCombo.h"
#include "app/frame/MainFrameBars.h"
#include "app/frame/MainFrameThemes.h"
#include "app/frame/ToolIds.h"
#include "app/frame/ToolbarArt.h"
#include "app/frame/ToolbarButtons.h"
#include "app/frame/WindowListMenu.h"
#include "app/helpers/Units.h"
#include "app/settings/InstallKey.h"
#include "app/settings/InstallationFile.h"
#include "app/settings/PreferencesFile.h"
#include "document/CQuorviID32Doc.h"
#include "document/clipboard/TClipboard.h"
#include "document/components/TComponents.h"
#include "app/toolbox/TObjectBrowserTree.h"
#include "app/toolbox/TToolbox.h"
#include "app/toolbox/ToolboxStringIds.h"
#include "view/selection/TSelectList.h"
#include "framework/core/format.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/commands/actions.h"
#include "framework/ui/commands/cmdui.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/docview/child_frame.h"
#include "framework/ui/docview/document.h"
#include "framework/ui/docview/single_instance.h"
#include "framework/ui/docview/view.h"
#include "framework/ui/profile.h"
#include "framework/ui/status_bar.h"
#include "inkmark/Inkmark.h"
#include "server/workflow/ServerWorkflowCommands.h"
#include "view/CQuorviID32View.h"
#include "view/undo/TUndoOp.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <array>

namespace {

// Set by the constructor and cleared by the destructor, so Instance() returns null outside the
// frame's lifetime.
CMainFrame* g_mainFrame = nullptr;

constexpr char kComponentsFile[] = "components.qvp";
constexpr char kDefaultLayoutFile[] = "defaults.qvf";
constexpr char kComponentsClass[] = "TComponents";
constexpr char kLayoutClass[] = "CLabelLayout";
constexpr int kToolboxPane = 102;
constexpr int kLayerPaneExtra = 50;

constexpr std::array<int, 14> kToolCommands{ID_TOOL_POINTER,   ID_TOOL_ROTATION, ID_TOOL_CROP,     ID_TOOL_ZOOM,
                                            ID_TOOL_BARCODE,   ID_TOOL_TEXT,     ID_TOOL_RICHTEXT, ID_TOOL_RECTANGLE,
                                            ID_TOOL_ROUNDRECT, ID_TOOL_ELLIPSE,  ID_TOOL_LINE,     ID_TOOL_PICTURE,
                                            ID_TOOL_COMMENT,   ID_TOOL_PEN};

// Null both when no child window is active and when the active one does not implement the
// interface, because dynamic_cast passes a null pointer through.
ILabelFrameInfo* ActiveLabelFrame(const fw::MainFrame& frame) {
    return dynamic_cast<ILabelFrameInfo*>(frame.MDIGetActive());
}

// A new, empty object of a class that another part of the program registers; null while it is absent.
std::unique_ptr<fw::Object> CreateByName(const char* className) {
    const fw::ClassInfo* info = fw::ClassRegistry::Instance().Find(className);
    if (!info || !info->create) return nullptr;
    return std::unique_ptr<fw::Object>(info->create());
}

} // namespace

CMainFrame::CMainFrame()
    : actions_(std::make_unique<fw::ActionRegistry>()), currentTool_(ID_TOOL_POINTER), lastTool_(ID_TOOL_POINTER) {
    // An empty library exists from the start, if its class is registered. LoadComponents later
    // replaces it only when the file can be loaded.
    components_ = CreateByName(kComponentsClass);
    g_mainFrame = this;
    // No bar, combo or pane exists yet, so the handlers may only capture `this` and must look at
    // the members when they run.
    RegisterHandlers();
}

CMainFrame::~CMainFrame() {
    // The toolbox (a child widget) outlives the custom objects it watches.
    if (toolbox_) toolbox_->SetComponents(nullptr);
    // After OnDestroy services_ is already null. This covers a frame destroyed without it, whose
    // services would otherwise keep calling into a dead object.
    if (services_) InstallAppServices(nullptr);
    if (g_mainFrame == this) g_mainFrame = nullptr;
}

CMainFrame* CMainFrame::Instance() {
    return g_mainFrame;
}

QString CMainFrame::InstallationFile(const char* name) {
    QString folder;
    try {
        folder = GetInstallRoot();
    } catch (const TException&) {
        // Each caller tests for the empty path and skips its file, so the program runs on defaults
        // without an installation folder.
        return {}; // no folder: nothing is read or written
    }
    return QDir(folder).filePath(QString::fromLatin1(name));
}

bool CMainFrame::LoadFrame(unsigned) {
    return OnCreate() == 0;
}

// The order matters here. The preferences are read before ApplyTheme uses them, the components
// before the Toolbox pane shows them, and the bars and the pane are made before LoadBarState
// restores their state. A result of -1 makes LoadFrame return false.
int CMainFrame::OnCreate() {
    setWindowTitle(fw::AppTitle());
    resize(1024, 768);
    if (!CreateStatusBar({fw::ID_SEPARATOR, kPanePrinter, kPaneZoom, kPaneLayer, kPaneCursor, kPaneRotation,
                          fw::ID_INDICATOR_CAPS, fw::ID_INDICATOR_NUM, fw::ID_INDICATOR_SCRL}))
        return -1;
    fw::StatusBar* bar = GetStatusBar();
    const int layer = bar->CommandToIndex(kPaneLayer);
    bar->SetPaneWidth(layer, bar->PaneWidth(layer) + kLayerPaneExtra);
    // The cursor pane's string only sizes it: the pane stays empty until the mouse is over a label.
    bar->SetPaneText(bar->CommandToIndex(kPaneCursor), QString());

    const QString preferencesPath = InstallationFile(kPreferencesFileName);
    if (!preferencesPath.isEmpty()) LoadPreferencesFile(preferencesPath, preferences_);
    LoadDefaultLayout();
    LoadComponents();

    CreateBarsAndControls();
    CreateToolboxPane();
    if (fw::App* app = fw::App::Instance()) {
        // The first start fills the screen's work area; later starts come back as they were left.
        if (app->GetProfile().GetBinary(u"CommandBars", u"Geometry").isEmpty()) {
            if (const QScreen* shown = screen()) setGeometry(shown->availableGeometry());
        }
        LoadBarState(app->GetProfile());
    }
    ApplyTheme(preferences_.themeIndex);

    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::OnClipboardChanged);

    // The clipboard object is made before the two callbacks that use it. OnClipboardChanged is
    // already connected by now, but it does nothing until dropInternalClipboard is set.
    clipboard_ = std::make_unique<TClipboard>();
    dropInternalClipboard = [this] { clipboard_->OnDestroyClipboard(); };
    services_ = std::make_unique<AppServices>();
    services_->preferences = [this] { return &preferences_; };
    services_->clipboard = [this] { return clipboard_.get(); };
    // The pointer is fetched anew on each call, since LoadComponents can replace the object that
    // components_ owns. A caller that kept an old pointer would hold a destroyed library.
    services_->components = [this] { return dynamic_cast<TComponents*>(components_.get()); };
    // toolbox_ is a QPointer, so this gives null once the widget is gone.
    services_->toolbox = [this] { return toolbox_.data(); };
    services_->currentTool = [this] { return currentTool_; };
    services_->setCurrentTool = [this](int tool) { return SetCurrentTool(tool); };
    services_->spellingChecker = [] {
        CQuorviID32App* app = CQuorviID32App::Instance();
        return app ? app->GetSpellingChecker() : nullptr;
    };
    services_->currentDocument = [this]() -> CQuorviID32Doc* {
        // Null when no child window is active or when its document is of another class.
        const fw::ChildFrame* child = MDIGetActive();
        return child ? dynamic_cast<CQuorviID32Doc*>(child->GetActiveDocument()) : nullptr;
    };
    // Position and size fields accept up to three times the larger side of the label's page.
    services_->labelPageSize = [](CQuorviID32Doc& doc) {
        const QSize size = doc.GetLabel().GetLayout().GetPageSize();
        return fw::Size{size.width(), size.height()};
    };
    services_->dataSources = [](CQuorviID32Doc& doc) { return doc.GetLabel().GetDataSources(); };
    // Every undo record remembers the label rotation it was made in; undo turns the label to it first.
    services_->storeUndoRotation = [](TUndoOp& op, CQuorviID32Doc& doc) { op.SetRotation(doc.GetRotation()); };
    TUndoOp::SetCreateHook(&RecordUndoRotation);
    InstallAppServices(services_.get());
    if (componentsDamaged_) {
        // Once: the damaged file is kept as components.qvp.bad and the library starts empty.
        componentsDamaged_ = false;
        fw::AfxMessageBox(kIdpComponentsFileDamaged, fw::MB_OK | fw::MB_ICONEXCLAMATION);
    }
    return 0;
}

void CMainFrame::OnDestroy() {
    const QString preferencesPath = InstallationFile(kPreferencesFileName);
    if (!preferencesPath.isEmpty()) SavePreferencesFile(preferencesPath, preferences_); // failures are silent
    SaveComponents();
    if (fw::App* app = fw::App::Instance()) SaveBarState(app->GetProfile());
    // The services are withdrawn first and freed afterwards, so that the installed pointer never
    // refers to a freed object. The files are saved before that, while the services are still
    // available.
    InstallAppServices(nullptr);
    services_.reset();
}

void CMainFrame::LoadDefaultLayout() {
    const QString path = InstallationFile(kDefaultLayoutFile);
    if (path.isEmpty()) return;
    std::unique_ptr<fw::Object> layout;
    // A missing or damaged file leaves defaultLayout_ as it was, which is null on the first call.
    if (LoadObjectFile(path, kLayoutClass, layout) == ObjectFileLoad::loaded) defaultLayout_ = std::move(layout);
}

void CMainFrame::SaveDefaultLayout(const fw::Object& layout) {
    const QString path = InstallationFile(kDefaultLayoutFile);
    if (path.isEmpty()) return;
    // The caller keeps its layout, and the round trip through the file yields an independent
    // object that this frame owns. When writing or reading back fails, the former default stays in
    // memory.
    if (SaveObjectFile(path, layout)) {
        // The file is the layout's copy: read it back as our own.
        std::unique_ptr<fw::Object> copy;
        if (LoadObjectFile(path, kLayoutClass, copy) == ObjectFileLoad::loaded) defaultLayout_ = std::move(copy);
    }
}

// Only a loaded file replaces the library. A missing or damaged one keeps the present object, or
// makes an empty one if there is none, and a damaged one also raises the flag that OnCreate
// reports.
void CMainFrame::LoadComponents() {
    const QString path = InstallationFile(kComponentsFile);
    std::unique_ptr<fw::Object> components;
    const ObjectFileLoad load =
        path.isEmpty() ? ObjectFileLoad::missing : LoadObjectFile(path, kComponentsClass, components);
    if (load == ObjectFileLoad::damaged) componentsDamaged_ = true;
    if (load == ObjectFileLoad::loaded) {
        // The assignment below destroys the old library, so the toolbox has to let go of it first.
        // It gets the new one at the end of the method.
        if (toolbox_) toolbox_->SetComponents(nullptr);
        components_ = std::move(components);
    }
    if (!components_) components_ = CreateByName(kComponentsClass);
    if (toolbox_) toolbox_->SetComponents(dynamic_cast<TComponents*>(components_.get()));
}

void CMainFrame::SaveComponents() {
    const QString path = InstallationFile(kComponentsFile);
    if (!path.isEmpty() && components_) SaveObjectFile(path, *components_);
}

void CMainFrame::ApplyTheme(int index) {
    // The style is replaced only when it is not Fusion yet, so a change of theme normally swaps
    // just the palette.
    if (!QApplication::style() ||
        QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(ThemePalette(index));
    // The stored index drives the check marks of the theme commands and is written to the
    // preferences file by OnDestroy.
    preferences_.themeIndex = index;
}

// The label-document menu while a label window is open, the short one otherwise.
void CMainFrame::OnUpdateFrameMenu() {
    const QList<fw::ChildFrame*> frames = ChildFrames();
    // A window being closed is hidden before it goes.
    const bool withDocument =
        std::any_of(frames.begin(), frames.end(), [](const fw::ChildFrame* frame) { return !frame->isHidden(); });
    // The first call finds no menu and always builds one. Later calls return here unless the first
    // label window has opened or the last one has gone.
    if (menuWidget() && withDocument == documentMenuShown_) return;
    QMenuBar* menu = actions_->BuildMenuBar(withDocument ? MainMenuWithDocument() : MainMenuWithoutDocument(), this);
    menu->setObjectName(QStringLiteral("MenuBar"));
    // The menu is recognised by its exact text, mnemonic included. If the title in the menu tables
    // changes, this comparison must change with it, or the window list is no longer attached.
    for (QAction* item : menu->actions())
        if (item->menu() && item->text() == QLatin1String("&Window")) AttachWindowList(*item->menu(), *this);
    setMenuBar(menu); // the old bar is deleted later, so a menu that is still open does not lose its widget
    documentMenuShown_ = withDocument;
    fw::CommandRouter::Instance().ScheduleIdleUpdate();
}

// The menu comes first, then the combos and pop-ups, and the toolbars last. The controls are bound
// to their command ids before BuildToolBar runs, so that they are known when the bars are built.
void CMainFrame::CreateBarsAndControls() {
    OnUpdateFrameMenu();
    actions_->SetAccelerators(MainAccelerators(), this);

    auto* font = new TFontPreviewCombo(this);
    font->setObjectName(QStringLiteral("FontCombo"));
    font->setFixedWidth(230);
    font->FillFonts();
    fontCombo_ = font;
    auto* size = new QComboBox(this);
    size->setObjectName(QStringLiteral("FontSizeCombo"));
    for (int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        size->addItem(QString::number(points));
    // A size of the user's own is typed and confirmed with Enter; a listed one comes through textActivated.
    size->setEditable(true);
    // A typed size must not join the list: it would then be found there, and the handler below
    // would no longer send it.
    size->setInsertPolicy(QComboBox::NoInsert);
    // Typing 13 and pressing Enter executes 141 with "13", as no item matches. Typing 12 matches
    // an item and is left to textActivated, so the command does not run twice. Blank text is
    // ignored.
    connect(size->lineEdit(), &QLineEdit::returnPressed, this, [size] {
        const QString typed = size->currentText().trimmed();
        if (!typed.isEmpty() && size->findText(typed, Qt::MatchExactly) < 0)
            fw::CommandRouter::Instance().Execute(141, typed);
    });
    sizeCombo_ = size;
    layersCombo_ = new TLayersCombo(this);
    // The three ids are the pop-up's command, its colour selector and its More Colors command.
    // Only the background button passes a string id for "transparent"; the other two pass 0.
    foreColor_ = new ColorPopupButton(144, 107, 109, 0, this);
    backColor_ = new ColorPopupButton(145, 108, 110, kIdsTransparent, this);
    penColor_ = new ColorPopupButton(39018, 105, 106, 0, this);
    actions_->BindControl(130, fontCombo_);
    actions_->BindControl(141, sizeCombo_);
    actions_->BindControl(143, layersCombo_);
    actions_->BindControl(144, foreColor_);
    actions_->BindControl(145, backColor_);
    actions_->BindControl(39018, penColor_);
    actions_->BindControl(39019, new PenWidthPopupButton(this));

    connect(font, &QComboBox::textActivated, this,
            [](const QString& face) { fw::CommandRouter::Instance().Execute(130, face); });
    connect(size, &QComboBox::textActivated, this,
            [](const QString& points) { fw::CommandRouter::Instance().Execute(141, points); });

    for (const fw::ToolbarSpec& bar : MainToolbars()) {
        // Without an image strip among the resources the buttons show images the program draws.
        if (!QFile::exists(QStringLiteral(":/bitmaps/%1.png").arg(bar.bitmapId)))
            actions_->SetIconsFromStrip(bar, PaintToolbarStrip(bar));
        // The text bars start a second row, so that no bar hides its buttons behind an overflow arrow on a
        // common screen (a saved layout puts them where the user left them).
        if (bar.barId == kFormattingBar) addToolBarBreak(Qt::TopToolBarArea);
        QToolBar* built = actions_->BuildToolBar(bar, this);
        addToolBar(Qt::TopToolBarArea, built);
        // The buttons a user hid through Customize stay hidden.
        if (fw::App* app = fw::App::Instance())
            ApplyHiddenButtons(*built, bar.ids, LoadHiddenButtons(app->GetProfile(), bar.barId));
    }
    // The pen-width popup is a button in icon style: the image of its command, the caption as its tip.
    if (auto* penWidth = qobject_cast<QToolButton*>(actions_->BoundControl(39019))) {
        if (const QIcon icon = actions_->Action(39019)->icon(); !icon.isNull()) {
            penWidth->setIcon(icon);
            // The icon-only style hides the caption, so it moves to the tooltip. A button whose
            // command has no icon keeps its former style.
            penWidth->setToolTip(penWidth->text());
            penWidth->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
    }
}

TToolbox* CMainFrame::GetToolbox() const {
    return toolbox_;
}

void CMainFrame::CreateToolboxPane() {
    auto* pane = new QDockWidget(fw::Str(kIdsToolbox), this);
    // Qt identifies dock widgets by object name when it saves and restores a window's layout, so
    // this name has to stay the same between runs.
    pane->setObjectName(QStringLiteral("Pane%1").arg(kToolboxPane));
    pane->setMinimumWidth(120);
    auto* toolbox = new TToolbox(pane);
    pane->setWidget(toolbox);
    toolbox_ = toolbox;
    toolbox->SetComponents(dynamic_cast<TComponents*>(components_.get()));
    // The view's selection tells the object browser which object stands alone in it.
    TSelectList::SetObjectBrowserHook([browser = QPointer<TObjectBrowserTree>(toolbox->GetObjectBrowser())](
                                          CLabelObj* single) {
        if (browser) browser->SelectObject(single);
    });
    addDockWidget(Qt::LeftDockWidgetArea, pane);
    resizeDocks({pane}, {200}, Qt::Horizontal);
    toolboxPane_ = pane;
}

void CMainFrame::RegisterHandlers() {
    // The server commands are registered through these two callbacks, so they end up in this
    // frame's own command and update handlers.
    RegisterServerWorkflowCommands(*this,
                                   {[this](int id, std::function<void()> h) { OnCommand(id, std::move(h)); },
                                    [this](int id, std::function<void(fw::CmdUI&)> h) { OnUpdate(id, std::move(h)); }});
    // Makes the update handler of a status pane from a function that reads one text from the
    // active label window. `text` and `empty` are captured by value because the handler outlives
    // this call. Without a label window the pane shows `empty`, which is blank unless given.
    auto paneText = [this](std::function<QString(ILabelFrameInfo&)> text, QString empty = {}) {
        return [this, text, empty](fw::CmdUI& ui) {
            ILabelFrameInfo* frame = ActiveLabelFrame(*this);
            ui.SetText(frame ? text(*frame) : empty);
            ui.Enable(true);
        };
    };
    OnUpdate(kPaneZoom, paneText([](ILabelFrameInfo& f) {
                 float zoom = 0;
                 f.GetZoom(zoom);
                 // The zoom is a factor: 0.75 is shown as "75%".
                 return QStringLiteral("%1%").arg(RoundToInt(zoom * 100.0));
             }));
    OnUpdate(kPanePrinter, paneText([](ILabelFrameInfo& f) {
                 QString text;
                 f.GetPrintOption(text);
                 return text;
             }));
    OnUpdate(kPaneLayer, paneText([](ILabelFrameInfo& f) {
                 QString text;
                 f.GetLayerName(text);
                 return text;
             }));
    OnUpdate(kPaneRotation, paneText(
                                [](ILabelFrameInfo& f) {
                                    int rotation = 0;
                                    f.GetRotation(rotation);
                                    // The pane counts the angle in the opposite direction and
                                    // keeps it from going negative: a rotation of 90 gives -90 and
                                    // is shown as 270, while 0 stays 0.
                                    int shown = 0 - rotation;
                                    if (shown < 0) shown += 360;
                                    return fw::Format(fw::Str(kIdsRotationFormat), shown);
                                },
                                fw::Format(fw::Str(kIdsRotationFormat), 0)));
    // The cursor pane keeps what the views last wrote into it.
    OnUpdate(kPaneCursor, [](fw::CmdUI& ui) { ui.Enable(true); });

    for (int tool : kToolCommands) {
        OnCommand(tool, [this, tool] { SetCurrentTool(tool); });
        OnUpdate(tool, [this, tool](fw::CmdUI& ui) {
            const bool markupTool = tool == ID_TOOL_COMMENT || tool == ID_TOOL_PEN;
            // The same condition as in SetCurrentTool, so a markup tool that would be refused is
            // also disabled. The other tools need only an active window.
            ui.Enable(MDIGetActive() != nullptr && (!markupTool || IsMarkupModeActive()));
            ui.SetCheck(currentTool_ == tool ? 1 : 0);
        });
    }
    // Switches between the pointer and the last other tool. With the text tool current, the first
    // call selects the pointer and the second one the text tool again. Before another tool has
    // been used, lastTool_ is the pointer and nothing changes.
    OnCommand(38995, [this] { SetCurrentTool(currentTool_ == ID_TOOL_POINTER ? lastTool_ : ID_TOOL_POINTER); });

    for (int command = 0; command < kThemeCount; ++command) {
        const int id = CommandOfTheme(command);
        // An id of 0 marks a theme without a command. The loop variable is the theme's index,
        // which ApplyTheme and the check mark use.
        if (id == 0) continue;
        OnCommand(id, [this, command] { ApplyTheme(command); });
        OnUpdate(id, [this, command](fw::CmdUI& ui) { ui.SetCheck(preferences_.themeIndex == command ? 1 : 0); });
    }
    const std::array<std::pair<int, int>, 3> barCommands{
        {{32819, kFormattingBar}, {38936, kAlignmentBar}, {39026, kMarkupBar}}};
    for (const auto& [command, barId] : barCommands) {
        // `barId = barId` makes a new variable for the capture, because C++ before C++20 does not
        // let a lambda capture a structured binding directly.
        OnCommand(command, [this, barId = barId] { ShowBar(barId, true); });
        OnUpdate(command, [this, barId = barId](fw::CmdUI& ui) {
            QToolBar* bar = findChild<QToolBar*>(QStringLiteral("Bar%1").arg(barId));
            ui.SetCheck(bar && bar->isVisible() ? 1 : 0);
        });
    }
    OnCommand(kIdsToolbox, [this] {
        if (toolboxPane_) toolboxPane_->setVisible(!toolboxPane_->isVisible());
    });
    OnUpdate(kIdsToolbox, [this](fw::CmdUI& ui) { ui.SetCheck(toolboxPane_ && toolboxPane_->isVisible() ? 1 : 0); });
    OnCommand(38957, &CMainFrame::OnWelcome);
    RegisterColorCommands();
    RegisterProgramCommands();
}

void CMainFrame::ShowBar(int barId, bool toggle) {
    QToolBar* bar = findChild<QToolBar*>(QStringLiteral("Bar%1").arg(barId));
    // With toggle false the bar is shown whatever its state; this method never hides it then.
    if (bar) bar->setVisible(toggle ? !bar->isVisible() : true);
}

int CMainFrame::SetCurrentTool(int toolId) {
    const bool markupTool = toolId == ID_TOOL_COMMENT || toolId == ID_TOOL_PEN;
    // A refusal returns the unchanged current tool, so the result alone does not tell a caller
    // whether the switch took place; GetCurrentTool does.
    if (markupTool && !IsMarkupModeActive()) return currentTool_;
    const int former = currentTool_;
    currentTool_ = toolId;
    // The pointer is not remembered, as command 38995 needs the tool to go back to.
    if (toolId != ID_TOOL_POINTER) lastTool_ = toolId;
    // The markup layer knows only the pointer, comment and pen. Every other tool, such as text or
    // barcode, reaches it as kNoTool.
    Inkmark::SetCurTool(toolId == ID_TOOL_POINTER   ? Inkmark::kPointerTool
                        : toolId == ID_TOOL_COMMENT ? Inkmark::kCommentTool
                        : toolId == ID_TOOL_PEN     ? Inkmark::kPenTool
                                                    : Inkmark::kNoTool);
    return former;
}

bool CMainFrame::IsMarkupModeActive() const {
    const fw::ChildFrame* active = MDIGetActive();
    const fw::Document* doc = active ? active->GetActiveDocument() : nullptr;
    if (!doc) return false;
    const QList<fw::View*> views = doc->Views();
    // One label view with its markup shown is enough, and views of other classes are skipped by
    // the cast.
    return std::any_of(views.begin(), views.end(), [](const fw::View* view) {
        const auto* labelView = dynamic_cast<const CQuorviID32View*>(view);
        return labelView && labelView->IsMarkupShown();
    });
}

TFontPreviewCombo* CMainFrame::GetFontCombo() const {
    return fontCombo_;
}

void CMainFrame::FillFontCombo(const CQVDLabel* label) {
    if (!fontCombo_) return;
    // The refill comes first, so that the label's faces are looked up in the fresh list. A null
    // label leaves the installed fonts alone.
    fontCombo_->FillFonts();
    if (!label) return;
    for (const CLabelObj* object : label->GetAllLabelObjs())
        if (const auto* text = dynamic_cast<const CText*>(object)) fontCombo_->SelectFace(text->GetFont().faceName);
}

void CMainFrame::EnableLayersCombo(bool enable) {
    if (layersCombo_) layersCombo_->setEnabled(enable);
}

void CMainFrame::EnableFontCombos(bool enable) {
    if (fontCombo_) fontCombo_->setEnabled(enable);
    if (sizeCombo_) sizeCombo_->setEnabled(enable);
}

// For 141, "12.0" becomes "12" and selects index 4. "10.5" is not whole and stays as it is; no
// item matches, so it appears as typed text and the result is -1. Text that is not a number is
// treated like "10.5".
int CMainFrame::SetFontComboText(int id, const QString& text) {
    if (id != 141) return fontCombo_ ? fontCombo_->SelectFace(text) : -1;
    if (!sizeCombo_) return -1;
    QString shown;
    if (text != QLatin1String("-1")) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        shown = ok && value == static_cast<double>(static_cast<long long>(value))
                    ? QString::number(static_cast<long long>(value))
                    : text;
    }
    const int index = shown.isEmpty() ? -1 : sizeCombo_->findText(shown, Qt::MatchExactly);
    // The index is set before the edit text: an index of -1 clears the edit field, which would
    // wipe a text written earlier.
    sizeCombo_->setCurrentIndex(index);
    if (index < 0) {
        sizeCombo_->setEditText(shown);
    }
    return index;
}

qint64 CMainFrame::OnAreYouMe() const {
    return fw::SingleInstance::AreYouMeId();
}

bool CMainFrame::OnOpenFileRequest(const QString& path) {
    fw::App* app = fw::App::Instance();
    // False without an application object or when the file did not open.
    return app && app->OpenDocumentFile(path) != nullptr;
}

fw::Document* CMainFrame::OpenAsNewDocument(const QString& path) {
    fw::App* app = fw::App::Instance();
    if (!app) return nullptr;
    // The new document must not start the new-label wizard; the setting comes back on every path.
    struct WizardsOff {
        // The reference leads to the live preference, and the destructor writes the saved value
        // back even if creating the document throws.
        int32_t& setting;
        const int32_t saved;
        explicit WizardsOff(int32_t& s) : setting(s), saved(s) { setting = 0; }
        ~WizardsOff() { setting = saved; }
    };
    fw::Document* document = nullptr;
    {
        const WizardsOff wizardsOff(preferences_.enableWizards);
        // The empty path asks for a new document. The block ends right after it, so the setting is
        // restored before the file is loaded.
        document = app->OpenDocumentFile({});
    }
    if (!document) return nullptr;
    auto* recoverable = dynamic_cast<IRecoverableDocument*>(document);
    if (!recoverable || !recoverable->LoadForRecovery(path)) {
        // The new document already exists at this point, so it is closed again; otherwise an empty
        // label window would stay behind.
        document->OnCloseDocument();
        return nullptr;
    }
    // The views were made for the empty document and have to be repainted with the loaded content.
    for (fw::View* view : document->Views())
        view->update();
    return document;
}

void CMainFrame::OnWelcome() {
    // Calling an empty std::function throws, so the command does nothing until the callback is
    // set.
    if (welcomeScreen) welcomeScreen();
}

void CMainFrame::OnClipboardChanged() {
    // Data another program put on the clipboard replaces our internal copy of label objects.
    if (QGuiApplication::clipboard()->ownsClipboard()) return;
    if (dropInternalClipboard) dropInternalClipboard();
}
