/*
 * Puts a CFrame into a child window of a host's window and drives it from that window's messages.
 * windowProc finds the PlatformFrame stored in the window's user data and passes its messages to
 * handleMessage, which routes timer ticks, paints, resizes, mouse input and the posted menu
 * request. Invalidated areas collect in invalidArea. redraw draws that area into the Direct2D back
 * buffer, copies its pixels into shownPixels and asks for a repaint, and onPaint copies
 * shownPixels to the screen. The shared alive flag lets a handler that calls into the frame see
 * that the frame was destroyed during that call.
 */
#include "win32frame.h"
#include "../../cframe.h"
#include "../common/framewindow.h"
#include "widestring.h"
#include <algorithm>
#include <cmath>
#include <windowsx.h>

namespace VSTGUI {
namespace Win32 {
namespace {

// handleMessage handles WM_TIMER only for this ID; timers with any other ID go on to
// DefWindowProcW.
constexpr UINT_PTR kRedrawTimer = 1;
// Posted by showMenu: the menu runs once the message that asked for it has been handled.
constexpr UINT kShowMenuMessage = WM_APP + 1;

// Asks for the module that holds this function's code, so a DLL gets its own handle rather than
// the executable's. The unchanged-refcount flag means nothing has to be freed later. On failure
// the result stays null.
HINSTANCE moduleInstance ()
{
	HMODULE module = nullptr;
	GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
	                        GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
	                    reinterpret_cast<LPCWSTR> (&moduleInstance), &module);
	return module;
}

// Each module that carries this layer registers its own class, named after where it is loaded,
// and lets it go with its last window.
class WindowClass
{
public:
	// Registers the class for the first user only; later calls just count, and their procedure is
	// not used. If registration fails, the count drops back to zero so that the next call tries
	// again, and null is returned. Each non-null result must be paired with one release.
	static const wchar_t* acquire (WNDPROC procedure)
	{
		auto& self = instance ();
		if (self.users++ == 0)
		{
			WNDCLASSEXW windowClass {};
			windowClass.cbSize = sizeof (windowClass);
			windowClass.lpfnWndProc = procedure;
			windowClass.hInstance = moduleInstance ();
			windowClass.hCursor = LoadCursorW (nullptr, reinterpret_cast<LPCWSTR> (IDC_ARROW));
			windowClass.lpszClassName = self.name.c_str ();
			if (!RegisterClassExW (&windowClass))
			{
				self.users = 0;
				return nullptr;
			}
		}
		return self.name.c_str ();
	}
	// The class is unregistered when the last user lets go. An extra release with the count
	// already at zero does nothing.
	static void release ()
	{
		auto& self = instance ();
		if (self.users > 0 && --self.users == 0)
			UnregisterClassW (self.name.c_str (), moduleInstance ());
	}

private:
	// One object per module, created on first use.
	static WindowClass& instance ()
	{
		static WindowClass windowClass;
		return windowClass;
	}
	// The module handle is written in decimal, so two modules in one process get distinct class
	// names: a handle of 0x10000000 gives "VSTGUIFrame268435456".
	WindowClass ()
	: name (L"VSTGUIFrame" + std::to_wstring (reinterpret_cast<uintptr_t> (moduleInstance ())))
	{}

