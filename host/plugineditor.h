#pragma once

#include "host/plugframe.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "vstgui/lib/events.h"
#include "vstgui/plugin-bindings/offscreenplugview.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zelvo::Host {

/** An editor image: 8-bit RGBA pixels, rows from the top. */
struct EditorImage
{
	struct Pixel
	{
		std::uint8_t red, green, blue, alpha;
		bool operator== (const Pixel&) const = default;
	};

	Steinberg::int32 width = 0;
	Steinberg::int32 height = 0;
	std::vector<std::uint8_t> rgba;

	/** The pixel at x, y, which must lie in the image. */
	Pixel pixel (Steinberg::int32 x, Steinberg::int32 y) const;
};

/** A controller's editor opened as a host opens it, but in no window: created with createView
    ("editor"), given the host's frame and attached offscreen. The window is drawn and operated
    with the mouse through the editor's IOffscreenPlugView. Closing (destroying) removes the
    view and releases it. Everything runs on the calling thread, the host's UI thread. */
class PluginEditor
{
public:
	static constexpr Steinberg::uint32 kLeftButton =
	    static_cast<Steinberg::uint32> (VSTGUI::MouseButton::Left);
	static constexpr Steinberg::uint32 kMiddleButton =
	    static_cast<Steinberg::uint32> (VSTGUI::MouseButton::Middle);
	static constexpr Steinberg::uint32 kRightButton =
	    static_cast<Steinberg::uint32> (VSTGUI::MouseButton::Right);

	/** Opens the controller's editor; null with the reason when the controller makes none or
	    it cannot be opened offscreen. */
	static std::unique_ptr<PluginEditor> open (Steinberg::Vst::IEditController& controller,
	                                           std::string& error);
	~PluginEditor ();
	PluginEditor (const PluginEditor&) = delete;
	PluginEditor& operator= (const PluginEditor&) = delete;

	Steinberg::IPlugView& view () const { return *plugView; }
	/** The editor's size as it reports it. */
	Steinberg::ViewRect size () const;
	/** The sizes the editor asked the host's frame for, in order. */
	const std::vector<PlugFrame::Size>& resizeRequests () const { return frame->resizeRequests (); }

	/** One mouse event at a point in window pixels; true when the editor consumed it. */
	bool mouse (VSTGUI::IOffscreenPlugView::MouseAction action, double x, double y,
	            Steinberg::uint32 buttons);
	/** A mouse-down and a mouse-up of one button at the same point. */
	void click (double x, double y, Steinberg::uint32 button = kLeftButton);

	/** The window's controls, in the order of its view tree. */
	std::vector<VSTGUI::OffscreenControlInfo> controls () const;
	/** The first control of the description class bound to the tag, if any. */
	std::optional<VSTGUI::OffscreenControlInfo> findControl (const std::string& viewClass,
	                                                         Steinberg::int32 tag) const;
	/** The entries of the menu the editor shows; empty when it shows none. */
	std::vector<VSTGUI::OffscreenMenuEntry> menu () const;
	bool chooseMenuEntry (Steinberg::int32 index);

	EditorImage render () const;
	bool writePNG (const std::string& path) const;

private:
	PluginEditor () = default;

	Steinberg::IPtr<PlugFrame> frame;
	Steinberg::IPtr<Steinberg::IPlugView> plugView;
	Steinberg::IPtr<VSTGUI::IOffscreenPlugView> offscreen;
};

} // namespace Zelvo::Host
