#pragma once
// Plain rectangles and points of the drawing layer: position plus size.

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

struct FRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const FRect&) const = default;
};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};
