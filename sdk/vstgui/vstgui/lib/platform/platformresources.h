#pragma once

namespace VSTGUI {

/** Releases what the platform's drawing keeps between uses for the whole module: the module's
    fonts, and on Windows the Direct2D, DirectWrite and WIC factories. VSTGUI::exit calls it;
    drawing afterwards makes them anew. Images and contexts still alive keep what they use. */
void releasePlatformResources ();

} // namespace VSTGUI
