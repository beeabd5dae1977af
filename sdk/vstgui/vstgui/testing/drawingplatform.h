#pragma once

// What tests of drawn pixels need to know about the drawing library they run on.

namespace VSTGUI {
namespace Testing {

/** False where the platform's drawing leaves shape edges hard: Wine's Direct2D, which the Windows
    build's tests run on, has no anti-aliasing of shapes. */
bool drawsAntiAliasedShapes ();

} // namespace Testing
} // namespace VSTGUI
