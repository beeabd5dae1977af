// The module's class factory: what the host reads before it creates anything.

#include "controller/quorlmontcontroller.h"
#include "processor/quorlmontids.h"
#include "processor/quorlmontprocessor.h"
#include "processor/version.h"

#include "public.sdk/source/main/pluginfactory.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/vsttypes.h"

BEGIN_FACTORY_DEF ("Zelvo Audio",                        // vendor
                   "https://zelvo-audio.example",        // url
                   "mailto:support@zelvo-audio.example") // email

DEF_CLASS2 (INLINE_UID_FROM_FUID (Zelvo::kQuorlmontProcessorUID), // class ID
            PClassInfo::kManyInstances,                           // cardinality
            kVstAudioEffectClass,                                 // category
            "Quorlmont",                                          // name
            Vst::kDistributable,                                  // class flags
            "Fx|Reverb",                                          // sub-categories
            QUORLMONT_VERSION_STR,                                // version
            kVstVersionString,                                    // SDK version
            Zelvo::QuorlmontProcessorProcessor::createInstance)   // create function

DEF_CLASS2 (INLINE_UID_FROM_FUID (Zelvo::kQuorlmontControllerUID), // class ID
            PClassInfo::kManyInstances,                            // cardinality
            kVstComponentControllerClass,                          // category
            "QuorlmontController",                                 // name
            0,                                                     // class flags
            "",                                                    // sub-categories
            QUORLMONT_VERSION_STR,                                 // version
            kVstVersionString,                                     // SDK version
            Zelvo::QuorlmontProcessorController::createInstance)   // create function

END_FACTORY
