/*
 * Defines the events as a chain of structs, each adding fields to the last. Event carries type,
 * id, timestamp and whether it was consumed. ModifierEvent adds the modifier keys,
 * MousePositionEvent a position, MouseEvent the held buttons, and the down, up and move events a
 * click count. The constructor of each concrete event sets its own EventType. Events can be moved
 * but not copied, so a receiver gets the sender's object by reference and marks it consumed there.
 * Modifier keys and mouse buttons are bit sets kept in a uint32_t, combined with add and tested
 * with has or is.
 */
#pragma once

// Input events as views and mouse observers receive them.

#include "cpoint.h"
#include <cstdint>

namespace VSTGUI {

// Unknown is the type of a default-built Event, such as the one noEvent returns.
enum class EventType : uint32_t
{
	Unknown,
	MouseDown,
	MouseMove,
	MouseUp,
	MouseCancel,
	MouseEnter,
	MouseExit
};

/** Whether a receiver handled an event; converts to true once it was handled. */
struct EventConsumeState
{
	static constexpr uint32_t NotHandled = 0;
	static constexpr uint32_t Handled = 1;

	void reset () { data = NotHandled; }
	// Overwrites data wholly with Handled or NotHandled, dropping any other bits that were set on
	// data directly.
	EventConsumeState& operator= (bool state)
	{
		data = state ? Handled : NotHandled;
		return *this;
	}
	// Tests only the Handled bit: data 1 or 3 converts to true, data 2 to false.
	operator bool () const { return (data & Handled) != 0; }

	uint32_t data {NotHandled};
};

struct Event
{
	Event () noexcept = default;
	// With copying deleted, an event goes by reference or by move, so consumed set by a receiver
	// is seen on the same object by whoever sent it.
	Event (const Event&) = delete;
	Event& operator= (const Event&) = delete;
	Event (Event&&) = default;
	Event& operator= (Event&&) = default;

	EventType type {EventType::Unknown};
	uint64_t id {0};
	uint64_t timestamp {0};
	EventConsumeState consumed;
};

/** An event that stands for nothing, for default arguments. */
const Event& noEvent ();

// Each key is one bit, so several held keys combine in Modifiers by or-ing.
enum class ModifierKey : uint32_t
{
	None = 0,
	Shift = 1 << 0,
	Alt = 1 << 1,
	Control = 1 << 2,
	Super = 1 << 3
};

struct Modifiers
{
	constexpr Modifiers () = default;
	// Implicit, so a single ModifierKey can be passed wherever Modifiers is expected, as in the
	// mods arguments below.
	constexpr Modifiers (ModifierKey key) : data (static_cast<uint32_t> (key)) {}

	// has finds one bit among others, while is needs the whole set to equal that key: with Shift
	// and Alt held, has (Shift) is true and is (Shift) false.
	constexpr bool has (ModifierKey key) const { return (data & static_cast<uint32_t> (key)) != 0; }
	constexpr bool is (ModifierKey key) const { return data == static_cast<uint32_t> (key); }
	constexpr bool empty () const { return data == 0; }
	void add (ModifierKey key) { data |= static_cast<uint32_t> (key); }
	void clear () { data = 0; }
	constexpr bool operator== (const Modifiers& other) const { return data == other.data; }

	uint32_t data {0};
};

struct ModifierEvent : Event
{
	Modifiers modifiers;
};

struct MousePositionEvent : ModifierEvent
{
	CPoint mousePosition;
};

// Bit 0 is not used: Left starts at 1 << 1 = 2, and each button is its own bit, distinct from None
// (0).
enum class MouseButton : uint32_t
{
	None = 0,
	Left = 1 << 1,
	Middle = 1 << 2,
	Right = 1 << 3,
	Fourth = 1 << 4,
	Fifth = 1 << 5
};

/** The mouse buttons held during an event. isLeft, isMiddle and isRight mean that exactly that
    one button is held; has tells whether a button is among those held. */
struct MouseEventButtonState
{
	constexpr MouseEventButtonState () = default;
	constexpr MouseEventButtonState (MouseButton button) : data (static_cast<uint32_t> (button)) {}

	constexpr bool isLeft () const { return is (MouseButton::Left); }
	constexpr bool isMiddle () const { return is (MouseButton::Middle); }
	constexpr bool isRight () const { return is (MouseButton::Right); }
	constexpr bool is (MouseButton button) const { return data == static_cast<uint32_t> (button); }
	constexpr bool has (MouseButton button) const
	{
		return (data & static_cast<uint32_t> (button)) != 0;
	}
	constexpr bool empty () const { return data == 0; }
	void add (MouseButton button) { data |= static_cast<uint32_t> (button); }
	// Replaces all held buttons with just this one, unlike add, which or-s it in.
	void set (MouseButton button) { data = static_cast<uint32_t> (button); }
	void clear () { data = 0; }

	constexpr bool operator== (const MouseEventButtonState& other) const
	{
		return data == other.data;
	}
	constexpr bool operator!= (const MouseEventButtonState& other) const
	{
		return data != other.data;
	}

	uint32_t data {0};
};

struct MouseEvent : MousePositionEvent
{
	MouseEventButtonState buttonState;
};

// Base of the down, up and move events; its constructors are protected, so only those subclasses
// build it.
struct MouseDownUpMoveEvent : MouseEvent
{
	// No constructor here sets it, so it stays 0 until the sender assigns it.
	uint32_t clickCount {0};

protected:
	MouseDownUpMoveEvent () = default;
	// Fills the fields inherited from the mouse, position and modifier events in one step; id,
	// timestamp and clickCount keep their defaults.
	MouseDownUpMoveEvent (EventType eventType, const CPoint& pos, MouseEventButtonState buttons,
	                      Modifiers mods)
	{
		type = eventType;
		mousePosition = pos;
		buttonState = buttons;
		modifiers = mods;
	}
};

struct MouseDownEvent : MouseDownUpMoveEvent
{
	MouseDownEvent () { type = EventType::MouseDown; }
	MouseDownEvent (const CPoint& pos, MouseEventButtonState buttons, Modifiers mods = {})
	: MouseDownUpMoveEvent (EventType::MouseDown, pos, buttons, mods)
	{}
};

struct MouseUpEvent : MouseDownUpMoveEvent
{
	MouseUpEvent () { type = EventType::MouseUp; }
	MouseUpEvent (const CPoint& pos, MouseEventButtonState buttons, Modifiers mods = {})
	: MouseDownUpMoveEvent (EventType::MouseUp, pos, buttons, mods)
	{}
};

struct MouseMoveEvent : MouseDownUpMoveEvent
{
	MouseMoveEvent () { type = EventType::MouseMove; }
	// Unlike down and up, a move can be built from a position alone, with no buttons and no
	// modifiers.
	MouseMoveEvent (const CPoint& pos, MouseEventButtonState buttons = {}, Modifiers mods = {})
	: MouseDownUpMoveEvent (EventType::MouseMove, pos, buttons, mods)
	{}
};

// Derives from Event directly, so it carries no position, buttons or modifiers.
struct MouseCancelEvent : Event
{
	MouseCancelEvent () { type = EventType::MouseCancel; }
};

// Enter and exit carry position, modifiers and buttons, but they have no click count and no
// constructor that fills those fields.
struct MouseEnterEvent : MouseEvent
{
	MouseEnterEvent () { type = EventType::MouseEnter; }
};

struct MouseExitEvent : MouseEvent
{
	MouseExitEvent () { type = EventType::MouseExit; }
};

} // namespace VSTGUI
