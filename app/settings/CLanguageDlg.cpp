/*
 * Fills a combo box with the installed languages and hands the chosen one to the LanguageSetting
 * passed in, which must outlive the dialog. CreateControls has to run before OnInitDialog and
 * OnOK, since both use languages_ without testing it. Each item shows a native name and carries
 * the language identifier as its data, so OnOK never has to turn a name back into a language.
 */
#include "app/settings/CLanguageDlg.h"

#include "app/ErrorReporting.h"
#include "app/settings/LanguageSetting.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kCaptionId = 20131;
constexpr unsigned kGroupId = 20132;
constexpr unsigned kOnlyOneLanguageId = 20133;

// Language identifiers (primary language in the low 10 bits, sub-language above) and their locales.
struct KnownLanguage {
    LANGID id;
    const char* locale;
};
// The lookup compares whole identifiers, so each sub-language needs its own entry: 0x0816 is
// primary language 0x16 with sub-language 2, 0x0416 the same primary language with sub-language 1.
constexpr KnownLanguage kKnownLanguages[] = {
    {0x0401, "ar_SA"}, {0x0402, "bg_BG"}, {0x0403, "ca_ES"}, {0x0404, "zh_TW"}, {0x0405, "cs_CZ"}, {0x0406, "da_DK"},
    {0x0407, "de_DE"}, {0x0408, "el_GR"}, {0x0409, "en_US"}, {0x040A, "es_ES"}, {0x040B, "fi_FI"}, {0x040C, "fr_FR"},
    {0x040D, "he_IL"}, {0x040E, "hu_HU"}, {0x040F, "is_IS"}, {0x0410, "it_IT"}, {0x0411, "ja_JP"}, {0x0412, "ko_KR"},
    {0x0413, "nl_NL"}, {0x0414, "nb_NO"}, {0x0415, "pl_PL"}, {0x0416, "pt_BR"}, {0x0418, "ro_RO"}, {0x0419, "ru_RU"},
    {0x041A, "hr_HR"}, {0x041B, "sk_SK"}, {0x041D, "sv_SE"}, {0x041E, "th_TH"}, {0x041F, "tr_TR"}, {0x0421, "id_ID"},
    {0x0422, "uk_UA"}, {0x0424, "sl_SI"}, {0x0425, "et_EE"}, {0x0426, "lv_LV"}, {0x0427, "lt_LT"}, {0x042A, "vi_VN"},
    {0x0804, "zh_CN"}, {0x0807, "de_CH"}, {0x0809, "en_GB"}, {0x080A, "es_MX"}, {0x080C, "fr_BE"}, {0x0810, "it_CH"},
    {0x0813, "nl_BE"}, {0x0816, "pt_PT"}, {0x081A, "sr_RS"}, {0x0C07, "de_AT"}, {0x0C09, "en_AU"}, {0x0C0A, "es_ES"},
    {0x0C0C, "fr_CA"}, {0x1009, "en_CA"}, {0x100C, "fr_CH"},
};

} // namespace

CLanguageDlg::CLanguageDlg(LanguageSetting& setting, QWidget* parent) : fw::Dialog(IDD, parent), setting_(setting) {}

QString CLanguageDlg::NativeLanguageName(LANGID language) {
    for (const KnownLanguage& known : kKnownLanguages)
        if (known.id == language) return QLocale(QString::fromLatin1(known.locale)).nativeLanguageName();
    return {};
}

void CLanguageDlg::CreateControls() {
    setWindowTitle(fw::Str(kCaptionId));
    auto* group = new QGroupBox(fw::Str(kGroupId), this);
    languages_ = AddControl<QComboBox>(IDC_LANGUAGES, group);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(languages_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

bool CLanguageDlg::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    std::vector<LANGID> available;
    try {
        // A folder without language files ends in the catch as well, because GetAvailableLanguages
        // throws then; past it the list holds at least one entry.
        GetAvailableLanguages(available);
    } catch (const TException& e) {
        ReportException(e);
        EndDialog(fw::IDCANCEL);
        return true;
    }
    // With a single file there is nothing to choose, so the dialog closes without touching the
    // setting.
    if (available.size() == 1) {
        fw::AfxMessageBox(kOnlyOneLanguageId);
        EndDialog(fw::IDOK);
        return true;
    }
    for (LANGID language : available) {
        const QString name = NativeLanguageName(language);
        if (name.isEmpty()) continue;
        // A sorted list: each name goes in before the first one that sorts after it.
        int at = 0;
        // With "Deutsch" and "français" listed, "English" stops at index 1; an equal name goes
        // after the one already there.
        while (at < languages_->count() && QString::localeAwareCompare(languages_->itemText(at), name) <= 0)
            ++at;
        // Names can repeat (0x040A and 0x0C0A share es_ES), so only the item data tells such
        // entries apart.
        languages_->insertItem(at, name, QVariant(uint(language)));
        // Qt keeps this item selected when later names are inserted above it.
        if (language == setting_.GetLanguage()) languages_->setCurrentIndex(at);
    }
    // A drop list starts with nothing selected unless the current language is listed.
    if (languages_->findData(QVariant(uint(setting_.GetLanguage()))) < 0) languages_->setCurrentIndex(-1);
    return true;
}

void CLanguageDlg::OnOK() {
    // With nothing selected there is no language to take; the current one stays.
    const int selected = languages_->currentIndex();
    if (selected >= 0) setting_.SetLanguage(LANGID(languages_->itemData(selected).toUInt() & 0xFFFF));
    fw::Dialog::OnOK();
}
