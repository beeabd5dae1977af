#pragma once

#include <string>

namespace VSTGUI {

/** Builds the named template of a description file into an offscreen frame at a zoom factor and
    writes the frame as a PNG image. Views are created by the creators registered at the time.
    False, with the reason in error, when the file, the template or the image fails. */
bool writeTemplateSnapshot (const std::string& descriptionPath, const std::string& templateName,
                            double zoomFactor, const std::string& pngPath, std::string& error);

} // namespace VSTGUI
