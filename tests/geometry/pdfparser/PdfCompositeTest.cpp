#include <ft2build.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <iterator>

#include "geometry/pdfparser/OutlineImport.h"
#include "geometry/pdfparser/PdfCidUnicode.h"
#include "geometry/pdfparser/PdfDocument.h"
#include "geometry/pdfparser/PdfGlyphMap.h"
#include "geometry/pdfparser/PdfTestFiles.h"
#include "geometry/pdfparser/PdfVerticalForms.h"
#include "platform/image/FontFiles.h"
#include "support/TestFiles.h"

namespace voxtrel::pdfparser {
namespace {

using namespace std::string_literals;
using namespace pdftest;

// Glyphs 44, 45 and 47 of DejaVu Sans are its I, J and L.
constexpr std::string_view kIdentityText = "<002C002D002F> Tj";

/// A page that shows `content` at 10 points in a composite font of DejaVu Sans with this
/// "Encoding" and these entries of its descendant. Object 7 holds `map`, and object 8 `cmap`.
std::string CompositeDocument(const std::string& content, const std::string& encoding,
                              const std::string& descendant = "", const std::string& map = "",
                              const std::string& cmap = "") {
    static const std::string program = test::ReadText(platform::FindFontFile("DejaVu Sans"));
    return Document(Page(100, "/Contents 3 0 R /Resources << /Font << /F1 4 0 R >> >>"),
                    Stream(3, "BT /F1 10 Tf " + content + " ET") + Stream(5, program) +
                        Stream(7, map) + Stream(8, cmap) + "4 0 obj << /Subtype /Type0 /Encoding " +
                        encoding +
                        " /DescendantFonts [<< /Subtype /CIDFontType2 /FontDescriptor "
                        "<< /FontFile2 5 0 R >> /DW 600 " +
                        descendant + " >>] >>\n");
}

/// A CMap program with these sections.
std::string CMapProgram(const std::string& sections) {
    return "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n"
           "/CMapName /Test def\n" +
           sections + "\nendcmap CMapName currentdict /CMap defineresource pop end end";
}

// The glyph numbers of CIDs 1, 2 and 3, two bytes each, after that of CID 0.
const std::string kGlyphMap = "\0\0\0\x2C\0\x2D\0\x2F"s;

TEST(PdfComposite, FindsGlyphsThroughTheCMapAndTheGlyphMap) {
    const Contours identity =
        ReadContours(CompositeDocument(std::string(kIdentityText), "/Identity-H"));
    ASSERT_EQ(identity.size(), 3u);
    const std::string oneByte =
        "1 begincodespacerange <00> <FF> endcodespacerange 1 begincidrange <41> <43> 1 endcidrange";
    const std::string mixed =
        "2 begincodespacerange <00> <7F> <8000> <FFFF> endcodespacerange\n"
        "3 begincidchar <41> 44 <8000> 45 <8001> 47 endcidchar";
    const std::string amended = "/Identity-H usecmap 1 begincidchar <0041> 44 endcidchar";
    const std::string overlapping =
        "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
        "1 begincidrange <0000> <FFFF> 0 endcidrange 1 begincidrange <0011> <0012> 45 endcidrange";
    const struct {
        std::string content, descendant, map, cmap;
    } kCases[] = {
        {"<000100020003> Tj", "/CIDToGIDMap 7 0 R", kGlyphMap, ""},
        {"(ABC) Tj", "/CIDToGIDMap 7 0 R", kGlyphMap, CMapProgram(oneByte)},
        {"<4180008001> Tj", "", "", CMapProgram(mixed)},
        {"<0041002D002F> Tj", "", "", CMapProgram(amended)},
        {"<002C0011002F> Tj", "", "", CMapProgram(overlapping)},
        {std::string(kIdentityText), "/CIDToGIDMap /Identity", "", ""},
    };
    for (const auto& [content, descendant, map, cmap] : kCases) {
        const std::string encoding = cmap.empty() ? "/Identity-H" : "8 0 R";
        EXPECT_EQ(ReadContours(CompositeDocument(content, encoding, descendant, map, cmap)),
                  identity)
            << content << " " << cmap;
    }
    // A CID past the end of the map has no glyph, and still moves the pen.
    const Contours pastTheMap = ReadContours(
        CompositeDocument("<000100090003> Tj", "/Identity-H", "/CIDToGIDMap 7 0 R", kGlyphMap));
    ASSERT_EQ(pastTheMap.size(), 2u);
    EXPECT_EQ(pastTheMap[1], identity[2]);
}

// Only a one-byte code 32 takes the word spacing.
TEST(PdfComposite, AddsTheWordSpacingAfterASingleByteSpace) {
    const std::string codes =
        "2 begincodespacerange <00> <7F> <8000> <FFFF> endcodespacerange\n"
        "1 begincidrange <20> <7F> 3 endcidrange 1 begincidchar <8020> 3 endcidchar";
    const auto pitch = [&](const std::string& text) {
        const Contours glyphs = ReadContours(
            CompositeDocument("5 Tw " + text + " Tj", "8 0 R", "", "", CMapProgram(codes)));
        return LeftEdge(glyphs.at(1)) - LeftEdge(glyphs.at(0));
    };
    // The code 0x49 is CID 44, an I.
    EXPECT_NEAR(pitch("<492049>"), 12 + 5, 1e-3);
    EXPECT_NEAR(pitch("<49802049>"), 12, 1e-3);
}

// Without "DW2" a glyph hangs with its middle on the pen and its top 0.88 em below it, and the pen
// moves down an em.
TEST(PdfComposite, SetsVerticalTextInAColumn) {
    const Contours row = ReadContours(CompositeDocument("<002C> Tj", "/Identity-H"));
    ASSERT_EQ(row.size(), 1u);
    const struct {
        std::string content, descendant;
        float pitch, originX, originY;
    } kCases[] = {
        {"<002C002C> Tj", "", 10, 3, 8.8f},
        {"<002C002C> Tj", "/DW2 [700 -800]", 8, 3, 7},
        {"<002C002C> Tj", "/W2 [44 [-500 100 700]]", 5, 1, 7},
        {"<002C002C> Tj", "/W2 [40 50 -500 100 700]", 5, 1, 7},
        {"<002C002C> Tj", "/W [44 [400]]", 10, 2, 8.8f},
        {"[<002C> 500 <002C>] TJ", "", 15, 3, 8.8f},
        {"2 Tc <002C002C> Tj", "", 8, 3, 8.8f},
    };
    for (const auto& [content, descendant, pitch, originX, originY] : kCases) {
        const Contours column = ReadContours(CompositeDocument(content, "/Identity-V", descendant));
        ASSERT_EQ(column.size(), 2u) << content << descendant;
        EXPECT_NEAR(LeftEdge(column[0]), LeftEdge(row[0]) - originX, 1e-3) << descendant;
        EXPECT_NEAR(Baseline(column[0]), Baseline(row[0]) + originY, 1e-3) << descendant;
        EXPECT_NEAR(LeftEdge(column[1]), LeftEdge(column[0]), 1e-3) << descendant;
        EXPECT_NEAR(Baseline(column[1]) - Baseline(column[0]), pitch, 1e-3)
            << content << descendant;
    }
    // A CMap program says that it writes in columns by its mode.
    const std::string columns = CMapProgram("/WMode 1 def /Identity-H usecmap");
    const Contours fromProgram =
        ReadContours(CompositeDocument("<002C002C> Tj", "8 0 R", "", "", columns));
    EXPECT_EQ(fromProgram, ReadContours(CompositeDocument("<002C002C> Tj", "/Identity-V")));
}

// 90ms-RKSJ-H takes single bytes from 0x20 on to CIDs from 231 on, and 0x8141 to CID 634.
TEST(PdfComposite, ReadsAPredefinedCMap) {
    EXPECT_EQ(ReadContours(CompositeDocument("<418141> Tj", "/90ms-RKSJ-H")),
              ReadContours(CompositeDocument("<0108027A> Tj", "/Identity-H")));
}

TEST(PdfComposite, ReadsAnUnknownCMapAsIdentityAndSaysSo) {
    const std::string file = CompositeDocument(std::string(kIdentityText), "/Unheard-Of-H");
    PdfDocument document;
    ASSERT_TRUE(document.Load(file));
    EXPECT_EQ(document.GetNotes().losses.size(), 1u);
    EXPECT_EQ(ReadContours(file),
              ReadContours(CompositeDocument(std::string(kIdentityText), "/Identity-H")));
}

TEST(PdfComposite, ReadsATableOfTheCharactersOfACollection) {
    const PdfCidUnicode table = PdfCidUnicode::Parse(
        "0000\n0041\r\n00a0 00a1\n\nzz\n1234567\n110000\n20000\r30FC\n\xff\x00");
    const char32_t kCharacters[] = {0, 0x41, 0xA0, 0, 0, 0, 0, 0x20000, 0x30FC, 0, 0};
    for (uint32_t cid = 0; cid < std::size(kCharacters); ++cid) {
        EXPECT_EQ(table.Find(cid), kCharacters[cid]) << cid;
    }
    EXPECT_TRUE(PdfCidUnicode::Parse("").IsEmpty());
    EXPECT_FALSE(PdfCidUnicode::Load("Adobe-Japan1").IsEmpty());
    EXPECT_TRUE(PdfCidUnicode::Load("../cMap/Adobe-Japan1").IsEmpty());
}

/// A page that shows `content` at 10 points in a composite font of the collection
/// "Adobe-`ordering`", with this "Encoding", that the file does not embed.
std::string StandInDocument(const std::string& content, const std::string& ordering,
                            const std::string& encoding) {
    return FontDocument(content, "/Subtype /Type0 /BaseFont /NotoSansCJKjp-Regular /Encoding /" +
                                     encoding +
                                     " /DescendantFonts [<< /Subtype /CIDFontType0 /CIDSystemInfo "
                                     "<< /Registry (Adobe) /Ordering (" +
                                     ordering + ") /Supplement 2 >> /DW 1000 >>]");
}

// A viewer draws such a font with an installed one of the collection's language, through the
// character of each CID; its CIDs are no characters themselves.
TEST(PdfComposite, DrawsTheCharactersOfAFontOfACollectionThatIsNotEmbedded) {
    const Contours letter = ReadContours(FontDocument("(A) Tj",
                                                      "/Subtype /Type1 /BaseFont "
                                                      "/NotoSansCJKjp-Regular"));
    ASSERT_FALSE(letter.empty());
    const struct {
        std::string ordering, encoding, ideograph;
        size_t ideographContours;
    } kCases[] = {
        {"Japan1", "UniJIS-UCS2-H", "<65E5>", 3}, {"Japan1", "UniJIS-UCS2-V", "<65E5>", 3},
        {"GB1", "UniGB-UCS2-H", "<4E2D>", 2},     {"CNS1", "UniCNS-UCS2-H", "<4E2D>", 2},
        {"Korea1", "UniKS-UCS2-H", "<D55C>", 3},
    };
    for (const auto& [ordering, encoding, ideograph, ideographContours] : kCases) {
        EXPECT_EQ(ReadContours(StandInDocument("<0041> Tj", ordering, encoding)).size(),
                  letter.size())
            << encoding;
        if (encoding.ends_with("-H")) {
            EXPECT_EQ(ReadContours(StandInDocument("<0041> Tj", ordering, encoding)), letter)
                << encoding;
        }
        EXPECT_FALSE(ReadContours(StandInDocument(ideograph + " Tj", ordering, encoding)).empty())
            << encoding;
    }
    // CID 3284 of the Japanese collection is the same character, and CID 0 draws nothing.
    EXPECT_EQ(ReadContours(StandInDocument("<0CD4> Tj", "Japan1", "Identity-H")),
              ReadContours(StandInDocument("<65E5> Tj", "Japan1", "UniJIS-UCS2-H")));
    EXPECT_TRUE(ReadContours(StandInDocument("<0000> Tj", "Japan1", "Identity-H")).empty());
}

// A CMap of one collection on a font of another gives CIDs that the font's glyphs do not mean.
// They are read by the CMap's collection, whose characters are the file's, and drawn with an
// installed font of the font's language in place of the font's own program. That is drawn right,
// so a warning names the font and both collections.
TEST(PdfComposite, ReadsTheCodesOfAMismatchedCMapByItsOwnCollection) {
    const auto font = [](const std::string& encoding, const std::string& descriptor) {
        return "/Subtype /Type0 /BaseFont /MSung-Light /Encoding /" + encoding +
               " /DescendantFonts [<< /Subtype /CIDFontType2 /CIDSystemInfo << /Registry (Adobe) "
               "/Ordering (CNS1) /Supplement 0 >> /DW 1000 " +
               descriptor + " >>]";
    };
    const std::string kText = "<4E2D6587> Tj";
    const Contours matched = ReadContours(FontDocument(kText, font("UniCNS-UCS2-H", "")));
    ASSERT_FALSE(matched.empty());
    const std::string dejaVu = test::ReadText(platform::FindFontFile("DejaVu Sans"));
    for (const std::string& descriptor :
         {std::string(), "/FontDescriptor << /FontFile2 5 0 R >>"s}) {
        const std::string file = FontDocument(kText, font("UniGB-UCS2-H", descriptor), dejaVu);
        EXPECT_EQ(ReadContours(file), matched) << descriptor;
        PdfDocument document;
        ASSERT_TRUE(document.Load(file));
        EXPECT_TRUE(document.GetNotes().losses.empty()) << descriptor;
        EXPECT_THAT(document.GetNotes().warnings.Lines(),
                    ::testing::ElementsAre(::testing::MatchesRegex(
                        "the composite font MSung-Light of the Adobe-CNS1 collection has a CMap of "
                        "Adobe-GB1, so its text is drawn through the characters of Adobe-GB1 with "
                        "[A-Za-z ]+")))
            << descriptor;
    }
}

// A stand-in that lacks a character of the collection would draw another glyph or none; the
// import says which character no installed font has.
TEST(PdfComposite, RefusesACharacterOfTheCollectionThatTheStandInLacks) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, platform::FindFontFile("DejaVu Sans").c_str(), 0, &face), 0);
    PdfFontRecord font{.name = {.baseFont = "HeiseiMin-W3"}, .isComposite = true};
    font.collection = "Adobe-Japan1";
    PdfGlyphMap glyphs(*face, font, false, PdfCidUnicode::Parse("0000\n0041\n65e5\n"));
    EXPECT_EQ(glyphs.Find(0), 0u);
    EXPECT_NE(glyphs.Find(1), 0u);
    EXPECT_EQ(glyphs.Find(3), 0u);
    try {
        glyphs.Find(2);
        ADD_FAILURE() << "a missing character was drawn";
    } catch (const PdfError& error) {
        EXPECT_STREQ(error.what(),
                     "no installed font has U+65E5, a character of the Adobe-Japan1 font "
                     "HeiseiMin-W3 that the file does not embed");
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

/// A substitution table in big-endian words: the default script's default language has the
/// features `firstTag` and `secondTag`. The first takes glyph 5 to 9 from a list; the second,
/// through an extension, moves glyphs 20 to 30 on by 100.
std::string SubstitutionTable(const std::string& firstTag, const std::string& secondTag) {
    const auto tag = [](const std::string& name) {
        return std::vector<uint16_t>{static_cast<uint16_t>(name[0] << 8 | name[1]),
                                     static_cast<uint16_t>(name[2] << 8 | name[3])};
    };
    std::vector<uint16_t> words = {1, 0, 10, 32, 58};                        // header
    std::ranges::copy(std::vector<uint16_t>{1}, std::back_inserter(words));  // scripts at 10
    std::ranges::copy(tag("DFLT"), std::back_inserter(words));
    std::ranges::copy(std::vector<uint16_t>{8, 4, 0, 0, 0xFFFF, 2, 0, 1},
                      std::back_inserter(words));  // script at 18, language at 22
    words.push_back(2);                            // features at 32
    std::ranges::copy(tag(firstTag), std::back_inserter(words));
    words.push_back(14);
    std::ranges::copy(tag(secondTag), std::back_inserter(words));
    words.push_back(20);
    std::ranges::copy(std::vector<uint16_t>{0, 1, 0, 0, 1, 1}, std::back_inserter(words));
    std::ranges::copy(std::vector<uint16_t>{2, 6, 28,                             // lookups at 58
                                            1, 0, 1,   8, 2, 8,  1,  9, 1, 1, 5,  // list at 64
                                            7, 0, 1,   8, 1, 1,  0,  8,           // extension at 86
                                            1, 6, 100, 2, 1, 20, 30, 0},          // step at 102
                      std::back_inserter(words));
    std::string table;
    for (const uint16_t word : words) {
        table.push_back(static_cast<char>(word >> 8));
        table.push_back(static_cast<char>(word & 0xFF));
    }
    return table;
}

// A face made for columns says which glyphs stand there in place of its horizontal ones; "vrt2"
// holds over the older "vert".
TEST(PdfComposite, ReadsTheGlyphsThatAFaceSetsInColumns) {
    const struct {
        std::string first, second;
        unsigned five, twentyFive, thirty, thirtyOne;
    } kCases[] = {
        {"vert", "vrt2", 5, 125, 130, 31},
        {"vert", "liga", 9, 25, 30, 31},
        {"kern", "liga", 5, 25, 30, 31},
    };
    for (const auto& [first, second, five, twentyFive, thirty, thirtyOne] : kCases) {
        const PdfVerticalForms forms = PdfVerticalForms::Read(SubstitutionTable(first, second));
        EXPECT_EQ(forms.Find(5), five) << first << second;
        EXPECT_EQ(forms.Find(25), twentyFive) << first << second;
        EXPECT_EQ(forms.Find(30), thirty) << first << second;
        EXPECT_EQ(forms.Find(31), thirtyOne) << first << second;
    }
    // A table cut short anywhere reads what it still holds, and nothing past its end.
    const std::string whole = SubstitutionTable("vert", "vrt2");
    for (size_t length = 0; length < whole.size(); ++length) {
        const PdfVerticalForms cut = PdfVerticalForms::Read(whole.substr(0, length));
        EXPECT_EQ(cut.Find(31), 31u) << length;
    }
}

// In a column a corner bracket turns a quarter and a long vowel mark stands upright, as a viewer
// sets them: the installed stand-in's forms for columns replace those for rows.
TEST(PdfComposite, SetsTheFormsOfAColumnInAColumn) {
    const auto shape = [](const std::string& text, const std::string& ordering,
                          const std::string& encoding) {
        Float2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
        for (const auto& contour : ReadContours(StandInDocument(text, ordering, encoding))) {
            for (const OutlinePoint& point : contour) {
                low = {std::min(low.x, point.anchor.x), std::min(low.y, point.anchor.y)};
                high = {std::max(high.x, point.anchor.x), std::max(high.y, point.anchor.y)};
            }
        }
        return high - low;
    };
    const struct {
        std::string text, ordering, encoding;
    } kCases[] = {
        {"<300C> Tj", "Japan1", "UniJIS-UCS2-"}, {"<30FC> Tj", "Japan1", "UniJIS-UCS2-"},
        {"<300C> Tj", "Korea1", "UniKS-UCS2-"},  {"<30FC> Tj", "Korea1", "UniKS-UCS2-"},
        {"<300C> Tj", "GB1", "UniGB-UCS2-"},
    };
    for (const auto& [text, ordering, encoding] : kCases) {
        const Float2 row = shape(text, ordering, encoding + "H");
        const Float2 column = shape(text, ordering, encoding + "V");
        const float rowWidening = row.x - row.y, columnWidening = column.x - column.y;
        EXPECT_GT(std::abs(rowWidening), 1) << text << encoding;
        EXPECT_GT(std::abs(columnWidening), 1) << text << encoding;
        EXPECT_LT(rowWidening * columnWidening, 0) << text << encoding;
    }
}

}  // namespace
}  // namespace voxtrel::pdfparser
