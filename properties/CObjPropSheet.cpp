/*
 * Runs the tabbed property dialog for a selection of label objects. Init picks the pages by object
 * kind and loads them, OnInitDialog shows the remembered page, and OK or Wizard goes through
 * ApplyAll, which reads, checks and applies page after page and stays open at the first refusal.
 * Pages call back into the sheet when a shape kind or symbology changes, and tabs are then
 * exchanged while the dialog is open. shownIndex_ is the tab whose controls are read back on
 * leaving, and switching_ silences TabChanged while the sheet itself moves tabs.
 */
#include "properties/CObjPropSheet.h"

#include "app/AppAccessors.h"
#include "app/ErrorReporting.h"
#include "app/TException.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/exceptions.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "properties/CNamePropPage.h"
#include "properties/CPropInterface.h"
#include "properties/CShapeTypeLocationPage.h"
#include "properties/TLastPropPage.h"
#include "properties/barcode/BarCodePages.h"
#include "properties/barcode/CDataPropPage.h"
#include "properties/picture/CImageDataPage.h"
#include "properties/picture/CImageDimensions.h"
#include "properties/richtext/CRichTextAppearancePage.h"
#include "properties/richtext/CRichTextDlg.h"
#include "properties/shape/CShapeStylePage.h"
#include "properties/shape/ShapeOptionsPages.h"
#include "properties/stripping/CStripPropPage.h"
#include "properties/text/CTextDataPage.h"
#include "properties/text/CTextFontPage.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CShape.h"
#include "qvd32/objects/CText.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned kStrBarCodeProperties = 57347;
constexpr unsigned kStrTextProperties = 57400;
constexpr unsigned kStrRichTextProperties = 57426;
constexpr unsigned kStrShapeProperties = 57401;
constexpr unsigned kStrPictureProperties = 57402;
constexpr unsigned kStrWizardButton = 39090;
// Each refitting pass makes a text 10 twips smaller; a text that never fits stops after this many passes.
constexpr int kMaxFitPasses = 2000;

// Accepts derived classes too, unlike the exact test in FitOversizedText. It is also true for an
// empty list, which would therefore take the first branch of Init.
template <class T> bool AllOf(const std::vector<CLabelObj*>& objects) {
    return std::all_of(objects.begin(), objects.end(), [](const CLabelObj* o) { return dynamic_cast<const T*>(o); });
}

} // namespace

CObjPropSheet::CObjPropSheet(bool toDefaults, const QString& caption, QWidget* parent, int startPage)
    : fw::Dialog(kTemplateId, parent), toDefaults_(toDefaults), startPage_(startPage) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_);
    buttonRow_ = new QHBoxLayout;
    buttonRow_->addStretch(1);
    buttonRow_->addWidget(AddControl<QPushButton>(fw::IDOK, tr("OK")));
    buttonRow_->addWidget(AddControl<QPushButton>(fw::IDCANCEL, tr("Cancel")));
    layout->addLayout(buttonRow_);
    connect(tabs_, &QTabWidget::currentChanged, this, &CObjPropSheet::TabChanged);
}

CObjPropSheet::~CObjPropSheet() = default;

void CObjPropSheet::CreateControls() {}

// ---- pages ----

void CObjPropSheet::AddPage(CPropInterface* page) {
    page->SetSheet(this);
    // QTabWidget emits currentChanged when the first tab arrives; without the flag TabChanged
    // would activate a page before Init has loaded it.
    switching_ = true;
    tabs_->addTab(page, page->GetTitle());
    switching_ = false;
    if (std::find(pages_.begin(), pages_.end(), page) == pages_.end()) pages_.push_back(page);
}

