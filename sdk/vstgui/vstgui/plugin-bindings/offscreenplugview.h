#pragma once

// An editor opened with kPlatformTypeOffscreen has no window: a host without windows (tests,
// tools) draws it and operates it with the mouse through this interface, which the editor's
// IPlugView serves. It crosses the module boundary as any VST 3 interface does.

#include "pluginterfaces/base/funknown.h"

namespace VSTGUI {

/** Platform type for IPlugView::attached that opens the editor without a window: its frame
    is drawn and operated through OffscreenPlatformFrame, or from another module through
    IOffscreenPlugView (tests, tools, snapshots). */
inline constexpr Steinberg::FIDString kPlatformTypeOffscreen = "VSTGUIOffscreen";

/** A control of an open offscreen editor. */
struct OffscreenControlInfo
{
	/** The class that the description file named for the view, e.g. "CSegmentButton"; empty
	    for a control that no description made. Cut at 63 bytes. */
	Steinberg::char8 viewClass[64];
	Steinberg::int32 tag;
	/** The normalized value. */
	double value;
	/** The rectangle in window pixels (the zoom included). */
	double left;
	double top;
	double right;
	double bottom;
};

/** An entry of the menu that an offscreen editor shows itself. */
struct OffscreenMenuEntry
{
	enum Flags : Steinberg::int32
	{
		kDisabled = 1 << 0,
		kTitle = 1 << 1,
		kChecked = 1 << 2,
		kSeparator = 1 << 3,
		kHasSubmenu = 1 << 4
	};

	/** UTF-8, cut at 255 bytes. */
	Steinberg::char8 title[256];
	Steinberg::int32 flags;
};

// VST 3 interfaces are released through release, never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/** Drawing and mouse input of an editor opened offscreen. While the editor is not open
    offscreen, the counts are 0 and the other calls answer kNotInitialized. */
class IOffscreenPlugView : public Steinberg::FUnknown
{
public:
	enum MouseAction : Steinberg::int32
	{
		kMouseDown,
		kMouseUp,
		kMouseMove
	};

	/** Draws the editor into 8-bit RGBA pixels (not premultiplied), rows from the top, each
	    width × 4 bytes. kInvalidArgument unless width and height are the editor's size. */
	virtual Steinberg::tresult PLUGIN_API renderRGBA (Steinberg::uint8* pixels,
	                                                  Steinberg::int32 width,
	                                                  Steinberg::int32 height) = 0;
	/** Draws the editor into a PNG file; kResultFalse when the file cannot be written. */
	virtual Steinberg::tresult PLUGIN_API writePNG (Steinberg::FIDString path) = 0;
	/** One mouse event at a point in window pixels; buttons: the bits of VSTGUI::MouseButton
	    held. kResultTrue when the editor consumed it, kResultFalse when not. A menu that the
	    event opens is shown once the event has been handled. */
	virtual Steinberg::tresult PLUGIN_API mouseEvent (Steinberg::int32 action, double x, double y,
	                                                  Steinberg::uint32 buttons) = 0;

	/** The controls of the window, in the order of the view tree. */
	virtual Steinberg::int32 PLUGIN_API getControlCount () = 0;
	virtual Steinberg::tresult PLUGIN_API getControlInfo (Steinberg::int32 index,
	                                                      OffscreenControlInfo& info) = 0;

	/** The entries of the menu the editor shows, 0 when it shows none. */
	virtual Steinberg::int32 PLUGIN_API getMenuEntryCount () = 0;
	virtual Steinberg::tresult PLUGIN_API getMenuEntry (Steinberg::int32 index,
	                                                    OffscreenMenuEntry& entry) = 0;
	/** Chooses an entry of the shown menu, as the person at the window does; kResultFalse when
	    the entry cannot be chosen. */
	virtual Steinberg::tresult PLUGIN_API chooseMenuEntry (Steinberg::int32 index) = 0;

	static const Steinberg::FUID iid;
};

#pragma GCC diagnostic pop

DECLARE_CLASS_IID (IOffscreenPlugView, 0x261354B9, 0xF3784B65, 0x80CCBEAE, 0x3A8D8B99)

} // namespace VSTGUI
