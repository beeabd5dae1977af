/*
 * Enumerations for shape styles, rasterisation modes and horizontal text alignment, plus the
 * CDrawMode wrapper that reads the mode bits.
 */
#pragma once

#include <cstdint>

namespace VSTGUI {

enum CDrawStyle : uint32_t
{
	kDrawStroked = 0,
	kDrawFilled,
	kDrawFilledAndStroked
};

enum CDrawModeFlags : uint32_t
{
	kAliasing = 0,
	kAntiAliasing = 1,
	kNonIntegralMode = 0xF000000
};

/** How shapes are rasterised: aliased or anti-aliased, snapped to whole pixels or not. */
struct CDrawMode
{
	constexpr CDrawMode (uint32_t drawMode = kAliasing) : mode (drawMode) {}

	constexpr uint32_t modeIgnoringIntegralMode () const { return mode & ~kNonIntegralMode; }
	// Integral (pixel-snapped) only when none of the kNonIntegralMode bits are set.
	constexpr bool integralMode () const { return (mode & kNonIntegralMode) == 0; }
	// Masking out the integral bits first means that kAntiAliasing | kNonIntegralMode still counts
	// as anti-aliased.
	constexpr bool antiAliasing () const { return modeIgnoringIntegralMode () == kAntiAliasing; }
	constexpr uint32_t operator() () const { return mode; }
	constexpr bool operator== (const CDrawMode& other) const { return mode == other.mode; }
	constexpr bool operator!= (const CDrawMode& other) const { return mode != other.mode; }

	uint32_t mode;
};

enum CHoriTxtAlign : int32_t
{
	kLeftText = 0,
	kCenterText,
	kRightText
};

} // namespace VSTGUI
