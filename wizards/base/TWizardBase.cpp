/*
 * Runs a dialog of several pages, with one active at a time. The page list and the stacked widget
 * hold the same pages in the same order, and active_ is an index into them, or -1 for none. Back
 * and Next ask the active page for consent before SetActivePage switches; Finish asks it before
 * the dialog ends. A page chooses its buttons by calling SetWizardButtons from its OnSetActive.
 * The wizard does not own the pages.
 */
#include "wizards/base/TWizardBase.h"

#include "framework/core/format.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/message_box.h"
#include "wizards/base/TWizardBanner.h"
#include "wizards/base/TWizardPageBase.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned kIdsWizardBack = 90400;
constexpr unsigned kIdsWizardNext = 90401;
constexpr unsigned kIdsWizardFinish = 90402;
constexpr unsigned kIdsWizardCancel = 90403;

QFrame* WizardRule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

TWizardBase::TWizardBase(unsigned captionId, QWidget* parent, int firstPage)
    : fw::Dialog(kTemplateId, parent), captionId_(captionId), firstPage_(firstPage) {
    setWindowTitle(fw::Str(captionId_));
    // Banner and stack are made here and not in CreateControls, because derived constructors add
    // pages before the other controls exist.
    banner_ = new TWizardBanner(this);
    stack_ = new QStackedWidget(this);
}

// The pages belong to the derived wizard and are gone by now (a page leaves the page area as it is destroyed),
// so the wizard does not touch them here.
TWizardBase::~TWizardBase() = default;

void TWizardBase::SetBanner(const QPixmap& banner) {
    banner_->SetPicture(banner);
}

void TWizardBase::SetBannerBitmap(unsigned bitmapId) {
    const QPixmap picture(QStringLiteral(":/bitmaps/%1.png").arg(bitmapId));
    // A picture that cannot be loaded leaves the present banner in place.
    if (!picture.isNull()) SetBanner(picture);
}

int TWizardBase::GetBannerHeight() const {
    return banner_->sizeHint().height();
}

void TWizardBase::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(banner_);
    layout->addWidget(WizardRule(this));
    auto* pageArea = new QVBoxLayout;
    pageArea->setContentsMargins(12, 8, 12, 8);
    pageArea->addWidget(stack_, 1);
    layout->addLayout(pageArea, 1);
    layout->addWidget(WizardRule(this));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 8, 12, 12);
    row->addStretch(1);
    auto* back = AddControl<QPushButton>(fw::ID_WIZBACK, fw::Str(kIdsWizardBack));
    auto* next = AddControl<QPushButton>(fw::ID_WIZNEXT, fw::Str(kIdsWizardNext));
    auto* finish = AddControl<QPushButton>(fw::ID_WIZFINISH, fw::Str(kIdsWizardFinish));
    auto* cancel = AddControl<QPushButton>(fw::IDCANCEL, fw::Str(kIdsWizardCancel));
    for (QPushButton* button : {back, next, finish, cancel}) {
        // An auto-default button would take over the Enter key when focused, overriding the
        // default that SetWizardButtons chooses.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    layout->addLayout(row);

    OnClicked(fw::ID_WIZBACK, [this] { OnWizardBack(); });
    OnClicked(fw::ID_WIZNEXT, [this] { OnWizardNext(); });
    OnClicked(fw::ID_WIZFINISH, [this] { OnWizardFinish(); });
    // Applies flags that were stored before the buttons existed.
    SetWizardButtons(buttons_);
    resize(560, 460);
}

bool TWizardBase::OnInitDialog() {
    if (pages_.empty()) return true;
    // Needs at least one page, as clamp is undefined when the upper bound is below the lower. With
    // four pages a firstPage of 9 opens page 3.
    const int first = std::clamp(firstPage_, 0, GetPageCount() - 1);
    SetActivePage(first);
    return true;
}

void TWizardBase::AddPage(TWizardPageBase* page) {
    // Null and repeated pages are ignored, so a page has one index only.
    if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
    page->SetWizard(this);
    pages_.push_back(page);
    stack_->addWidget(page);
}

void TWizardBase::RemovePage(TWizardPageBase* page) {
    // An unknown page gives index -1, which the other overload ignores.
    RemovePage(GetPageIndex(page));
}

void TWizardBase::RemovePage(int index) {
    if (index < 0 || index >= GetPageCount()) return;
    TWizardPageBase* page = pages_[size_t(index)];
    pages_.erase(pages_.begin() + index);
    stack_->removeWidget(page);
    // The page is detached, not deleted; its owner still has it.
    page->SetWizard(nullptr);
    if (index == active_) {
        // Cleared first so that SetActivePage does not fall back to a stale index if the new page
        // refuses. Removing page 2 opens page 1; removing page 0 opens the one that takes its
        // place.
        active_ = -1;
        if (!pages_.empty()) SetActivePage(std::max(0, index - 1));
    } else if (index < active_) {
        // The active page has moved down one place: with page 3 active, removing page 1 makes it
        // page 2.
        --active_;
    }
}

TWizardPageBase* TWizardBase::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[size_t(index)] : nullptr;
}

