#include "vst3editor.h"
#include "../lib/platform/offscreen/offscreenframe.h"
#include "../lib/vstguiinit.h"
#include "base/source/fstring.h"
#include "base/source/updatehandler.h"
#include "pluginterfaces/vst/ivstcontextmenu.h"
#include "public.sdk/source/vst/vstparameters.h"
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>

namespace VSTGUI {

using namespace Steinberg;
using Steinberg::Vst::ParamID;

namespace {

const char* const kZoomCategory = "Zoom";

int32 toPixels (CCoord value)
{
	return static_cast<int32> (std::lround (value));
}

// Parameter changes that arrived on another thread than the editor's and wait for its idle time.
struct PendingChanges
{
	std::thread::id editorThread;
	std::atomic<bool> any {false};
};

// Keeps the controls of one parameter in step with it. A change on the editor's thread sets the
// controls at once; a change on any other thread (a host's audio thread, say) only raises two
// flags, and the controls take the value at the editor's next idle time, on its thread. Nothing
// of the views is touched elsewhere, and nothing is locked or allocated there.
class ParameterBinding : public FObject
{
public:
	ParameterBinding (Vst::Parameter* bound, PendingChanges& pendingChanges)
	: parameter (bound)
	, pending (pendingChanges)
	{
		parameter->addRef ();
		parameter->addDependent (this);
	}
	~ParameterBinding () override
	{
		parameter->removeDependent (this);
		parameter->release ();
	}

	void addControl (CControl* control)
	{
		controls.emplace_back (control);
		show (*control);
	}

	void PLUGIN_API update (FUnknown*, int32 message) override
	{
		if (message != IDependent::kChanged)
			return;
		if (std::this_thread::get_id () == pending.editorThread)
		{
			showAll ();
			return;
		}
		changedElsewhere.store (true, std::memory_order_release);
		pending.any.store (true, std::memory_order_release);
	}

	// On the editor's thread.
	void showChangeFromElsewhere ()
	{
		if (changedElsewhere.exchange (false, std::memory_order_acquire))
			showAll ();
	}

private:
	void showAll () const
	{
		for (auto& control : controls)
			show (*control);
	}

	void show (CControl& control) const
	{
		const float before = control.getValueNormalized ();
		control.setValueNormalized (static_cast<float> (parameter->getNormalized ()));
		if (control.getValueNormalized () != before)
			control.invalid ();
	}

