#pragma once

// What the Windows window tests share: a host's top-level window, its message loop, the editor's
// window in it, reading what a window shows, clicking it, and a driver for the native popup menus
// that open on the test's thread.

#include "../vstgui/framepixels.h"

#include <gtest/gtest.h>
#include <wincodec.h>
#include <windows.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Zelvo::Testing {

using namespace std::chrono_literals;

inline constexpr auto kPatience = 5s;
inline std::string outputPath (const std::string& name)
{
	return (std::filesystem::path (QUORLMONT_TEST_OUTPUT_DIR) / name).string ();
}

/** What a window shows: 0xRRGGBB a pixel, row after row from the top. */
struct WindowImage
{
	int width {0};
	int height {0};
	std::vector<std::uint32_t> pixels;

	std::uint32_t at (int x, int y) const
	{
		return pixels[static_cast<size_t> (y) * static_cast<size_t> (width) +
		              static_cast<size_t> (x)] &
		       0xffffff;
	}

	bool writePNG (const std::string& path) const
	{
		IWICImagingFactory* factory = nullptr;
		if (FAILED (CoCreateInstance (CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
		                              IID_PPV_ARGS (&factory))))
			return false;
		std::vector<std::uint32_t> opaque (pixels);
		for (auto& pixel : opaque)
			pixel |= 0xff000000;
		IWICBitmap* bitmap = nullptr;
		IWICStream* stream = nullptr;
		IWICBitmapEncoder* encoder = nullptr;
		IWICBitmapFrameEncode* frame = nullptr;
		WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
		const std::wstring widePath = std::filesystem::path (path).wstring ();
		const UINT stride = static_cast<UINT> (width) * 4;
		const bool written =
		    SUCCEEDED (factory->CreateBitmapFromMemory (
		        static_cast<UINT> (width), static_cast<UINT> (height), GUID_WICPixelFormat32bppBGRA,
		        stride, stride * static_cast<UINT> (height),
		        reinterpret_cast<BYTE*> (opaque.data ()), &bitmap)) &&
		    SUCCEEDED (factory->CreateStream (&stream)) &&
		    SUCCEEDED (stream->InitializeFromFilename (widePath.c_str (), GENERIC_WRITE)) &&
		    SUCCEEDED (factory->CreateEncoder (GUID_ContainerFormatPng, nullptr, &encoder)) &&
		    SUCCEEDED (encoder->Initialize (stream, WICBitmapEncoderNoCache)) &&
		    SUCCEEDED (encoder->CreateNewFrame (&frame, nullptr)) &&
		    SUCCEEDED (frame->Initialize (nullptr)) &&
		    SUCCEEDED (frame->SetSize (static_cast<UINT> (width), static_cast<UINT> (height))) &&
		    SUCCEEDED (frame->SetPixelFormat (&format)) &&
		    SUCCEEDED (frame->WriteSource (bitmap, nullptr)) && SUCCEEDED (frame->Commit ()) &&
		    SUCCEEDED (encoder->Commit ());
		for (IUnknown* object :
		     std::initializer_list<IUnknown*> {frame, encoder, stream, bitmap, factory})
		{
			if (object)
				object->Release ();
		}
		return written;
	}
};

