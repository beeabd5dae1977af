#pragma once

// The built bundle, loaded as a DAW loads it, for the end-to-end tests.

#include "host/hostapplication.h"
#include "host/plugineditor.h"
#include "host/plugininstance.h"
#include "host/pluginmodule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Zelvo::EndToEnd {

/** The bundle folder and the module file that the build made. */
inline const std::string kBundlePath = QUORLMONT_BUNDLE_DIR;
inline const std::string kModuleFile = QUORLMONT_MODULE_FILE;

/** The background of the description file's template "view", its colour "Panel" (0xRRGGBB). */
inline constexpr std::uint32_t kEditorBackground = 0x16181D;

/** Loads the bundle; fails the test when it cannot. */
inline std::unique_ptr<Host::PluginModule> loadBundle ()
{
	std::string error;
	auto module = Host::PluginModule::load (kBundlePath, error);
	EXPECT_TRUE (module) << error;
	return module;
}

/** Opens the controller's editor without a window, as the host draws it offscreen; fails the test
    when it cannot. */
inline std::unique_ptr<Host::PluginEditor> openOffscreenEditor (
    Steinberg::Vst::IEditController& controller)
{
	std::string error;
	auto editor = Host::PluginEditor::open (controller, error);
	EXPECT_TRUE (editor) << error;
	return editor;
}

/** The bundle loaded, with one instance created by the host: the processor and its controller,
    connected through the host. */
class LoadedPluginTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		module = loadBundle ();
		ASSERT_TRUE (module);
		instance = makeInstance ();
		ASSERT_TRUE (instance);
	}

	std::unique_ptr<Host::PluginInstance> makeInstance ()
	{
		std::string error;
		auto made = Host::PluginInstance::create (*module, host, error);
		EXPECT_TRUE (made) << error;
		return made;
	}

	Host::PluginHostApplication host;
	std::unique_ptr<Host::PluginModule> module;
	std::unique_ptr<Host::PluginInstance> instance;
};

} // namespace Zelvo::EndToEnd