	Vst::Parameter* parameter;
	PendingChanges& pending;
	std::atomic<bool> changedElsewhere {false};
	std::vector<SharedPointer<CControl>> controls;
};

// Receives the choice of an entry of the host's context menu: the tag indexes the items.
// (VST 3 interfaces are released through release, never deleted through the interface.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class HostMenuTarget : public FObject, public Vst::IContextMenuTarget
{
public:
	int32 addItem (CMenuItem* item)
	{
		items.emplace_back (item);
		return static_cast<int32> (items.size () - 1);
	}

	tresult PLUGIN_API executeMenuItem (int32 tag) override
	{
		if (tag < 0 || static_cast<size_t> (tag) >= items.size ())
			return kInvalidArgument;
		if (auto* command =
		        dynamic_cast<CCommandMenuItem*> (items[static_cast<size_t> (tag)].get ()))
			command->execute ();
		return kResultOk;
	}

	OBJ_METHODS (HostMenuTarget, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Vst::IContextMenuTarget)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	std::vector<SharedPointer<CMenuItem>> items;
};
#pragma GCC diagnostic pop

// Copies UTF-8 text into a host string, cut at the host string's length.
void toString128 (const std::string& text, Vst::String128 result)
{
	String wide (text.c_str ());
	wide.toWideString (kCP_Utf8);
	wide.copyTo16 (result, 0,
	               static_cast<int32> (sizeof (Vst::String128) / sizeof (Vst::TChar)) - 1);
}

// Puts the menu's entries into the host's menu; submenus become groups.
void fillHostMenu (Vst::IContextMenu& hostMenu, HostMenuTarget& target, COptionMenu& menu)
{
	for (const auto& item : *menu.getItems ())
	{
		Vst::IContextMenuItem entry {};
		toString128 (item->getTitle ().getString (), entry.name);
		if (item->isSeparator ())
		{
			entry.flags = Vst::IContextMenuItem::kIsSeparator;
			hostMenu.addItem (entry, nullptr);
			continue;
		}
		if (auto* submenu = item->getSubmenu ())
		{
			entry.flags = Vst::IContextMenuItem::kIsGroupStart;
			hostMenu.addItem (entry, nullptr);
			fillHostMenu (hostMenu, target, *submenu);
			Vst::IContextMenuItem end {};
			end.flags = Vst::IContextMenuItem::kIsGroupEnd;
			hostMenu.addItem (end, nullptr);
			continue;
		}
		entry.tag = target.addItem (item);
		if (!item->isEnabled () || item->isTitle ())
			entry.flags |= Vst::IContextMenuItem::kIsDisabled;
		if (item->isChecked ())
			entry.flags |= Vst::IContextMenuItem::kIsChecked;
		hostMenu.addItem (entry, &target);
	}
}

// Shows the menu's entries in a context menu that the host makes; false when it makes none.
// Hosts hand a new menu over with one reference for the caller, as IComponentHandler3 asks, or
// with none (those built on JUCE 7, whose menu goes when its count returns to 0 and whose
// asynchronous popup holds a reference of its own). While the menu is filled and shown the
// editor holds exactly one reference, added here, in place of the handed-over one when there was
// one (addRef answers the new count); releasing it leaves the menu to the host's references.
bool popupHostMenu (Vst::IComponentHandler3& handler, IPlugView& view, const ParamID* paramID,
                    COptionMenu& menu, const CPoint& where)
{
	Vst::IContextMenu* made = handler.createContextMenu (&view, paramID);
	if (!made)
		return false;
	if (made->addRef () > 1)
		made->release ();
	IPtr<Vst::IContextMenu> hostMenu = Steinberg::owned (made);
	auto target = Steinberg::owned (new HostMenuTarget ());
	fillHostMenu (*hostMenu, *target, menu);
	hostMenu->popup (static_cast<UCoord> (where.x), static_cast<UCoord> (where.y));
	return true;
}

// Copies UTF-8 text into a fixed field, cut at a character boundary so that it fits with its
// terminating zero.
void copyCut (const std::string& text, char* field, size_t capacity)
{
	size_t length = std::min (text.size (), capacity - 1);
	while (length > 0 && length < text.size () &&
	       (static_cast<unsigned char> (text[length]) & 0xC0) == 0x80)
		--length;
	std::memcpy (field, text.data (), length);
	field[length] = 0;
}

// The controls below a container, in the order of the view tree.
void collectControls (const CViewContainer& container, std::vector<CControl*>& controls)
{
	container.forEachChild ([&controls] (CView* child) {
		if (auto* control = dynamic_cast<CControl*> (child))
			controls.push_back (control);
		if (auto* inner = dynamic_cast<CViewContainer*> (child))
			collectControls (*inner, controls);
	});
}

} // namespace

struct VST3Editor::Impl
{
	std::string templateName;
	SharedPointer<UIDescription> description;
	CFrame* frame {nullptr};
	double zoomFactor {1.};
	double contentScaleFactor {1.};
	CPoint templateSize;
	CPoint minSize;
	CPoint maxSize;
	std::map<ParamID, IPtr<ParameterBinding>> bindings;
	PendingChanges pendingChanges;
	/** The class that the description named for each view it built. */
	std::map<const CView*, std::string> viewClasses;