// Takes a page out of the tabs and out of pages_ without destroying it: it may hold replaced
// objects that OnCancel has to put back, so it moves to removedPages_.
void CObjPropSheet::RemovePage(CPropInterface* page) {
    const int index = tabs_->indexOf(page);
    if (index < 0) return;
    switching_ = true;
    tabs_->removeTab(index);
    switching_ = false;
    page->hide();
    page->setParent(this); // still the sheet's, as long as the sheet lives
    page->hide();
    std::erase(pages_, page);
    removedPages_.push_back(page);
    // Removing the last of three tabs while it is shown moves shownIndex_ from 2 to 1. A value of
    // -1 means that no page needs reading back at the next switch.
    if (shownIndex_ >= tabs_->count()) shownIndex_ = tabs_->count() - 1;
    if (shownIndex_ == index) shownIndex_ = -1;
}

int CObjPropSheet::GetPageCount() const {
    return tabs_->count();
}

// Gives null for an index out of range, -1 included; SetActivePage relies on that when no page is
// shown yet.
CPropInterface* CObjPropSheet::GetPage(int index) const {
    return dynamic_cast<CPropInterface*>(tabs_->widget(index));
}

int CObjPropSheet::GetPageIndex(const CPropInterface* page) const {
    return tabs_->indexOf(const_cast<CPropInterface*>(page));
}

CPropInterface* CObjPropSheet::GetActivePage() const {
    return GetPage(tabs_->currentIndex());
}

int CObjPropSheet::GetActiveIndex() const {
    return tabs_->currentIndex();
}

// Returns false when the index has no page or the page being left refuses its input. In both cases
// the target has not been activated and shownIndex_ is unchanged.
bool CObjPropSheet::SetActivePage(int index) {
    CPropInterface* target = GetPage(index);
    if (!target) return false;
    // Leaving a page reads its controls back; a page that refuses keeps the focus.
    if (CPropInterface* shown = GetPage(shownIndex_); shown && shown != target && shown->IsInitialised())
        if (!shown->UpdateData(true)) return false;
    // The page is activated before its tab comes to the front, and shownIndex_ follows only after
    // the switch.
    target->Activate();
    switching_ = true;
    tabs_->setCurrentIndex(index);
    switching_ = false;
    shownIndex_ = index;
    return true;
}

// Qt has already changed the tab when this runs, so the page being left is known only from
// shownIndex_. Going from tab 0 to tab 2 reads page 0 back, and if that page refuses, the tab bar
// is set to 0 again.
void CObjPropSheet::TabChanged(int index) {
    if (switching_) return;
    const int previous = shownIndex_;
    // With no page shown before, the new index stands in for the old one; SetActivePage then sees
    // the same page twice and reads nothing back.
    shownIndex_ = previous >= 0 ? previous : index;
    if (!SetActivePage(index) && previous >= 0) {
        switching_ = true;
        tabs_->setCurrentIndex(previous);
        switching_ = false;
    }
}

// ---- building ----

