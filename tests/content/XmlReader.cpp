/*
 * Turns an XML text into a tree of elements, or throws at the first thing it does not accept.
 * Parse makes a reader for one text, and pos_ is the single cursor its steps share: each expects
 * it at the first character of its construct and leaves it just past the last. ParseElement reads
 * a start tag and hands over to ParseContent, which calls ParseElement again for each child, so
 * nested tags are nested calls. Fail works out the line from pos_, so the place of the cursor when
 * a check fails decides the line reported.
 */
#include "content/XmlReader.h"

#include <cstring>
#include <stdexcept>

namespace Mellop::ContentTests {
namespace {

// Bytes from 0x80 up are parts of multi-byte UTF-8 characters and are taken as name characters
// without decoding. The cast is needed where char is signed: there such a byte is negative and
// would fail the comparison.
bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Writes the code point as one to four bytes, six bits to each byte after the first: 0x41 stays
// one byte, 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

XmlElement XmlReader::Parse(const std::string& text) {
    XmlReader reader(text);
    if (reader.StartsWith("\xEF\xBB\xBF"))
        reader.pos_ = 3;
    // The declaration is accepted just here, at the start or right after the byte order mark;
    // SkipMisc refuses "<?" from then on.
    if (reader.StartsWith("<?xml")) {
        const size_t end = text.find("?>", reader.pos_);
        if (end == std::string::npos)
            reader.Fail("unterminated XML declaration");
        reader.pos_ = end + 2;
    }
    reader.SkipMisc();
    if (!reader.StartsWith("<"))
        reader.Fail("no root element");
    XmlElement root = reader.ParseElement();
    reader.SkipMisc();
    if (reader.pos_ != text.size())
        reader.Fail("text after the root element");
    return root;
}

XmlElement XmlReader::ParseElement() {
    ++pos_;  // '<'
    XmlElement element;
    element.name = ParseName();
    for (;;) {
        // Has to be noted before SkipSpace moves the cursor. In a="1"b="2" the cursor stands on b
        // after the first value, so spaced is false and the tag is refused; before ">" or "/>" no
        // space is needed, so those are tested first.
        const bool spaced = pos_ < text_.size() && IsSpace(text_[pos_]);
        SkipSpace();
        if (StartsWith("/>")) {
            pos_ += 2;
            return element;
        }
        if (StartsWith(">")) {
            ++pos_;
            break;
        }
        if (!spaced)
            Fail("expected a space before an attribute of <" + element.name + ">");
        const std::string name = ParseName();
        SkipSpace();
        if (!StartsWith("="))
            Fail("attribute " + name + " has no value");
        ++pos_;
        SkipSpace();
        // emplace leaves the map alone and reports false when the name is already there.
        if (!element.attributes.emplace(name, ParseAttributeValue()).second) {
            Fail("attribute " + name + " given twice");
        }
    }
    ParseContent(element);
    return element;
}

void XmlReader::ParseContent(XmlElement& element) {
    for (;;) {
        if (pos_ >= text_.size())
            Fail("<" + element.name + "> is never closed");
        // The order of these tests matters: "</", "<!--", "<!" and "<?" all begin with '<' and
        // must be ruled out before it is taken as a child element.
        if (StartsWith("</")) {
            pos_ += 2;
            const std::string name = ParseName();
            SkipSpace();
            if (!StartsWith(">"))
                Fail("bad end tag </" + name);
            ++pos_;
            if (name != element.name)
                Fail("</" + name + "> closes <" + element.name + ">");
            return;
        }
        if (StartsWith("<!--")) {
            SkipComment();
        } else if (StartsWith("<!") || StartsWith("<?")) {
            Fail("DOCTYPE, CDATA and processing instructions are not used in the art");
        } else if (StartsWith("<")) {
            element.children.push_back(ParseElement());
        } else if (text_[pos_] == '&') {
            // The text is dropped, but the reference is still read so that a bad one in character
            // data fails.
            ParseReference();
        } else {
            ++pos_;
        }
    }
}

std::string XmlReader::ParseName() {
    if (pos_ >= text_.size() || !IsNameStart(text_[pos_]))
        Fail("expected a name");
    const size_t start = pos_;
    while (pos_ < text_.size() && IsNameChar(text_[pos_]))
        ++pos_;
    return text_.substr(start, pos_ - start);
}

std::string XmlReader::ParseAttributeValue() {
    if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\'')) {
        Fail("attribute values must be quoted");
    }
    const char quote = text_[pos_++];
    std::string value;
    for (;;) {
        if (pos_ >= text_.size())
            Fail("unterminated attribute value");
        const char c = text_[pos_];
        if (c == quote) {
            ++pos_;
            return value;
        }
        // A '<' can still get into the value as "&lt;", which goes through ParseReference.
        if (c == '<')
            Fail("'<' inside an attribute value");
        if (c == '&') {
            value += ParseReference();
        } else {
            value += c;
            ++pos_;
        }
    }
}

std::string XmlReader::ParseReference() {
    const size_t end = text_.find(';', pos_);
    // Leaves at most nine characters between '&' and ';', enough for "#x10FFFF". It also keeps a
    // number to eight decimal or seven hex digits, which std::stoul can hold, and stops a stray
    // '&' from pairing with a distant ';'.
    if (end == std::string::npos || end - pos_ > 10)
        Fail("bad '&' reference");
    const std::string ref = text_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
    if (ref == "amp")
        return "&";
    if (ref == "lt")
        return "<";
    if (ref == "gt")
        return ">";
    if (ref == "quot")
        return "\"";
    if (ref == "apos")
        return "'";
    if (ref.size() > 1 && ref[0] == '#') {
        const bool hex = ref[1] == 'x';
        const std::string digits = ref.substr(hex ? 2 : 1);
        if (digits.empty() ||
            digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos) {
            Fail("bad character reference &" + ref + ";");
        }
        std::string out;
        AppendUtf8(out, std::stoul(digits, nullptr, hex ? 16 : 10));
        return out;
    }
    Fail("unknown entity &" + ref + ";");
}

void XmlReader::SkipMisc() {
    for (;;) {
        SkipSpace();
        if (StartsWith("<!--")) {
            SkipComment();
        } else if (StartsWith("<!") || StartsWith("<?")) {
            Fail("DOCTYPE, CDATA and processing instructions are not used in the art");
        } else {
            return;
        }
    }
}

void XmlReader::SkipComment() {
    // Starts after the four characters of "<!--" so that its own dashes are not found. The first
    // "--" from there must belong to "-->".
    const size_t end = text_.find("--", pos_ + 4);
    if (end == std::string::npos)
        Fail("unterminated comment");
    if (end + 2 >= text_.size() || text_[end + 2] != '>')
        Fail("'--' inside a comment");
    pos_ = end + 3;
}

void XmlReader::SkipSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_]))
        ++pos_;
}

bool XmlReader::StartsWith(const char* s) const {
    // At the very end of the text this compares with nothing and gives false. Past the end compare
    // would throw std::out_of_range, so pos_ must not exceed the text's size.
    return text_.compare(pos_, std::strlen(s), s) == 0;
}

void XmlReader::Fail(const std::string& what) const {
    size_t line = 1;
    for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
        if (text_[i] == '\n')
            ++line;
    }
    throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

}  // namespace Mellop::ContentTests
