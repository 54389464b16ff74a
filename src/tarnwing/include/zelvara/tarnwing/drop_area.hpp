#pragma once

#include <QFlags>

// Where a dragged panel lands, relative to a section or to the whole container. Fixed to int so
// that a value outside the list (passed by a caller) is still a valid value.
enum DropArea : int {
    InvalidDropArea = 0,
    TopDropArea = 1,
    RightDropArea = 2,
    BottomDropArea = 4,
    LeftDropArea = 8,
    CenterDropArea = 16,
    AllAreas = TopDropArea | RightDropArea | BottomDropArea | LeftDropArea | CenterDropArea
};
Q_DECLARE_FLAGS(DropAreas, DropArea)
Q_DECLARE_OPERATORS_FOR_FLAGS(DropAreas)
