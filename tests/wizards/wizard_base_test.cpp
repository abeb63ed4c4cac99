// The wizard frame: pages shown in turn with Back, Next and Finish, pages added and removed while it runs,
// a page that refuses to be left, Cancel, and the counting-number check of the label layout wizard.

#include "framework/testing/modal_script.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "wizards/base/TWizardBase.h"
#include "wizards/base/TWizardPageBase.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using fw::test::DialogDriver;

constexpr int kCountEdit = 1001;

// A page with one number edit that must hold a counting number; it offers the buttons it is given.
class CountingPage : public TWizardPageBase {
public:
    CountingPage(QString name, unsigned buttons) : TWizardPageBase(1), buttons_(buttons) {
        SetCaption(std::move(name));
    }
    int count = 1;
    int shown = 0;
    std::function<void()> onNext;

protected:
    void CreateControls() override {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(AddControl<QLineEdit>(kCountEdit));
    }
    void DoDataExchange(fw::DataExchange& dx) override {
        TWizardBase::ValidateCountingNumber(dx, kCountEdit);
        fw::DDX_Text(dx, kCountEdit, count);
    }
    bool OnSetActive() override {
        ++shown;
        SetWizardButtons(buttons_);
        return true;
    }
    int OnWizardNext() override {
        if (onNext) onNext();
        return 0;
    }

private:
    unsigned buttons_;
};

class ThreePageWizard : public TWizardBase {
public:
    ThreePageWizard() : TWizardBase(90402) {
        AddPage(&first);
        AddPage(&second);
    }
    CountingPage first{QStringLiteral("First"), fw::PSWIZB_NEXT};
    CountingPage second{QStringLiteral("Second"), fw::PSWIZB_BACK | fw::PSWIZB_NEXT};
    CountingPage third{QStringLiteral("Third"), fw::PSWIZB_BACK | fw::PSWIZB_FINISH};
};

TEST(WizardBase, NextAppendsAPageBackReturnsAndFinishEndsWithTheEnteredValues) {
    fw::test::ModalScript ms;
    ThreePageWizard wizard;
    // The second page appends the third on Next, as the data-source type page appends its kind's page.
    wizard.second.onNext = [&] {
        if (wizard.GetPageIndex(&wizard.third) < 0) wizard.AddPage(&wizard.third);
    };
    ms.On<ThreePageWizard>([&](DialogDriver& d) {
        EXPECT_EQ(wizard.GetActivePage(), &wizard.first);
        EXPECT_FALSE(d.Enabled(fw::ID_WIZBACK));
        EXPECT_FALSE(d.Enabled(fw::ID_WIZFINISH));
        DialogDriver(wizard.first).SetText(kCountEdit, "4");
        d.Click(fw::ID_WIZNEXT);
        EXPECT_EQ(wizard.GetActivePage(), &wizard.second);
        EXPECT_EQ(wizard.GetPageCount(), 2);
        EXPECT_TRUE(d.Enabled(fw::ID_WIZBACK));

        // A value that is not a counting number keeps the page, with the number message.
        DialogDriver(wizard.second).SetText(kCountEdit, "0");
        d.Click(fw::ID_WIZNEXT);
        EXPECT_EQ(wizard.GetActivePage(), &wizard.second);
        DialogDriver(wizard.second).SetText(kCountEdit, "7");
        d.Click(fw::ID_WIZNEXT);
        EXPECT_EQ(wizard.GetActivePage(), &wizard.third);
        EXPECT_EQ(wizard.GetPageCount(), 3);
        EXPECT_FALSE(d.Enabled(fw::ID_WIZNEXT));

        d.Click(fw::ID_WIZBACK);
        EXPECT_EQ(wizard.GetActivePage(), &wizard.second);
        d.Click(fw::ID_WIZNEXT); // the third page is there already: not added twice
        EXPECT_EQ(wizard.GetPageCount(), 3);
        DialogDriver(wizard.third).SetText(kCountEdit, "9");
        return d.Press(fw::ID_WIZFINISH);
    });
    ms.OnMessage(fw::AFX_IDP_PARSE_UINT, fw::IDOK);
    EXPECT_EQ(wizard.DoModal(), fw::ID_WIZFINISH);
    EXPECT_EQ(wizard.first.count, 4);
    EXPECT_EQ(wizard.second.count, 7);
    EXPECT_EQ(wizard.third.count, 9);
    EXPECT_EQ(wizard.second.shown, 2); // on the way forward and after Back
}

TEST(WizardBase, RemovingPagesWhileRunningAndCancelEndsWithoutFinish) {
    fw::test::ModalScript ms;
    ThreePageWizard wizard;
    wizard.AddPage(&wizard.third);
    ms.On<ThreePageWizard>([&](DialogDriver& d) {
        d.Click(fw::ID_WIZNEXT);
        d.Click(fw::ID_WIZNEXT);
        EXPECT_EQ(wizard.GetActivePage(), &wizard.third);
        // Taking the active page out shows the one before it; the page stays alive with its owner.
        wizard.RemovePage(&wizard.third);
        EXPECT_EQ(wizard.GetActivePage(), &wizard.second);
        EXPECT_EQ(wizard.GetPageCount(), 2);
        EXPECT_EQ(wizard.third.GetWizard(), nullptr);
        wizard.RemovePage(0);
        EXPECT_EQ(wizard.GetActiveIndex(), 0);
        EXPECT_EQ(wizard.GetActivePage(), &wizard.second);
        return d.Press(fw::IDCANCEL);
    });
    EXPECT_EQ(wizard.DoModal(), fw::IDCANCEL);
}

TEST(WizardBase, UnitsOfNewPagesFollowTheProgramDefaultAndStayInRange) {
    TWizardPageBase::SetUnitsStatic(3);
    CountingPage millimetres(QStringLiteral("mm"), 0);
    EXPECT_EQ(millimetres.GetUnits(), 3);
    TWizardPageBase::SetUnitsStatic(12);
    CountingPage unknown(QStringLiteral("?"), 0);
    EXPECT_EQ(unknown.GetUnits(), 1);
    unknown.SetUnits(5);
    EXPECT_EQ(unknown.GetUnits(), 5);
    TWizardPageBase::SetUnitsStatic(1);
}

} // namespace
