/*
 * Runs dialogs through DoModal with no user present. A ModalScript alive in the test supplies a
 * handler by dialog class or template id, and the handler works the controls through a
 * DialogDriver until the dialog ends; DoModal then returns the result and the script logs it.
 * Handlers must be registered before DoModal, and one that never ran fails the test when the
 * script is destroyed, unless it is optional. Later tests cover strict mode, the dialog's control
 * helpers and the guard that stops exceptions before they reach Qt.
 */
#include "framework/core/abort.h"
#include "framework/core/exceptions.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/dialog.h"
#include "framework/ui/dialogs/dispatch_guard.h"
#include "strict_env.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>

namespace {

using namespace fw;
using test::DialogDriver;
using test::ModalScript;

constexpr int IDC_NAME = 1001;
constexpr int IDC_MORE = 1002;
constexpr int IDC_COUNT = 1003;
constexpr int IDC_RADIO_A = 1010;
constexpr int IDC_RADIO_B = 1011;
constexpr int IDC_KIND = 1020;

// A dialog of the usual shape: an edit validated on OK, a "More..." button, a radio group, a combo.
class NameDlg : public Dialog {
public:
    static constexpr unsigned IDD = 300;
    NameDlg() : Dialog(IDD) {
        setWindowTitle("Name");
        AddControl<QLineEdit>(IDC_NAME);
        AddControl<QLineEdit>(IDC_COUNT);
        AddControl<QPushButton>(IDOK, "OK");
        AddControl<QPushButton>(IDCANCEL, "Cancel");
        AddControl<QPushButton>(IDC_MORE, "More...");
        AddControl<QRadioButton>(IDC_RADIO_A, "A");
        AddControl<QRadioButton>(IDC_RADIO_B, "B");
        auto* kind = AddControl<QComboBox>(IDC_KIND);
        // The item data 10 and 20 differ from the indexes 0 and 1, so selecting by data can't be
        // confused with selecting by position.
        kind->addItem("Text", 10);
        kind->addItem("Bar code", 20);
        RegisterRadioGroup(IDC_RADIO_A, {IDC_RADIO_A, IDC_RADIO_B});
        OnClicked(IDC_MORE, [this] { ++moreClicks; });
        OnNotify(IDC_KIND, Notify::SelChange, [this] { ++kindPicks; });
    }

    QString name = "initial";
    int moreClicks = 0;
    int kindPicks = 0;
    bool endInInit = false;

protected:
    bool OnInitDialog() override {
        // The base call comes first because it loads the members into the controls; it reaches
        // DoDataExchange below with m_bSaveAndValidate false.
        Dialog::OnInitDialog();
        // Ends the dialog before it was ever shown, which DoModal has to notice after
        // initialising.
        if (endInInit) EndDialog(IDCANCEL);
        return true;
    }
    void DoDataExchange(DataExchange& dx) override {
        // Loading returns here, so the checks below run only when saving.
        if (!dx.m_bSaveAndValidate) {
            SetDlgItemText(IDC_NAME, name);
            return;
        }
        // Names the control that gets the focus if the exchange fails, so it has to come before
        // the check.
        dx.PrepareEditCtrl(IDC_NAME);
        const QString text = GetDlgItemText(IDC_NAME);
        if (text.isEmpty()) {
            AfxMessageBox(AFX_IDP_PARSE_STRING_SIZE);
            // Relies on Fail leaving this function: if it returned, the line below would store the
            // empty text.
            dx.Fail();
        }
        name = text;
    }
};

// Can only be left through OK.
class StubbornDlg : public Dialog {
public:
    StubbornDlg() : Dialog(301) { AddControl<QPushButton>(IDOK, "OK"); }

protected:
    // Does not call the base, and so ends nothing. Each way of cancelling that leads here leaves
    // the dialog open.
    void OnCancel() override {}
};

TEST(Dialog, ScriptFillsAndPressesOk) {
    ModalScript ms;
    ms.On<NameDlg>([](DialogDriver& d) {
        EXPECT_EQ(d.Text(IDC_NAME), "initial"); // OnInitDialog loaded the member
        d.SetText(IDC_NAME, "Jo");
        // The handler's return value is the result it claims; Press gives the one the dialog
        // really ended with.
        return d.Press(IDOK);
    });
    NameDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.name, "Jo");
    ASSERT_EQ(ms.Log().size(), 1u);
    // The logged name includes the namespace, so moving or renaming the class changes this text
    // and those expected further down.
    EXPECT_EQ(ms.Log()[0].className, "(anonymous namespace)::NameDlg");
    EXPECT_EQ(ms.Log()[0].templateId, NameDlg::IDD);
    EXPECT_EQ(ms.Log()[0].caption, "Name");
    EXPECT_EQ(ms.Log()[0].result, IDOK);
}

