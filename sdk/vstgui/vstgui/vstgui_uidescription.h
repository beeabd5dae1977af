#pragma once

// Umbrella header of the VSTGUI layer's description support.

#include "uidescription/icontroller.h"
#include "uidescription/iuidescription.h"
#include "uidescription/iviewcreator.h"
#include "uidescription/uiattributes.h"
#include "uidescription/uidescription.h"
#include "uidescription/uiviewcreator.h"
#include "uidescription/uiviewfactory.h"
