#pragma once

// A controller as a host holds it: created by its create function and initialised with the
// host's context.

#include "controller/quorlmontcontroller.h"
#include "host/hostapplication.h"
#include "processor/quorlmontids.h"

#include "pluginterfaces/vst/ivstmessage.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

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

/** A "MeterData" message of the processor's, as the host hands it to the controller. */
inline Steinberg::IPtr<Steinberg::Vst::IMessage> meterMessage (const MeterValues& meters)
{
	Steinberg::IPtr<Steinberg::Vst::IMessage> message =
	    Steinberg::owned (static_cast<Steinberg::Vst::IMessage*> (new Steinberg::Vst::HostMessage));
	message->setMessageID (kMeterDataMessageID);
	message->getAttributes ()->setBinary (kMeterDataAttribute, &meters, sizeof (meters));
	return message;
}

} // namespace Zelvo::Testing
