// The markup author at start-up: a stored profile is used as it is; without one the prompt asks until
// a name and initials are given and cannot be cancelled.

#include "tests/support/InstallationTest.h"

#include "app/settings/CPromptUserInformationDlg.h"
#include "app/settings/MarkupUser.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/profile.h"
#include "inkmark/Inkmark.h"
#include "inkmark/TUserProfile.h"

namespace {

class MarkupUserTest : public testsupport::InstallationTest {
protected:
    // Removes the stored author under the key "ZRW", the same key the test later loads from. It
    // has to run before InitMarkupUser, since a stored profile would keep the prompt from opening.
    void ForgetUser() {
        fw::Profile profile;
        profile.Remove(Inkmark::TUserProfile::Section("ZRW"));
    }
};

TEST_F(MarkupUserTest, AStoredAuthorBecomesTheCurrentUserWithoutAPrompt) {
    // Changes the tool first, so that the pointer found below was set by InitMarkupUser and is not
    // left from an earlier test.
    Inkmark::SetCurTool(0);
    fw::test::ModalScript ms; // any dialog would fail the test
    InitMarkupUser(nullptr);
    QString name, initials;
    Inkmark::GetCurUser(name, initials);
    EXPECT_EQ(name, "Test User");
    EXPECT_EQ(initials, "TU");
    EXPECT_EQ(Inkmark::GetCurTool(), Inkmark::kPointerTool);
    EXPECT_TRUE(ms.Log().empty());
}

TEST_F(MarkupUserTest, TheFirstStartPromptInsistsOnNameAndInitials) {
    ForgetUser();
    fw::test::ModalScript ms;
    std::vector<std::vector<unsigned>> refusals;
    ms.On<CPromptUserInformationDlg>([&](fw::test::DialogDriver& d) {
        // Runs one step and presses OK, expecting the dialog to stay open. The press then throws
        // StillOpen, which carries the messages shown, and their ids are recorded. If OK were
        // accepted nothing would be recorded, and the count of three below would fail.
        auto refused = [&](auto step) {
            try {
                step();
                d.Press(fw::IDOK);
            } catch (const fw::test::StillOpen& open) {
                std::vector<unsigned> ids;
                for (const fw::ShownMessage& m : open.messages())
                    ids.push_back(m.id);
                refusals.push_back(ids);
            }
        };
        // The steps build on each other: with both fields empty the name is asked for (39982), and
        // with the name given the initials are (39983).
        refused([] {});
        refused([&] { d.SetText(CPromptUserInformationDlg::IDC_NAME, "Ana Roth"); });
        d.SetText(CPromptUserInformationDlg::IDC_INITIALS, "ANAR");
        EXPECT_EQ(d.Text(CPromptUserInformationDlg::IDC_INITIALS), "ANA"); // the edit takes at most three
        // Cancel needs its own try block because refused always presses OK. It is turned down with
        // a message of its own, 39984.
        try {
            d.Press(fw::IDCANCEL);
        } catch (const fw::test::StillOpen& open) {
            refusals.push_back({open.messages().at(0).id});
        }
        d.SetText(CPromptUserInformationDlg::IDC_INITIALS, "AR");
        d.SetText(CPromptUserInformationDlg::IDC_EMAIL, "ana@example.com");
        return d.Press(fw::IDOK);
    });
    InitMarkupUser(nullptr);
    // Asserted before the elements are read, as a missing refusal would otherwise lead to an index
    // past the end.
    ASSERT_EQ(refusals.size(), 3u);
    EXPECT_EQ(refusals[0], (std::vector<unsigned>{39982}));
    EXPECT_EQ(refusals[1], (std::vector<unsigned>{39983}));
    EXPECT_EQ(refusals[2], (std::vector<unsigned>{39984}));

    // Loading into a new object shows that the answers were written to the profile. The check
    // after it covers the other half, the current user held by Inkmark.
    Inkmark::TUserProfile stored;
    ASSERT_TRUE(stored.Load("ZRW"));
    EXPECT_EQ(stored.GetName(), "Ana Roth");
    EXPECT_EQ(stored.GetInitials(), "AR");
    EXPECT_EQ(stored.GetEmail(), "ana@example.com");
    QString name, initials;
    Inkmark::GetCurUser(name, initials);
    EXPECT_EQ(name, "Ana Roth");
    EXPECT_EQ(initials, "AR");
}

} // namespace
