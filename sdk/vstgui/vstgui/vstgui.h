#pragma once

// Umbrella header of the VSTGUI layer's view library.

#include "lib/cbitmap.h"
#include "lib/ccolor.h"
#include "lib/cdrawcontext.h"
#include "lib/cfont.h"
#include "lib/cgraphicspath.h"
#include "lib/cgraphicstransform.h"
#include "lib/controls/ccontrol.h"
#include "lib/cpoint.h"
#include "lib/crect.h"
#include "lib/cstring.h"
#include "lib/cview.h"
#include "lib/cviewcontainer.h"
#include "lib/events.h"
#include "lib/vstguibase.h"
