#pragma once

#include "../../controls/coptionmenu.h"
#include "../iplatformframe.h"
#include "direct2dimage.h"
#include <memory>
#include <vector>
#include <windows.h>

namespace VSTGUI {
namespace Win32 {

/** A frame's place in a Windows host's window (PlatformType::kHWND): a child window of the
    host's window, drawn through Direct2D into an image that the window's paint shows. A host
    may resize that window itself; beyond the frame it shows the frame's background colour.

    Everything runs on the thread of the host's window, through its message loop: the window's
    messages bring mouse input and paint requests, and a window timer redraws, at each tick,
    what the views invalidated since the last one, after the frame's idle work (CFrame::idle).
    A menu is shown with TrackPopupMenu once the message that asked for it has been handled. */
class PlatformFrame final : public IPlatformFrame
{
public:
	static constexpr UINT kRedrawIntervalMilliseconds = 16;

	/** Opens the window in the parent; null when the parent is no window. */
	static std::unique_ptr<PlatformFrame> create (CFrame& frame, HWND parent);
	~PlatformFrame () noexcept override;
	PlatformFrame (const PlatformFrame&) = delete;
	PlatformFrame& operator= (const PlatformFrame&) = delete;

	/** The Windows place of an open frame, or null when it is shown elsewhere or closed. */
	static PlatformFrame* of (const CFrame* frame);

	HWND getWindow () const { return window; }

	void invalidRect (const CRect& rect) override;
	void setSize (const CRect& size) override;
	bool showMenu (COptionMenu* menu, const CPoint& where) override;

private:
	explicit PlatformFrame (CFrame& frame);
	bool openWindow (HWND parent);

	static LRESULT CALLBACK windowProc (HWND window, UINT message, WPARAM wParam, LPARAM lParam);
	LRESULT handleMessage (UINT message, WPARAM wParam, LPARAM lParam);
	void onTimer ();
	void onPaint ();
	void onMouse (UINT message, WPARAM wParam, LPARAM lParam);
	void runMenu ();
	void redraw ();
	/** Resizes the image the views draw into and what the window shows to the window's size. */
	void resizeBackBuffer ();

	CFrame& frame;
	HWND window {nullptr};
	std::unique_ptr<Direct2DImage> backBuffer;
	/** The back buffer's pixels as the window's paint shows them: premultiplied BGRA, top down. */
	std::vector<uint32_t> shownPixels;
	CRect invalidArea;
	SharedPointer<COptionMenu> pendingMenu;
	/** Set while TrackPopupMenu runs the pending menu. */
	bool trackingMenu {false};
	CPoint pendingMenuLocation;
	/** Cleared when the frame is destroyed, so that a handler that closed the frame through the
	    frame's own calls stops before touching it again. */
	std::shared_ptr<bool> alive {std::make_shared<bool> (true)};
};

} // namespace Win32
} // namespace VSTGUI
