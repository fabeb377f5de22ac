#pragma once

// A device for drawing tests that keeps what it was asked to draw, in the world coordinates current at that moment.

#include "graphics/Graphics.h"

#include <utility>
#include <vector>

struct DrawingCatcher : Graphics {
    using Points = std::vector<std::pair<double, double>>;
    std::vector<Points> polylines;  ///< lines are polylines of two points
    std::vector<Points> areas;      ///< filled polygons
    Points circles;                 ///< centres of filled circles
    long fills = 0;

    DrawingCatcher() {
        deviceX2 = deviceY2 = 10000;
        Graphics_setWsViewport(*this, 0, 10000, 0, 10000);
    }
    Points toWorld(std::span<const Graphics_DevicePoint> points) const {
        Points world;
        for (const auto &p : points) {
            double x, y;
            Graphics_deviceToWorld(*this, p.x, p.y, x, y);
            world.emplace_back(x, y);
        }
        return world;
    }
    void v_polyline(std::span<const Graphics_DevicePoint> points) override { polylines.push_back(toWorld(points)); }
    void v_fillArea(std::span<const Graphics_DevicePoint> points) override {
        areas.push_back(toWorld(points));
        fills++;
    }
    void v_paintCircle(int x, int y, int) override {
        const Graphics_DevicePoint centre{x, y};
        circles.push_back(toWorld({&centre, 1})[0]);
    }
};
