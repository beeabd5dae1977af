/*
 * Opens a controller's editor without a window and drives it through VSTGUI's offscreen interface.
 * open creates the view, checks for offscreen support, sets a PlugFrame and attaches the view,
 * returning null with a reason at each failing step. The destructor undoes the attach. Mouse
 * events, control and menu queries and rendering all forward to the offscreen interface, so they
 * need an editor that open returned.
 */
#include "host/plugineditor.h"

#include "pluginterfaces/base/smartpointer.h"

#include <cstring>

namespace Zelvo::Host {

using namespace Steinberg;
using VSTGUI::IOffscreenPlugView;
using VSTGUI::OffscreenControlInfo;
using VSTGUI::OffscreenMenuEntry;

EditorImage::Pixel EditorImage::pixel (int32 x, int32 y) const
{
	// Four bytes per pixel, row after row: in an image 10 pixels wide, x 2 and y 1 start at (1 *
	// 10 + 2) * 4 = 48.
	const std::size_t offset = (static_cast<std::size_t> (y) * static_cast<std::size_t> (width) +
	                            static_cast<std::size_t> (x)) *
	                           4;
	return {rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
}

std::unique_ptr<PluginEditor> PluginEditor::open (Vst::IEditController& controller,
                                                  std::string& error)
{
	std::unique_ptr<PluginEditor> editor (new PluginEditor);
	editor->plugView = owned (controller.createView (Vst::ViewType::kEditor));
	if (!editor->plugView)
	{
		error = "The controller made no \"editor\" view";
		return nullptr;
	}
	editor->offscreen = FUnknownPtr<IOffscreenPlugView> (editor->plugView);
	if (!editor->offscreen ||
	    editor->plugView->isPlatformTypeSupported (VSTGUI::kPlatformTypeOffscreen) != kResultTrue)
	{
		error = "The editor cannot be opened without a window";
		return nullptr;
	}
	editor->frame = owned (new PlugFrame);
	// The frame is set before attached, so any resize the editor asks for while attaching is
	// recorded by the frame.
	editor->plugView->setFrame (editor->frame);
	if (editor->plugView->attached (nullptr, VSTGUI::kPlatformTypeOffscreen) != kResultOk)
	{
		error = "The editor refused to be attached";
		// After a refused attach, the frame is taken back and plugView emptied, so the destructor
		// skips removed for a view that never got attached.
		editor->plugView->setFrame (nullptr);
		editor->plugView = nullptr;
		return nullptr;
	}
	return editor;
}

PluginEditor::~PluginEditor ()
{
	if (!plugView)
		return;
	// removed runs before the frame is cleared, reversing the order in open; the IPtr members then
	// drop their references.
	plugView->removed ();
	plugView->setFrame (nullptr);
}

ViewRect PluginEditor::size () const
{
	ViewRect rect;
	plugView->getSize (&rect);
	return rect;
}

bool PluginEditor::mouse (IOffscreenPlugView::MouseAction action, double x, double y,
                          uint32 buttons)
{
	return offscreen->mouseEvent (action, x, y, buttons) == kResultTrue;
}

void PluginEditor::click (double x, double y, uint32 button)
{
	mouse (IOffscreenPlugView::kMouseDown, x, y, button);
	mouse (IOffscreenPlugView::kMouseUp, x, y, button);
}

std::vector<OffscreenControlInfo> PluginEditor::controls () const
{
	// The vector is sized by the count first and each entry is then filled by index; when
	// getControlInfo fails, its entry stays value-initialized.
	std::vector<OffscreenControlInfo> result (
	    static_cast<std::size_t> (offscreen->getControlCount ()));
	for (std::size_t index = 0; index < result.size (); ++index)
		offscreen->getControlInfo (static_cast<int32> (index), result[index]);
	return result;
}

std::optional<OffscreenControlInfo> PluginEditor::findControl (const std::string& viewClass,
                                                               int32 tag) const
{
	// Builds the whole list on every call and returns the first control whose tag and class both
	// match.
	for (const OffscreenControlInfo& control : controls ())
	{
		if (control.tag == tag && viewClass == control.viewClass)
			return control;
	}
	return std::nullopt;
}

std::vector<OffscreenMenuEntry> PluginEditor::menu () const
{
	std::vector<OffscreenMenuEntry> result (
	    static_cast<std::size_t> (offscreen->getMenuEntryCount ()));
	for (std::size_t index = 0; index < result.size (); ++index)
		offscreen->getMenuEntry (static_cast<int32> (index), result[index]);
	return result;
}

bool PluginEditor::chooseMenuEntry (int32 index)
{
	return offscreen->chooseMenuEntry (index) == kResultOk;
}

EditorImage PluginEditor::render () const
{
	const ViewRect rect = size ();
	EditorImage image;
	image.width = rect.getWidth ();
	image.height = rect.getHeight ();
	image.rgba.assign (
	    static_cast<std::size_t> (image.width) * static_cast<std::size_t> (image.height) * 4, 0);
	// A failed render yields an empty image with width and height 0, not a zeroed buffer. A 400 by
	// 300 editor needs 480000 bytes.
	if (offscreen->renderRGBA (image.rgba.data (), image.width, image.height) != kResultOk)
		return {};
	return image;
}

bool PluginEditor::writePNG (const std::string& path) const
{
	return offscreen->writePNG (path.c_str ()) == kResultOk;
}

} // namespace Zelvo::Host
