// The registry of symbologies and the table of picture formats hold
// together: what a new row gets wrong (a kind's name mistyped, a name in
// upper case that no lookup finds, GS1 data without an encoder, a number
// of another length than the symbol carries) shows here, not in a picture.
#include "barcode/pictureformat.h"
#include "barcode/symbology.h"

#include "numbers/kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>

using namespace fendrilux;

namespace {

bool lowerCase(std::string_view name)
{
    return std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Each row has a name of its own, in lower case, by which `named` finds it.
template <typename Row>
void expectNamesOfTheirOwn(std::span<const Row> rows, const Row* (*named)(std::string_view) noexcept)
{
    std::set<std::string_view> names;
    for (const Row& row : rows) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " named twice";
        EXPECT_TRUE(lowerCase(row.name)) << row.name;
        EXPECT_EQ(named(row.name), &row) << row.name;
    }
}

TEST(Symbologies, EveryRowDrawsWhatItSaysWithAnEncoderForIt)
{
    expectNamesOfTheirOwn(symbologies(), symbologyNamed);
    for (const Symbology& symbology : symbologies()) {
        SCOPED_TRACE(symbology.name);
        EXPECT_FALSE(symbology.label.empty());
        EXPECT_LE(symbology.modules.smallestModule, symbology.modules.defaultModule);
        EXPECT_LE(symbology.modules.defaultModule, symbology.modules.largestModule);
        for (const KindDrawn& drawn : symbology.kinds) {
            SCOPED_TRACE(drawn.kind);
            const NumberKind* kind = kindNamed(drawn.kind);
            ASSERT_NE(kind, nullptr) << "no such kind";
            ASSERT_NE(symbology.encode, nullptr);
            // A number it carries as it is has the symbol's length; another
            // form is one that the kind's row makes.
            if (drawn.form.empty())
                EXPECT_EQ(kind->bodyLength + 1, symbology.digits);
            else
                EXPECT_NE(formNamed(*kind, drawn.form), nullptr) << drawn.form;
        }
        if (symbology.gs1 != Gs1Data::none) {
            EXPECT_NE(symbology.encodeElementString == nullptr, symbology.matrixEncoder == nullptr)
                << "GS1 data needs one encoder, a linear or a 2D one";
        }
    }
}

// The registry answers by the kind's name what draws it: the first row that
// draws a kind is its default, another row draws it only when asked for.
TEST(Symbologies, AKindsDefaultIsTheFirstRowThatDrawsIt)
{
    for (const Symbology& symbology : symbologies()) {
        for (const KindDrawn& drawn : symbology.kinds) {
            SCOPED_TRACE(std::string(symbology.name) + " " + std::string(drawn.kind));
            EXPECT_EQ(symbolOf(drawn.kind, symbology), &drawn);
            const std::optional<KindSymbol> chosen = defaultSymbolOf(drawn.kind);
            ASSERT_TRUE(chosen);
            EXPECT_LE(chosen->symbology, &symbology);
            EXPECT_EQ(chosen->drawn, symbolOf(drawn.kind, *chosen->symbology));
        }
    }
    // A kind whose row names a symbol is drawn by that row of the registry.
    for (const NumberKind& kind : numberKinds()) {
        if (kind.symbol.empty())
            continue;
        const std::optional<KindSymbol> chosen = defaultSymbolOf(kind.name);
        ASSERT_TRUE(chosen) << kind.name << ": the row of " << kind.symbol << " does not draw it";
        EXPECT_EQ(chosen->symbology, symbologyNamed(kind.symbol)) << kind.name;
    }
    EXPECT_FALSE(defaultSymbolOf("gsin"));
    EXPECT_EQ(defaultSymbolOf("upca")->symbology, symbologyNamed("upca"));
    EXPECT_NE(symbolOf("upca", *symbologyNamed("upce")), nullptr);
    // GS1-128 is one row: an SSCC's symbol and an element string's.
    const Symbology& gs1_128 = *symbologyNamed("gs1-128");
    EXPECT_EQ(defaultSymbolOf("sscc")->symbology, &gs1_128);
    EXPECT_EQ(&defaultSymbolOf(Gs1Data::elementString), &gs1_128);
    EXPECT_EQ(&defaultSymbolOf(Gs1Data::digitalLinkUri), symbologyNamed("qr"));
}

TEST(PictureFormats, EveryRowHasANameAnExtensionAndAWriter)
{
    expectNamesOfTheirOwn(pictureFormatTable(), pictureFormatNamed);
    for (const PictureFormat& format : pictureFormatTable()) {
        SCOPED_TRACE(format.name);
        EXPECT_TRUE(lowerCase(format.extension));
        EXPECT_TRUE(format.extension.starts_with('.'));
        ASSERT_NE(format.makeWriter, nullptr);
        EXPECT_NE(format.makeWriter(), nullptr);
    }
    EXPECT_EQ(&defaultPictureFormat(), &pictureFormatTable().front());
}

TEST(PictureFormats, AFilesExtensionTellsItsFormatInAnyCase)
{
    const struct {
        std::string file;
        const PictureFormat* format;
    } cases[] = {
        {"label.png", pictureFormatNamed("png")},
        {"Label.PNG", pictureFormatNamed("png")},
        {"out/box.Svg", pictureFormatNamed("svg")},
        {"box.png.svg", pictureFormatNamed("svg")},
        {"box.gif", nullptr},
        {"box", nullptr},
        {"box.", nullptr},
        {".png/box", nullptr},
        {"labels.png\\box", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pictureFormatOfFile(c.file), c.format) << c.file;
}

} // namespace
