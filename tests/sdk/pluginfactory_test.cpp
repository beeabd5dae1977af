/*
 * Exercises CPluginFactory through a fixture that registers two classes: one whose create function
 * makes a CountedObject, and one whose create function gives null. CountedObject's static live
 * count lets each test, and then TearDown, prove that every object made was released. The tests
 * cover factory and class info queries, instance creation and its failures, the interfaces the
 * factory answers, the global factory pointer, and refused registrations.
 */
#include "public.sdk/source/main/pluginfactory.h"

#include "base/source/fobject.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Steinberg;

namespace {

/** A class that counts how many of it are alive and serves IPluginBase only. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class CountedObject : public FObject, public IPluginBase
{
public:
	// Shared by every test; TearDown expects it back at 0, so a leaked reference fails the test
	// that caused it.
	static inline int alive = 0;
	CountedObject () { ++alive; }
	~CountedObject () override { --alive; }

	tresult PLUGIN_API initialize (FUnknown*) override { return kResultOk; }
	tresult PLUGIN_API terminate () override { return kResultOk; }

	// The cast through IPluginBase picks one FUnknown base, since FObject and IPluginBase each
	// bring one.
	static FUnknown* create (void*) { return static_cast<IPluginBase*> (new CountedObject); }
	// Makes a create function that fails, so that createInstance's kOutOfMemory path can be
	// reached.
	static FUnknown* createNothing (void*) { return nullptr; }

	OBJ_METHODS (CountedObject, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IPluginBase)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)
};
#pragma GCC diagnostic pop

// One class registered with create, one registered with createNothing, and one never registered.
const FUID kCountedClass (0x11111111, 0x22222222, 0x33333333, 0x44444444);
const FUID kFailingClass (0x55555555, 0x66666666, 0x77777777, 0x88888888);
const FUID kUnknownClass (0x99999999, 0xAAAAAAAA, 0xBBBBBBBB, 0xCCCCCCCC);

PClassInfo2 recordFor (const FUID& cid, const char* name)
{
	// Every record shares the category, sub-categories, version and SDK version; only cid and name
	// differ, so the tests tell the records apart by name.
	return PClassInfo2 (cid.toTUID (), PClassInfo::kManyInstances, "Test Class", name, 1, "Fx|Test",
	                    nullptr, "1.2.3.4", "VST 3.8.1");
}

class PluginFactoryTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		// The fixture holds the factory's one reference; TearDown releases it unless a test has
		// already done so and set the pointer to null.
		factory = new CPluginFactory (PFactoryInfo (
		    "Vendor", "https://vendor.example", "mailto:a@vendor.example", PFactoryInfo::kUnicode));
		PClassInfo2 counted = recordFor (kCountedClass, "Counted");
		ASSERT_TRUE (factory->registerClass (&counted, &CountedObject::create));
		// The factory keeps its own copy: changing the caller's record afterwards changes nothing.
		std::strcpy (counted.name, "Changed");
		// Registered second, so it answers at index 1.
		PClassInfo2 failing = recordFor (kFailingClass, "Failing");
		ASSERT_TRUE (factory->registerClass (&failing, &CountedObject::createNothing));
	}
	void TearDown () override
	{
		if (factory)
			factory->release ();
		// Every CountedObject made during the test must be gone by this point.
		EXPECT_EQ (CountedObject::alive, 0);
	}

	CPluginFactory* factory = nullptr;
};

TEST_F (PluginFactoryTest, AnswersFactoryInfoAndClassRecordsInRegistrationOrder)
{
	PFactoryInfo info;
	ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);
	EXPECT_STREQ (info.vendor, "Vendor");
	EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
	// Two, for the two fixture registrations.
	ASSERT_EQ (factory->countClasses (), 2);

	PClassInfo2 info2;
	// Index 0 still gives "Counted", although the caller's record was renamed after it was
	// registered.
	ASSERT_EQ (factory->getClassInfo2 (0, &info2), kResultOk);
	EXPECT_STREQ (info2.name, "Counted");
	EXPECT_STREQ (info2.subCategories, "Fx|Test");
	EXPECT_STREQ (info2.version, "1.2.3.4");
	EXPECT_EQ (FUID::fromTUID (info2.cid), kCountedClass);

	PClassInfo info1;
	// The plain PClassInfo query reads the same records; index 1 is the failing class.
	ASSERT_EQ (factory->getClassInfo (1, &info1), kResultOk);
	EXPECT_STREQ (info1.name, "Failing");
	EXPECT_STREQ (info1.category, "Test Class");

	PClassInfoW infoW;
	// The Unicode query gives the same strings as UTF-16 text.
	ASSERT_EQ (factory->getClassInfoUnicode (0, &infoW), kResultOk);
	EXPECT_EQ (std::u16string (reinterpret_cast<const char16_t*> (infoW.name)), u"Counted");
	EXPECT_EQ (std::u16string (reinterpret_cast<const char16_t*> (infoW.sdkVersion)), u"VST 3.8.1");

	// An index equal to the count, a negative index and a null output all give kInvalidArgument.
	EXPECT_EQ (factory->getClassInfo2 (2, &info2), kInvalidArgument);
	EXPECT_EQ (factory->getClassInfo2 (-1, &info2), kInvalidArgument);
	EXPECT_EQ (factory->getClassInfo2 (0, nullptr), kInvalidArgument);
}

TEST_F (PluginFactoryTest, CreateInstanceLeavesTheHostTheOnlyReference)
{
	void* object = nullptr;
	// Exactly one instance is alive after creation, and releasing the one reference handed out
	// destroys it, so the factory kept no reference of its own.
	ASSERT_EQ (factory->createInstance (kCountedClass.toTUID (), IPluginBase::iid, &object),
	           kResultOk);
	ASSERT_NE (object, nullptr);
	EXPECT_EQ (CountedObject::alive, 1);
	static_cast<IPluginBase*> (object)->release ();
	EXPECT_EQ (CountedObject::alive, 0);
}

TEST_F (PluginFactoryTest, CreateInstanceFailuresGiveNull)
{
	struct Case
	{
		const char* name;
		const FUID& cid;
		const FUID& iid;
		tresult expected;
	};
	const Case cases[] = {
	    {"unknown class ID", kUnknownClass, IPluginBase::iid, kNoInterface},
	    {"interface the object lacks", kCountedClass, Vst::IAudioProcessor::iid, kNoInterface},
	    {"create function gives nothing", kFailingClass, IPluginBase::iid, kOutOfMemory},
	};
	for (const Case& c : cases)
	{
		// Starts non-null, so the check below proves that a failure writes null rather than
		// leaving the output untouched.
		void* object = reinterpret_cast<void*> (0x1);
		EXPECT_EQ (factory->createInstance (c.cid.toTUID (), c.iid.toTUID (), &object), c.expected)
		    << c.name;
		EXPECT_EQ (object, nullptr) << c.name;
		// In the missing-interface case an object was created; a count of 0 shows it was released
		// before createInstance returned.
		EXPECT_EQ (CountedObject::alive, 0) << c.name << ": the created object must be released";
	}
}

TEST_F (PluginFactoryTest, ServesAllThreeFactoryInterfaces)
{
	// Each of the four IDs answers with the same IPluginFactory3 pointer and adds a reference,
	// which the release at the end of each pass gives back.
	for (const FUID* iid :
	     {&FUnknown::iid, &IPluginFactory::iid, &IPluginFactory2::iid, &IPluginFactory3::iid})
	{
		void* answer = nullptr;
		ASSERT_EQ (factory->queryInterface (iid->toTUID (), &answer), kResultOk);
		EXPECT_EQ (answer, static_cast<IPluginFactory3*> (factory));
		factory->release ();
	}
	// A non-factory interface gives kNoInterface and overwrites the non-null start with null.
	void* answer = reinterpret_cast<void*> (0x1);
	EXPECT_EQ (factory->queryInterface (IPluginBase::iid, &answer), kNoInterface);
	EXPECT_EQ (answer, nullptr);
}

TEST_F (PluginFactoryTest, DestroyingTheModuleFactoryClearsTheGlobalPointer)
{
	// Installs the fixture's factory as the module's global; addRef and release return the new
	// count, 2 and then 1.
	gPluginFactory = factory;
	EXPECT_EQ (factory->addRef (), 2u);
	EXPECT_EQ (factory->release (), 1u);
	EXPECT_EQ (gPluginFactory, factory);
	// This last release destroys the factory, and the destruction must clear the global. The
	// fixture pointer is nulled so that TearDown does not release it a second time.
	factory->release ();
	factory = nullptr;
	EXPECT_EQ (gPluginFactory, nullptr);
}

TEST_F (PluginFactoryTest, RefusesIncompleteRegistrations)
{
	const PClassInfo2 record = recordFor (kUnknownClass, "Incomplete");
	// A null record or a null create function is refused, and the two existing registrations stay
	// as they were.
	EXPECT_FALSE (factory->registerClass (nullptr, &CountedObject::create));
	EXPECT_FALSE (factory->registerClass (&record, nullptr));
	EXPECT_EQ (factory->countClasses (), 2);
	EXPECT_TRUE (factory->isClassRegistered (kCountedClass));
	EXPECT_FALSE (factory->isClassRegistered (kUnknownClass));
}

} // namespace
