// The hyperlink control: its colours and underline as the mouse and the visits change them, a click that
// opens its target, and a target that nothing opens.

#include "UrlCatcher.h"

#include "app/controls/CHyperLink.h"
#include "framework/testing/message_script.h"
#include "framework/ui/dialogs/message_box.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sends the event straight to the link and waits for its handler, so the new colour and font can
// be read as soon as this returns. No real cursor is moved and the link need not be shown.
void HoverLink(CHyperLink& link, bool over) {
    if (over) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(&link, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&link, &leave);
    }
}

TEST(HyperLink, ColoursAndUnderlineFollowTheMouseTheVisitAndTheMode) {
    CHyperLink link(QStringLiteral("Quorvi on the web"));
    link.SetTarget(QStringLiteral("https://www.quorvi.example/"));
    EXPECT_EQ(link.toolTip(), QStringLiteral("https://www.quorvi.example/"));
    EXPECT_EQ(link.CurrentColour(), QColor(0, 0, 238));
    EXPECT_FALSE(link.font().underline());
    HoverLink(link, true);
    EXPECT_EQ(link.CurrentColour(), QColor(255, 0, 0));
    EXPECT_TRUE(link.font().underline());
    // The mouse leaves before the visit is set, so the colour read next is that of a visited link
    // at rest and not the red of hovering.
    HoverLink(link, false);
    link.SetVisited(true);
    EXPECT_EQ(link.CurrentColour(), QColor(85, 26, 139));
    link.SetUnderlineMode(CHyperLink::kUnderlineAlways);
    EXPECT_TRUE(link.font().underline());
    link.SetUnderlineMode(CHyperLink::kUnderlineNever);
    // Hovering underlined the link in the mode it started with; here the same event must leave it
    // plain, because the mode wins over the mouse.
    HoverLink(link, true);
    EXPECT_FALSE(link.font().underline());
}

TEST(HyperLink, AClickOpensTheTargetAndMarksTheLinkVisited) {
    UrlCatcher catcher(QStringLiteral("https"));
    // No target is set, so the caption itself has to serve as the address that the click opens.
    CHyperLink link(QStringLiteral("https://www.quorvi.example/studio/"));
    link.show();
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(3, 3));
    // Asserted, because the next line would read past the end of an empty list.
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl(QStringLiteral("https://www.quorvi.example/studio/")));
    EXPECT_TRUE(link.IsVisited());
}

TEST(HyperLink, ATargetNothingOpensSaysSoAndStaysUnvisited) {
    CHyperLink link(QStringLiteral("broken"));
    link.SetTarget(QStringLiteral("quorvi-nothing-opens-this:page"));
    fw::test::MessageScript messages;
    // The answer is scripted before Open is called, since the message comes up during that call.
    messages.Expect(90110).Answer(fw::IDOK);
    link.Open();
    EXPECT_FALSE(link.IsVisited());
    EXPECT_EQ(messages.ShownIds(), std::vector<unsigned>{90110});
}

} // namespace