void CObjPropSheet::Init(const std::vector<CLabelObj*>& objects, CQVDLabel* label, int dpi, bool annotationMode,
                         TLastPropPage* lastPages) {
    // The kind found here decides the title, the pages and their order, and under which entry the
    // last used page is remembered. Call it before the dialog opens, because OnInitDialog uses the
    // start page and the wizard permission set at the end.
    lastPages_ = lastPages;
    dpi_ = dpi;
    annotationMode_ = annotationMode;
    // The pages each kind gets; a kind's sheet shows the pages of it that exist.
    unsigned title = 0;
    std::vector<CPropInterface*> made;
    if (AllOf<CBarCode>(objects)) {
        kind_ = kSheetBarCode;
        title = kStrBarCodeProperties;
        made = CreateBarCodeLeadingPages(objects, annotationMode, dpi);
        made.push_back(new CNamePropPage);
        made.push_back(new CStripPropPage);
        if (CPropInterface* options = CreateBarCodeOptionsPage(objects)) made.push_back(options);
    } else if (AllOf<CText>(objects)) {
        kind_ = kSheetText;
        title = kStrTextProperties;
        made.push_back(new CTextDataPage(annotationMode));
        made.push_back(new CTextFontPage);
        made.push_back(new CNamePropPage);
        made.push_back(new CStripPropPage);
    } else if (AllOf<CRichText>(objects)) {
        kind_ = kSheetRichText;
        title = kStrRichTextProperties;
        made.push_back(new CRichTextDlg(annotationMode));
        made.push_back(new CRichTextAppearancePage);
        made.push_back(new CNamePropPage);
    } else if (AllOf<CShape>(objects)) {
        kind_ = kSheetShape;
        title = kStrShapeProperties;
        made.push_back(new CShapeStylePage);
        made.push_back(new CShapeTypeLocationPage);
        // The options page of the kind, when every shape is of one kind.
        const int shapeKind = CPropInterface::GetShapeKind(objects.front());
        if (std::all_of(objects.begin(), objects.end(),
                        [shapeKind](const CLabelObj* o) { return CPropInterface::GetShapeKind(o) == shapeKind; }))
            if (CPropInterface* options = CreateShapeOptionsPage(shapeKind)) made.push_back(options);
    } else if (AllOf<CImage>(objects)) {
        kind_ = kSheetPicture;
        title = kStrPictureProperties;
        made.push_back(new CImageDataPage(annotationMode));
        made.push_back(new CImageDimensions);
        made.push_back(new CNamePropPage);
        made.push_back(new CStripPropPage);
    } else if (objects.size() > 1) {
        // Objects of different kinds share only this page. The kind stays unset by this branch,
        // and the caption given to the constructor remains.
        made.push_back(new CShapeTypeLocationPage);
    }
    if (title) setWindowTitle(fw::Str(title));
    for (CPropInterface* page : made) {
        page->setParent(this);
        AddPage(page);
    }
    // A second loop, so that each page has its sheet and its tab before the first one loads
    // objects.
    for (CPropInterface* page : pages_) {
        page->SetReadOnly(readOnly_);
        page->Init(objects, label, toDefaults_);
    }
    // What is remembered is a page id, not a tab index, because the same kind of object can have
    // different tabs. An id that no page of this sheet has leaves the first tab as the start.
    const int remembered = RememberedPage();
    startPage_ = 0;
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i)->GetPageId() == remembered) {
            startPage_ = i;
            break;
        }
    wizardAllowed_ = objects.size() == 1 && (kind_ == kSheetBarCode || kind_ == kSheetText || kind_ == kSheetRichText);
}

int CObjPropSheet::RememberedPage() const {
    if (!lastPages_) return 0;
    switch (kind_) {
    case kSheetBarCode:
        return lastPages_->GetBarCodePage();
    case kSheetText:
        return lastPages_->GetTextPage();
    case kSheetRichText:
        return lastPages_->GetRichTextPage();
    case kSheetShape:
        return lastPages_->GetShapePage();
    case kSheetPicture:
        return lastPages_->GetImagePage();
    default:
        return 0;
    }
}

// Stores the page under the sheet's kind; a sheet of mixed kinds remembers nothing. ApplyAll is
// the caller, so a cancelled dialog leaves the remembered page alone.
void CObjPropSheet::RememberActivePage() {
    const CPropInterface* active = GetActivePage();
    if (!lastPages_ || !active) return;
    const int id = active->GetPageId();
    switch (kind_) {
    case kSheetBarCode:
        lastPages_->SetBarCodePage(id);
        break;
    case kSheetText:
        lastPages_->SetTextPage(id);
        break;
    case kSheetRichText:
        lastPages_->SetRichTextPage(id);
        break;
    case kSheetShape:
        lastPages_->SetShapePage(id);
        break;
    case kSheetPicture:
        lastPages_->SetImagePage(id);
        break;
    default:
        break;
    }
}

bool CObjPropSheet::OnInitDialog() {
    // With no page marked as shown, the first activation does not try to read one back.
    shownIndex_ = -1;
    // The count is tested first because std::clamp needs an upper bound that is not below the
    // lower one.
    if (GetPageCount() > 0) SetActivePage(std::clamp(startPage_, 0, GetPageCount() - 1));
    AddWizardButton();
    return true;
}