	double scale () const { return zoomFactor * contentScaleFactor; }
};

VST3Editor::VST3Editor (Vst::EditController* editController, UTF8StringPtr templateName,
                        UTF8StringPtr xmlFile)
: VSTGUIEditor (editController)
, delegate (dynamic_cast<IVST3EditorDelegate*> (editController))
, editorImpl (std::make_unique<Impl> ())
{
	// Parameters tell their dependents of changes only through the update handler.
	UpdateHandler::instance ();

	auto& impl = *editorImpl;
	impl.templateName = templateName ? templateName : "";
	impl.description = makeOwned<UIDescription> (getResourcePath (xmlFile ? xmlFile : ""));
	impl.description->parse ();
	if (const auto* attributes = impl.description->getViewAttributes (impl.templateName.c_str ()))
	{
		attributes->getPointAttribute ("size", impl.templateSize);
		impl.minSize = impl.templateSize;
		impl.maxSize = impl.templateSize;
		attributes->getPointAttribute ("minSize", impl.minSize);
		attributes->getPointAttribute ("maxSize", impl.maxSize);
	}
	rect = ViewRect (0, 0, toPixels (impl.templateSize.x), toPixels (impl.templateSize.y));
}

VST3Editor::~VST3Editor ()
{
	close ();
}

double VST3Editor::getZoomFactor () const
{
	return editorImpl->zoomFactor;
}

void VST3Editor::setZoomFactor (double factor)
{
	auto& impl = *editorImpl;
	if (impl.zoomFactor == factor || !(factor > 0.) || !std::isfinite (factor))
		return;
	impl.zoomFactor = factor;
	if (!impl.frame)
	{
		// No window yet: the size that the host reads before attaching follows the zoom.
		rect = ViewRect (0, 0, toPixels (impl.templateSize.x * impl.scale ()),
		                 toPixels (impl.templateSize.y * impl.scale ()));
		return;
	}
	impl.frame->setZoom (impl.scale ());
	if (delegate)
		delegate->onZoomChanged (this, factor);
}

void VST3Editor::setAllowedZoomFactors (std::vector<double> zoomFactors)
{
	allowedZoomFactors = std::move (zoomFactors);
}

UIDescription* VST3Editor::getUIDescription () const
{
	return editorImpl->description;
}

void VST3Editor::getEditorSizeConstrains (CPoint& minimumSize, CPoint& maximumSize) const
{
	minimumSize = editorImpl->minSize;
	maximumSize = editorImpl->maxSize;
}

CFrame* VST3Editor::getFrame () const
{
	return editorImpl->frame;
}

bool VST3Editor::requestResize (const CPoint& newSize)
{
	ViewRect wanted (0, 0, toPixels (newSize.x), toPixels (newSize.y));
	if (wanted.getWidth () == rect.getWidth () && wanted.getHeight () == rect.getHeight ())
		return true;
	// The editor takes the size before asking: the host confirms it through onSize, which an
	// editor that the host may not resize accepts only at its own size.
	const ViewRect previous = rect;
	rect = wanted;
	if (plugFrame && plugFrame->resizeView (this, &wanted) != kResultTrue)
	{
		rect = previous;
		return false;
	}
	return true;
}

void VST3Editor::valueChanged (CControl* control)
{
	if (!control || !controller)
		return;
	const auto id = static_cast<ParamID> (control->getTag ());
	if (editorImpl->bindings.find (id) == editorImpl->bindings.end ())
		return;
	const double value = control->getValueNormalized ();
	// An edit needs a gesture around it; a control that changes without one gets one here.
	const bool ownGesture = !control->isEditing ();
	if (ownGesture)
		controller->beginEdit (id);
	controller->setParamNormalized (id, value);
	controller->performEdit (id, controller->getParamNormalized (id));
	if (ownGesture)
		controller->endEdit (id);
}

void VST3Editor::controlBeginEdit (CControl* control)
{
	if (!control || !controller)
		return;
	const auto id = static_cast<ParamID> (control->getTag ());
	if (editorImpl->bindings.find (id) != editorImpl->bindings.end ())
		controller->beginEdit (id);
}

void VST3Editor::controlEndEdit (CControl* control)
{
	if (!control || !controller)
		return;
	const auto id = static_cast<ParamID> (control->getTag ());
	if (editorImpl->bindings.find (id) != editorImpl->bindings.end ())
		controller->endEdit (id);
}

CView* VST3Editor::createView (const UIAttributes& attributes, const IUIDescription* description)
{
	const auto* name = attributes.getAttributeValue ("custom-view-name");
	if (!delegate || !name)
		return nullptr;
	return delegate->createCustomView (name->c_str (), attributes, description, this);
}

CView* VST3Editor::verifyView (CView* view, const UIAttributes& attributes,
                               const IUIDescription* description)
{
	auto* control = dynamic_cast<CControl*> (view);
	if (control && controller && control->getListener () == this && control->getTag () >= 0)
	{
		const auto id = static_cast<ParamID> (control->getTag ());
		if (auto* parameter = controller->getParameterObject (id))
		{
			auto& binding = editorImpl->bindings[id];
			if (!binding)
				binding =
				    Steinberg::owned (new ParameterBinding (parameter, editorImpl->pendingChanges));
			binding->addControl (control);
		}
	}
	CView* verified = delegate ? delegate->verifyView (view, attributes, description, this) : view;
	if (const auto* viewClass = attributes.getAttributeValue ("class"); verified && viewClass)
		editorImpl->viewClasses[verified] = *viewClass;
	return verified;
}

void VST3Editor::onMouseEvent (MouseEvent& event, CFrame* frame)
{
	if (event.type != EventType::MouseDown || !event.buttonState.isRight () || !frame)
		return;
	const CPoint where = event.mousePosition;

	COptionMenu* menu = delegate ? delegate->createContextMenu (where, this) : nullptr;
	if (!allowedZoomFactors.empty ())
	{
		if (!menu)
			menu = new COptionMenu ();
		auto* zoomMenu = new COptionMenu ();
		zoomMenu->setStyle (COptionMenu::kMultipleCheckStyle);
		for (size_t index = 0; index < allowedZoomFactors.size (); ++index)
		{
			const double factor = allowedZoomFactors[index];
			char title[32];
			std::snprintf (title, sizeof (title), "%d%%",
			               static_cast<int> (std::lround (factor * 100.)));
			auto* item = new CCommandMenuItem (CCommandMenuItem::Desc (
			    title, static_cast<int32_t> (index), this, kZoomCategory, title));
			item->setChecked (factor == editorImpl->zoomFactor);
			zoomMenu->addEntry (item);
		}
		menu->addEntry (zoomMenu, "UI Zoom");
		zoomMenu->forget ();
	}
	if (!menu)
		return;
	auto ownedMenu = VSTGUI::owned (menu);

	FUnknownPtr<Vst::IComponentHandler3> handler3 (controller ? controller->getComponentHandler ()
	                                                          : nullptr);
	ParamID paramID = 0;
	bool found = false;
	if (handler3)
	{
		// The parameter under the mouse: that of a bound control there, else the one the
		// delegate finds; a parameter private to the editor is not named to the host. Looked up
		// now, while the delegate that answers for this event is in place.
		auto isPublic = [this] (ParamID id) {
			return !delegate || !delegate->isPrivateParameter (id);
		};
		if (auto* control = dynamic_cast<CControl*> (
		        frame->getViewAt (where, GetViewOptions ().deep ().mouseEnabled ())))
		{
			const auto id = static_cast<ParamID> (control->getTag ());
			if (control->getTag () >= 0 && editorImpl->bindings.count (id) && isPublic (id))
			{
				paramID = id;
				found = true;
			}
		}
		ParamID delegateID = 0;
		if (!found && delegate && delegate->findParameter (where, delegateID, this) &&
		    isPublic (delegateID))
		{
			paramID = delegateID;
			found = true;
		}
	}
	else if (menu->getNbEntries () == 0)
		return;
	// Either menu is made and shown by this call, which holds what it uses: before it runs, the
	// host may remove and release the editor (which then shows none) or give the controller
	// another handler.
	IPtr<VST3Editor> keepEditor (this);
	SharedPointer<CFrame> keepFrame (frame);
	frame->doAfterEventProcessing ([keepEditor, keepFrame, handler3, found, paramID, ownedMenu,
	                                where] () {
		if (keepEditor->getFrame () != keepFrame)
			return;
		if (handler3 &&
		    popupHostMenu (*handler3, *keepEditor, found ? &paramID : nullptr, *ownedMenu, where))
			return;
		if (ownedMenu->getNbEntries () > 0)
			ownedMenu->popup (keepFrame, where);
	});
	event.consumed = true;
}

bool VST3Editor::validateCommandMenuItem (CCommandMenuItem*)
{
	return false;
}

bool VST3Editor::onCommandMenuItemSelected (CCommandMenuItem* item)
{
	if (!item || !item->isCommandCategory (kZoomCategory))
		return false;
	const int32_t index = item->getTag ();
	if (index >= 0 && static_cast<size_t> (index) < allowedZoomFactors.size ())
		setZoomFactor (allowedZoomFactors[static_cast<size_t> (index)]);
	return true;
}

void VST3Editor::doIdleStuff ()
{
	auto& impl = *editorImpl;
	if (!impl.pendingChanges.any.exchange (false, std::memory_order_acq_rel))
		return;
	for (auto& entry : impl.bindings)
		entry.second->showChangeFromElsewhere ();
}

tresult PLUGIN_API VST3Editor::onSize (ViewRect* newSize)
{
	if (!newSize)
		return kInvalidArgument;
	const bool resizable = canResize () == kResultTrue;
	if (!resizable &&
	    (newSize->getWidth () != rect.getWidth () || newSize->getHeight () != rect.getHeight ()))
		return kResultFalse;
	EditorView::onSize (newSize);
	auto* frame = editorImpl->frame;
	if (frame && resizable)
	{
		const CPoint size (newSize->getWidth (), newSize->getHeight ());
		if (size != frame->getViewSize ().getSize ())
			frame->setSize (size.x, size.y);
	}
	return kResultTrue;
}

tresult PLUGIN_API VST3Editor::canResize ()
{
	return kResultTrue;
}

tresult PLUGIN_API VST3Editor::checkSizeConstraint (ViewRect* newRect)
{
	if (!newRect)
		return kInvalidArgument;
	int32 width = newRect->getWidth ();
	int32 height = newRect->getHeight ();
	if (canResize () != kResultTrue)
	{
		width = rect.getWidth ();
		height = rect.getHeight ();
	}
	else
	{
		const auto& impl = *editorImpl;
		const double scale = impl.scale ();
		auto limit = [scale] (int32 value, CCoord low, CCoord high) {
			const int32 lowPixels = toPixels (low * scale);
			const int32 highPixels = std::max (lowPixels, toPixels (high * scale));
			return std::clamp (value, lowPixels, highPixels);
		};
		width = limit (width, impl.minSize.x, impl.maxSize.x);
		height = limit (height, impl.minSize.y, impl.maxSize.y);
	}
	newRect->right = newRect->left + width;
	newRect->bottom = newRect->top + height;
	return kResultTrue;
}

tresult PLUGIN_API VST3Editor::setContentScaleFactor (ScaleFactor factor)
{
	auto& impl = *editorImpl;
	const double scale = factor;
	if (!(scale > 0.) || !std::isfinite (scale))
		return kInvalidArgument;
	impl.contentScaleFactor = scale;
	if (impl.frame)
		impl.frame->setZoom (impl.scale ());
	else
		rect = ViewRect (0, 0, toPixels (impl.templateSize.x * impl.scale ()),
		                 toPixels (impl.templateSize.y * impl.scale ()));
	return kResultTrue;
}

bool VST3Editor::open (void* parent, const PlatformType& type, IPlatformFrameConfig* config)
{
	auto& impl = *editorImpl;
	if (impl.frame || !impl.description->isParsed ())
		return false;
	// The thread that opens the editor is the one that runs it.
	impl.pendingChanges.editorThread = std::this_thread::get_id ();
	impl.pendingChanges.any = false;
	CView* view = impl.description->createView (impl.templateName.c_str (), this);
	if (!view)
		return false;
	auto* frame = new CFrame (CRect (CPoint (), impl.templateSize), this);
	frame->setTransparency (true);
	// The template's background also fills what a host adds to the window around the editor.
	if (auto* container = dynamic_cast<CViewContainer*> (view))
		frame->setBackgroundColor (container->getBackgroundColor ());
	// Zoomed before it opens, so that its window starts at its size.
	frame->setZoom (impl.scale ());
	if (!frame->open (parent, type, config))
	{
		view->forget ();
		frame->close ();
		impl.bindings.clear ();
		impl.viewClasses.clear ();
		return false;
	}
	frame->addView (view);
	frame->registerMouseObserver (this);
	impl.frame = frame;
	if (delegate)
		delegate->didOpen (this);
	return true;
}

void VST3Editor::close ()
{
	auto& impl = *editorImpl;
	if (!impl.frame)
		return;
	if (delegate)
		delegate->willClose (this);
	CFrame* frame = std::exchange (impl.frame, nullptr);
	frame->unregisterMouseObserver (this);
	impl.bindings.clear ();
	impl.viewClasses.clear ();
	frame->close ();
}

tresult PLUGIN_API VST3Editor::renderRGBA (uint8* pixels, int32 width, int32 height)
{
	auto* offscreen = OffscreenPlatformFrame::of (getFrame ());
	if (!offscreen)
		return kNotInitialized;
	const auto image = offscreen->render ();
	if (!pixels || width != image->getWidth () || height != image->getHeight ())
		return kInvalidArgument;
	for (int32 y = 0; y < height; ++y)
	{
		for (int32 x = 0; x < width; ++x)
		{
			const CColor color = image->getPixel (x, y);
			uint8* pixel = pixels + (static_cast<size_t> (y) * static_cast<size_t> (width) +
			                         static_cast<size_t> (x)) *
			                            4;
			pixel[0] = color.red;
			pixel[1] = color.green;
			pixel[2] = color.blue;
			pixel[3] = color.alpha;
		}
	}
	return kResultOk;
}

tresult PLUGIN_API VST3Editor::writePNG (FIDString path)
{
	auto* offscreen = OffscreenPlatformFrame::of (getFrame ());
	if (!offscreen)
		return kNotInitialized;
	return path && offscreen->writePNG (path) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API VST3Editor::mouseEvent (int32 action, double x, double y, uint32 buttons)
{
	auto* offscreen = OffscreenPlatformFrame::of (getFrame ());
	if (!offscreen)
		return kNotInitialized;
	MouseEventButtonState state;
	state.data = buttons;
	const CPoint where (x, y);
	bool consumed = false;
	switch (action)
	{
		case kMouseDown: consumed = offscreen->mouseDown (where, state); break;
		case kMouseUp: consumed = offscreen->mouseUp (where, state); break;
		case kMouseMove: consumed = offscreen->mouseMove (where, state); break;
		default: return kInvalidArgument;
	}
	return consumed ? kResultTrue : kResultFalse;
}

int32 PLUGIN_API VST3Editor::getControlCount ()
{
	auto* frame = getFrame ();
	if (!OffscreenPlatformFrame::of (frame))
		return 0;
	std::vector<CControl*> controls;
	collectControls (*frame, controls);
	return static_cast<int32> (controls.size ());
}

tresult PLUGIN_API VST3Editor::getControlInfo (int32 index, OffscreenControlInfo& info)
{
	auto* frame = getFrame ();
	if (!OffscreenPlatformFrame::of (frame))
		return kNotInitialized;
	std::vector<CControl*> controls;
	collectControls (*frame, controls);
	if (index < 0 || static_cast<size_t> (index) >= controls.size ())
		return kInvalidArgument;
	const CControl& control = *controls[static_cast<size_t> (index)];
	const auto& classes = editorImpl->viewClasses;
	const auto named = classes.find (&control);
	copyCut (named != classes.end () ? named->second : std::string (), info.viewClass,
	         sizeof (info.viewClass));
	info.tag = control.getTag ();
	info.value = control.getValueNormalized ();
	CPoint topLeft = control.getViewSize ().getTopLeft ();
	CPoint bottomRight = control.getViewSize ().getBottomRight ();
	control.localToFrame (topLeft);
	control.localToFrame (bottomRight);
	info.left = topLeft.x;
	info.top = topLeft.y;
	info.right = bottomRight.x;
	info.bottom = bottomRight.y;
	return kResultOk;
}

int32 PLUGIN_API VST3Editor::getMenuEntryCount ()
{
	auto* offscreen = OffscreenPlatformFrame::of (getFrame ());
	auto* menu = offscreen ? offscreen->getOpenMenu () : nullptr;
	return menu ? menu->getNbEntries () : 0;
}

tresult PLUGIN_API VST3Editor::getMenuEntry (int32 index, OffscreenMenuEntry& entry)
{
	auto* offscreen = OffscreenPlatformFrame::of (getFrame ());
	if (!offscreen)
		return kNotInitialized;
	auto* menu = offscreen->getOpenMenu ();
	auto* item = menu ? menu->getEntry (index) : nullptr;
	if (!item)
		return kInvalidArgument;
	copyCut (item->getTitle ().getString (), entry.title, sizeof (entry.title));
	entry.flags = (item->isEnabled () ? 0 : OffscreenMenuEntry::kDisabled) |
	              (item->isTitle () ? OffscreenMenuEntry::kTitle : 0) |
	              (item->isChecked () ? OffscreenMenuEntry::kChecked : 0) |
	              (item->isSeparator () ? OffscreenMenuEntry::kSeparator : 0) |
	              (item->getSubmenu () ? OffscreenMenuEntry::kHasSubmenu : 0);
	return kResultOk;
}

tresult PLUGIN_API VST3Editor::chooseMenuEntry (int32 index)
{
	auto* offscreen = OffscreenPlatformFrame::of (getFrame ());
	if (!offscreen)
		return kNotInitialized;
	return offscreen->chooseMenuEntry ({index}) ? kResultOk : kResultFalse;
}

} // namespace VSTGUI
