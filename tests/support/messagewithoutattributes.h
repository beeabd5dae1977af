#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivstmessage.h"

namespace Zelvo::Testing {

// VST 3 interfaces are released through release, never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/** A message that a careless host might pass: an ID, but no attribute list. */
class MessageWithoutAttributes : public Steinberg::FObject, public Steinberg::Vst::IMessage
{
public:
	explicit MessageWithoutAttributes (const char* messageId) : id (messageId) {}
	Steinberg::FIDString PLUGIN_API getMessageID () override { return id; }
	void PLUGIN_API setMessageID (Steinberg::FIDString) override {}
	Steinberg::Vst::IAttributeList* PLUGIN_API getAttributes () override { return nullptr; }
	OBJ_METHODS (MessageWithoutAttributes, Steinberg::FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Steinberg::Vst::IMessage)
	END_DEFINE_INTERFACES (Steinberg::FObject)
	REFCOUNT_METHODS (Steinberg::FObject)

private:
	const char* id;
};

#pragma GCC diagnostic pop

} // namespace Zelvo::Testing
