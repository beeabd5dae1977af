/*
 * Replaces the editor's zoom submenu with flat entries in its right-click menu. On a right
 * mouse-down while zoom steps exist, onMouseEvent copies the zoom list, installs a stack-local
 * ZoomEntries delegate and empties the editor's list, then lets VST3Editor handle the click;
 * DelegateAndZoomRestorer swaps both back when the scope ends, even by exception. ZoomEntries
 * builds the menu from the previous delegate's menu plus one command per step and forwards
 * parameter questions to that delegate. Idle time first moves meter values that arrived on other
 * threads into the parameters.
 */
#include "controller/quorleditor.h"

#include "controller/quorlmontcontroller.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace Zelvo {

using namespace VSTGUI;

namespace {

constexpr const char* kZoomCommandCategory = "Zoom";

/** A zoom factor in whole percent: factor × 100 + 0.5, truncated toward zero (0.125 gives 13),
    kept within int (a NaN gives 0). */
int zoomPercent (double factor)
{
	const double percent = factor * 100.0 + 0.5;
	if (std::isnan (percent))
		return 0;
	return static_cast<int> (
	    std::clamp (percent, static_cast<double> (INT_MIN), static_cast<double> (INT_MAX)));
}

/** Puts the editor's delegate and zoom list back when it goes out of scope. */
class DelegateAndZoomRestorer
{
public:
	// The constructor records the delegate's current value, so it must run before the delegate is
	// replaced.
	DelegateAndZoomRestorer (IVST3EditorDelegate*& editorDelegate,
	                         std::vector<double>& editorZoomList,
	                         std::vector<double>& savedZoomList)
	: delegate (editorDelegate)
	, previousDelegate (editorDelegate)
	, zoomList (editorZoomList)
	, savedList (savedZoomList)
	{}
	~DelegateAndZoomRestorer ()
	{
		delegate = previousDelegate;
		// The saved copy has the same values in the same order; swapping cannot fail.
		zoomList.swap (savedList);
	}
	DelegateAndZoomRestorer (const DelegateAndZoomRestorer&) = delete;
	DelegateAndZoomRestorer& operator= (const DelegateAndZoomRestorer&) = delete;

private:
	IVST3EditorDelegate*& delegate;
	IVST3EditorDelegate* previousDelegate;
	std::vector<double>& zoomList;
	std::vector<double>& savedList;
};

} // namespace

Steinberg::tresult PLUGIN_API QuorlEditor::canResize ()
{
	return Steinberg::kResultFalse;
}

void QuorlEditor::onMouseEvent (MouseEvent& event, CFrame* frame)
{
	const bool opensZoomMenu = event.type == EventType::MouseDown && event.buttonState.isRight () &&
	                           !allowedZoomFactors.empty ();
	if (!opensZoomMenu)
	{
		VST3Editor::onMouseEvent (event, frame);
		return;
	}
	// The copy is what ZoomEntries reads and what the restorer swaps back, so it must be taken
	// before the list is cleared.
	std::vector<double> zoomFactors = allowedZoomFactors;
	ZoomEntries entries;
	entries.previousDelegate = delegate;
	entries.zoomFactors = &zoomFactors;
	// Compared by exact equality with each step, so a zoom that matches no listed factor checks no
	// entry.
	entries.currentZoom = getZoomFactor ();

	// Built before the delegate changes, so it captures the original. Declared after zoomFactors
	// and entries, so it is destroyed first: the list and delegate are restored while both still
	// exist.
	const DelegateAndZoomRestorer restorer (delegate, allowedZoomFactors, zoomFactors);
	delegate = &entries;
	allowedZoomFactors.clear ();
	VST3Editor::onMouseEvent (event, frame);
}

void QuorlEditor::doIdleStuff ()
{
	// The cast gives null for any other controller; then only the base idle work runs.
	if (auto* quorlmont = dynamic_cast<QuorlmontProcessorController*> (getController ()))
		quorlmont->showMetersFromOtherThreads ();
	VST3Editor::doIdleStuff ();
}

COptionMenu* QuorlEditor::ZoomEntries::createContextMenu (const CPoint& pos, VST3Editor* editor)
{
	SharedPointer<COptionMenu> menu;
	if (previousDelegate)
		menu = owned (previousDelegate->createContextMenu (pos, editor));
	// A separator is added only when the previous delegate's menu already has entries.
	if (!menu)
		menu = makeOwned<COptionMenu> ();
	else if (menu->getNbEntries () > 0)
		menu->addSeparator ();
	// VSTGUI's own popup draws an entry's check mark only in a menu of this style.
	menu->setStyle (menu->getStyle () | COptionMenu::kMultipleCheckStyle);

	for (size_t index = 0; index < zoomFactors->size (); ++index)
	{
		const double factor = (*zoomFactors)[index];
		char title[32];
		// 32 bytes always suffice: even INT_MIN gives "UI Zoom -2147483648%", 20 characters plus
		// the terminator.
		std::snprintf (title, sizeof (title), "UI Zoom %d%%", zoomPercent (factor));
		CMenuItem* entry = menu->addEntry (new CCommandMenuItem (CCommandMenuItem::Desc (
		    title, static_cast<int32_t> (index), editor, kZoomCommandCategory, title)));
		if (currentZoom == factor)
			entry->setChecked (true);
	}
	// The extra reference outlives the SharedPointer's release at return, so the caller receives
	// the menu holding one reference.
	menu->remember ();
	return menu;
}

bool QuorlEditor::ZoomEntries::findParameter (const CPoint& pos, Steinberg::Vst::ParamID& paramID,
                                              VST3Editor* editor)
{
	// Without a previous delegate no parameter is found.
	return previousDelegate && previousDelegate->findParameter (pos, paramID, editor);
}

bool QuorlEditor::ZoomEntries::isPrivateParameter (const Steinberg::Vst::ParamID paramID)
{
	return previousDelegate && previousDelegate->isPrivateParameter (paramID);
}

} // namespace Zelvo
