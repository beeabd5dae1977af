#pragma once

// Test doubles for editor tests: a controller with a mode parameter (tag 0) and a meter
// parameter (tag 3), and a component handler that records edits and may offer a host menu.

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstcontextmenu.h"
#include "public.sdk/source/vst/vsteditcontroller.h"
#include <cstdint>
#include <string>
#include <vector>

namespace EditorTestDoubles {

using namespace Steinberg;
using Log = std::vector<std::string>;

constexpr Vst::ParamID kModeID = 0;
constexpr Vst::ParamID kMeterID = 3;

// The editor that the window tests open in a host window: a mode control on kModeID and a
// display of kMeterID on a plain background, kWindowTestBackground; 225 x 75 pixels at 75 %.
inline constexpr const char* kWindowTestDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <control-tags>
    <control-tag name="Mode" tag="0"/>
    <control-tag name="Meter" tag="3"/>
  </control-tags>
  <template name="view" class="CViewContainer" size="300, 100" background-color="#203040FF">
    <view class="CSegmentButton" origin="0, 0" size="250, 40" control-tag="Mode" segment-names="Room,Plate,Hall,Cathedral,Cosmos"/>
    <view class="CParamDisplay" origin="0, 50" size="100, 20" control-tag="Meter"/>
  </template>
</vstgui-ui-description>
)";

/** The template's background colour, 0xRRGGBB. */
constexpr std::uint32_t kWindowTestBackground = 0x203040;
/** The size to which the window tests' hosts stretch the editor's window: 80 x 40 pixels more
    than the editor at 75 %, as a host window with a minimum size (Ardour's toolbar) does. */
constexpr int kStretchedWindowWidth = 305;
constexpr int kStretchedWindowHeight = 115;

inline std::string toUtf8 (const Vst::String128 text)
{
	std::string result;
	for (int i = 0; i < 128 && text[i]; ++i)
		result += static_cast<char> (text[i]);
	return result;
}

class TestController : public Vst::EditController
{
public:
	TestController ()
	{
		auto* mode = new Vst::StringListParameter (STR16 ("Reverb Mode"), kModeID);
		for (const auto* name : {STR16 ("Room"), STR16 ("Plate"), STR16 ("Hall"),
		                         STR16 ("Cathedral"), STR16 ("Cosmos")})
			mode->appendString (name);
		parameters.addParameter (mode);
		parameters.addParameter (STR16 ("Meter"), nullptr, 0, 0., Vst::ParameterInfo::kIsReadOnly,
		                         kMeterID);
	}
};

// VST 3 interfaces are released through release, never deleted through the interface, so
// their bases' destructors need not be virtual.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

struct HostMenuItem
{
	std::string name;
	int32 tag;
	int32 flags;
	Vst::IContextMenuTarget* target;
};

class TestContextMenu : public FObject, public Vst::IContextMenu
{
public:
	explicit TestContextMenu (Log& eventLog) : log (eventLog) {}
	~TestContextMenu () override
	{
		for (auto& item : items)
			if (item.target)
				item.target->release ();
	}
	int32 PLUGIN_API getItemCount () override { return static_cast<int32> (items.size ()); }
	tresult PLUGIN_API getItem (int32, Item&, Vst::IContextMenuTarget**) override
	{
		return kNotImplemented;
	}
	tresult PLUGIN_API addItem (const Item& item, Vst::IContextMenuTarget* target) override
	{
		if (target)
			target->addRef ();
		items.push_back ({toUtf8 (item.name), item.tag, item.flags, target});
		return kResultOk;
	}
	tresult PLUGIN_API removeItem (const Item&, Vst::IContextMenuTarget*) override
	{
		return kNotImplemented;
	}
	tresult PLUGIN_API popup (UCoord x, UCoord y) override
	{
		log.push_back ("popup " + std::to_string (x) + "," + std::to_string (y));
		return kResultOk;
	}
	/** Executes the item with the title, as the host does when it is chosen. */
	bool choose (const std::string& name)
	{
		for (auto& item : items)
			if (item.name == name && item.target)
				return item.target->executeMenuItem (item.tag) == kResultOk;
		return false;
	}

	OBJ_METHODS (TestContextMenu, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Vst::IContextMenu)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

	std::vector<HostMenuItem> items;

private:
	Log& log;
};

// Records the edits; offers a context menu when offersMenu is set.
class RecordingHandler : public FObject,
                         public Vst::IComponentHandler,
                         public Vst::IComponentHandler3
{
public:
	tresult PLUGIN_API beginEdit (Vst::ParamID id) override
	{
		log.push_back ("beginEdit " + std::to_string (id));
		return kResultOk;
	}
	tresult PLUGIN_API performEdit (Vst::ParamID id, Vst::ParamValue value) override
	{
		log.push_back ("performEdit " + std::to_string (id) + " " + std::to_string (value));
		return kResultOk;
	}
	tresult PLUGIN_API endEdit (Vst::ParamID id) override
	{
		log.push_back ("endEdit " + std::to_string (id));
		return kResultOk;
	}
	tresult PLUGIN_API restartComponent (int32) override { return kResultOk; }
	Vst::IContextMenu* PLUGIN_API createContextMenu (IPlugView*, const Vst::ParamID* id) override
	{
		log.push_back (id ? "createContextMenu " + std::to_string (*id) : "createContextMenu none");
		lastMenu = Steinberg::owned (new TestContextMenu (log));
		lastMenu->addRef ();
		return lastMenu;
	}

	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
	{
		if (offersMenu)
			QUERY_INTERFACE (iid, obj, Vst::IComponentHandler3::iid, Vst::IComponentHandler3)
		QUERY_INTERFACE (iid, obj, Vst::IComponentHandler::iid, Vst::IComponentHandler)
		return FObject::queryInterface (iid, obj);
	}
	REFCOUNT_METHODS (FObject)

	bool offersMenu {false};
	Log log;
	IPtr<TestContextMenu> lastMenu;
};

#pragma GCC diagnostic pop

} // namespace EditorTestDoubles