TEST(Dialog, FailedValidationKeepsTheDialogOpenWithTheFocusOnTheControl) {
    ModalScript ms;
    ms.OnTemplate(NameDlg::IDD, [](DialogDriver& d) {
        d.SetText(IDC_NAME, "");
        try {
            // Press returns only if the dialog ended. Otherwise it throws StillOpen with the
            // messages shown meanwhile, so reaching the next line means the empty name was
            // accepted.
            d.Press(IDOK);
            ADD_FAILURE() << "the dialog closed";
        } catch (const test::StillOpen& e) {
            EXPECT_EQ(e.messages().size(), 1u);
            EXPECT_EQ(e.messages().at(0).id, AFX_IDP_PARSE_STRING_SIZE);
        }
        EXPECT_EQ(d.dialog().focusWidget(), d.dialog().GetDlgItem(IDC_NAME));
        // The same handler run goes on after the refusal, as a user would correct the field and
        // press OK again.
        d.SetText(IDC_NAME, "Al");
        return d.Press(IDOK);
    });
    NameDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.name, "Al");
    // The message is recorded by the script as well as carried in the exception.
    EXPECT_EQ(ms.MessageIds(), std::vector<unsigned>{AFX_IDP_PARSE_STRING_SIZE});
}

TEST(Dialog, EndDialogBeforeShowingSkipsTheScript) {
    ModalScript ms; // no handler: reaching the script would throw
    NameDlg dlg;
    dlg.endInInit = true;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // A dialog that was never shown still gets a log entry with its result.
    ASSERT_EQ(ms.Log().size(), 1u);
    EXPECT_EQ(ms.Log()[0].result, IDCANCEL);
}

TEST(Dialog, CancelMayRefuse) {
    ModalScript ms;
    ms.On<StubbornDlg>([](DialogDriver& d) {
        // The dialog has no Cancel button; Press(IDCANCEL) still asks it to cancel. This attempt,
        // reject() and the Escape key are all met by the empty OnCancel, and only OK gets out.
        EXPECT_THROW(d.Press(IDCANCEL), test::StillOpen);
        d.dialog().reject(); // Escape
        EXPECT_FALSE(d.IsEnded());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d.dialog(), &escape);
        EXPECT_FALSE(d.IsEnded());
        return d.Press(IDOK);
    });
    StubbornDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);

    StubbornDlg shown; // the close box of a shown dialog
    // Shown without DoModal, so no script takes part. close() returns false when the close event
    // was ignored.
    shown.show();
    EXPECT_FALSE(shown.close());
    EXPECT_TRUE(shown.isVisible());
}

TEST(Dialog, EscapeRunsOnCancel) {
    ModalScript ms;
    // This handler returns nothing, which is allowed when the dialog has ended by itself; DoModal
    // then gives the dialog's own result.
    ms.On<NameDlg>([](DialogDriver& d) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d.dialog(), &escape);
    });
    NameDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.name, "initial");
}

TEST(Dialog, ScriptMustEndTheDialog) {
    ModalScript ms;
    // Returns with the dialog still open. With no user to close it, DoModal reports this as
    // StillOpen instead of waiting.
    ms.On<NameDlg>([](DialogDriver&) {});
    NameDlg dlg;
    EXPECT_THROW(dlg.DoModal(), test::StillOpen);

    ms.On<NameDlg>([](DialogDriver& d) {
        // The dialog ended with 7 but the handler claims 8, and the mismatch is an error of the
        // script. ForceEnd sets a result without any button.
        d.ForceEnd(7);
        return 8;
    });
    EXPECT_THROW(dlg.DoModal(), std::logic_error);
}

TEST(Dialog, TypeHandlerWinsOverTemplateAndUnscriptedThrows) {
    ModalScript ms;
    // Optional is needed because the class handler takes this dialog and this one never runs; the
    // script would otherwise fail the test at its end.
    ms.OnTemplate(NameDlg::IDD, [](DialogDriver& d) { return d.Press(IDCANCEL); }).Optional(); // loses
    ms.On<NameDlg>([](DialogDriver& d) {
        d.ForceEnd(42);
        return 42;
    });
    NameDlg dlg;
    EXPECT_EQ(dlg.DoModal(), 42);
    StubbornDlg other;
    // Its template is 301 and neither handler fits, so DoModal throws instead of falling back to
    // one of them.
    EXPECT_THROW(other.DoModal(), test::Unscripted);
}