void CObjPropSheet::AddWizardButton() {
    // The last test keeps a repeated call from adding a second button.
    if (!wizardAllowed_ || readOnly_ || wizardButton_) return;
    auto* ok = Item<QPushButton>(fw::IDOK);
    wizardButton_ = AddControl<QPushButton>(ID_WIZARD, fw::Str(kStrWizardButton));
    // At the left end of the OK/Cancel row, with OK's font and size (the sheet is not laid out yet here, so
    // OK's geometry cannot be copied).
    if (ok) {
        wizardButton_->setFont(ok->font());
        wizardButton_->setMinimumSize(ok->minimumSizeHint().expandedTo(ok->sizeHint()));
    }
    buttonRow_->insertWidget(0, wizardButton_);
    wizardButton_->show();
    OnClicked(ID_WIZARD, [this] { OnWizard(); });
}

// ---- OK, Wizard, Cancel ----

bool CObjPropSheet::ApplyAll() {
    // Has to come before the loop, which may bring the Data page to the front and so change which
    // page is active.
    RememberActivePage();
    result_.clear();
    // Works on a copy, because a page can call back into the sheet while it is being applied and
    // add or remove entries of pages_. Removed pages stay alive, so the copied pointers remain
    // valid.
    const std::vector<CPropInterface*> pages = pages_;
    for (size_t i = 0; i < pages.size(); ++i) {
        CPropInterface* page = pages[i];
        // The first page's objects become the dialog's result, which FitOversizedText goes through
        // later; a refusal empties it again.
        if (i == 0) result_ = page->GetObjects();
        bool ok = true;
        auto* dataPage = dynamic_cast<CDataPropPage*>(page);
        // The bar-code Data page checks the data at every OK, also when it was never shown.
        if (dataPage && !SetActivePage(GetPageIndex(dataPage))) {
            // Going to the Data page also reads back the page being left, so the refusal can come
            // from that page, which then stays in front.
            result_.clear();
            return false;
        }
        try {
            // A page that was not initialised has no controls to read, so it skips this part, but
            // its loaded fields are still applied below.
            if (page->IsInitialised()) {
                page->SetReadOnly(readOnly_);
                ok = page->UpdateData(true);
                if (ok) {
                    if (dataPage) dataPage->SetSkipDataCheck(wizardPressed_ ? 1 : 0);
                    wizardPressed_ = false;
                    page->OnOK();
                }
            }
            if (ok) {
                // Pages are applied one by one: if the third refuses, the first two have already
                // written to the objects, and changedObjects_ stays true although the dialog
                // remains open.
                page->ApplyToAll(toDefaults_);
                changedObjects_ = true;
            }
        } catch (const fw::UserException&) {
            ok = false; // the page told the user already
        } catch (const TBarCodeDataException&) {
            ok = false;
        } catch (const TException& error) {
            // Only this kind of exception is reported by the sheet; the two above just count as a
            // refusal.
            ReportException(error);
            ok = false;
        }
        if (!ok) {
            // The sheet stays open on the page that refused.
            if (const int index = GetPageIndex(page); index >= 0) {
                // Set directly instead of through SetActivePage, which would read the shown page
                // back first and could refuse the move.
                switching_ = true;
                tabs_->setCurrentIndex(index);
                switching_ = false;
                shownIndex_ = index;
            }
            result_.clear();
            return false;
        }
    }
    // Has to wait for the last page, since text, font and size can come from different pages.
    FitOversizedText();
    return true;
}

void CObjPropSheet::OnOK() {
    if (ApplyAll()) EndDialog(fw::IDOK);
}

// Does the same work as OK but ends with its own code, by which the caller can tell the two apart.
void CObjPropSheet::OnWizard() {
    wizardPressed_ = true;
    if (ApplyAll()) EndDialog(ID_WIZARD);
}

