// The headless tester's reach into HTML elements.
#include "ui/core/html_tester.h"
#include "ui/core/layout.h"

#include <gtest/gtest.h>

namespace {

using ui::test::attributeValues;

// Entities are decoded (&amp; becomes &), names match in any case, and values count whether
// double-quoted, single-quoted or bare with spaces around the equals sign. An attribute that
// merely ends in href, or the text href= inside another value, must not count.
TEST(HtmlAttributes, ValuesAreReadAsTheParserReadsThem) {
    const std::string html =
        "<a href=\"https://a.org/?x=1&amp;y=2\">1</a><a HREF='mailto:b@c.org'>2</a>"
        "<a href = plain.html>3</a><a data-href=\"no\" title=\"href=no\">4</a><img src=\"data:image/png;base64,AA==\">";
    EXPECT_EQ(attributeValues(html, "href"),
              (std::vector<std::string>{"https://a.org/?x=1&y=2", "mailto:b@c.org", "plain.html"}));
    EXPECT_EQ(attributeValues(html, "src"), (std::vector<std::string>{"data:image/png;base64,AA=="}));
}

class HtmlTaps : public testing::Test {
  protected:
    // Both handlers write into the fixture's lists, so a test can tell a handler that ran from one
    // that did not. The first element has neither a link nor handlers.
    void SetUp() override {
        tester.show(ui::Column({
            ui::Html("<p>无链接</p>"),
            ui::Html("<p><a href=\"https://example.org/a?b=1&amp;c=2\">详情</a><img src=\"data:image/png;base64,AAAA\">"
                     "<img src=\"https://example.org/p.png\"></p>",
                     {.onLinkTap = [this](const std::string& url) { links.push_back(url); },
                      .onImageTap = [this](const ui::HtmlImageMetadata& i) { images.push_back(i); }}),
        }));
    }
    ui::test::Tester tester;
    std::vector<std::string> links;
    std::vector<ui::HtmlImageMetadata> images;
};

TEST_F(HtmlTaps, LinksAndPicturesReachTheHandlers) {
    // The label stands only in the second element, so this finder matches one of the two.
    const auto content = ui::test::byHtmlContaining("详情");
    EXPECT_EQ(tester.count(ui::test::byKind(ui::kinds::html)), 2);
    EXPECT_NE(ui::test::htmlOf(tester, content).find("example.org/a"), std::string::npos);

    // The address is given decoded, as the handler receives it, not as the markup spells it.
    ui::test::tapLink(tester, content, "https://example.org/a?b=1&c=2");
    EXPECT_EQ(links, (std::vector<std::string>{"https://example.org/a?b=1&c=2"}));

    // Sources stand in the order of the markup, and the handler receives them all.
    const ui::HtmlImageMetadata both{{{"data:image/png;base64,AAAA"}, {"https://example.org/p.png"}}};
    ui::test::tapImage(tester, content, both);
    ui::test::tapImage(tester, content, "https://example.org/p.png");
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0], both);
    // Tapping by a plain address hands over that one source, though the paragraph holds two
    // pictures.
    EXPECT_EQ(images[1].sources.size(), 1u);
}

TEST_F(HtmlTaps, WhatTheHtmlDoesNotHoldCannotBeTapped) {
    const auto content = ui::test::byHtmlContaining("详情");
    EXPECT_THROW(ui::test::tapLink(tester, content, "https://example.org/other"), std::runtime_error);
    EXPECT_THROW(ui::test::tapImage(tester, content, "data:image/png;base64,BBBB"), std::runtime_error);
    EXPECT_THROW(ui::test::tapLink(tester, ui::test::byKind(ui::kinds::html), "x"), std::runtime_error)
        << "two elements match";
    EXPECT_THROW(ui::test::htmlOf(tester, ui::test::byKind(ui::kinds::column)), std::runtime_error);
    // A refused tap must throw without having called a handler.
    EXPECT_TRUE(links.empty());
    EXPECT_TRUE(images.empty());
}

}  // namespace
