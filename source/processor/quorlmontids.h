#pragma once

// Identifiers and formats that the factory, the processor, the controller and the views share.

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <array>
#include <cstdint>

namespace Zelvo {

// Class IDs. Built while the module loads; the factory registers the classes under them and the
// processor names the controller's ID as its controller class.
static const Steinberg::FUID kQuorlmontProcessorUID (0x6A3D9C21, 0x4E7B45F0, 0x9B12C8D3,
                                                     0x51A0E7B4);
static const Steinberg::FUID kQuorlmontControllerUID (0x2C84F1A9, 0x7D3E4B62, 0xA5906C1E,
                                                      0xE3F7280D);

// Parameter IDs; the editor's description file binds its controls to them as tags.
enum QuorlmontParams : Steinberg::Vst::ParamID
{
	kParamReverbMode = 0,   // the reverb mode, a list of the five ReverbMode entries
	kParamInputMeterL = 1,  // input peak, left, as a meter value (read-only)
	kParamInputMeterR = 2,  // input peak, right, as a meter value (read-only)
	kParamOutputMeterL = 3, // output peak, left, as a meter value (read-only)
	kParamOutputMeterR = 4, // output peak, right, as a meter value (read-only)
};

// The reverb mode: the index of a row of the engine's mode table. Parameter 0 carries it as
// index / 4; a normalized value v maps back to v * 4 + 0.5, truncated, limited to 0..4.
enum ReverbMode : int32_t
{
	kRoom = 0,
	kPlate = 1,
	kHall = 2,
	kCathedral = 3,
	kCosmos = 4,
};

inline constexpr int32_t kNumReverbModes = 5;
inline constexpr std::array<const char*, kNumReverbModes> kReverbModeNames {
    "Room", "Plate", "Hall", "Cathedral", "Cosmos",
};

/** The mode that a normalized value of parameter 0 selects: value * 4 + 0.5, truncated, limited
    to 0..4; a NaN selects kRoom. The processor plays it and the controller shows it. */
int32_t modeFromNormalized (double value);
/** The normalized value of parameter 0 for a mode index: index / 4, limited to 0..1; a NaN
    gives 0, which selects kRoom. */
double normalizedFromMode (double mode);

// The processor's meter message to the controller: its ID, and its one binary attribute.
inline constexpr const char* kMeterDataMessageID = "MeterData";
inline constexpr const char* kMeterDataAttribute = "data";

// Payload of the "data" attribute: four meter values (processor/meterscale.h), as they lie in
// memory (little-endian IEEE floats on every target we build for).
struct MeterValues
{
	float inputLevelL;
	float inputLevelR;
	float outputLevelL;
	float outputLevelR;
};
static_assert (sizeof (MeterValues) == 16, "MeterValues travels as exactly 16 bytes");

// Component state: one signed 32-bit little-endian integer, the mode index, and nothing else.

/** Writes the mode at the stream's position; false when the stream did not take four bytes. */
bool writeComponentState (Steinberg::IBStream& stream, int32_t mode);
/** Reads the mode from the stream's position; false, with mode unchanged, when fewer than
    four bytes arrive. */
bool readComponentState (Steinberg::IBStream& stream, int32_t& mode);

} // namespace Zelvo