void CObjPropSheet::OnCancel() {
    if (!pages_.empty()) {
        // Only the first page gets OnCancel; undoing replaced objects is done for each page by the
        // loops below.
        CPropInterface* first = pages_.front();
        first->SetReadOnly(readOnly_);
        first->OnCancel();
    }
    // Every page that replaced objects puts the ones it started with back, the newest replacements first.
    for (auto it = pages_.rbegin(); it != pages_.rend(); ++it)
        (*it)->RevertReplacements();
    // Removed pages follow the current ones because they belong to an earlier shape kind or
    // symbology; undoing runs backwards through the changes, the last removed page first.
    for (auto it = removedPages_.rbegin(); it != removedPages_.rend(); ++it)
        (*it)->RevertReplacements();
    EndDialog(fw::IDCANCEL);
}

// Shrinks the fonts of plain texts in the result until their word-wrap width is within the limit.
// Each pass draws the label, measures, and reduces the texts that are still too wide; the first
// pass without a change ends the loop.
void CObjPropSheet::FitOversizedText() {
    CQuorviID32Doc* document = GetCurrentDocument();
    const int limit = GetMaxObjectExtent();
    if (!document || limit <= 0) return;
    // One pixel is enough, as the drawing is wanted only for its layout and is not shown.
    QImage scratch(1, 1, QImage::Format_RGB32);
    RefDevice ref;
    ref.dev = &scratch;
    for (int pass = 0; pass < kMaxFitPasses; ++pass) {
        {
            // Drawing lays every text out again, which brings its word-wrap width up to date.
            QPainter painter(&scratch);
            document->GetLabel().Draw(painter, ref, 1.0f, nullptr);
        }
        bool changed = false;
        for (CLabelObj* object : result_) {
            if (!fw::IsExactly<CText>(object)) continue;
            auto* text = static_cast<CText*>(object);
            if (text->GetWordWrapWidth() <= limit) continue;
            LogFont font = text->GetFont();
            // A negative font height gives the character height, so adding makes the text smaller:
            // -240 becomes -230. The 2000 passes allowed can take off 20000 twips at most.
            font.height += 10;
            text->SetFont(font, false);
            changed = true;
        }
        if (!changed) return;
    }
}

// ---- from the pages ----

void CObjPropSheet::OnShapeTypeChanged(int shapeKind, const std::vector<CLabelObj*>& objects) {
    // The third page of a shape sheet is the options page of the former shape kind.
    if (GetPageCount() == 3) RemovePage(GetPage(2));
    // Copied because the reference may point into a page's own list, which SetObjects replaces
    // during the loop.
    const std::vector<CLabelObj*> list = objects;
    for (CPropInterface* page : pages_)
        page->SetObjects(list);
    CPropInterface* options = CreateShapeOptionsPage(shapeKind);
    // A shape kind without options leaves the sheet with the pages it still has.
    if (!options) return;
    options->setParent(this);
    options->SetReadOnly(readOnly_);
    // The sheet keeps no label pointer of its own, so the new page gets the label from the first
    // page.
    options->Init(list, pages_.empty() ? nullptr : pages_.front()->GetLabel(), toDefaults_);
    AddPage(options);
}

void CObjPropSheet::OnSymbologyChanged(int symbology, const std::vector<CLabelObj*>& objects) {
    // The options page of the former symbology goes.
    if (GetPageCount() > 0)
        if (CPropInterface* last = GetPage(GetPageCount() - 1); last->GetPageId() == kPageSymbologyOptions)
            RemovePage(last);
    // The same precaution as in OnShapeTypeChanged: the pages' lists are replaced below while this
    // one is still needed.
    const std::vector<CLabelObj*> list = objects;
    UpdateBarCodePages(pages_, list);
    // Comes after the old options page is gone and before the new one is added, so the options
    // page stays the last tab, where OnApplyToObject and the next symbology change look for it.
    UpdateBarCodeShapePage(list);
    for (CPropInterface* page : pages_)
        page->SetObjects(list);
    // The new symbology's options page comes last, loaded from the new bar codes.
    CPropInterface* options = CreateBarCodeOptionsPage(symbology);
    if (!options) return;
    options->setParent(this);
    options->SetReadOnly(readOnly_);
    options->Init(list, pages_.empty() ? nullptr : pages_.front()->GetLabel(), toDefaults_);
    AddPage(options);
}

