#pragma once

#include "iuidescription.h"
#include "uiattributes.h"
#include "uiviewfactory.h"
#include <list>
#include <memory>
#include <string>

namespace VSTGUI {

/** A description file (".uidesc", XML): its colours, fonts, control tags and templates, from
    which it builds views through the view factory. A file that is missing, not well formed or
    not a description parses to nothing: parse answers false and getParseError says why. */
class UIDescription : public NonAtomicReferenceCounted, public IUIDescription
{
public:
	explicit UIDescription (const std::string& filePath);
	~UIDescription () noexcept override;

	/** Reads the file named at construction. */
	bool parse ();
	/** Reads a description held in memory instead of the file. */
	bool parse (const char* data, size_t size);
	bool isParsed () const;
	/** Why the last parse failed; empty after a success. */
	const std::string& getParseError () const;
	const std::string& getFilePath () const;

	/** Builds the named template's views; null when the template is missing or its class is
	    unknown. The controller may create, check and listen to the views. */
	CView* createView (UTF8StringPtr name, IController* controller) const;
	/** The attributes of the named template, or null. */
	const UIAttributes* getViewAttributes (UTF8StringPtr name) const;
	void collectTemplateViewNames (std::list<const std::string*>& names) const;

	// IUIDescription
	CBitmap* getBitmap (UTF8StringPtr name) const override;
	CFontDesc* getFont (UTF8StringPtr name) const override;
	bool getColor (UTF8StringPtr name, CColor& color) const override;
	int32_t getTagForName (UTF8StringPtr name) const override;
	IControlListener* getControlListener (UTF8StringPtr name) const override;
	IController* getController () const override;

private:
	struct Impl;
	std::unique_ptr<Impl> impl;
};

} // namespace VSTGUI
