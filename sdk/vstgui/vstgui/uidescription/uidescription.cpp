/*
 * Turns description XML into a tree of nodes with expat, then into views. parse reads a file or a
 * buffer, TreeBuilder builds the node tree, and the root's colors, fonts, control-tags and
 * template children fill lookup maps. The tree is kept because each template points into it.
 * createView finds a template and lets Impl::build create each view through the controller or the
 * view factory, recursing into nested view elements. While that build runs, the controller given
 * to createView is stored, so the lookups that view creators call back into can consult it.
 */
#include "uidescription.h"
#include "../lib/cfont.h"
#include "../lib/cviewcontainer.h"
#include "icontroller.h"
#include <expat.h>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <vector>

namespace VSTGUI {
namespace {

// Nesting beyond this depth is refused, so that building views cannot exhaust the stack.
constexpr int32_t kMaxElementDepth = 200;
// Files larger than this are refused rather than read.
constexpr std::streamoff kMaxFileSize = 64 * 1024 * 1024;

// One parsed element: its name, its attributes and the elements inside it, in document order. Each
// node owns its children, so freeing the root frees the whole tree.
struct Node
{
	std::string name;
	UIAttributes attributes;
	std::vector<std::unique_ptr<Node>> children;
};

// Builds the element tree with expat.
class TreeBuilder
{
public:
	/** The element tree; null with the reason in error when the text is no well-formed XML.
	    Throws std::bad_alloc when memory runs out while the tree is built. */
	std::unique_ptr<Node> parse (const char* data, size_t size, std::string& error)
	{
		// The unique_ptr frees the parser on every return, and also when the bad_alloc below is
		// thrown.
		const std::unique_ptr<XML_ParserStruct, decltype (&XML_ParserFree)> ownedParser (
		    XML_ParserCreate ("UTF-8"), &XML_ParserFree);
		// Stored in the member so the static callbacks, which get only this object as user data,
		// can stop the parser.
		parser = ownedParser.get ();
		if (!parser)
		{
			error = "out of memory";
			return nullptr;
		}
		XML_SetUserData (parser, this);
		XML_SetElementHandler (parser, &TreeBuilder::onStart, &TreeBuilder::onEnd);
		// XML_Parse takes an int length, so a buffer above INT_MAX fails here without reaching
		// expat. The whole buffer is passed as the final chunk.
		const bool ok =
		    size <= static_cast<size_t> (std::numeric_limits<int>::max ()) &&
		    XML_Parse (parser, data, static_cast<int> (size), XML_TRUE) == XML_STATUS_OK;
		// Checked before anything else. A memory failure inside a callback also stops the parser,
		// and it is rethrown here rather than reported as an XML error.
		if (outOfMemory)
			throw std::bad_alloc ();
		// When onStart stopped the parser for depth, expat's own error only says the parse was
		// aborted, so the depth message is reported in place of the line-number text.
		if (!ok && depthError.empty ())
		{
			std::ostringstream message;
			message << "XML error at line " << XML_GetCurrentLineNumber (parser) << ": "
			        << XML_ErrorString (XML_GetErrorCode (parser));
			error = message.str ();
		}
		else if (!ok)
			error = depthError;
		if (!ok)
			return nullptr;
		// Moves the tree out of the builder, which leaves root null.
		return std::move (root);
	}

private:
	static void XMLCALL onStart (void* userData, const XML_Char* name, const XML_Char** attributes)
	{
		auto& self = *static_cast<TreeBuilder*> (userData);
		// The stack holds the open elements, and the root counts as one of them. With 200 open,
		// the 201st start tag is refused.
		if (static_cast<int32_t> (self.stack.size ()) >= kMaxElementDepth)
		{
			self.depthError = "elements nested too deeply";
			XML_StopParser (self.parser, XML_FALSE);
			return;
		}
		// No exception may unwind through expat, which is C: parse reports it after expat
		// has returned.
		try
		{
			self.addElement (name, attributes);
		}
		catch (const std::bad_alloc&)
		{
			self.outOfMemory = true;
			XML_StopParser (self.parser, XML_FALSE);
		}
	}

