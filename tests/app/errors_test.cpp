// Raising and reporting the program's errors: each message is shown at most once, with the stop icon, and
// a fatal error ends the program right after its message.

#include "app/ErrorReporting.h"
#include "framework/core/abort.h"
#include "framework/core/strings.h"
#include "framework/testing/message_script.h"

#include <gtest/gtest.h>

namespace {

// Thrown in place of ending the process. It is unrelated to TException, so a handler for that type
// cannot swallow it on the way to the test.
struct Aborted {};

// Runs every test with a scripted message box and an abort handler that throws, so the fatal path
// can be checked without losing the test process.
class ErrorReportingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The count is taken before throwing, which records how many boxes had appeared at the
        // moment of the abort. The throw is needed because the handler must not return into code
        // that expects the program to have ended.
        fw::SetAbortHandler([this] {
            boxesAtAbort_ = int(script_.Shown().size());
            throw Aborted{};
        });
    }
    // The handler holds a pointer to this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { fw::SetAbortHandler({}); }

    fw::test::MessageScript script_;
    // Stays -1 when no abort happened; 0 means an abort without any box.
    int boxesAtAbort_ = -1;
};

TEST_F(ErrorReportingTest, ReportErrorShowsOneStopBoxAndReturns) {
    ReportError(5, false);
    ASSERT_EQ(script_.ShownIds(), (std::vector<unsigned>{5}));
    const fw::ShownMessage& box = script_.Shown().front();
    EXPECT_EQ(box.text, QStringLiteral("Error loading file from hard disk."));
    EXPECT_EQ(box.requestedFlags, fw::MB_OK | fw::MB_ICONHAND);
    EXPECT_EQ(boxesAtAbort_, -1);
}

TEST_F(ErrorReportingTest, ThrownErrorCarriesItsValues) {
    try {
        ThrowException(14, true, true);
        // Reached only if the call returns. Without it, a ThrowException that did nothing would
        // let the test pass.
        FAIL() << "ThrowException returned";
    } catch (const TException& e) {
        EXPECT_EQ(e.code, 14u);
        EXPECT_TRUE(e.fatal);
        EXPECT_TRUE(e.shown);
    }
}

TEST_F(ErrorReportingTest, AnErrorAlreadyShownIsNotShownAgain) {
    try {
        ThrowException(2, false, true);
    } catch (const TException& e) {
        ReportException(e);
    }
    EXPECT_TRUE(script_.Shown().empty());
}

TEST_F(ErrorReportingTest, InvalidBarCodeDataPassesHandlersOfTException) {
    // Code 13 is thrown as TBarCodeDataException, which a handler for TException does not match.
    // The lambda has just such a handler: the exception has to leave it and reach EXPECT_THROW,
    // otherwise the inner catch records the failure.
    const auto handlerForTExceptionOnly = [] {
        try {
            ThrowException(13, true, false);
        } catch (const TException&) {
            ADD_FAILURE() << "code 13 was caught as TException";
        }
    };
    EXPECT_THROW(handlerForTExceptionOnly(), TBarCodeDataException);
    EXPECT_TRUE(script_.Shown().empty());
}

TEST_F(ErrorReportingTest, FatalErrorAbortsRightAfterItsMessage) {
    EXPECT_THROW(ReportError(7, true), Aborted);
    // One box at the time of the abort shows the order: message first, then the end of the
    // program.
    EXPECT_EQ(boxesAtAbort_, 1);
    EXPECT_EQ(script_.ShownIds(), (std::vector<unsigned>{7}));
    EXPECT_EQ(script_.Shown().front().text, QStringLiteral("A fatal error has occurred.  Program will terminate."));
}

TEST_F(ErrorReportingTest, FatalErrorAlreadyShownAbortsWithoutABox) {
    EXPECT_THROW(ReportException(TException(1, true, true)), Aborted);
    EXPECT_EQ(boxesAtAbort_, 0);
}

TEST_F(ErrorReportingTest, CodeWithoutATextShowsAnEmptyBox) {
    constexpr uint32_t kUnknown = 3999999999u;
    // Guards the premise: if this id ever gained a text, the test would no longer cover the
    // missing-text case.
    ASSERT_FALSE(fw::LoadString(kUnknown));
    ReportError(kUnknown);
    ASSERT_EQ(script_.ShownIds(), (std::vector<unsigned>{kUnknown}));
    EXPECT_TRUE(script_.Shown().front().text.isEmpty());
}

TEST_F(ErrorReportingTest, DeleteExceptionShowsNothing) {
    try {
        ThrowException(146);
    } catch (const TException& e) {
        DeleteException(e);
    }
    EXPECT_TRUE(script_.Shown().empty());
}

TEST_F(ErrorReportingTest, MessagesKeepTheirLineBreaksAndQuotes) {
    ReportError(8);
    ASSERT_EQ(script_.Shown().size(), 1u);
    EXPECT_EQ(script_.Shown().front().text,
              QStringLiteral("You must select a merge file and field before continuing.\n"
                             "Select the \"Data type options...\" button from the \"Data\" tab."));
}

} // namespace
