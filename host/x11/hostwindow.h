#pragma once

#include "host/runloop.h"

#include "pluginterfaces/gui/iplugview.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using xcb_connection_t = struct xcb_connection_t;

namespace Zelvo::Host {

/** Pixels read back from the X server: 0xAARRGGBB words, row by row (alpha always 0xFF). */
struct WindowImage
{
	int width = 0;
	int height = 0;
	std::vector<std::uint32_t> pixels;

	std::uint32_t at (int x, int y) const;
	/** Writes the image as a PNG file; false when it cannot be written. */
	bool writePNG (const std::string& path) const;
};

/** Where a window lies: its position in its parent, and its size. */
struct WindowGeometry
{
	int x = 0;
	int y = 0;
	int width = 0;
	int height = 0;
};

// VST 3 interfaces are released through release, never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/** A top-level X11 window in which the host shows a plug-in's view, as a Linux DAW's editor
    window does: it attaches the view with kPlatformTypeX11EmbedWindowID, is the view's
    IPlugFrame (resizing itself when the view asks, then confirming through onSize) and offers
    the host's RunLoop on that frame. For tests it also reads windows' pixels back and moves and
    clicks the pointer through the XTest extension. */
class HostWindow : public Steinberg::FObject, public Steinberg::IPlugFrame
{
public:
	struct Options
	{
		int x = 0;
		int y = 0;
		/** Whether the frame offers the run loop to the view (hosts without one exist). */
		bool offersRunLoop = true;
		/** The window is never smaller (as Ardour's is never narrower than its toolbar); where
		    it is larger than the view, the host stretches the view's window to fill it. */
		int minimumWidth = 0;
		int minimumHeight = 0;
	};

	/** Connects to the X server that DISPLAY names and creates the window (shown at the view's
	    size when a view is attached). Null with the reason when there is no server. */
	static Steinberg::IPtr<HostWindow> open (const Options& options, std::string& error);
	~HostWindow () override;

	std::uint32_t windowID () const { return window; }
	/** The screen's root window: its geometry is the screen's size. */
	std::uint32_t rootWindowID () const { return root; }
	RunLoop& runLoop () { return *loop; }

	/** setFrame, the window resized to the view's getSize and shown, then attached (and the
	    view's window stretched to the window's minimum size). */
	Steinberg::tresult attach (Steinberg::IPlugView* view);
	/** removed, then setFrame (null). */
	Steinberg::tresult detach ();

	// IPlugFrame
	Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view,
	                                          Steinberg::ViewRect* newSize) override;
	/** The sizes the view asked for through resizeView, in order. */
	const std::vector<Steinberg::ViewRect>& resizeRequests () const { return requests; }

	// The X server's view of things.
	/** The children of a window, bottom first. */
	std::vector<std::uint32_t> childWindows (std::uint32_t parent) const;
	/** The mapped override-redirect children of the root window (popup menus), bottom first. */
	std::vector<std::uint32_t> popupWindows () const;
	bool geometry (std::uint32_t window, WindowGeometry& result) const;
	/** The pixels of a window as shown on the screen, its children's included. */
	WindowImage readPixels (std::uint32_t window) const;

	// What the host (or any other client) does to windows: the plug-in's too.
	/** Hides a window, as Ardour's close button hides its plug-in window. */
	void unmap (std::uint32_t window);
	void map (std::uint32_t window);
	/** Gives the window the keyboard's focus. */
	void focus (std::uint32_t window);
	/** Whether no client holds the keyboard: the host can take it (and lets it go at once). */
	bool keyboardIsFree ();

	// Synthetic input, as the user's (XTest); coordinates relative to the window.
	void movePointer (std::uint32_t window, int x, int y);
	/** button: 1 left, 2 middle, 3 right. */
	void pressButton (int button);
	void releaseButton (int button);
	/** Moves there, then presses and releases the button. */
	void click (std::uint32_t window, int x, int y, int button);
	/** Presses and releases the key that the keyboard maps to the keysym (0xff1b: Escape). */
	void typeKey (std::uint32_t keysym);

	OBJ_METHODS (HostWindow, FObject)
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	REFCOUNT_METHODS (FObject)

private:
	HostWindow () = default;
	/** Resizes the window to the view's size, or its minimum where that is larger. */
	void fitView (int width, int height);
	/** Stretches the view's window to fill the window. */
	void stretchView ();
	void sync () const;

	xcb_connection_t* connection = nullptr;
	std::uint32_t root = 0;
	std::uint32_t window = 0;
	Options options;
	int width = 1;
	int height = 1;
	Steinberg::IPtr<RunLoop> loop;
	Steinberg::IPtr<Steinberg::IPlugView> view;
	std::vector<Steinberg::ViewRect> requests;
};

#pragma GCC diagnostic pop

} // namespace Zelvo::Host
