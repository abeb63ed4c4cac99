// The angle arithmetic of the rotation handle.

#include "view/drag/RotationDrag.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

// Screen y grows downward, so a positive angle is a clockwise one. Up is -pi/2 but up-left is 5/4
// pi, where atan2 would give -3/4 pi: the jump by a whole turn lies between those two directions.
TEST(RotationDragTest, PointAngleCountsFromTheRightInScreenTerms) {
    const QPoint centre(100, 100);
    struct Case {
        QPoint p;
        float radians;
    } const cases[] = {
        {{200, 100}, 0.0f},   {{100, 200}, kPi / 2}, {{0, 100}, kPi},
        {{100, 0}, -kPi / 2}, {{200, 200}, kPi / 4}, {{0, 0}, kPi + kPi / 4},
    };
    for (const Case& c : cases) {
        const std::optional<float> a = RotationDrag::PointAngle(centre, c.p);
        ASSERT_TRUE(a.has_value());
        EXPECT_NEAR(*a, c.radians, 1e-5) << c.p.x() << "," << c.p.y();
    }
    // The centre has no direction, so the caller gets an empty optional and must test it.
    EXPECT_FALSE(RotationDrag::PointAngle(centre, centre).has_value());
}

TEST(RotationDragTest, AngleTakesWholeStepsOfThePreference) {
    struct Case {
        float start;
        float turnDegrees; // clockwise on screen
        int step;
        float expected;
    } const cases[] = {
        {0.0f, 10.4f, 1, -10.0f},
        {0.0f, 10.6f, 1, -11.0f},
        {0.0f, 22.0f, 15, -15.0f},
        {0.0f, 23.0f, 15, -30.0f},
        {30.0f, -50.0f, 15, 75.0f},
        {0.0f, -7.4f, 5, 5.0f},
        // A step of 0 (or less) counts as 1 degree instead of dividing by zero.
        {0.0f, 10.6f, 0, -11.0f},
        {0.0f, 10.6f, -3, -11.0f},
    };
    for (const Case& c : cases) {
        const float turned = c.turnDegrees * kPi / 180.0f;
        // The drag begins at 0.5 rad, so just the difference counts. Start and result are degrees
        // counterclockwise: 30 turned by -50 gives 80, and the nearest multiple of 15 is 75.
        const float angle = RotationDrag::SteppedAngle(c.start, 0.5f, 0.5f + turned, c.step);
        EXPECT_TRUE(std::isfinite(angle));
        EXPECT_FLOAT_EQ(angle, c.expected) << c.start << " turned " << c.turnDegrees << " step " << c.step;
    }
}

TEST(RotationDragTest, NormalizeBringsAnglesIntoOneTurn) {
    // The range is 0 up to but not including 360. Adding 360 to -1e-9f rounds to exactly 360 in a
    // float, which has to become 0.
    const std::pair<float, float> cases[] = {{-90.0f, 270.0f}, {0.0f, 0.0f},    {360.0f, 0.0f},   {725.5f, 5.5f},
                                             {-0.5f, 359.5f},  {-720.0f, 0.0f}, {359.0f, 359.0f}, {-1e-9f, 0.0f}};
    for (const auto& [in, out] : cases)
        EXPECT_FLOAT_EQ(RotationDrag::NormalizeAngle(in), out) << in;
}

} // namespace