	std::wstring name;
	// Count of the open windows that use the class.
	int users {0};
};

// The smallest rectangle of whole pixels that covers the area.
RECT pixelBounds (const CRect& area)
{
	// Left and top round down, right and bottom round up: (1.2, 0.5, 3.7, 4.0) gives {1, 0, 4, 4}.
	return {static_cast<LONG> (std::floor (area.left)), static_cast<LONG> (std::floor (area.top)),
	        static_cast<LONG> (std::ceil (area.right)),
	        static_cast<LONG> (std::ceil (area.bottom))};
}

Modifiers modifiersOf (WPARAM keys)
{
	Modifiers modifiers;
	if (keys & MK_SHIFT)
		modifiers.add (ModifierKey::Shift);
	if (keys & MK_CONTROL)
		modifiers.add (ModifierKey::Control);
	// Mouse messages carry no Alt flag in wParam, so the key state is read instead; a negative
	// value means the key is down.
	if (GetKeyState (VK_MENU) < 0)
		modifiers.add (ModifierKey::Alt);
	return modifiers;
}

MouseEventButtonState heldButtons (WPARAM keys)
{
	MouseEventButtonState buttons;
	if (keys & MK_LBUTTON)
		buttons.add (MouseButton::Left);
	if (keys & MK_MBUTTON)
		buttons.add (MouseButton::Middle);
	if (keys & MK_RBUTTON)
		buttons.add (MouseButton::Right);
	if (keys & MK_XBUTTON1)
		buttons.add (MouseButton::Fourth);
	if (keys & MK_XBUTTON2)
		buttons.add (MouseButton::Fifth);
	return buttons;
}

// Names the button that a press or release message is about. For the X buttons, the high word of
// wParam says which one. Any other message, such as WM_MOUSEMOVE, gives None.
MouseButton buttonOf (UINT message, WPARAM wParam)
{
	switch (message)
	{
		case WM_LBUTTONDOWN:
		case WM_LBUTTONUP: return MouseButton::Left;
		case WM_MBUTTONDOWN:
		case WM_MBUTTONUP: return MouseButton::Middle;
		case WM_RBUTTONDOWN:
		case WM_RBUTTONUP: return MouseButton::Right;
		case WM_XBUTTONDOWN:
		case WM_XBUTTONUP:
			return GET_XBUTTON_WPARAM (wParam) == XBUTTON1 ? MouseButton::Fourth
			                                               : MouseButton::Fifth;
		default: return MouseButton::None;
	}
}

// A native menu of the option menu's entries. Command IDs are one past the index of the entry's
// path in paths.
class NativeMenu
{
public:
	// The top menu is built from an empty path prefix. The handle is null when CreatePopupMenu
	// fails.
	explicit NativeMenu (COptionMenu& menu) : handle (build (menu, {})) {}
	// DestroyMenu also destroys the submenus attached to this menu, so nested menus are not
	// destroyed separately.
	~NativeMenu () noexcept
	{
		if (handle)
			DestroyMenu (handle);
	}
	NativeMenu (const NativeMenu&) = delete;
	NativeMenu& operator= (const NativeMenu&) = delete;

	HMENU get () const { return handle; }
	/** The path of the entry with the command ID; null for none. */
	const std::vector<int32_t>* pathOf (UINT command) const
	{
		// TrackPopupMenu returns 0 when nothing was chosen, which gives null here. With three
		// paths, command 3 gives paths[2].
		return command >= 1 && command <= paths.size () ? &paths[command - 1] : nullptr;
	}

private:
	// Recursive. Each choosable entry records the indices that lead to it from the top menu: entry
	// 2 of the submenu at entry 1 gets {1, 2}. Separators still take up an index but get no ID. A
	// submenu entry gets no ID either, and it is left out when its nested menu cannot be built or
	// attached.
	HMENU build (COptionMenu& menu, const std::vector<int32_t>& prefix)
	{
		HMENU built = CreatePopupMenu ();
		if (!built)
			return nullptr;
		for (int32_t index = 0; index < menu.getNbEntries (); ++index)
		{
			const CMenuItem* item = menu.getEntry (index);
			if (item->isSeparator ())
			{
				// ID 0 never matches a path, because pathOf rejects 0.
				AppendMenuW (built, MF_SEPARATOR, 0, nullptr);
				continue;
			}
			std::vector<int32_t> path = prefix;
			path.push_back (index);
			const std::wstring title = toWideString (item->getTitle ().getString ());
			UINT flags = MF_STRING;
			if (item->isChecked ())
				flags |= MF_CHECKED;
			// Title entries are greyed so that they cannot be chosen.
			if (!item->isEnabled () || item->isTitle ())
				flags |= MF_GRAYED;
			if (auto* submenu = item->getSubmenu ())
			{
				HMENU nested = build (*submenu, path);
				if (nested && AppendMenuW (built, flags | MF_POPUP,
				                           reinterpret_cast<UINT_PTR> (nested), title.c_str ()))
					continue;
				// A nested menu that failed to attach is not owned by built, so it is destroyed
				// here.
				if (nested)
					DestroyMenu (nested);
				continue;
			}
			// The path is pushed first so that paths.size () is this entry's one-based command ID.
			paths.push_back (std::move (path));
			AppendMenuW (built, flags, paths.size (), title.c_str ());
		}
		return built;
	}

