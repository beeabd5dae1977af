/*
 * Declares the layer's classes and structs without defining them, so headers can name pointers and
 * references to them without including their definitions. Each class or struct keyword here has to
 * match the one in the definition.
 */
#pragma once

// Forward declarations of the VSTGUI layer's classes.

namespace VSTGUI {

struct CPoint;
struct CRect;
struct CColor;
class CView;
class CViewContainer;
class CFrame;
class CControl;
class CTextLabel;
class CParamDisplay;
class CSegmentButton;
class CDrawContext;
class CGraphicsPath;
struct CGraphicsTransform;
class CBitmap;
class CFontDesc;
class COptionMenu;
class CMenuItem;
class CCommandMenuItem;
class IControlListener;
class ICommandMenuItemTarget;
class IMouseObserver;
class UTF8String;
struct CDrawMode;
struct Event;
struct MouseEvent;
struct MouseDownEvent;
struct MouseUpEvent;
struct MouseMoveEvent;
class UIAttributes;
class IUIDescription;
class IViewCreator;
class IController;
class UIDescription;
class UIViewFactory;
class VSTGUIEditorInterface;

using CFontRef = CFontDesc*;

} // namespace VSTGUI
