#pragma once

#include "vstgui/plugin-bindings/vst3editor.h"

#include <array>
#include <vector>

namespace Zelvo {

/** The editor's zoom steps, in the order of its context-menu entries; an entry's tag is its
    index here. */
inline constexpr std::array<double, 4> kZoomFactors {0.5, 0.75, 1.0, 1.25};
/** The zoom of every new editor; the zoom is not stored anywhere. */
inline constexpr double kDefaultZoom = 0.75;
/** The description file's template from which the window is built; its "size" is the
    editor's size at 100 %. */
inline constexpr const char* kEditorTemplateName = "view";
/** The description file, read from the module's resource folder. */
inline constexpr const char* kEditorDescriptionFile = "quorlmonteditor.uidesc";

// VST 3 interfaces are released through release, never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/** The plug-in's window: a VST3Editor over the description file, of fixed size, whose right
    click offers the zoom steps as flat entries "UI Zoom 50%" ... "UI Zoom 125%", the current
    one checked. VST3Editor would put its own "UI Zoom" submenu in the menu whenever its zoom
    list is not empty; the list stays filled, because VST3Editor carries out a chosen step by
    indexing it, but is emptied while VST3Editor handles a right click, and the entries come in
    through a short-lived delegate instead. */
class QuorlEditor : public VSTGUI::VST3Editor
{
public:
	using VST3Editor::VST3Editor;
	~QuorlEditor () override = default;

	/** kResultFalse: neither the host nor the user resizes the window; only the zoom steps
	    change its size. */
	Steinberg::tresult PLUGIN_API canResize () override;
	/** A mouse-down of exactly the right button, while there are zoom steps, is handled with
	    ZoomEntries in place of the delegate and an empty zoom list; both are back as they were
	    when this returns, also by an exception. Every other event goes to VST3Editor as it is. */
	void onMouseEvent (VSTGUI::MouseEvent& event, VSTGUI::CFrame* frame) override;
	/** The meters take what the audio brought on another thread; then VST3Editor's idle work. */
	void doIdleStuff () override;

private:
	/** The delegate during one right click: the previous delegate's menu (if any), then one
	    entry for each zoom step; other questions go to the previous delegate. */
	class ZoomEntries : public VSTGUI::VST3EditorDelegate
	{
	public:
		VSTGUI::COptionMenu* createContextMenu (const VSTGUI::CPoint& pos,
		                                        VSTGUI::VST3Editor* editor) override;
		bool findParameter (const VSTGUI::CPoint& pos, Steinberg::Vst::ParamID& paramID,
		                    VSTGUI::VST3Editor* editor) override;
		bool isPrivateParameter (const Steinberg::Vst::ParamID paramID) override;

		VSTGUI::IVST3EditorDelegate* previousDelegate {nullptr};
		const std::vector<double>* zoomFactors {nullptr};
		double currentZoom {1.0};
	};
};

#pragma GCC diagnostic pop

} // namespace Zelvo
