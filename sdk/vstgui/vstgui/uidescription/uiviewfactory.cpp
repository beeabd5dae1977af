/*
 * Maps view class names to view creators in one process-wide registry and builds views from
 * attribute sets through it. createView finds the creator for the class attribute, lets it create
 * the view, then walks the chain of base names applying attributes. applyCustomViewAttributeValues
 * runs the same walk for a view made elsewhere. Every factory object reads the same function-local
 * registry, so a creator registered later is seen by all of them.
 */
#include "uiviewfactory.h"
#include "uiattributes.h"
#include "viewcreator/standardviewcreator.h"
#include <cstring>
#include <map>
#include <set>

namespace VSTGUI {
namespace {

using Registry = std::map<std::string, const IViewCreator*>;

// A creator with no view name is not filed. A second creator with the same name replaces the
// first.
void add (Registry& registry, const IViewCreator& creator)
{
	if (auto name = creator.getViewName ())
		registry[name] = &creator;
}

// The process-wide registry, filled with the standard creators on first use.
Registry& registry ()
{
	// Filled on the first call with the six standard creators; later registrations add to these or
	// replace them.
	static Registry instance = [] {
		Registry standard;
		add (standard, UIViewCreator::viewCreator ());
		add (standard, UIViewCreator::controlCreator ());
		add (standard, UIViewCreator::viewContainerCreator ());
		add (standard, UIViewCreator::paramDisplayCreator ());
		add (standard, UIViewCreator::textLabelCreator ());
		add (standard, UIViewCreator::segmentButtonCreator ());
		return standard;
	}();
	return instance;
}

const IViewCreator* find (IdStringPtr name)
{
	// Null and empty names find nothing, which also ends a base chain whose base name is null or
	// empty.
	if (!name || !*name)
		return nullptr;
	const auto it = registry ().find (name);
	return it == registry ().end () ? nullptr : it->second;
}

// Applies through the creator and its bases while apply answers true. A base chain that leads
// back to a creator already visited ends there.
bool applyChain (const IViewCreator* creator, CView* view, const UIAttributes& attributes,
                 const IUIDescription* description)
{
	// visited stops a chain that loops back. For example, if A names B as its base and B names A,
	// then A and B apply, and the walk ends when A is already in the set.
	std::set<const IViewCreator*> visited;
	bool appliedAny = false;
	while (creator && visited.insert (creator).second)
	{
		// A creator whose apply answers false, such as one whose view type does not match, ends
		// the walk; its bases are not tried.
		if (!creator->apply (view, attributes, description))
			break;
		appliedAny = true;
		creator = find (creator->getBaseViewName ());
	}
	return appliedAny;
}

} // namespace

CView* UIViewFactory::createView (const UIAttributes& attributes,
                                  const IUIDescription* description) const
{
	const auto* className = attributes.getAttributeValue ("class");
	if (!className)
		return nullptr;
	const auto* creator = find (className->c_str ());
	if (!creator)
		return nullptr;
	CView* view = creator->create (attributes, description);
	// The chain's result is not used here: the view is returned even if no creator applied.
	if (view)
		applyChain (creator, view, attributes, description);
	return view;
}

bool UIViewFactory::applyCustomViewAttributeValues (CView* customView, IdStringPtr baseViewName,
                                                    const UIAttributes& attributes,
                                                    const IUIDescription* description) const
{
	if (!customView)
		return false;
	// An unknown or null base name applies nothing, and the call answers false.
	return applyChain (find (baseViewName), customView, attributes, description);
}

void UIViewFactory::collectRegisteredViewNames (StringPtrList& viewNames,
                                                IdStringPtr baseClassNameFilter) const
{
	for (const auto& [name, creator] : registry ())
	{
		if (baseClassNameFilter)
		{
			// Keep the creators whose chain of bases passes through the filter class.
			bool derives = false;
			std::set<const IViewCreator*> visited;
			// The creator itself is checked first, so the filter class appears in its own list.
			for (auto* c = creator; c && visited.insert (c).second;
			     c = find (c->getBaseViewName ()))
			{
				if (std::strcmp (c->getViewName (), baseClassNameFilter) == 0)
				{
					derives = true;
					break;
				}
			}
			if (!derives)
				continue;
		}
		// Pointers to the registry keys, which stay valid while those entries remain registered.
		viewNames.push_back (&name);
	}
}

void UIViewFactory::registerViewCreator (const IViewCreator& viewCreator)
{
	add (registry (), viewCreator);
}

void UIViewFactory::unregisterViewCreator (const IViewCreator& viewCreator)
{
	auto name = viewCreator.getViewName ();
	if (!name)
		return;
	auto& creators = registry ();
	const auto it = creators.find (name);
	// The entry is removed only if it still points at this creator. Unregistering a creator that
	// was replaced therefore leaves the replacement in place.
	if (it != creators.end () && it->second == &viewCreator)
		creators.erase (it);
}

const IViewCreator* UIViewFactory::getViewCreator (const std::string& viewName)
{
	return find (viewName.c_str ());
}

} // namespace VSTGUI
