// The SVG writer: the text and the title of a drawing as XML, escaped.
#include "barcode/layout/layout.h"
#include "barcode/linear/code128.h"
#include "barcode/linear/symbol.h"
#include "barcode/render/svg.h"

#include <gtest/gtest.h>

#include <string>

using namespace fendrilux;

namespace {

TEST(BarcodeSvg, TextAndTitleEscapeWhatXmlGivesAMeaning)
{
    const Symbol symbol = encodeGs1_128("10A&<>\"'", "(10)A&<>\"'");
    Drawing drawing;
    layOut(symbol, nanometreScale(495'000), true, false, drawing);
    std::string svg;
    renderSvg(drawing, symbolTitle(symbol), Rotation::none, svg);
    const std::string escaped = "(10)A&amp;&lt;&gt;&quot;&apos;";
    EXPECT_NE(svg.find("<title>GS1-128 " + escaped + "</title>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">" + escaped + "</text>"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("A&<"), std::string::npos);
}

} // namespace