TEST(ModalScript, AHandlerThatNeverRanFailsTheTestUnlessItIsOptional) {
    const auto pressOk = [](DialogDriver& d) { return d.Press(IDOK); };
    struct Case {
        std::function<void(ModalScript&)> registerHandler;
        std::string failure;
    };
    // One case for each way of registering a handler. The texts are matched as parts of the
    // reported failure, so a change in the script's wording has to be made here too.
    const Case cases[] = {
        {[&](ModalScript& ms) { ms.On<NameDlg>(pressOk); }, "never shown: dialog (anonymous namespace)::NameDlg"},
        {[&](ModalScript& ms) { ms.OnTemplate(301, pressOk); }, "never shown: dialog template 301"},
        {[](ModalScript& ms) { ms.OnMessage(57683, IDYES); }, "never shown: message box 57683"},
        {[](ModalScript& ms) { ms.OnColor(RGB(1, 2, 3)); }, "never shown: modal step \"color\""},
        {[](ModalScript& ms) { ms.OnStep("file", [](const std::any&) { return std::any(); }); },
         "never shown: modal step \"file\""},
    };
    for (const Case& c : cases) {
        // The script reports unused handlers from its destructor. The inner braces end its life
        // inside the macro, which catches the failure and checks its text.
        EXPECT_NONFATAL_FAILURE(
            {
                ModalScript ms;
                c.registerHandler(ms);
            },
            c.failure);
        // The same registration marked optional. Its destructor runs at the end of this pass,
        // outside the macro, so a report from it would fail the test itself.
        ModalScript optional;
        c.registerHandler(optional);
        optional.Optional();
    }
    // A handler replaced before it ran is reported too.
    EXPECT_NONFATAL_FAILURE(
        {
            ModalScript ms;
            ms.On<NameDlg>(pressOk);
            ms.On<NameDlg>(pressOk);
            NameDlg dlg;
            dlg.DoModal();
        },
        "never shown: dialog (anonymous namespace)::NameDlg");
}

TEST(Dialog, DoModalWithoutScriptFailsInStrictMode) {
    StrictModalsOn strict;
    NameDlg dlg;
    // No ModalScript is alive to answer, and strict mode makes DoModal throw where it would
    // otherwise wait for input.
    EXPECT_THROW(dlg.DoModal(), UnansweredModal);
}