	std::vector<std::vector<int32_t>> paths;
	HMENU handle;
};

} // namespace

// If the window fails to open, the unique_ptr destroys the object while window is still null, so
// the destructor releases nothing twice.
std::unique_ptr<PlatformFrame> PlatformFrame::create (CFrame& frame, HWND parent)
{
	if (!parent || !IsWindow (parent))
		return nullptr;
	std::unique_ptr<PlatformFrame> platform (new PlatformFrame (frame));
	if (!platform->openWindow (parent))
		return nullptr;
	return platform;
}

PlatformFrame::PlatformFrame (CFrame& ownerFrame) : frame (ownerFrame)
{}

// this is passed as the creation parameter, which windowProc stores at WM_NCCREATE.
// resizeBackBuffer reads the client rectangle, so it has to run after the window exists. The timer
// then starts the redraw ticks.
bool PlatformFrame::openWindow (HWND parent)
{
	const wchar_t* className = WindowClass::acquire (&PlatformFrame::windowProc);
	if (!className)
		return false;
	const CRect size = frame.getViewSize ();
	window = CreateWindowExW (0, className, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
	                          static_cast<int> (std::lround (size.getWidth ())),
	                          static_cast<int> (std::lround (size.getHeight ())), parent, nullptr,
	                          moduleInstance (), this);
	if (!window)
	{
		// Pairs with the acquire above; without it the class's user count would stay one too high.
		WindowClass::release ();
		return false;
	}
	resizeBackBuffer ();
	SetTimer (window, kRedrawTimer, kRedrawIntervalMilliseconds, nullptr);
	return true;
}

// alive is cleared first so that an onTimer or runMenu further up the stack stops before using
// members. A menu that is posted but not yet shown gets dismissed.
PlatformFrame::~PlatformFrame () noexcept
{
	*alive = false;
	if (pendingMenu)
		pendingMenu->dismiss ();
	// The menu's loop, further up the stack, ends once this returns.
	if (trackingMenu)
		EndMenu ();
	if (window)
	{
		KillTimer (window, kRedrawTimer);
		DestroyWindow (window);
		// Pairs with the acquire in openWindow, which only a window that opened keeps.
		WindowClass::release ();
	}
}

PlatformFrame* PlatformFrame::of (const CFrame* frame)
{
	// dynamic_cast gives null when the frame's platform frame is of another kind.
	return frame ? dynamic_cast<PlatformFrame*> (frame->getPlatformFrame ()) : nullptr;
}

// Nothing is drawn here. An empty area is replaced rather than united, so the origin is not pulled
// in: (10,10,20,20) and then (30,0,40,5) give (10,0,40,20).
void PlatformFrame::invalidRect (const CRect& rect)
{
	if (invalidArea.isEmpty ())
		invalidArea = rect;
	else
		invalidArea.unite (rect);
}

// Only the width and height are used; the window keeps its position.
void PlatformFrame::setSize (const CRect& size)
{
	// The window's WM_SIZE resizes the back buffer.
	SetWindowPos (window, nullptr, 0, 0, static_cast<int> (std::lround (size.getWidth ())),
	              static_cast<int> (std::lround (size.getHeight ())),
	              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Only one menu can be pending at a time. Nothing is stored when posting fails. A true result
// means the menu will show later; the choice arrives through chooseEntry or dismiss, and the
// SharedPointer keeps the menu alive until then.
bool PlatformFrame::showMenu (COptionMenu* menu, const CPoint& where)
{
	if (!menu || pendingMenu)
		return false;
	if (!PostMessageW (window, kShowMenuMessage, 0, 0))
		return false;
	pendingMenu = menu;
	pendingMenuLocation = where;
	return true;
}

// WM_NCCREATE is the first message that carries the creation parameters. Messages before it find a
// user data of 0 and go to DefWindowProcW. While CreateWindowExW runs, the window member is not
// yet set, so the window check also sends creation-time messages to the default procedure. At
// WM_NCDESTROY the user data is cleared, but self is still used for this last call.
LRESULT CALLBACK PlatformFrame::windowProc (HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
	if (message == WM_NCCREATE)
	{
		const auto* creation = reinterpret_cast<const CREATESTRUCTW*> (lParam);
		SetWindowLongPtrW (window, GWLP_USERDATA,
		                   reinterpret_cast<LONG_PTR> (creation->lpCreateParams));
	}
	auto* self = reinterpret_cast<PlatformFrame*> (GetWindowLongPtrW (window, GWLP_USERDATA));
	if (message == WM_NCDESTROY)
		SetWindowLongPtrW (window, GWLP_USERDATA, 0);
	if (!self || self->window != window)
		return DefWindowProcW (window, message, wParam, lParam);
	return self->handleMessage (message, wParam, lParam);
}

LRESULT PlatformFrame::handleMessage (UINT message, WPARAM wParam, LPARAM lParam)
{
	switch (message)
	{
		case WM_TIMER:
			if (wParam != kRedrawTimer)
				break;
			onTimer ();
			return 0;
		case WM_PAINT: onPaint (); return 0;
		// Paint covers every pixel: the back buffer has the window's size, whoever sized it.
		case WM_ERASEBKGND: return 1;
		// Runs on every size change, whether it comes from setSize or from the host resizing the
		// window.
		case WM_SIZE: resizeBackBuffer (); return 0;
		case WM_LBUTTONDOWN:
		case WM_MBUTTONDOWN:
		case WM_RBUTTONDOWN:
		case WM_XBUTTONDOWN:
		case WM_LBUTTONUP:
		case WM_MBUTTONUP:
		case WM_RBUTTONUP:
		case WM_XBUTTONUP:
		case WM_MOUSEMOVE: onMouse (message, wParam, lParam); return 0;
		case kShowMenuMessage: runMenu (); return 0;
		default: break;
	}
	return DefWindowProcW (window, message, wParam, lParam);
}

// The shared_ptr is copied so that the flag outlives the frame. If idle closes the frame, redraw
// would touch freed members.
void PlatformFrame::onTimer ()
{
	const auto stillAlive = alive;
	frame.idle ();
	if (*stillAlive)
		redraw ();
}

// The whole buffer is passed in; BeginPaint clips the output to the update region.
void PlatformFrame::onPaint ()
{
	// What the views invalidated shows at once, not only at the next tick.
	redraw ();
	PAINTSTRUCT paint;
	HDC context = BeginPaint (window, &paint);
	if (!context)
		return;
	const int width = backBuffer->getWidth ();
	const int height = backBuffer->getHeight ();
	BITMAPINFO info {};
	info.bmiHeader.biSize = sizeof (info.bmiHeader);
	info.bmiHeader.biWidth = width;
	// A negative height makes the rows run top down, matching shownPixels. 32 bits with BI_RGB
	// reads each uint32_t as one BGRA pixel.
	info.bmiHeader.biHeight = -height;
	info.bmiHeader.biPlanes = 1;
	info.bmiHeader.biBitCount = 32;
	info.bmiHeader.biCompression = BI_RGB;
	SetDIBitsToDevice (context, 0, 0, static_cast<DWORD> (width), static_cast<DWORD> (height), 0, 0,
	                   0, static_cast<UINT> (height), shownPixels.data (), &info, DIB_RGB_COLORS);
	EndPaint (window, &paint);
}

void PlatformFrame::onMouse (UINT message, WPARAM wParam, LPARAM lParam)
{
	// GET_X_LPARAM and GET_Y_LPARAM are signed, so while the mouse is captured, points left of or
	// above the window come through negative.
	const CPoint where (GET_X_LPARAM (lParam), GET_Y_LPARAM (lParam));
	const Modifiers modifiers = modifiersOf (wParam);
	// wParam holds the buttons down after the message: a released one is added back.
	MouseEventButtonState buttons = heldButtons (wParam);
	switch (message)
	{
		case WM_MOUSEMOVE:
		{
			MouseMoveEvent move (where, buttons, modifiers);
			frame.dispatchEvent (move);
			return;
		}
		case WM_LBUTTONUP:
		case WM_MBUTTONUP:
		case WM_RBUTTONUP:
		case WM_XBUTTONUP:
		{
			// Example: the left button is released while the right is still held. wParam has only
			// MK_RBUTTON, so buttons becomes {Right, Left}, and capture is kept because a button
			// is still down.
			buttons.add (buttonOf (message, wParam));
			if (heldButtons (wParam).empty ())
				ReleaseCapture ();
			MouseUpEvent up (where, buttons, modifiers);
			frame.dispatchEvent (up);
			return;
		}
		default:
		{
			buttons.add (buttonOf (message, wParam));
			// Drags that leave the window still reach the control that took the press.
			SetCapture (window);
			MouseDownEvent down (where, buttons, modifiers);
			// The class is registered without CS_DBLCLKS, so a quick second click arrives as
			// another button-down message.
			down.clickCount = 1;
			frame.dispatchEvent (down);
			return;
		}
	}
}

// alive is copied, and the menu is held in shown, so that both outlive pendingMenu being cleared
// or the frame being destroyed during tracking. The location is converted from client to screen
// coordinates. With TPM_RETURNCMD, the chosen ID comes back as the result instead of a WM_COMMAND
// message, and 0 means nothing was chosen.
void PlatformFrame::runMenu ()
{
	if (!pendingMenu)
		return;
	const auto stillAlive = alive;
	SharedPointer<COptionMenu> shown = pendingMenu;
	POINT onScreen {static_cast<LONG> (std::lround (pendingMenuLocation.x)),
	                static_cast<LONG> (std::lround (pendingMenuLocation.y))};
	ClientToScreen (window, &onScreen);
	UINT command = 0;
	std::vector<int32_t> path;
	{
		NativeMenu native (*shown);
		if (native.get ())
		{
			// The menu's own loop runs the window's messages (and its timer) until it closes.
			trackingMenu = true;
			command = static_cast<UINT> (TrackPopupMenu (
			    native.get (), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
			    onScreen.x, onScreen.y, 0, window, nullptr));
		}
		// The frame was destroyed while the menu ran. Only locals are used from here on, and shown
		// releases its reference as it goes.
		if (!*stillAlive)
			return;
		trackingMenu = false;
		// The block ends here, so the native menu is destroyed before the option menu's handlers
		// run.
		if (const auto* chosen = native.pathOf (command))
			path = *chosen;
	}
	// Cleared before the callbacks so that a handler can call showMenu again.
	pendingMenu = nullptr;
	if (path.empty ())
		shown->dismiss ();
	else
		shown->chooseEntry (path);
}

// invalidArea is reset before drawing, so anything invalidated during drawing waits for the next
// pass. Example: the area (-2.5, 3.2, 50.1, 20) in a 40×30 buffer becomes {-3, 3, 51, 20}, which
// is clamped to {0, 3, 40, 20}.
void PlatformFrame::redraw ()
{
	if (invalidArea.isEmpty () || !backBuffer)
		return;
	RECT pixels = pixelBounds (invalidArea);
	invalidArea = CRect ();
	pixels.left = std::max<LONG> (pixels.left, 0);
	pixels.top = std::max<LONG> (pixels.top, 0);
	pixels.right = std::min<LONG> (pixels.right, backBuffer->getWidth ());
	pixels.bottom = std::min<LONG> (pixels.bottom, backBuffer->getHeight ());
	if (pixels.right <= pixels.left || pixels.bottom <= pixels.top)
		return;
	const CRect area (pixels.left, pixels.top, pixels.right, pixels.bottom);
	{
		// owned takes over the creation reference; the block ends the context's life before the
		// pixels are copied out.
		auto context = owned (backBuffer->createDrawContext ());
		context->setClipRect (area);
		context->clearRect (area);
		drawFrameWindow (frame, *context, area);
	}
	if (!backBuffer->copyPixels (pixels, shownPixels.data ()))
	{
		// What was drawn did not reach the shown pixels: the next tick draws it again.
		invalidRect (area);
		return;
	}
	// FALSE asks for no background erase; the paint covers every pixel.
	InvalidateRect (window, &pixels, FALSE);
}

// The size is at least 1×1, so an empty client area still gets a buffer. The same size changes
// nothing. A new size zeroes shownPixels and invalidates the whole buffer. The repaint request
// then reaches onPaint, which draws before showing.
void PlatformFrame::resizeBackBuffer ()
{
	RECT client {};
	GetClientRect (window, &client);
	const int32_t width = std::max<int32_t> (client.right - client.left, 1);
	const int32_t height = std::max<int32_t> (client.bottom - client.top, 1);
	if (backBuffer && backBuffer->getWidth () == width && backBuffer->getHeight () == height)
		return;
	backBuffer = std::make_unique<Direct2DImage> (width, height);
	shownPixels.assign (static_cast<size_t> (width) * static_cast<size_t> (height), 0);
	invalidRect (CRect (0, 0, width, height));
	InvalidateRect (window, nullptr, FALSE);
}

} // namespace Win32
} // namespace VSTGUI
