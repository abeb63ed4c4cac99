// The wizard's constant page underlines misspelt words as they are typed when the preferences ask for it,
// through the program's real spell checker, and lets go of its edit when the wizard closes.

#include "WizardTestProfile.h"
#include "tests/proofread/SpellTestSupport.h"
#include "tests/qvd32/run/RunTestSupport.h"
#include "tests/support/ServicesTest.h"

#include "framework/testing/modal_script.h"
#include "proofread/HunspellComponent.h"
#include "proofread/TPolarSpellChecker.h"
#include "qvd32/label/CQVDLabel.h"
#include "wizards/dataobject/DataObjectWizards.h"
#include "wizards/text/TTextWizard.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

QStringList UnderlinedWords(const HunspellComponent& component) {
    QStringList words;
    if (EditUnderliner* underliner = component.Underliner())
        for (const WordRange& range : underliner->Underlined())
            words.append(range.word);
    return words;
}

class ConstantPageSpelling : public testsupport::ServicesTest {
protected:
    void SetUp() override {
        testsupport::ServicesTest::SetUp();
        // Resolved by name: this folder has no data folder for the path to pass through.
        checker.AddLexicon(QDir::cleanPath(InstalledLexicon()));
        services.spellingChecker = [this] { return &checker; };
        textId = label.AddObject(runtest::SmallText(), runtest::Constant(QStringLiteral("old")));
    }

    wizardtest::PrivateProfile profile;
    fw::test::ModalScript ms;
    HunspellComponent* component = new HunspellComponent;
    TPolarSpellChecker checker{std::unique_ptr<SpellComponent>(component)};
    CQVDLabel label;
    int textId = 0;
};

TEST_F(ConstantPageSpelling, UnderlinesAsYouTypeOnlyWhenThePreferencesAskAndDetachesOnClose) {
    for (const int asYouType : {1, 0}) {
        SCOPED_TRACE(asYouType);
        prefs.spellCheckAsYouType = asYouType;
        QStringList seen;
        ms.On<TTextWizard>([&](DialogDriver& d) {
            auto& wizard = d.Dialog<TTextWizard>();
            d.Click(fw::ID_WIZNEXT); // Name and Location
            d.Click(fw::ID_WIZNEXT); // Text Properties
            DialogDriver(wizard.GetDataSourcePage()).SelectItemData(TWizDataSourcePg::IDC_KINDS, kSourceConstant);
            d.Click(fw::ID_WIZNEXT);
            DialogDriver(*wizard.GetActivePage()).SetText(TWizConstantPg::IDC_TEXT, "Teh labl is printed");
            seen = UnderlinedWords(*component);
            return d.Press(fw::ID_WIZFINISH);
        });
        ASSERT_TRUE(RunDataObjectWizard(label.GetObject(textId), &label, true));
        EXPECT_EQ(seen, asYouType ? (QStringList{"Teh", "labl"}) : QStringList{});
        EXPECT_EQ(component->Underliner(), nullptr);
        EXPECT_EQ(label.GetDataSource(textId)->GetData(), "Teh labl is printed");
    }
}

} // namespace
