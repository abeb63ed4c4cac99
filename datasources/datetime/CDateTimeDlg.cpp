/*
 * Carries one format code from a source to the list and back: LoadFrom puts it in the format
 * member, DoDataExchange moves it between that member and the list, and SaveTo writes it to the
 * source. The example follows the list through UpdateExample and is drawn from clock_, so
 * different formats can be compared at the same moment.
 */
#include "datasources/datetime/CDateTimeDlg.h"

#include "datasources/datetime/CDateTimeFormatList.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "qvd32/data/CDateTime.h"
#include "qvd32/data/DateTimeFormat.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kIdsDateTimeCaption = 91500;
constexpr unsigned kIdsDateTimeListLabel = 91501;
constexpr unsigned kIdsDateTimeUpdate = 91502;
constexpr unsigned kIdsDateTimeExample = 91503;

} // namespace

CDateTimeDlg::CDateTimeDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

// Has to run before the dialog fills its controls. With no source, format keeps the value it had.
void CDateTimeDlg::LoadFrom(const CDateTime* source, bool defaults) {
    if (source) format = source->GetFormat(defaults);
}

void CDateTimeDlg::SaveTo(CDateTime* source, bool defaults) const {
    if (source) source->SetFormat(format, defaults);
}

void CDateTimeDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsDateTimeCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(fw::Str(kIdsDateTimeListLabel), this));
    auto* list = AddControl<CDateTimeFormatList>(IDC_FORMATS);
    // As wide as the longest sample, plus 40 pixels to spare.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 40);
    layout->addWidget(list);
    auto* exampleRow = new QHBoxLayout;
    exampleRow->addWidget(new QLabel(fw::Str(kIdsDateTimeExample), this));
    // The example never widens the dialog: a longer format would move its buttons under the mouse.
    auto* example = AddControl<QLabel>(IDC_EXAMPLE);
    example->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    example->setMinimumWidth(example->fontMetrics().horizontalAdvance(QStringLiteral("Wednesday, September 30, 2026")));
    exampleRow->addWidget(example, 1);
    exampleRow->addWidget(AddControl<QPushButton>(IDC_UPDATE, fw::Str(kIdsDateTimeUpdate)));
    layout->addLayout(exampleRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);

    OnNotify(IDC_FORMATS, fw::Notify::SelChange, [this] { UpdateExample(); });
    OnClicked(IDC_UPDATE, [this] {
        // The time is read again only here; picking another format reuses it.
        clock_ = QDateTime::currentDateTime();
        UpdateExample();
    });
}

// Saving copies the list's code into format, loading does the reverse. Without the list neither
// happens.
void CDateTimeDlg::DoDataExchange(fw::DataExchange& dx) {
    auto* list = Item<CDateTimeFormatList>(IDC_FORMATS);
    if (!list) return;
    if (dx.IsSaving()) {
        // No pick and no matching line: the loaded code stays.
        if (list->GetCode() >= 0) format = quint8(list->GetCode());
    } else {
        list->SetCode(format);
        // SetCode selects the line with signals blocked, so no change notification would refresh
        // the example.
        UpdateExample();
    }
}

// With no pick the code is -1, which is not a valid code, and the example is left blank.
void CDateTimeDlg::UpdateExample() {
    auto* list = Item<CDateTimeFormatList>(IDC_FORMATS);
    const int code = list ? list->GetCode() : -1;
    SetDlgItemText(IDC_EXAMPLE, DateTimeFormat::IsValidCode(code) ? DateTimeFormat::Format(clock_, code) : QString());
}