int TWizardBase::GetPageIndex(const TWizardPageBase* page) const {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    return it == pages_.end() ? -1 : int(it - pages_.begin());
}

TWizardPageBase* TWizardBase::GetActivePage() const {
    return GetPage(active_);
}

bool TWizardBase::SetActivePage(int index) {
    TWizardPageBase* page = GetPage(index);
    if (!page) return false;
    EnsureCreated();
    page->Activate();
    const int former = active_;
    // Set before OnSetActive, because the page calls SetWizardButtons from there and that enables
    // Back only when active_ is above 0.
    active_ = index;
    stack_->setCurrentWidget(page);
    if (!page->OnSetActive()) {
        // The page refused: index and stack return to the former page. If there was none, active_
        // goes back to -1.
        active_ = former;
        if (TWizardPageBase* back = GetPage(former)) stack_->setCurrentWidget(back);
        return false;
    }
    UpdateBanner();
    // Typing goes to the page's first field, as it does when a dialog opens.
    for (QWidget* child : page->findChildren<QWidget*>())
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(page)) {
            // isVisibleTo looks only as far as the page, so a field qualifies even while the
            // wizard itself is not yet on screen.
            child->setFocus(Qt::TabFocusReason);
            break;
        }
    return true;
}

void TWizardBase::UpdateBanner() {
    const TWizardPageBase* page = GetActivePage();
    banner_->SetCaptions(windowTitle(), page ? page->GetCaption() : QString());
}

void TWizardBase::SetWizardButtons(unsigned flags) {
    // Kept even when there are no buttons yet; CreateControls applies it later, and OnOK reads it.
    buttons_ = flags;
    if (!IsCreated()) return;
    // A disabled Finish counts too: it becomes the default in place of Next, although only
    // PSWIZB_FINISH enables it.
    const bool finish = flags & (fw::PSWIZB_FINISH | fw::PSWIZB_DISABLEDFINISH);
    // The first page has nothing before it, so Back stays off there whatever the flags say.
    EnableItem(fw::ID_WIZBACK, (flags & fw::PSWIZB_BACK) && active_ > 0);
    EnableItem(fw::ID_WIZNEXT, flags & fw::PSWIZB_NEXT);
    EnableItem(fw::ID_WIZFINISH, flags & fw::PSWIZB_FINISH);
    // Finish takes Next's place as the default when the page offers it.
    if (auto* next = Item<QPushButton>(fw::ID_WIZNEXT)) next->setDefault(!finish);
    if (auto* done = Item<QPushButton>(fw::ID_WIZFINISH)) done->setDefault(finish);
}

void TWizardBase::OnOK() {
    // Finish wins when both are offered, as with the default button. With neither, nothing happens
    // and the dialog stays open.
    if (buttons_ & fw::PSWIZB_FINISH)
        OnWizardFinish();
    else if (buttons_ & fw::PSWIZB_NEXT)
        OnWizardNext();
}

void TWizardBase::OnWizardBack() {
    TWizardPageBase* page = GetActivePage();
    if (!page || active_ == 0) return;
    // The page's own handler goes first, and -1 stops the move; only then is the page asked to
    // give up its place.
    if (page->OnWizardBack() == -1 || !page->OnKillActive()) return;
    // The index is looked up again because the handlers may have changed the list. If the page is
    // no longer in it, the result is -2 and SetActivePage does nothing.
    SetActivePage(GetPageIndex(page) - 1);
}

void TWizardBase::OnWizardNext() {
    TWizardPageBase* page = GetActivePage();
    if (!page) return;
    // The order is the reverse of Back: OnKillActive must agree first, so OnWizardNext, which may
    // change the pages that follow, does not run for a page that cannot be left.
    if (!page->OnKillActive() || page->OnWizardNext() == -1) return;
    // The page may have appended or removed the pages after it.
    const int index = GetPageIndex(page);
    if (index >= 0 && index + 1 < GetPageCount()) SetActivePage(index + 1);
}

void TWizardBase::OnWizardFinish() {
    TWizardPageBase* page = GetActivePage();
    // A page that returns false keeps the wizard open; with no active page it ends at once.
    if (page && !page->OnWizardFinish()) return;
    EndDialog(fw::ID_WIZFINISH);
}

void TWizardBase::ValidateCountingNumber(fw::DataExchange& dx, int id) {
    // The check applies only when values travel from the controls to the members; filling the
    // controls is not checked.
    if (!dx.IsSaving()) return;
    // Names the field in question before a possible Fail, as in MFC's data exchange.
    dx.PrepareEditCtrl(id);
    const std::optional<uint64_t> value = fw::ParseUnsigned(dx.dialog()->GetDlgItemText(id));
    // Parsing into 64 bits lets 4294967296 be seen as too large instead of wrapping to 0. Accepted
    // are 1 to 4294967295; zero and text that does not parse bring up the message.
    if (value && *value >= 1 && *value <= UINT32_MAX) return;
    fw::AfxMessageBox(fw::AFX_IDP_PARSE_UINT, fw::MB_ICONEXCLAMATION);
    dx.Fail();
}