	// The first element becomes root, and each later one is appended to the innermost open
	// element. The new node is then pushed as the innermost. The raw pointer stays valid after the
	// move because the node itself lives on the heap.
	void addElement (const XML_Char* name, const XML_Char** attributes)
	{
		auto node = std::make_unique<Node> ();
		node->name = name;
		node->attributes = UIAttributes (attributes);
		Node* raw = node.get ();
		if (stack.empty ())
			root = std::move (node);
		else
			stack.back ()->children.push_back (std::move (node));
		stack.push_back (raw);
	}

	// Pops the element just closed. The empty check only keeps pop_back from running on an empty
	// stack.
	static void XMLCALL onEnd (void* userData, const XML_Char*)
	{
		auto& self = *static_cast<TreeBuilder*> (userData);
		if (!self.stack.empty ())
			self.stack.pop_back ();
	}

	XML_Parser parser {nullptr};
	std::unique_ptr<Node> root;
	// Non-owning pointers to the open elements, outermost first; the nodes themselves are owned
	// through root.
	std::vector<Node*> stack;
	// Set only when depth stopped the parse; parse reports it in place of expat's message.
	std::string depthError;
	bool outOfMemory {false};
};

// Built-in font names. getFont checks them after the description's own fonts. The map is built
// once, on the first call.
const std::map<std::string, CFontRef>& standardFonts ()
{
	static const std::map<std::string, CFontRef> fonts {
	    {"~ SystemFont", kSystemFont},
	    {"~ NormalFontVeryBig", kNormalFontVeryBig},
	    {"~ NormalFontBig", kNormalFontBig},
	    {"~ NormalFont", kNormalFont},
	    {"~ NormalFontSmall", kNormalFontSmall},
	    {"~ NormalFontSmaller", kNormalFontSmaller},
	    {"~ NormalFontVerySmall", kNormalFontVerySmall},
	    {"~ SymbolFont", kSymbolFont},
	};
	return fonts;
}

} // namespace

// Data of one description. templates points at nodes inside root, so root and templates are always
// filled and cleared together.
struct UIDescription::Impl
{
	std::string filePath;
	std::string parseError;
	std::unique_ptr<Node> root;
	std::map<std::string, CColor> colors;
	std::map<std::string, SharedPointer<CFontDesc>> fonts;
	std::map<std::string, int32_t> tags;
	std::map<std::string, const Node*> templates;
	UIViewFactory factory;
	// Mutable because createView is const. It is set only while createView runs, so that lookups
	// made while views are built can ask that controller; otherwise it is null.
	mutable IController* controller {nullptr};

	// Leaves filePath and parseError alone; parse clears the error separately.
	void clear ()
	{
		root.reset ();
		colors.clear ();
		fonts.clear ();
		tags.clear ();
		templates.clear ();
	}

	// Reads each color child that has a name and a colour value that parses. rgba is used when
	// present, otherwise rgb. Other children and unparsable values are skipped, and a repeated
	// name overwrites the earlier colour.
	void readColors (const Node& node)
	{
		for (const auto& child : node.children)
		{
			const auto* name = child->attributes.getAttributeValue ("name");
			const auto* value = child->attributes.getAttributeValue ("rgba");
			if (!value)
				value = child->attributes.getAttributeValue ("rgb");
			CColor color;
			if (child->name == "color" && name && value && color.fromString (value->c_str ()))
				colors[*name] = color;
		}
	}

	// Each named font child becomes a font description. A missing size means 12 and a missing
	// font-name means an empty family. Bold, italic and underline each add their style bit only
	// when present and true. A repeated name replaces the earlier font.
	void readFonts (const Node& node)
	{
		for (const auto& child : node.children)
		{
			const auto& attributes = child->attributes;
			const auto* name = attributes.getAttributeValue ("name");
			if (child->name != "font" || !name)
				continue;
			const auto* family = attributes.getAttributeValue ("font-name");
			double size = 12.;
			attributes.getDoubleAttribute ("size", size);
			int32_t style = kNormalFace;
			bool flag = false;
			if (attributes.getBooleanAttribute ("bold", flag) && flag)
				style |= kBoldFace;
			if (attributes.getBooleanAttribute ("italic", flag) && flag)
				style |= kItalicFace;
			if (attributes.getBooleanAttribute ("underline", flag) && flag)
				style |= kUnderlineFace;
			fonts[*name] = makeOwned<CFontDesc> (family ? *family : std::string (), size, style);
		}
	}

