#pragma once

#include <map>
#include <string>
#include <vector>

namespace Mellop::ContentTests {

// One element of a parsed XML text: its name, its attributes (entity references resolved) and its
// child elements in document order. Character data between elements is not kept.
struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<XmlElement> children;
};

// A small strict reader for the authored SVGs: enough of XML 1.0 to tell whether a file is well
// formed and to read its element tree. It takes an optional XML declaration, comments, elements
// with single- or double-quoted attributes, self-closing tags, character data and the five
// predefined and numeric character references. DOCTYPE, CDATA and processing instructions are
// refused: the art never needs them. Parse throws std::runtime_error naming the line on bad input.
class XmlReader {
public:
    static XmlElement Parse(const std::string& text);

private:
    explicit XmlReader(const std::string& text) : text_(text) {}

    XmlElement ParseElement();
    void ParseContent(XmlElement& element);
    std::string ParseName();
    std::string ParseAttributeValue();
    std::string ParseReference();
    void SkipMisc();
    void SkipComment();
    void SkipSpace();
    bool StartsWith(const char* s) const;
    [[noreturn]] void Fail(const std::string& what) const;

    const std::string& text_;
    size_t pos_ = 0;
};

}  // namespace Mellop::ContentTests
