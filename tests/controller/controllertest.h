#pragma once

// A controller as a host holds it: created by its create function and initialised with the
// host's context.

#include "controller/quorlmontcontroller.h"
#include "host/hostapplication.h"

#include <gtest/gtest.h>

namespace Zelvo::Testing {

class ControllerTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		Steinberg::FUnknown* created = QuorlmontProcessorController::createInstance (nullptr);
		ASSERT_NE (created, nullptr);
		controller = Steinberg::owned (
		    Steinberg::FUnknownPtr<Steinberg::Vst::IEditController> (created).take ());
		created->release ();
		ASSERT_TRUE (controller);
		ASSERT_EQ (controller->initialize (hostContext ()), Steinberg::kResultOk);
	}
	void TearDown () override
	{
		if (controller)
			controller->terminate ();
	}

	Steinberg::FUnknown* hostContext ()
	{
		return static_cast<Steinberg::Vst::IHostApplication*> (&host);
	}

	Host::PluginHostApplication host;
	Steinberg::IPtr<Steinberg::Vst::IEditController> controller;
};

} // namespace Zelvo::Testing
