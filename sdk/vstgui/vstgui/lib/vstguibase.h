#pragma once

// Basic types and reference counting shared by the whole VSTGUI layer.

#include <cstdint>
#include <utility>

namespace VSTGUI {

using UTF8StringPtr = const char*;
using IdStringPtr = const char*;
using CCoord = double;

/** Interface of everything that is shared through remember/forget. */
class IReference
{
public:
	virtual ~IReference () noexcept = default;
	/** Adds one reference. */
	virtual void remember () = 0;
	/** Drops one reference; the object deletes itself when none is left. */
	virtual void forget () = 0;
};

/** Reference count implementation; T is the type of the counter. */
template <typename T>
class ReferenceCounted : virtual public IReference
{
public:
	ReferenceCounted () = default;
	// A copy is a new object: it starts with its own single reference.
	ReferenceCounted (const ReferenceCounted&) {}
	ReferenceCounted& operator= (const ReferenceCounted&) { return *this; }
	~ReferenceCounted () noexcept override = default;

	void remember () override { ++nbReference; }
	void forget () override
	{
		if (--nbReference == 0)
		{
			beforeDelete ();
			delete this;
		}
	}
	virtual int32_t getNbReference () const { return static_cast<int32_t> (nbReference); }

protected:
	/** Called once, just before the last forget deletes the object. */
	virtual void beforeDelete () {}

private:
	T nbReference {1};
};

using NonAtomicReferenceCounted = ReferenceCounted<int32_t>;

/** Base class of the reference-counted VSTGUI objects (views, menus, fonts, paths). */
class CBaseObject : public NonAtomicReferenceCounted
{
public:
	CBaseObject () = default;
	CBaseObject (const CBaseObject& other) : NonAtomicReferenceCounted (other) {}
	CBaseObject& operator= (const CBaseObject&) { return *this; }
	~CBaseObject () noexcept override = default;
};

/** Smart pointer over IReference objects: remembers on copy, forgets on release. */
template <class I>
class SharedPointer
{
public:
	SharedPointer () noexcept = default;
	SharedPointer (I* object, bool remember = true) noexcept : ptr (object)
	{
		if (ptr && remember)
			ptr->remember ();
	}
	SharedPointer (const SharedPointer& other) noexcept : SharedPointer (other.ptr) {}
	template <class T>
	SharedPointer (const SharedPointer<T>& other) noexcept : SharedPointer (other.get ())
	{}
	SharedPointer (SharedPointer&& other) noexcept : ptr (std::exchange (other.ptr, nullptr)) {}
	~SharedPointer () noexcept
	{
		if (ptr)
			ptr->forget ();
	}

	SharedPointer& operator= (I* newPtr) noexcept
	{
		if (newPtr != ptr)
		{
			if (newPtr)
				newPtr->remember ();
			if (ptr)
				ptr->forget ();
			ptr = newPtr;
		}
		return *this;
	}
	SharedPointer& operator= (const SharedPointer& other) noexcept { return *this = other.ptr; }
	SharedPointer& operator= (SharedPointer&& other) noexcept
	{
		if (this != &other)
		{
			if (ptr)
				ptr->forget ();
			ptr = std::exchange (other.ptr, nullptr);
		}
		return *this;
	}

	I* get () const noexcept { return ptr; }
	I* operator->() const noexcept { return ptr; }
	operator I* () const noexcept { return ptr; }
	explicit operator bool () const noexcept { return ptr != nullptr; }

	template <class T>
	T* cast () const
	{
		return dynamic_cast<T*> (ptr);
	}

private:
	I* ptr {nullptr};
};

/** Wraps an object whose creation reference is handed over. */
template <class I>
SharedPointer<I> owned (I* p) noexcept
{
	return SharedPointer<I> (p, false);
}

/** Wraps an object and adds a reference. */
template <class I>
SharedPointer<I> shared (I* p) noexcept
{
	return SharedPointer<I> (p, true);
}

template <class I, typename... Args>
SharedPointer<I> makeOwned (Args&&... args)
{
	return SharedPointer<I> (new I (std::forward<Args> (args)...), false);
}

} // namespace VSTGUI
