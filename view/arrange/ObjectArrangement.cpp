/*
 * Computes moves without touching any object: rectangles go in and one offset per rectangle comes
 * out in the same order, so the caller can pair them by index. Alignment yields offsets in x and
 * y, spacing yields offsets along one axis, and aligning to the label yields a finished position.
 * The spacing functions walk the list once and carry the moved place of the previous object
 * forward, so they depend on sorted input; CompareByX and CompareByY define that order.
 */
#include "view/arrange/ObjectArrangement.h"

#include <algorithm>

namespace arrange {

namespace {

int RectTop(const TwRect& r) {
    // With y growing upward the larger value is the top, whichever way round the rectangle is
    // stored.
    return std::max(r.top, r.bottom);
}
int RectBottom(const TwRect& r) {
    return std::min(r.top, r.bottom);
}
int CentreX(const TwRect& r) {
    return (r.left + r.right) / 2;
}
int CentreY(const TwRect& r) {
    return (r.top + r.bottom) / 2;
}

// The target between the smallest and largest centre.
int MidTarget(const std::vector<int>& centres) {
    // Both iterators are dereferenced, so the list must not be empty; AlignObjectsMoves returns
    // early in that case. Only the extremes count: centres 100, 150 and 400 give 250.
    const auto [low, high] = std::minmax_element(centres.begin(), centres.end());
    return (*low + *high) / 2;
}

} // namespace

std::vector<QPoint> AlignObjectsMoves(ObjectAlignment how, const std::vector<TwRect>& rects) {
    std::vector<QPoint> moves(rects.size());
    if (rects.empty()) return moves;
    // The comparison is strict, so an equal edge does not replace the reference. Left edges 300,
    // 100 and 250 give the reference 100 and the moves -200, 0 and -150.
    auto edgeMoves = [&](auto edge, bool further(int, int), bool horizontal) {
        int reference = edge(rects.front());
        for (const TwRect& r : rects)
            if (further(edge(r), reference)) reference = edge(r);
        for (size_t i = 0; i < rects.size(); ++i) {
            const int d = reference - edge(rects[i]);
            moves[i] = horizontal ? QPoint(d, 0) : QPoint(0, d);
        }
    };
    auto smaller = [](int a, int b) { return a < b; };
    auto larger = [](int a, int b) { return a > b; };
    auto centreMoves = [&](int centre(const TwRect&), bool horizontal) {
        std::vector<int> centres;
        for (const TwRect& r : rects)
            centres.push_back(centre(r));
        const int target = MidTarget(centres);
        for (size_t i = 0; i < rects.size(); ++i) {
            const int d = target - centres[i];
            moves[i] = horizontal ? QPoint(d, 0) : QPoint(0, d);
        }
    };
    switch (how) {
    case ObjectAlignment::Left:
        edgeMoves([](const TwRect& r) { return r.left; }, smaller, true);
        break;
    case ObjectAlignment::Right:
        edgeMoves([](const TwRect& r) { return r.right; }, larger, true);
        break;
    case ObjectAlignment::Top:
        edgeMoves(RectTop, larger, false);
        break;
    case ObjectAlignment::Bottom:
        edgeMoves(RectBottom, smaller, false);
        break;
    case ObjectAlignment::HorizontalCenter:
        centreMoves(CentreY, false);
        break;
    case ObjectAlignment::VerticalCenter:
        centreMoves(CentreX, true);
        break;
    }
    return moves;
}

// The label spans 0 to w in x and 0 down to -h in y. Each case adds to the position the distance
// the box has to travel, which keeps the offset between position and box.
QPoint LabelAlignedPosition(LabelAlignment how, const TwRect& box, QPoint position, QSize labelSize) {
    const int x = position.x();
    const int y = position.y();
    const int w = labelSize.width();
    const int h = labelSize.height();
    switch (how) {
    case LabelAlignment::Left:
        return {x - box.left, y};
    case LabelAlignment::Right:
        return {x + w - box.right, y};
    case LabelAlignment::Top:
        return {x, y - RectTop(box)};
    case LabelAlignment::Bottom:
        // With h = 1000, a box bottom at -700 and y = -500 the result is -800: the box drops by
        // 300 and its bottom meets the label's edge at -1000.
        return {x, y - RectBottom(box) - h};
    case LabelAlignment::HorizontalCenter:
        return {x + w / 2 - CentreX(box), y};
    case LabelAlignment::VerticalCenter:
        return {x, y + (-h) / 2 - CentreY(box)};
    }
    return position;
}

std::vector<int> SpaceEquallyMoves(bool horizontal, const std::vector<TwRect>& ordered) {
    std::vector<int> moves(ordered.size(), 0);
    const int n = int(ordered.size());
    // Also keeps the division by n - 1 below from dividing by zero.
    if (n < 2) return moves;
    auto centre = [horizontal](const TwRect& r) { return horizontal ? CentreX(r) : CentreY(r); };
    const int first = centre(ordered.front());
    // The remainder is dropped, so the last object may shift slightly: with four objects and outer
    // centres 0 and 100 the step is 33, and the last centre lands on 99.
    const int step = (centre(ordered.back()) - first) / (n - 1);
    int previous = first;
    for (int i = 1; i < n; ++i) {
        const TwRect& r = ordered[size_t(i)];
        const int start = horizontal ? r.left : r.top;
        // The vertical half is signed and negative when top is above bottom, so start + half
        // reaches the centre in either order.
        const int half = horizontal ? (r.right - r.left) / 2 : (r.bottom - r.top) / 2;
        // Spans 0-100, 100-300 and 400-500 have centres 50, 200 and 450 and a step of 200. The
        // second moves by 50 + 200 - 100 - 100 = 50, the third by 0.
        const int d = previous + step - half - start;
        moves[size_t(i)] = d;
        previous = d + centre(r);
    }
    return moves;
}

std::vector<int> SpaceByGapMoves(bool horizontal, const std::vector<TwRect>& ordered, int gapTwips) {
    std::vector<int> moves(ordered.size(), 0);
    if (ordered.size() < 2) return moves;
    if (horizontal) {
        int previousRight = ordered.front().right;
        for (size_t i = 1; i < ordered.size(); ++i) {
            // Spans 0-100, 150-250 and 500-600 with a gap of 20 move by 0, -30 and -260; the third
            // is measured from the second's new right edge, 220.
            const int d = previousRight + gapTwips - ordered[i].left;
            moves[i] = d;
            previousRight = ordered[i].right + d;
        }
    } else {
        // Downward is negative y: the gap goes down from the previous object's bottom.
        int previousBottom = RectBottom(ordered.front());
        for (size_t i = 1; i < ordered.size(); ++i) {
            // A previous bottom at -200, a gap of 20 and a top at -300 give a move of 80, which
            // puts the top at -220.
            const int d = previousBottom - gapTwips - RectTop(ordered[i]);
            moves[i] = d;
            previousBottom = RectBottom(ordered[i]) + d;
        }
    }
    return moves;
}

int CompareByX(const TwRect& first, const TwRect& second) {
    if (first.left < second.left) return 1;
    return first.left == second.left ? 0 : 2;
}

int CompareByY(const TwRect& first, const TwRect& second) {
    // Tops of -100 and -500 give 1, so the higher object stays first.
    if (first.top < second.top) return 2;
    return first.top == second.top ? 0 : 1;
}

} // namespace arrange
