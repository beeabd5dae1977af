#pragma once

#include "../lib/crect.h"
#include <map>
#include <string>
#include <vector>

namespace VSTGUI {

/** The attributes of one description element: names mapped to their texts. The typed getters
    answer false, and leave their output untouched, when the attribute is absent or its text does
    not parse as the type. */
class UIAttributes : public NonAtomicReferenceCounted
{
public:
	using StringArray = std::vector<std::string>;
	using Map = std::map<std::string, std::string>;

	/** attributes: optional name/value pairs ending with a null name (expat's layout). */
	explicit UIAttributes (UTF8StringPtr* attributes = nullptr);
	~UIAttributes () noexcept override = default;

	bool hasAttribute (const std::string& name) const;
	/** The attribute's text, or null when it is absent. */
	const std::string* getAttributeValue (const std::string& name) const;
	void setAttribute (const std::string& name, const std::string& value);
	void removeAttribute (const std::string& name);
	size_t size () const { return attributes.size (); }
	Map::const_iterator begin () const { return attributes.begin (); }
	Map::const_iterator end () const { return attributes.end (); }

	/** Exactly "true" or "false". */
	bool getBooleanAttribute (const std::string& name, bool& value) const;
	void setBooleanAttribute (const std::string& name, bool value);
	/** A decimal 32-bit signed integer, nothing after it but white space. */
	bool getIntegerAttribute (const std::string& name, int32_t& value) const;
	void setIntegerAttribute (const std::string& name, int32_t value);
	/** A finite decimal number, nothing after it but white space. */
	bool getDoubleAttribute (const std::string& name, double& value) const;
	void setDoubleAttribute (const std::string& name, double value);
	/** Two numbers separated by a comma: "x, y". */
	bool getPointAttribute (const std::string& name, CPoint& p) const;
	void setPointAttribute (const std::string& name, const CPoint& p);
	/** Four numbers separated by commas: "left, top, right, bottom". */
	bool getRectAttribute (const std::string& name, CRect& r) const;
	void setRectAttribute (const std::string& name, const CRect& r);
	/** Comma-separated texts; white space around each is dropped. */
	bool getStringArrayAttribute (const std::string& name, StringArray& values) const;
	void setStringArrayAttribute (const std::string& name, const StringArray& values);

	static void stringToStringArray (const std::string& str, StringArray& values);
	static std::string stringArrayToString (const StringArray& values);
	/** Parses the text of a number as the double getter does. */
	static bool stringToDouble (const std::string& str, double& value);
	/** Parses the text of an integer as the integer getter does. */
	static bool stringToInteger (const std::string& str, int32_t& value);
	/** Shortest decimal text that reads back to the same double. */
	static std::string doubleToString (double value);

private:
	Map attributes;
};

} // namespace VSTGUI