TEST(Dialog, DriverUsesControlsAsAUserWould) {
    ModalScript ms;
    ms.On<NameDlg>([](DialogDriver& d) {
        d.Click(IDC_MORE);
        d.Click(IDC_MORE);
        EXPECT_EQ(d.Dialog<NameDlg>().moreClicks, 2);

        // The text is matched ignoring case. Both selections count as picks by a user, so the
        // SelChange handler runs for each and kindPicks reaches 2.
        d.SelectString(IDC_KIND, "bar code");
        EXPECT_EQ(d.CurSel(IDC_KIND), 1);
        d.SelectItemData(IDC_KIND, 10);
        EXPECT_EQ(d.CurSel(IDC_KIND), 0);
        EXPECT_EQ(d.Dialog<NameDlg>().kindPicks, 2);
        EXPECT_THROW(d.SelectString(IDC_KIND, "Picture"), std::logic_error);

        d.SetCheck(IDC_RADIO_B, BST_CHECKED);
        EXPECT_EQ(d.Check(IDC_RADIO_A), BST_UNCHECKED);
        // A user can't uncheck a radio button by clicking it, so the driver refuses to. Checking B
        // above cleared A through the group.
        EXPECT_THROW(d.SetCheck(IDC_RADIO_B, BST_UNCHECKED), std::logic_error);

        // The driver refuses what a user could not do: click a disabled button, type into a hidden
        // edit or use a control that does not exist. Each is a logic_error, so a script can't pass
        // by acting on something out of reach.
        d.dialog().EnableItem(IDC_MORE, false);
        EXPECT_THROW(d.Click(IDC_MORE), std::logic_error);
        d.dialog().ShowItem(IDC_NAME, false);
        EXPECT_THROW(d.SetText(IDC_NAME, "x"), std::logic_error);
        EXPECT_THROW(d.Click(4711), std::logic_error);
        return d.Press(IDCANCEL);
    });
    NameDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(Dialog, DriverReachesTheTestWithHandlerExceptions) {
    class ThrowingDlg : public Dialog {
    public:
        ThrowingDlg() : Dialog(302) {
            AddControl<QPushButton>(1, "Go");
            // The handler runs inside a Qt signal, and exceptions must not pass through Qt's own
            // code. The driver has to hand this one back to the test at the Click call.
            OnClicked(1, [] { throw std::runtime_error("handler fault"); });
        }
    };
    ModalScript ms;
    ms.OnTemplate(302, [](DialogDriver& d) {
        EXPECT_THROW(d.Click(1), std::runtime_error);
        // The dialog is still usable after the fault and ends in the normal way.
        return d.Press(IDCANCEL);
    });
    ThrowingDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(Dialog, ControlHelpers) {
    NameDlg dlg;
    dlg.SetDlgItemInt(IDC_COUNT, -5);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_COUNT), "-5");
    bool ok = false;
    EXPECT_EQ(dlg.GetDlgItemInt(IDC_COUNT, &ok), -5);
    EXPECT_TRUE(ok);
    // With false the text is read as unsigned, so "-5" is no number: the result is 0, and only ok
    // tells that from a real zero.
    EXPECT_EQ(dlg.GetDlgItemInt(IDC_COUNT, &ok, false), 0);
    EXPECT_FALSE(ok);
    dlg.SetDlgItemInt(IDC_COUNT, -1, false);
    // The bits of -1 read as a 32-bit unsigned number, 2 to the power of 32 minus 1.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_COUNT), "4294967295");

    // Qt ignores setChecked(false) on the checked button of an exclusive group, so the second call
    // needs more than that to leave both buttons clear.
    dlg.CheckDlgButton(IDC_RADIO_A, BST_CHECKED);
    dlg.CheckDlgButton(IDC_RADIO_A, BST_UNCHECKED); // the program may clear a whole group
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_RADIO_A), BST_UNCHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_RADIO_B), BST_UNCHECKED);

    dlg.SetDlgItemText(IDC_NAME, "abc");
    dlg.GotoDlgCtrl(IDC_NAME);
    EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(IDC_NAME));
    EXPECT_EQ(dlg.Item<QLineEdit>(IDC_NAME)->selectedText(), "abc");
    // Asking for the wrong type gives null, just like an unknown id on the next line; these
    // lookups do not throw, so callers have to check.
    EXPECT_EQ(dlg.Item<QPushButton>(IDC_NAME), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(4711), nullptr);
    EXPECT_EQ(dlg.GetDlgCtrlID(dlg.GetDlgItem(IDC_MORE)), IDC_MORE);
    EXPECT_EQ(dlg.RadioGroup(IDC_RADIO_A), (std::vector<int>{IDC_RADIO_A, IDC_RADIO_B}));
}

// Thrown by the test's abort handler to get out of the abort path, so the test can see that it was
// reached and go on.
struct AbortCalled {};

TEST(DispatchGuard, ExceptionsNeverEnterQt) {
    test::MessageScript ms;
    GuardDispatch([] { throw UserException(); }); // already reported: silent
    GuardDispatch([] { throw FileException(FileException::fileNotFound, "a.qvl"); });
    // Just one message for two guarded calls: the UserException gave none. Its id is 0, and the
    // text below names the file.
    EXPECT_EQ(ms.ShownIds(), std::vector<unsigned>{0});
    EXPECT_EQ(ms.Shown()[0].text, "a.qvl was not found.");

    // A runtime_error is neither of the two kinds above and leads to the abort handler. This
    // handler throws rather than returns, which keeps the process alive.
    SetAbortHandler([] { throw AbortCalled(); });
    EXPECT_THROW(GuardDispatch([] { throw std::runtime_error("program fault"); }), AbortCalled);
    SetAbortHandler(nullptr);

    int handled = 0;
    // While this handler is installed it receives the exception in place of the abort path, even
    // one such as an int that is not derived from std::exception.
    auto previous = SetUnhandledExceptionHandler([&](std::exception_ptr) { ++handled; });
    GuardDispatch([] { throw 1; });
    EXPECT_EQ(handled, 1);
    // The lambda refers to the local handled, so leaving it installed would give later code a
    // dangling reference.
    SetUnhandledExceptionHandler(previous);
}

} // namespace