// A single two-dimensional code among the objects is enough to take the Shape page away. Once
// there is none, a new page is created and loaded from the current objects; the removed one is not
// used again.
void CObjPropSheet::UpdateBarCodeShapePage(const std::vector<CLabelObj*>& objects) {
    const auto shapePage = std::find_if(pages_.begin(), pages_.end(), [](const CPropInterface* page) {
        return page->GetPageId() == kPageBarCodeShape;
    });
    // Two-dimensional codes have no shape: their sheet has no Shape page.
    if (std::any_of(objects.begin(), objects.end(), IsTwoDimensionalBarCode)) {
        if (shapePage != pages_.end()) RemovePage(*shapePage);
        return;
    }
    if (shapePage != pages_.end()) return;
    CPropInterface* page = CreateBarCodeShapePage();
    page->setParent(this);
    page->SetReadOnly(readOnly_);
    page->Init(objects, pages_.empty() ? nullptr : pages_.front()->GetLabel(), toDefaults_);
    InsertShapePage(page);
}

void CObjPropSheet::InsertShapePage(CPropInterface* page) {
    // After Data, Dimensions and Human Readable, where a sheet of one-dimensional codes has it.
    constexpr int kShapePageIndex = 3;
    // With five tabs the page goes to index 3; with only two it goes to the end, at index 2.
    const int index = std::min(kShapePageIndex, GetPageCount());
    page->SetSheet(this);
    switching_ = true;
    tabs_->insertTab(index, page, page->GetTitle());
    switching_ = false;
    // A tab inserted at or before the shown one pushes it to the right: shown tab 4 becomes 5,
    // while shown tab 1 stays.
    if (shownIndex_ >= index) ++shownIndex_;
    // Appended here although its tab sits further left, so pages_ no longer follows the tab order.
    // ApplyAll goes by pages_ and therefore applies this page after the ones already listed.
    pages_.push_back(page);
}

// Writes the settings of the last tab to a duplicate. The result is 0 only when that page refuses
// its input; with no initialised last page there is nothing to write and the answer is still 1.
int CObjPropSheet::OnApplyToObject(CLabelObj* duplicate, CDataSource*) {
    CPropInterface* last = GetPageCount() > 0 ? GetPage(GetPageCount() - 1) : nullptr;
    if (!last || !last->IsInitialised()) return 1;
    if (!last->UpdateData(true)) return 0;
    // A duplicate is written with false, whatever toDefaults_ says for the sheet.
    last->ApplyToObject(duplicate, false);
    return 1;
}

void CObjPropSheet::OnSetFieldName(const QString& name) {
    for (CPropInterface* page : pages_)
        if (auto* namePage = dynamic_cast<CNamePropPage*>(page)) namePage->SetFieldName(name);
}

void CObjPropSheet::OnPreviewObject(CLabelObj* object, CDataSource* source) {
    if (!object) return;
    // The sheet does not read the controls back here, so each page applies the fields it holds at
    // this moment.
    for (CPropInterface* page : pages_)
        page->ApplyToObject(object, false);
    // The preview's source is filled after the pages were applied, so it receives the data the
    // object's own source holds by then.
    if (!source || pages_.empty() || !pages_.front()->GetLabel()) return;
    if (const CDataSource* own = pages_.front()->GetLabel()->GetDataSource(object))
        source->SetData(own->GetCurrentData(), false);
}

// A list takes precedence and reloads X and Y from its objects. Without one, a single text gives
// its origin, and an object that is null or of another kind changes nothing.
void CObjPropSheet::OnUpdatePosition(const std::vector<CLabelObj*>* objects, CLabelObj* object) {
    for (CPropInterface* page : pages_) {
        auto* namePage = dynamic_cast<CNamePropPage*>(page);
        if (!namePage) continue;
        if (objects)
            namePage->ReloadPosition(*objects);
        else if (dynamic_cast<const CText*>(object))
            namePage->TakeOrigin(*object);
    }
}
