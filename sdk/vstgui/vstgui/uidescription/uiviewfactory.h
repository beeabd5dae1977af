#pragma once

#include "iviewcreator.h"

namespace VSTGUI {

/** Builds views from description attributes through the registered view creators. The
    registry is process-wide; the standard creators ("CView", "CControl", ...) are always in it. */
class UIViewFactory : public NonAtomicReferenceCounted
{
public:
	using StringPtrList = std::list<const std::string*>;

	UIViewFactory () = default;
	~UIViewFactory () noexcept override = default;

	/** Creates the view named by the "class" attribute and applies the attributes: first through
	    its creator, then through the creators named by getBaseViewName, for as long as apply
	    answers true. Null when the class is missing, unknown or its creator makes no view. */
	virtual CView* createView (const UIAttributes& attributes,
	                           const IUIDescription* description) const;
	/** Applies the attributes to a view made elsewhere, through the creator registered under
	    baseViewName and its bases. */
	virtual bool applyCustomViewAttributeValues (CView* customView, IdStringPtr baseViewName,
	                                             const UIAttributes& attributes,
	                                             const IUIDescription* description) const;
	/** Appends the names of all registered creators (filtered by base class when given). */
	void collectRegisteredViewNames (StringPtrList& viewNames,
	                                 IdStringPtr baseClassNameFilter = nullptr) const;

	/** Files the creator under its view name for the rest of the process (it must live that
	    long). A creator already filed under that name is replaced: a name has one creator. */
	static void registerViewCreator (const IViewCreator& viewCreator);
	/** Removes the creator when it is the one filed under its name. */
	static void unregisterViewCreator (const IViewCreator& viewCreator);
	/** The creator filed under the name, or null. */
	static const IViewCreator* getViewCreator (const std::string& viewName);
};

} // namespace VSTGUI
