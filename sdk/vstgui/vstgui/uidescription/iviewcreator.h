#pragma once

#include "../lib/vstguibase.h"
#include "../lib/vstguifwd.h"
#include <list>
#include <string>

namespace VSTGUI {

/** Creates the views of one class for the view factory and applies and reports the
    description-file attributes that the class adds to its base class's. */
class IViewCreator
{
public:
	enum AttrType
	{
		kUnknownType,
		kBooleanType,
		kIntegerType,
		kFloatType,
		kStringType,
		kColorType,
		kFontType,
		kBitmapType,
		kPointType,
		kRectType,
		kTagType,
		kListType,
		kGradientType
	};

	using string = std::string;
	using StringList = std::list<string>;
	using ConstStringPtrList = std::list<const string*>;

	virtual ~IViewCreator () noexcept = default;

	/** The class name under which the factory files the creator. */
	virtual IdStringPtr getViewName () const = 0;
	/** The creator applied after this one; null or empty when there is none. */
	virtual IdStringPtr getBaseViewName () const = 0;
	/** A new view (owned by the caller), or null. */
	virtual CView* create (const UIAttributes& attributes,
	                       const IUIDescription* description) const = 0;
	/** Applies this class's attributes; false when the view is not of this class, which ends the
	    walk through the base classes. */
	virtual bool apply (CView* view, const UIAttributes& attributes,
	                    const IUIDescription* description) const = 0;
	virtual bool getAttributeNames (StringList& attributeNames) const = 0;
	virtual AttrType getAttributeType (const string& attributeName) const = 0;
	virtual bool getAttributeValue (CView* view, const string& attributeName, string& stringValue,
	                                const IUIDescription* desc) const = 0;
	virtual bool getPossibleListValues (const string& attributeName,
	                                    ConstStringPtrList& values) const = 0;
	virtual bool getAttributeValueRange (const string& attributeName, double& minValue,
	                                     double& maxValue) const = 0;
	virtual UTF8StringPtr getDisplayName () const = 0;
};

using StringList = IViewCreator::StringList;
using ConstStringPtrList = IViewCreator::ConstStringPtrList;

/** Default answers for the optional parts of IViewCreator. */
class ViewCreatorAdapter : public IViewCreator
{
public:
	bool apply (CView*, const UIAttributes&, const IUIDescription*) const override { return true; }
	bool getAttributeNames (StringList&) const override { return true; }
	AttrType getAttributeType (const string&) const override { return kUnknownType; }
	bool getAttributeValue (CView*, const string&, string&, const IUIDescription*) const override
	{
		return false;
	}
	/** No list values for any attribute; the list is left untouched. */
	bool getPossibleListValues (const string&, ConstStringPtrList&) const override { return false; }
	/** No range for any attribute; the bounds are left untouched. */
	bool getAttributeValueRange (const string&, double&, double&) const override { return false; }
	/** The view name. */
	UTF8StringPtr getDisplayName () const override { return getViewName (); }
};

} // namespace VSTGUI
