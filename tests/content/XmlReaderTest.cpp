#include <gtest/gtest.h>

#include "content/XmlReader.h"

namespace Mellop::ContentTests {
namespace {

TEST(XmlReader, ReadsTheElementTreeWithAttributesAndReferences) {
    const XmlElement root = XmlReader::Parse(
        "<?xml version=\"1.0\"?>\n<!-- note -->\n<svg a='1' b=\"x &amp; &#65;\">\n"
        "  <g><path d=\"M 0 0\"/></g>text<circle r=\"2\" />\n</svg>\n");
    EXPECT_EQ(root.name, "svg");
    EXPECT_EQ(root.attributes.at("a"), "1");
    EXPECT_EQ(root.attributes.at("b"), "x & A");
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].children.at(0).name, "path");
    EXPECT_EQ(root.children[1].attributes.at("r"), "2");
}

TEST(XmlReader, RefusesMalformedText) {
    const char* bad[] = {
        "<svg><g></svg>",          // mismatched end tag
        "<svg a=1/>",              // unquoted attribute
        "<svg a=\"1\" a=\"2\"/>",  // attribute twice
        "<svg a=\"&nbsp;\"/>",     // entity XML does not define
        "<svg/><svg/>",            // two roots
        "<svg>",                   // never closed
        "<svg a=\"1\"b=\"2\"/>",   // no space between attributes
        "<!-- a -- b --><svg/>",   // '--' inside a comment
        "<!DOCTYPE svg><svg/>",    // not used in the art
        "",                        // no root
    };
    for (const char* text : bad) {
        EXPECT_THROW(XmlReader::Parse(text), std::runtime_error) << text;
    }
}

}  // namespace
}  // namespace Mellop::ContentTests
