// Shift on a line drag: the angle boundaries at 30 and 75 degrees, the diagonal keeping the length, and a
// line of no length.

#include "view/drag/AngleConstraint.h"

#include <QPoint>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

QPoint AtAngle(QPoint start, double degrees, double length) {
    const double r = degrees * std::numbers::pi / 180.0;
    return {start.x() + int(std::lround(std::cos(r) * length)), start.y() + int(std::lround(std::sin(r) * length))};
}

double Length(QPoint a, QPoint b) {
    return std::hypot(double(b.x() - a.x()), double(b.y() - a.y()));
}

TEST(AngleConstraint, SnapsToHorizontalDiagonalOrVerticalByTheAngle) {
    const QPoint start(200, 200);
    struct Case {
        double degrees; // screen angle, y downward
        char expected;  // 'h' horizontal, 'd' diagonal, 'v' vertical
    };
    const Case cases[] = {
        {0, 'h'},   {20, 'h'},   {29, 'h'},   {31, 'd'},   {50, 'd'},  {74, 'd'},  {76, 'v'},
        {80, 'v'},  {90, 'v'},   {-20, 'h'},  {-50, 'd'},  {-80, 'v'}, {160, 'h'}, {130, 'd'},
        {100, 'v'}, {-160, 'h'}, {-130, 'd'}, {-100, 'v'}, {180, 'h'},
    };
    for (const Case& c : cases) {
        const QPoint end = AtAngle(start, c.degrees, 100);
        const QPoint got = ConstrainLineAngle(start, end);
        switch (c.expected) {
        case 'h':
            EXPECT_EQ(got, QPoint(end.x(), start.y())) << c.degrees;
            break;
        case 'v':
            EXPECT_EQ(got, QPoint(start.x(), end.y())) << c.degrees;
            break;
        default: {
            // On the diagonal of the end point's quadrant, with the length kept.
            const int dx = got.x() - start.x();
            const int dy = got.y() - start.y();
            EXPECT_NEAR(std::abs(dx), std::abs(dy), 1) << c.degrees;
            EXPECT_EQ(dx > 0, end.x() > start.x()) << c.degrees;
            EXPECT_EQ(dy > 0, end.y() > start.y()) << c.degrees;
            EXPECT_NEAR(Length(start, got), 100.0, 1.5) << c.degrees;
        }
        }
    }
}

TEST(AngleConstraint, ExactBoundariesFollowTheirSide) {
    // 30 and 75 degrees themselves belong to the diagonal band.
    const QPoint start(0, 0);
    EXPECT_NEAR(LineAngleDegrees(start, QPoint(866, 500)), 30.0, 0.01);
    const QPoint at30 = ConstrainLineAngle(start, QPoint(866, 500));
    EXPECT_NEAR(at30.x(), at30.y(), 1);
    const QPoint at75 = ConstrainLineAngle(start, AtAngle(start, 75.0, 1000));
    EXPECT_NEAR(at75.x(), at75.y(), 1);
}

TEST(AngleConstraint, ALineOfNoLengthStaysPut) {
    EXPECT_EQ(LineAngleDegrees(QPoint(5, 5), QPoint(5, 5)), 0.0);
    EXPECT_EQ(ConstrainLineAngle(QPoint(5, 5), QPoint(5, 5)), QPoint(5, 5));
}

} // namespace
