#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/pdfparser/InstalledFonts.h"
#include "geometry/pdfparser/OutlineImport.h"
#include "geometry/pdfparser/PdfDocument.h"
#include "geometry/pdfparser/PdfGlyphList.h"
#include "geometry/pdfparser/PdfGlyphSource.h"
#include "geometry/pdfparser/PdfStrings.h"
#include "geometry/pdfparser/PdfTestFiles.h"
#include "platform/image/FontFiles.h"
#include "support/TestFiles.h"

namespace voxtrel::pdfparser {
namespace {

using namespace pdftest;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

constexpr std::string_view kEmbeddedTrueType =
    "/Subtype /TrueType /FontDescriptor << /FontFile2 5 0 R >> ";

std::string InstalledFont(std::string_view family) {
    return test::ReadText(platform::FindFontFile(family));
}

/// How far the second glyph drawn lies from the first, at 10 points.
float Pitch(const std::string& file) {
    const Contours glyphs = ReadContours(file);
    return LeftEdge(glyphs.at(1)) - LeftEdge(glyphs.at(0));
}

float RightEdge(const std::vector<OutlinePoint>& contour) {
    return std::ranges::max(contour, {}, [](const OutlinePoint& p) { return p.anchor.x; }).anchor.x;
}

// A string is bytes: those that happen to form UTF-8 are still one code each.
TEST(PdfText, DecodesStrings) {
    const std::pair<std::string_view, std::string_view> kCases[] = {
        {"(\\101\\))", "A)"},
        {"(\\n\\r\\t\\b\\f\\(\\\\)", "\n\r\t\b\f(\\"},
        {"(\\53x\\0537\\7)", "+x+7\7"},
        {"(a\\q)", "aq"},
        {"(join\\\nme\\\r\nnow\\\r.)", "joinmenow."},
        {"(two\r\nlines\rend)", "two\nlines\nend"},
        {"(\xc3\xa9)", "\xc3\xa9"},
        {"(a\\)", "a"},
        {"<4142>", "AB"},
        {"<41 4>", "A@"},
        {"<00 41 41>", std::string_view("\0AA", 3)},
    };
    for (const auto& [token, bytes] : kCases) EXPECT_EQ(DecodePdfString(token), bytes) << token;
}

TEST(PdfText, PlacesGlyphsByTheTextState) {
    const auto pitch = [](const std::string& content) {
        const Contours glyphs = ReadContours(TextDocument(content));
        return LeftEdge(glyphs.at(1)) - LeftEdge(glyphs.at(0));
    };
    const float advance = pitch("(II) Tj");
    const float spaced = pitch("(I I) Tj");
    ASSERT_GT(advance, 0);
    ASSERT_GT(spaced, advance);
    const std::pair<std::string, float> kCases[] = {
        {"2 Tc 3 Tw (II) Tj", advance + 2},
        {"2 Tc 3 Tw (I I) Tj", spaced + 7},
        {"3 Tw <49 2049> Tj", spaced + 3},
        {"12 TL 3 2 (I I) \"", spaced + 7},
        {"50 Tz (II) Tj", advance / 2},
        {"[(I) 100 (I)] TJ", advance - 1},
        {"[(I) -1000 (I)] TJ", advance + 10},
        {"[() 100 (II)] TJ", advance},
        {"2 0 0 2 7 0 Tm (I) Tj 10 0 Td (I) Tj", 20},
    };
    for (const auto& [content, expected] : kCases) {
        EXPECT_NEAR(pitch(content), expected, 1e-3) << content;
    }
    const auto start = [](const std::string& content) {
        return LeftEdge(ReadContours(TextDocument(content)).at(0));
    };
    EXPECT_NEAR(start("[-1000 (I)] TJ"), start("(I) Tj") + 10, 1e-3);
    EXPECT_EQ(ReadContours(TextDocument("(O) Tj 0 0 Td (O ) Tj")).size(), 2u);
    EXPECT_TRUE(ReadContours(TextDocument("/Missing 10 Tf (O) Tj")).empty());
}

TEST(PdfText, MovesToTheNextLineByTheLeading) {
    for (const std::string content : {"12 TL (I) Tj T* (I) Tj", "12 TL (I) Tj (I) '",
                                      "0 -12 TD (I) Tj T* (I) Tj", "12 TL (I) Tj 0 0 (I) \""}) {
        const Contours glyphs = ReadContours(TextDocument(content));
        ASSERT_EQ(glyphs.size(), 2u) << content;
        EXPECT_NEAR(LeftEdge(glyphs[1]), LeftEdge(glyphs[0]), 1e-3) << content;
        EXPECT_NEAR(Baseline(glyphs[1]), Baseline(glyphs[0]) + 12, 1e-3) << content;
    }
}

// Invisible text, such as the words that recognition lays under a scan, and text that only clips
// draw nothing, and still move the pen.
TEST(PdfText, DrawsNoInvisibleText) {
    const std::pair<std::string, size_t> kCases[] = {
        {"3 Tr (I) Tj", 0}, {"7 Tr (I) Tj", 0}, {"q 3 Tr Q (I) Tj", 1},
        {"4 Tr (I) Tj", 1}, {"1 Tr (I) Tj", 1}, {"3 Tr (I) Tj 0 Tr (I) Tj", 1},
    };
    for (const auto& [content, count] : kCases) {
        EXPECT_EQ(ReadContours(TextDocument(content)).size(), count) << content;
    }
    const float advance = Pitch(TextDocument("(II) Tj"));
    EXPECT_NEAR(LeftEdge(ReadContours(TextDocument("3 Tr (I) Tj 0 Tr (I) Tj")).at(0)),
                LeftEdge(ReadContours(TextDocument("(I) Tj")).at(0)) + advance, 1e-3);
}

// One em is the font size, whatever the units of the font. Liberation Sans has the widths of
// Helvetica, and stands in for it when a file does not embed it.
TEST(PdfText, SetsTextAsLargeAsTheFileSays) {
    constexpr float kHelloWidth = (722 + 667 + 556 + 556 + 778) * 60 / 1000.0f;
    constexpr float kCapHeight = 0.716f * 60;
    const std::string helvetica = test::ReadText(platform::FindFontFile("Liberation Sans"));
    for (const std::string& program : {std::string(), helvetica}) {
        Float2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
        for (const auto& contour : ReadContours(TextDocument("/F1 60 Tf (HELLO) Tj", program))) {
            for (const OutlinePoint& point : contour) {
                low = {std::min(low.x, point.anchor.x), std::min(low.y, point.anchor.y)};
                high = {std::max(high.x, point.anchor.x), std::max(high.y, point.anchor.y)};
            }
        }
        EXPECT_NEAR(high.x - low.x, kHelloWidth, kHelloWidth / 10) << program.size();
        EXPECT_NEAR(high.y - low.y, kCapHeight, kCapHeight / 10) << program.size();
    }
}

// A viewer draws the line "on devices", the only text, from 162 to 463.
TEST(PdfText, SetsTheSampleLogoWhereAViewerDoes) {
    SKIP_WITHOUT_SAMPLES();
    OutlineImport import;
    ASSERT_TRUE(LoadPdfOutlines(import, test::SamplePath("outlines/logos/logo.ai")));
    constexpr float kBaseline = -39.7314f;
    float left = INFINITY, right = -INFINITY;
    for (const auto& contour : import.contours) {
        if (std::abs(Baseline(contour) - kBaseline) > 2) continue;
        left = std::min(left, LeftEdge(contour));
        for (const OutlinePoint& point : contour) right = std::max(right, point.anchor.x);
    }
    EXPECT_NEAR(left, 162, 1);
    EXPECT_NEAR(right, 463, 1);
}

TEST(PdfText, AFontThatCannotBeOpenedDrawsWithTheFallback) {
    const std::string file = TextDocument("(S) Tj", "not a font");
    PdfDocument document;
    ASSERT_TRUE(document.Load(file));
    EXPECT_THAT(document.GetNotes().warnings.Lines(),
                ElementsAre(MatchesRegex("the embedded font /F1 cannot be opened "
                                         "\\(FreeType cannot read it\\), and is drawn with "
                                         "[A-Za-z ]+")));
    EXPECT_EQ(ReadContours(file), ReadContours(TextDocument("(S) Tj")));
}

TEST(PdfText, EveryPageDrawsWithASharedEmbeddedFont) {
    const std::string program = test::ReadText(platform::FindFontFile("DejaVu Sans"));
    const Contours embedded = ReadContours(TextDocument("(S) Tj", program, 2));
    ASSERT_EQ(embedded.size(), 2u);
    EXPECT_NE(embedded[0], ReadContours(TextDocument("(S) Tj")).at(0));
    ASSERT_EQ(embedded[0].size(), embedded[1].size());
    EXPECT_NEAR(embedded[1][3].anchor.y, embedded[0][3].anchor.y + 100, 1e-3);
}

// A viewer puts the glyph's origin on the pen, so that its ink starts a left side bearing further
// on: for the H of Liberation Sans, 168/2048 em.
TEST(PdfText, PutsEachGlyphsOriginOnThePen) {
    for (const std::string& program : {std::string(), InstalledFont("Liberation Sans")}) {
        const Contours glyphs = ReadContours(TextDocument("/F1 100 Tf 0 0 Td (H) Tj", program));
        ASSERT_FALSE(glyphs.empty());
        EXPECT_NEAR(LeftEdge(glyphs[0]), 168 / 20.48f, 0.01f) << program.size();
    }
}

// TrueType draws quadratic curves. The cubic that draws one has both handles two thirds of the way
// to its control point, so that they point at one place.
TEST(PdfText, KeepsTheCurvesOfATrueTypeGlyph) {
    const Contours glyphs =
        ReadContours(TextDocument("/F1 100 Tf (O) Tj", InstalledFont("DejaVu Sans")));
    ASSERT_EQ(glyphs.size(), 2u);
    size_t curves = 0;
    for (const auto& contour : glyphs) {
        for (size_t i = 0; i + 1 < contour.size(); ++i) {
            const OutlinePoint &from = contour[i], &to = contour[i + 1];
            if (from.outHandle == Float2{} && to.inHandle == Float2{}) continue;
            ++curves;
            const Float2 control = from.anchor + from.outHandle * 1.5f;
            EXPECT_NEAR(Length(control - (to.anchor + to.inHandle * 1.5f)), 0, 1e-3f) << i;
        }
    }
    EXPECT_GT(curves, 8u);
}

TEST(PdfText, FindsGlyphsThroughTheEncodingOfTheFile) {
    const std::string liberation = InstalledFont("Liberation Sans");
    const std::string embedded(kEmbeddedTrueType);
    const std::string times = "/Subtype /Type1 /BaseFont /Times-Roman ";
    const std::string sized = "/FirstChar 65 /Widths [500 500] ";
    const auto differences = [](const std::string& names) {
        return "/Encoding << /Differences [65 " + names + "] >> ";
    };
    const struct {
        std::string entries, program, text;
        std::string expectedEntries, expectedText;  ///< Draws the same glyph by another road.
    } kCases[] = {
        {embedded + "/Encoding /WinAnsiEncoding", liberation, "<97>",
         embedded + differences("/uni2014"), "(A)"},
        {embedded + "/Encoding /MacRomanEncoding", liberation, "<D1>",
         embedded + differences("/emdash"), "(A)"},
        {embedded + differences("/quoteright /fi"), liberation, "(AB)",
         embedded + differences("/uni2019 /uniFB01"), "(AB)"},
        // The standard fonts' metrics know "Delta", and not "uni2206".
        {times + sized + differences("/Delta /fi"), "", "(AB)",
         times + sized + differences("/uni2206 /uniFB01"), "(AB)"},
        {times, "", "(`')", times + "/Encoding /WinAnsiEncoding", "<9192>"},
        {times + "/Encoding << /BaseEncoding /WinAnsiEncoding /Differences [66 /A] >>", "",
         "(B\\351)", times + "/Encoding /WinAnsiEncoding", "(A\\351)"},
        {times + differences("/nosuchglyph"), "", "(A)", times, "()"},
        // The stand-in for a program that cannot be opened reads its codes as the standard fonts.
        {"/Subtype /Type1 /FontDescriptor << /FontFile 5 0 R >>", "not a font", "(A')",
         "/Subtype /Type1 /Encoding /WinAnsiEncoding", "(A\\222)"},
    };
    for (const auto& [entries, program, text, expectedEntries, expectedText] : kCases) {
        const Contours glyphs = ReadContours(FontDocument(text + " Tj", entries, program));
        const Contours expected =
            ReadContours(FontDocument(expectedText + " Tj", expectedEntries, program));
        EXPECT_TRUE(glyphs == expected)
            << entries << ": " << glyphs.size() << " contours, not " << expected.size();
    }
}

// The em dash of WinAnsiEncoding is 0x97, and of the Mac map 0xD1, where 0x97 is an o acute.
TEST(PdfText, FindsATrueTypeGlyphThroughAMacMap) {
    const std::string program =
        test::ReadText(test::SourcePath("tests/geometry/pdfparser/files/mac-roman-only.ttf"));
    ASSERT_FALSE(program.empty());
    const std::string entries = std::string(kEmbeddedTrueType) + "/Encoding /WinAnsiEncoding";
    const Contours glyphs = ReadContours(FontDocument("(A\\227) Tj", entries, program));
    ASSERT_EQ(glyphs.size(), 3u);
    const auto height = [](const std::vector<OutlinePoint>& contour) {
        return Baseline(contour) - std::ranges::min(contour, {}, [](const OutlinePoint& p) {
                                       return p.anchor.y;
                                   }).anchor.y;
    };
    EXPECT_NEAR(RightEdge(glyphs[2]) - LeftEdge(glyphs[2]), 10, 0.5f);
    EXPECT_LT(height(glyphs[2]), 1);
}

// A viewer inks the three letters of this page from 57 to 108 points across.
TEST(PdfText, DrawsAType1FontByItsOwnEncoding) {
    OutlineImport import;
    ASSERT_TRUE(LoadPdfOutlines(
        import, test::SourcePath("tests/geometry/pdfparser/files/tex-builtin-encoding.pdf")));
    ASSERT_GE(import.contours.size(), 3u);
    float left = INFINITY, right = -INFINITY;
    for (const auto& contour : import.contours) {
        left = std::min(left, LeftEdge(contour));
        right = std::max(right, RightEdge(contour));
    }
    EXPECT_NEAR(left, 57, 0.5f);
    EXPECT_NEAR(right, 108, 0.5f);
}

// Widths are in thousandths of an em; the text is set at 10 points.
TEST(PdfText, AdvancesByTheWidthsOfTheFile) {
    const std::string courier = "/Subtype /Type1 /BaseFont /Courier ";
    const std::string composite =
        "/Subtype /Type0 /Encoding /Identity-H /DescendantFonts [<< /Subtype /CIDFontType2 "
        "/FontDescriptor << /FontFile2 5 0 R >> /DW 700 /W [44 [500] 46 50 450] >>] ";
    const std::string dejaVu = InstalledFont("DejaVu Sans");
    const std::string overlapping =
        "/Subtype /Type0 /Encoding /Identity-H /DescendantFonts [<< /Subtype /CIDFontType2 "
        "/FontDescriptor << /FontFile2 5 0 R >> /W [0 65535 500 10 [600]] >>] ";
    const struct {
        std::string entries, program, content;
        float pitch;
    } kCases[] = {
        {courier, "", "(II) Tj", 6},
        {courier + "/FirstChar 73 /Widths [250]", "", "(II) Tj", 2.5f},
        {courier + "/FirstChar 0 /Widths [1] /FontDescriptor << /MissingWidth 400 >>", "",
         "(II) Tj", 4},
        // A glyph that the font lacks draws nothing, and still moves the pen by its width.
        {courier + "/Encoding << /Differences [65 /nosuchglyph] >> /FirstChar 65 "
                   "/Widths [300 0 0 0 0 0 0 0 250]",
         "", "(IAI) Tj", 5.5f},
        {courier + "/FirstChar 65 /Widths [300 0 0 0 0 0 0 0 250]", "", "[(I) 500 (I)] TJ", -2.5f},
        // The standard fonts' widths by glyph name, where a file gives none; a code without a
        // glyph moves the pen by nothing.
        {"/Subtype /Type1 /BaseFont /Symbol", "", "(--) Tj", 5.49f},
        {"/Subtype /Type1 /BaseFont /ZapfDingbats", "", "(nn) Tj", 7.61f},
        {"/Subtype /Type1 /BaseFont /Helvetica", "", "(I\\001I) Tj", 2.78f},
        {"/Subtype /Type1 /BaseFont /Arial,Bold", "", "(WW) Tj", 9.44f},
        // A run of widths that a later one amends.
        {overlapping, dejaVu, "<00140014> Tj", 5},
        {overlapping, dejaVu, "<000A000A> Tj", 6},
        // Glyph 44 of DejaVu Sans is its I, 45 its J and 47 its L.
        {"/Subtype /Type3 /FontMatrix [0.01 0 0 0.01 0 0] /FirstChar 73 /Widths [25]", "",
         "(II) Tj", 2.5f},
        {composite, dejaVu, "<002C002C> Tj", 5},
        {composite, dejaVu, "<002D002D> Tj", 7},
        {composite, dejaVu, "<002F002F> Tj", 4.5f},
    };
    for (const auto& [entries, program, content, pitch] : kCases) {
        EXPECT_NEAR(Pitch(FontDocument(content, entries, program)), pitch, 1e-3) << entries;
    }
}

// Liberation's families have the widths of the standard fonts, so a W tells them apart.
TEST(PdfText, ChoosesAStandInByTheFontsNameAndStyle) {
    const std::pair<std::string, float> kCases[] = {
        {"Times-Roman", 9.44f},       {"Times-Bold", 10},         {"Times-Italic", 8.33f},
        {"Times-BoldItalic", 8.89f},  {"TimesNewRoman,Bold", 10}, {"ABCDEF+Times-Italic", 8.33f},
        {"Helvetica-Oblique", 9.44f}, {"Courier-BoldOblique", 6}, {"DejaVuSans", 2025 / 204.8f},
        {"Unheard-Of", 9.44f},
    };
    for (const auto& [baseFont, pitch] : kCases) {
        const std::string entries = "/Subtype /Type1 /BaseFont /" + baseFont;
        EXPECT_NEAR(Pitch(FontDocument("(WW) Tj", entries)), pitch, 0.01f) << baseFont;
    }
    // A name that matches nothing leaves the choice to the descriptor's flags: serif, italic and
    // fixed pitch. Flags past 32 bits count for nothing.
    const std::pair<std::string, float> kFlagCases[] = {
        {"66", 8.33f}, {"2", 8.33f}, {"1", 6}, {"-1", 6}, {"99999999999", 9.44f},
    };
    for (const auto& [flags, pitch] : kFlagCases) {
        const std::string entries =
            "/Subtype /TrueType /BaseFont /Georgia-Italic /FontDescriptor "
            "<< /Flags " +
            flags + " >>";
        EXPECT_NEAR(Pitch(FontDocument("(WW) Tj", entries)), pitch, 0.01f) << flags;
    }
    // Symbol has stand-ins of its own signs, found by name: 0xB4 is its multiplication sign, 0xD7
    // its dot operator.
    const auto symbol = [](const std::string& text) {
        return ReadContours(FontDocument(text + " Tj", "/Subtype /Type1 /BaseFont /Symbol"));
    };
    EXPECT_NE(symbol("(\\264)"), symbol("(\\327)"));
    EXPECT_NE(symbol("(a)"), ReadContours(FontDocument("(a) Tj", "/BaseFont /Helvetica")));
    const auto slant = [](const std::string& baseFont) {
        const Contours glyphs = ReadContours(FontDocument("(l) Tj", "/BaseFont /" + baseFont));
        return RightEdge(glyphs.at(0)) - LeftEdge(glyphs.at(0));
    };
    EXPECT_GT(slant("Helvetica-Oblique"), slant("Helvetica") + 1);
}

// URW's faces were made to the standard fonts' widths and heights, and viewers draw with them: the
// H of Helvetica is 0.729 em high there, and 0.688 in Liberation Sans. The Windows names keep
// Liberation's faces, which have the Windows faces' shapes.
TEST(PdfText, StandsInForTheStandardFontsWithFacesOfTheirMetrics) {
    const std::pair<std::string, float> kCases[] = {
        {"Helvetica", 729},
        {"Helvetica-Bold", 729},
        {"Times-Roman", 662},
        {"Times-Italic", 653},
        {"Courier", 563},
        {"Arial", 1409 / 2.048f},
        {"TimesNewRoman", 1341 / 2.048f},
    };
    for (const auto& [baseFont, height] : kCases) {
        const Contours glyph = ReadContours(
            FontDocument("/F1 1000 Tf (H) Tj", "/Subtype /Type1 /BaseFont /" + baseFont));
        ASSERT_EQ(glyph.size(), 1u) << baseFont;
        const auto top = std::ranges::min(glyph[0], {}, [](const OutlinePoint& p) {
                             return p.anchor.y;
                         }).anchor.y;
        EXPECT_NEAR(Baseline(glyph[0]) - top, height, 1) << baseFont;
    }
}

/// What reading a page that shows `text` in a standard font that the file does not embed gives:
/// the number of contours, or the line that ends the import.
std::string ShowInStandardFont(const std::string& baseFont, const std::string& text) {
    PdfDocument document;
    try {
        document.Load(FontDocument(text + " Tj", "/Subtype /Type1 /BaseFont /" + baseFont));
    } catch (const PdfError& error) {
        return error.what();
    }
    return std::to_string(document.GetContours().size());
}

// Where DejaVu Sans is the only font installed, it stands in for the symbol fonts through the
// characters that their glyphs' names give. A glyph that it lacks, or a machine without any font,
// ends the import with a line that names the font.
TEST(PdfText, NamesAStandardFontThatNoInstalledFontCanStandInFor) {
    {
        const InstalledFonts dejaVu({platform::FindFontFile("DejaVu Sans")});
        const struct {
            std::string baseFont, text, expected;
        } kCases[] = {
            // Its alpha and beta have two contours each, its check mark and black square one.
            {"Symbol", "(ab)", "4"},
            {"ZapfDingbats", "(3n)", "2"},
            {"Symbol", "(\\341)",
             "the installed font that stands in for Symbol lacks its glyph angleleft, which the "
             "file shows without embedding the font"},
        };
        for (const auto& [baseFont, text, expected] : kCases) {
            EXPECT_EQ(ShowInStandardFont(baseFont, text), expected) << baseFont << text;
        }
    }
    const InstalledFonts none({});
    EXPECT_EQ(ShowInStandardFont("Helvetica", "(H)"),
              "no installed font can stand in for the font Helvetica, which the file does not "
              "embed");
}

/// The lines that reading `file` leaves: the warnings marked so.
std::vector<std::string> ReadLines(const std::string& file) {
    LossScope lines;
    OutlineImport import;
    EXPECT_TRUE(Read(import, file));
    return lines.Take().Lines();
}

// A font drawn with an installed one in its place is drawn whole, so the picture is complete: a
// warning names the font and the one drawn, once however often it is shown.
TEST(PdfText, NamesEachStandInInAWarning) {
    const std::string type3 =
        "/Subtype /Type3 /BaseFont /T3 /FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 98 "
        "/LastChar 98 /Widths [600] /Encoding << /Differences [98 /b] >>";
    const struct {
        std::string entries, program, line;
    } kCases[] = {
        {"/Subtype /Type1 /BaseFont /Helvetica", "",
         "the font Helvetica is not embedded, and is drawn with Nimbus Sans Regular"},
        {"/Subtype /TrueType /BaseFont /Unheard-Of", "",
         "the font Unheard-Of is not embedded, and is drawn with Liberation Sans Regular"},
        {type3, "",
         "the glyphs of the Type 3 font T3 are drawn with Liberation Sans Regular in "
         "their place"},
        {"/Subtype /TrueType /BaseFont /Broken " + std::string(kEmbeddedTrueType), "not a font",
         "the embedded font Broken cannot be opened (FreeType cannot read it), and is drawn with "
         "Liberation Sans Regular"},
        {"/Subtype /TrueType /BaseFont /DejaVuSans " + std::string(kEmbeddedTrueType),
         InstalledFont("DejaVu Sans"), ""},
    };
    for (const auto& [entries, program, line] : kCases) {
        const std::vector<std::string> lines =
            ReadLines(FontDocument("(b) Tj ET BT /F1 12 Tf (bb) Tj", entries, program));
        if (line.empty()) {
            EXPECT_THAT(lines, ::testing::IsEmpty()) << entries;
        } else {
            EXPECT_THAT(lines, ElementsAre("warning: test: " + line + ".")) << entries;
        }
    }
    // Pages that share a font name it once.
    EXPECT_EQ(ReadLines(TextDocument("(S) Tj", "", 3)).size(), 1u);

    // Where DejaVu Sans is the only font installed, it stands in for the standard ones, and the
    // warning names the face that is drawn.
    {
        const InstalledFonts dejaVu({platform::FindFontFile("DejaVu Sans")});
        EXPECT_THAT(ReadLines(FontDocument("(b) Tj", "/BaseFont /Times-Bold")),
                    ElementsAre("warning: test: the font Times-Bold is not embedded, and is "
                                "drawn with DejaVu Sans Book."));
    }
    // A Type 3 font is drawn with a stand-in whether or not it is embedded, which it cannot be.
    const InstalledFonts none({});
    PdfDocument document;
    try {
        document.Load(FontDocument("(b) Tj", type3));
        ADD_FAILURE() << "drawn without a font";
    } catch (const PdfError& error) {
        EXPECT_STREQ(error.what(),
                     "the glyphs of the Type 3 font T3 are drawn with an installed font in their "
                     "place, and none is installed");
    }
}

TEST(PdfText, UsesTheFontsThatAPageInherits) {
    const std::string file =
        "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [6 0 R] /Resources << /Font << /F1 4 0 R >> >> >> endobj\n"
        "6 0 obj << /Type /Page /Parent 2 0 R /Contents 3 0 R >> endobj\n" +
        Stream(3, "BT /F1 10 Tf (I) Tj ET") + "4 0 obj << /BaseFont /Courier >> endobj\n" +
        "trailer << /Root 1 0 R >>";
    EXPECT_EQ(ReadContours(file).size(), 1u);
}

// A Type 3 font of pictures names its glyphs by number: their codes in the standard encoding say
// which glyphs stand in for them.
TEST(PdfText, DrawsType3GlyphsByTheirCodesWhereTheirNamesSayNothing) {
    const auto type3 = [](const std::string& names, const std::string& matrix = "0.001 0 0 0.001") {
        return "/Subtype /Type3 /FontMatrix [" + matrix + " 0 0] /FirstChar 98 /LastChar 105 " +
               "/Widths [600 0 0 0 0 500 0 300] /Encoding << /Differences [" + names + "] >>";
    };
    const Contours named = ReadContours(FontDocument("(big) Tj", type3("98 /b 103 /g 105 /i")));
    ASSERT_EQ(named.size(), 6u);
    EXPECT_EQ(ReadContours(FontDocument("(big) Tj", type3("98 /a98 103 /a103 105 /a105"))), named);

    // A code that the standard encoding leaves out is not drawn, and the log says so.
    const std::string unknown = FontDocument("(\\001b) Tj", type3("1 /a1 98 /a98"));
    PdfDocument document;
    ASSERT_TRUE(document.Load(unknown));
    EXPECT_EQ(document.GetNotes().losses.size(), 1u);
    EXPECT_EQ(ReadContours(unknown).size(), 2u);

    // A ligature that the stand-in, Liberation Sans, lacks is drawn as its letters.
    const Contours ligature = ReadContours(FontDocument("(b) Tj", type3("98 /ffi")));
    const Contours letters =
        ReadContours(FontDocument("(ffi) Tj", "/Subtype /Type1 /BaseFont /Arial"));
    ASSERT_EQ(ligature.size(), letters.size());
    EXPECT_NEAR(RightEdge(ligature.back()), RightEdge(letters.back()), 0.01f);

    // Glyphs drawn upside down by the font's matrix, into a page turned over, stand upright.
    const Contours turned =
        ReadContours(FontDocument("1 0 0 -1 0 50 cm (b) Tj", type3("98 /b", "0.002 0 0 -0.002")));
    ASSERT_EQ(turned.size(), 2u);
    const auto top = [](const std::vector<OutlinePoint>& contour) {
        return std::ranges::min(contour, {}, [](const OutlinePoint& p) { return p.anchor.y; })
            .anchor.y;
    };
    EXPECT_NEAR(Baseline(turned[0]), Baseline(named[0]) - 50, 1e-3);
    EXPECT_NEAR(top(turned[0]), top(named[0]) - 50, 1e-3);
}

TEST(PdfText, NamesGlyphsByTheStandardList) {
    const std::pair<std::string_view, std::optional<char32_t>> kCases[] = {
        {"A", U'A'},
        {"quoteright", U'\u2019'},
        {"fi", U'\uFB01'},
        {"uni20AC", U'\u20AC'},
        {"u1F600", U'\U0001F600'},
        {"a.sc", U'a'},
        {"uni20ac", {}},
        {"nosuchglyph", {}},
        {".notdef", {}},
        {"u12", {}},
    };
    for (const auto& [name, character] : kCases) {
        EXPECT_EQ(GlyphNameToUnicode(name), character) << name;
    }
}

}  // namespace
}  // namespace voxtrel::pdfparser