/** Copies what the window shows on the screen. */
inline WindowImage readPixels (HWND window)
{
	WindowImage image;
	RECT client {};
	GetClientRect (window, &client);
	image.width = client.right;
	image.height = client.bottom;
	image.pixels.assign (static_cast<size_t> (image.width) * static_cast<size_t> (image.height), 0);
	HDC source = GetDC (window);
	HDC memory = CreateCompatibleDC (source);
	BITMAPINFO info {};
	info.bmiHeader.biSize = sizeof (info.bmiHeader);
	info.bmiHeader.biWidth = image.width;
	info.bmiHeader.biHeight = -image.height;
	info.bmiHeader.biPlanes = 1;
	info.bmiHeader.biBitCount = 32;
	info.bmiHeader.biCompression = BI_RGB;
	void* bits = nullptr;
	HBITMAP bitmap = CreateDIBSection (source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
	HGDIOBJ previous = SelectObject (memory, bitmap);
	BitBlt (memory, 0, 0, image.width, image.height, source, 0, 0, SRCCOPY);
	GdiFlush ();
	std::memcpy (image.pixels.data (), bits, image.pixels.size () * sizeof (std::uint32_t));
	SelectObject (memory, previous);
	DeleteObject (bitmap);
	DeleteDC (memory);
	ReleaseDC (window, source);
	return image;
}

inline std::vector<HWND> childWindows (HWND parent)
{
	std::vector<HWND> children;
	EnumChildWindows (
	    parent,
	    [] (HWND child, LPARAM found) {
		    reinterpret_cast<std::vector<HWND>*> (found)->push_back (child);
		    return TRUE;
	    },
	    reinterpret_cast<LPARAM> (&children));
	return children;
}

/** The editor's window: the one child of the host's window; null when there is none or more. */
inline HWND editorWindow (HWND host)
{
	const auto children = childWindows (host);
	return children.size () == 1 ? children.front () : nullptr;
}

/** A click on the window at x, y as Windows reports one: the button's down and up messages. */
inline void postClick (HWND window, UINT down, UINT up, WPARAM held, int x, int y)
{
	PostMessageW (window, down, held, MAKELPARAM (x, y));
	PostMessageW (window, up, 0, MAKELPARAM (x, y));
}
inline void postLeftClick (HWND window, int x, int y)
{
	postClick (window, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, x, y);
}
inline void postRightClick (HWND window, int x, int y)
{
	postClick (window, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, x, y);
}

/** Clicks a point of the screen as a person does: the pointer moves there and the button goes down
    and up through the system's input, which brings them to whatever window is under the pointer
    or holds it (an open menu too). down and up: MOUSEEVENTF_RIGHTDOWN and MOUSEEVENTF_RIGHTUP, or
    the left button's. */
inline void clickOnScreen (POINT point, DWORD down, DWORD up)
{
	SetCursorPos (point.x, point.y);
	INPUT inputs[2] {};
	inputs[0].type = INPUT_MOUSE;
	inputs[0].mi.dwFlags = down;
	inputs[1].type = INPUT_MOUSE;
	inputs[1].mi.dwFlags = up;
	SendInput (2, inputs, sizeof (INPUT));
}

/** The window of the popup menu that is shown; null when none is. */
inline HWND shownMenuWindow ()
{
	const HWND menu = FindWindowW (L"#32768", nullptr);
	return menu && IsWindowVisible (menu) ? menu : nullptr;
}

/** Handles the thread's messages until the condition holds (checked before each round of
    messages and after the last); false when it did not in time. Once the time is over the
    messages waiting are handled once more, so a condition that takes longer than the patience
    does not end the wait before the window had its messages: the first comparison of a window
    with its frame drawn offscreen starts Direct2D in the process, which under Wine on a busy
    machine takes longer than the patience, while the editor's first paint waits in the queue. */
inline bool pumpUntil (const std::function<bool ()>& condition,
                       std::chrono::milliseconds patience = kPatience)
{
	const auto deadline = std::chrono::steady_clock::now () + patience;
	while (!condition ())
	{
		const bool late = std::chrono::steady_clock::now () > deadline;
		MSG message;
		while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
		{
			TranslateMessage (&message);
			DispatchMessageW (&message);
		}
		if (late)
			return condition ();
		Sleep (2);
	}
	return true;
}

inline void pumpFor (std::chrono::milliseconds duration)
{
	const auto until = std::chrono::steady_clock::now () + duration;
	pumpUntil ([&] { return std::chrono::steady_clock::now () >= until; }, duration + 1s);
}

/** A host's top-level window, of a class of the test's own, large enough for an editor at 125 %. */
class HostWindow
{
public:
	HostWindow ()
	{
		WNDCLASSEXW windowClass {};
		windowClass.cbSize = sizeof (windowClass);
		windowClass.lpfnWndProc = DefWindowProcW;
		windowClass.hInstance = GetModuleHandleW (nullptr);
		windowClass.lpszClassName = kClassName;
		windowClass.hbrBackground = static_cast<HBRUSH> (GetStockObject (WHITE_BRUSH));
		RegisterClassExW (&windowClass);
		handle = CreateWindowExW (0, kClassName, L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
		                          1000, 600, nullptr, nullptr, GetModuleHandleW (nullptr), nullptr);
	}
	~HostWindow ()
	{
		DestroyWindow (handle);
		UnregisterClassW (kClassName, GetModuleHandleW (nullptr));
	}
	HostWindow (const HostWindow&) = delete;
	HostWindow& operator= (const HostWindow&) = delete;

	HWND get () const { return handle; }

private:
	static constexpr const wchar_t* kClassName = L"QuorlmontTestHost";
	HWND handle {nullptr};
};

/** What the popup menus showed, level after level: each entry's title and check mark. */
struct MenuEntry
{
	std::wstring title;
	bool checked {false};
	bool hasSubmenu {false};
	bool operator== (const MenuEntry&) const = default;
};

// Watches the menus that open on this thread (WM_INITMENUPOPUP reaches the menu's owner). With
// keys it walks them with the keyboard, as a person would: the keys of the first level when the
// menu opens, those of the second when its submenu opens, and so on. With an action instead it
// runs the action from a timer of the host's window while the menu is open (the menu's own loop
// runs it).
class MenuDriver
{
public:
	explicit MenuDriver (std::vector<std::vector<WPARAM>> keysPerLevel)
	: keys (std::move (keysPerLevel))
	{
		install ();
	}
	explicit MenuDriver (HWND hostWindow, std::function<void ()> whileOpen)
	: host (hostWindow)
	, action (std::move (whileOpen))
	{
		install ();
	}
	~MenuDriver ()
	{
		UnhookWindowsHookEx (hook);
		if (host)
			KillTimer (host, kActionTimer);
		active = nullptr;
	}
	MenuDriver (const MenuDriver&) = delete;
	MenuDriver& operator= (const MenuDriver&) = delete;

	bool isHooked () const { return hook != nullptr; }
	std::vector<std::vector<MenuEntry>> levels;
	bool acted {false};

private:
	static constexpr UINT_PTR kActionTimer = 7;

	void install ()
	{
		active = this;
		hook = SetWindowsHookExW (WH_CALLWNDPROC, &MenuDriver::onMessage, nullptr,
		                          GetCurrentThreadId ());
	}
	static LRESULT CALLBACK onMessage (int code, WPARAM wParam, LPARAM lParam)
	{
		const auto* sent = reinterpret_cast<const CWPSTRUCT*> (lParam);
		if (code == HC_ACTION && active && sent->message == WM_INITMENUPOPUP)
			active->opened (sent->hwnd, reinterpret_cast<HMENU> (sent->wParam));
		return CallNextHookEx (nullptr, code, wParam, lParam);
	}
	static void CALLBACK onTimer (HWND window, UINT, UINT_PTR id, DWORD)
	{
		KillTimer (window, id);
		if (active && !active->acted)
		{
			active->acted = true;
			active->action ();
		}
	}

	void opened (HWND owner, HMENU menu)
	{
		std::vector<MenuEntry> entries;
		for (int index = 0; index < GetMenuItemCount (menu); ++index)
		{
			wchar_t title[64] {};
			MENUITEMINFOW item {};
			item.cbSize = sizeof (item);
			item.fMask = MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
			item.dwTypeData = title;
			item.cch = 64;
			GetMenuItemInfoW (menu, static_cast<UINT> (index), TRUE, &item);
			entries.push_back ({title, (item.fState & MFS_CHECKED) != 0, item.hSubMenu != nullptr});
		}
		levels.push_back (entries);
		if (action)
		{
			SetTimer (host, kActionTimer, 10, &MenuDriver::onTimer);
			return;
		}
		if (levels.size () <= keys.size ())
		{
			for (const WPARAM key : keys[levels.size () - 1])
				PostMessageW (owner, WM_KEYDOWN, key, 1);
		}
	}

	static inline MenuDriver* active {nullptr};
	HHOOK hook {nullptr};
	std::vector<std::vector<WPARAM>> keys;
	HWND host {nullptr};
	std::function<void ()> action;
};

} // namespace Zelvo::Testing