	// Maps each control-tag name to its integer tag. Entries without a name or a readable tag are
	// skipped, and a repeated name overwrites.
	void readControlTags (const Node& node)
	{
		for (const auto& child : node.children)
		{
			const auto* name = child->attributes.getAttributeValue ("name");
			int32_t tag;
			if (child->name == "control-tag" && name &&
			    child->attributes.getIntegerAttribute ("tag", tag))
				tags[*name] = tag;
		}
	}

	// Builds the view of an element with the given attributes, then its child views.
	CView* build (const Node& node, const UIAttributes& attributes,
	              const IUIDescription* description) const
	{
		CView* view = nullptr;
		// With a controller, an element carrying custom-view-name is first offered to it. A view
		// it returns gets the attributes applied through the creator of its class attribute, or
		// through CView when there is no class.
		if (controller && attributes.hasAttribute ("custom-view-name"))
		{
			view = controller->createView (attributes, description);
			if (view)
			{
				const auto* baseClass = attributes.getAttributeValue ("class");
				factory.applyCustomViewAttributeValues (
				    view, baseClass ? baseClass->c_str () : "CView", attributes, description);
			}
		}
		// When there is no custom view, or the controller declined, the factory builds from the
		// class attribute.
		if (!view)
			view = factory.createView (attributes, description);
		if (!view)
			return nullptr;
		if (controller)
		{
			// The controller may replace the view or reject it. A null result drops this element
			// and all its children.
			view = controller->verifyView (view, attributes, description);
			if (!view)
				return nullptr;
		}
		// Only containers receive children, and only from child elements named view; other
		// children are ignored. A child that fails to build is skipped, and one the container
		// refuses is released with forget.
		if (auto* container = dynamic_cast<CViewContainer*> (view))
		{
			for (const auto& child : node.children)
			{
				if (child->name != "view")
					continue;
				if (CView* childView = build (*child, child->attributes, description))
				{
					if (!container->addView (childView))
						childView->forget ();
				}
			}
		}
		return view;
	}
};

UIDescription::UIDescription (const std::string& filePath) : impl (std::make_unique<Impl> ())
{
	impl->filePath = filePath;
}

UIDescription::~UIDescription () noexcept = default;

// Reads the whole file into memory and hands it to the buffer overload. A negative size from
// tellg, or a size above 64 MiB, fails without reading.
bool UIDescription::parse ()
{
	// Cleared before opening, so a failed read leaves the description empty and isParsed false.
	impl->clear ();
	std::ifstream file (impl->filePath, std::ios::binary);
	if (!file)
	{
		impl->parseError = "cannot open " + impl->filePath;
		return false;
	}
	file.seekg (0, std::ios::end);
	const std::streamoff size = file.tellg ();
	if (size < 0 || size > kMaxFileSize)
	{
		impl->parseError = "cannot read " + impl->filePath;
		return false;
	}
	file.seekg (0);
	std::string data (static_cast<size_t> (size), '\0');
	if (!file.read (data.data (), size))
	{
		impl->parseError = "cannot read " + impl->filePath;
		return false;
	}
	return parse (data.data (), data.size ());
}

bool UIDescription::parse (const char* data, size_t size)
{
	impl->clear ();
	impl->parseError.clear ();
	// TreeBuilder writes the failure reason into parseError. It may throw bad_alloc.
	auto root = TreeBuilder ().parse (data, size, impl->parseError);
	if (!root)
		return false;
	// A well-formed document whose root is another element counts as a failure, and nothing from
	// it is kept.
	if (root->name != "vstgui-ui-description")
	{
		impl->parseError = "not a description: the root element is <" + root->name + ">";
		return false;
	}
	// Only direct children of the root are read here; a template's nested views stay in the tree
	// for build. Sections may repeat, and each one adds to the same maps.
	for (const auto& child : root->children)
	{
		if (child->name == "colors")
			impl->readColors (*child);
		else if (child->name == "fonts")
			impl->readFonts (*child);
		else if (child->name == "control-tags")
			impl->readControlTags (*child);
		else if (child->name == "template")
		{
			// emplace keeps the first template of a name and ignores later ones with that name. A
			// template without a name is never filed, so it cannot be created.
			if (const auto* name = child->attributes.getAttributeValue ("name"))
				impl->templates.emplace (*name, child.get ());
		}
	}
	// The template pointers taken above stay valid, because moving the unique_ptr does not move
	// the nodes.
	impl->root = std::move (root);
	return true;
}

bool UIDescription::isParsed () const
{
	return impl->root != nullptr;
}

const std::string& UIDescription::getParseError () const
{
	return impl->parseError;
}

const std::string& UIDescription::getFilePath () const
{
	return impl->filePath;
}

CView* UIDescription::createView (UTF8StringPtr name, IController* controller) const
{
	if (!name)
		return nullptr;
	const auto it = impl->templates.find (name);
	if (it == impl->templates.end ())
		return nullptr;
	// A template without a class is a plain container.
	UIAttributes attributes = it->second->attributes;
	if (!attributes.hasAttribute ("class"))
		attributes.setAttribute ("class", "CViewContainer");
	// The previous controller is restored after building. A createView called during another one
	// therefore leaves the outer controller in place.
	auto* previousController = impl->controller;
	impl->controller = controller;
	CView* view = impl->build (*it->second, attributes, this);
	impl->controller = previousController;
	return view;
}

const UIAttributes* UIDescription::getViewAttributes (UTF8StringPtr name) const
{
	if (!name)
		return nullptr;
	const auto it = impl->templates.find (name);
	return it == impl->templates.end () ? nullptr : &it->second->attributes;
}

void UIDescription::collectTemplateViewNames (std::list<const std::string*>& names) const
{
	// The pointers are to the map keys. They stay valid until the next parse clears the map, or
	// the description is destroyed.
	for (const auto& entry : impl->templates)
		names.push_back (&entry.first);
}

CBitmap* UIDescription::getBitmap (UTF8StringPtr) const
{
	return nullptr;
}

CFontDesc* UIDescription::getFont (UTF8StringPtr name) const
{
	if (!name)
		return nullptr;
	// The description's own fonts are searched first, so one named like a standard font hides the
	// standard one.
	const auto it = impl->fonts.find (name);
	if (it != impl->fonts.end ())
		return it->second;
	const auto standard = standardFonts ().find (name);
	return standard == standardFonts ().end () ? nullptr : standard->second;
}

bool UIDescription::getColor (UTF8StringPtr name, CColor& color) const
{
	if (!name)
		return false;
	const auto it = impl->colors.find (name);
	if (it != impl->colors.end ())
	{
		color = it->second;
		return true;
	}
	// A name not in the colour table is tried as colour text itself, so "#RRGGBB" also works as a
	// name.
	return color.fromString (name);
}

int32_t UIDescription::getTagForName (UTF8StringPtr name) const
{
	if (!name)
		return -1;
	const auto it = impl->tags.find (name);
	// -1 stands for no tag. When a controller is set (only during createView), it gets the name
	// and this tag, and its answer is returned.
	const int32_t tag = it == impl->tags.end () ? -1 : it->second;
	return impl->controller ? impl->controller->getTagForName (name, tag) : tag;
}

IControlListener* UIDescription::getControlListener (UTF8StringPtr name) const
{
	// The controller is set only during createView; outside that, no listener is found.
	return impl->controller ? impl->controller->getControlListener (name) : nullptr;
}

IController* UIDescription::getController () const
{
	return impl->controller;
}

} // namespace VSTGUI
