// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Maps a window's user units to device pixels. The user scale puts its origin
// at the top-left corner of the client area, x grows to the right and y grows
// downwards; width() user units span the whole client width and height() user
// units the whole client height. Both are kept in single precision, as the
// drawing code reads them back.
//
// Circles look round only when the scale's height/width ratio equals the
// client area's physical height/width ratio: that is what the calibration
// window asks the user to find.
class UserScale {
public:
    UserScale() = default;
    UserScale(float width, float height) : width_(width), height_(height) {}

    float width() const { return width_; }
    float height() const { return height_; }

    // Device pixels per user unit along each axis for a client area of the
    // given device size.
    double xFactor(double deviceWidth) const { return deviceWidth / width_; }
    double yFactor(double deviceHeight) const { return deviceHeight / height_; }

    double toDeviceX(float x, double deviceWidth) const { return x * xFactor(deviceWidth); }
    double toDeviceY(float y, double deviceHeight) const { return y * yFactor(deviceHeight); }

    float fromDeviceX(double px, double deviceWidth) const {
        return static_cast<float>(px / xFactor(deviceWidth));
    }
    float fromDeviceY(double py, double deviceHeight) const {
        return static_cast<float>(py / yFactor(deviceHeight));
    }

private:
    float width_ = 1.0f;
    float height_ = 1.0f;
};

}  // namespace platform
