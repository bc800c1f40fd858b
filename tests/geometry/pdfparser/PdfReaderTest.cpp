#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "geometry/pdfparser/OutlineImport.h"
#include "geometry/pdfparser/PdfDocument.h"
#include "geometry/pdfparser/PdfFilters.h"
#include "geometry/pdfparser/PdfGlyphSource.h"
#include "geometry/pdfparser/PdfObjectStore.h"
#include "geometry/pdfparser/PdfSyntax.h"
#include "platform/image/FontFiles.h"
#include "support/TestFiles.h"

namespace voxtrel::pdfparser {
namespace {

using namespace std::string_literals;
using Contours = std::vector<std::vector<OutlinePoint>>;

std::string Deflate(const std::string& data) {
    uLongf size = compressBound(data.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(data.data()), data.size());
    return packed.substr(0, size);
}

std::string Stream(int number, const std::string& data, const std::string& entries = "") {
    return std::to_string(number) + " 0 obj << " + entries + " >>\nstream\r\n" + data +
           "\nendstream endobj\n";
}

std::string Page(int height = 792, const std::string& entries = "/Contents 3 0 R") {
    return "<< /Type /Page /MediaBox [0 0 612 " + std::to_string(height) + "] " + entries + " >>";
}

std::string Document(const std::string& pages, const std::string& objects) {
    return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [" +
           pages + "] >> endobj\n" + objects + "trailer << /Root 1 0 R >>";
}

bool Read(OutlineImport& import, std::string_view file) {
    return ReadPdfOutlines(import, TextAsBytes(file), "test");
}

Contours ReadContours(const std::string& file) {
    OutlineImport import;
    EXPECT_TRUE(Read(import, file));
    return import.contours;
}

Contours Draw(const std::string& content) {
    return ReadContours(Document(Page(), Stream(3, content)));
}

/// Pages whose font F1 is object 4. Without a program it is not embedded.
std::string TextDocument(const std::string& content, const std::string& program = "",
                         int pages = 1) {
    std::string kids;
    while (pages--) kids += Page(100, "/Contents 3 0 R /Resources << /Font << /F1 4 0 R >> >>");
    return Document(
        kids, Stream(3, "BT /F1 10 Tf " + content + " ET") + Stream(5, program) +
                  "4 0 obj << /Subtype /TrueType /FontDescriptor << /FontFile2 5 0 R >> >>\n");
}

float LeftEdge(const std::vector<OutlinePoint>& contour) {
    return std::ranges::min(contour, {}, [](const OutlinePoint& p) { return p.anchor.x; }).anchor.x;
}

/// The lowest point of a glyph, such as an "I", that stands on its baseline. Here y is downward.
float Baseline(const std::vector<OutlinePoint>& contour) {
    return std::ranges::max(contour, {}, [](const OutlinePoint& p) { return p.anchor.y; }).anchor.y;
}

TEST(PdfImport, AppendsARectangleWithYNegated) {
    const test::TempFolder folder;
    OutlineImport import{.contours = {{}}, .scale = 3};
    ASSERT_TRUE(LoadPdfOutlines(
        import, folder.Write("a.pdf", Document(Page(), Stream(3, "1 2 3 4 re f")))));
    const Contours expected = {{}, {{{1, -2}}, {{4, -2}}, {{4, -6}}, {{1, -6}}, {{1, -2}}}};
    EXPECT_EQ(import.ToOutlineShape(), (OutlineShape{expected, 1.0f, false}));
    EXPECT_FALSE(LoadPdfOutlines(import, folder.Path("missing.pdf")));
}

TEST(PdfImport, CurvesGetRelativeHandles) {
    const Contours expected = {{
        {{10, -10}, {0, 0}, {1, -2}},
        {{20, -10}, {-1, -3}, {0, 0}},
        {{30, -10}, {-2, -4}, {3, -5}},
        {{40, -10}, {0, 0}, {0, 0}},
    }};
    EXPECT_EQ(Draw("10 10 m 11 12 19 13 20 10 c 28 14 30 10 v 33 15 40 10 y S"), expected);
}

TEST(PdfImport, KeepsArtworkAndDropsClippingPaths) {
    const std::string triangle = " 0 0 m 100 0 l 100 100 l ";
    const struct {
        std::string content;
        std::vector<size_t> pointCounts;
    } kCases[] = {
        {triangle + "f", {3}},
        {triangle + "h f*", {4}},
        {triangle + "b*", {4}},
        {triangle, {}},
        {"5 5 l 1 1 2 2 3 3 c Q f", {}},
        {triangle + "f" + triangle + "s", {3}},
        {triangle + "h f" + triangle + "S", {4}},
        {triangle + "f 0 0 m 100 0 l 100 100 l 0 0 l S 0 0 m 100 0 l 50 50 l f", {3, 4, 3}},
        {"0 0 9 9 re W n", {}},
        {"0 0 9 9 re 1 1 2 2 re W* n", {}},
        {"0 0 9 9 re f" + triangle + "W n", {5}},
        {"0 0 9 9 re f 0 0 9 9 re W n", {5}},
        {"0 0 m 9 0 l 1 0 0 sc 9 9 l % h\n f", {3}},
        {"/Span << /Alt (0 0 9 9 re f \\) h) >> BDC" + triangle + "f EMC", {3}},
        {"BI /W 1 ID \1EI 0 0 9 9 re f ( EI \xff\n EI" + triangle + "f", {3}},
    };
    for (const auto& [content, pointCounts] : kCases) {
        std::vector<size_t> counts;
        for (const auto& contour : Draw(content)) counts.push_back(contour.size());
        EXPECT_EQ(counts, pointCounts) << content;
    }
}

TEST(PdfImport, FollowsTheTransformation) {
    std::string saves, restores;
    for (int i = 0; i < 5000; ++i) saves += "q ", restores += "Q ";
    const std::pair<std::string, Float2> kCases[] = {
        {"1 0 0 1 100 100 cm 2 0 0 2 0 0 cm", {120, -100}},
        {"0 1 -1 0 +5 .5 cm /Perceptual ri", {5, -10.5f}},
        {"q 2 0 0 2 0 0 cm Q /Layer /MC1 BDC", {10, 0}},
        {"q 2 0 0 2 0 0 cm " + saves + restores + "Q", {10, 0}},
        {"2 0 0 2 0 0 cm " + saves + restores.substr(2), {20, 0}},
    };
    for (const auto& [prefix, expected] : kCases) {
        EXPECT_EQ(Draw(prefix + " 0 0 m 10\t0 l S").at(0).at(1).anchor, expected) << prefix;
    }
}

TEST(PdfImport, StacksPagesThatShareTheirContent) {
    const Contours contours =
        ReadContours(Document(Page(792) + Page(612) + Page(792),
                              Stream(3, Deflate("0 0 1 1 re f"), "/Filter [/FlateDecode]")));
    ASSERT_EQ(contours.size(), 3u);
    EXPECT_EQ(contours[0][0].anchor.y, 0);
    EXPECT_EQ(contours[1][0].anchor.y, 792);
    EXPECT_EQ(contours[2][0].anchor.y, 1404);
}

TEST(PdfImport, FindsObjectsWithoutTheCrossReferenceTable) {
    const std::string rectangle = Stream(3, "0 0 1 1 re f");
    const std::string kObjects[] = {
        "9 0 obj << /Title (a \\( b) >> endobj\n" + rectangle,
        "9 0 obj [ >> ] endobj 8 0 obj << ] >> endobj ] >>\n" + rectangle,
        Stream(3, "") + rectangle,
        Stream(9, "", "/Type /XRef /Root 1 0 R") + rectangle + "<< /Unclosed ",
    };
    for (const std::string& objects : kObjects) {
        EXPECT_EQ(ReadContours(Document(Page(), objects)).size(), 1u) << objects;
    }
    EXPECT_EQ(ReadContours(Document(Page(9, "/Annots null /Contents 3 0 R"), rectangle)).size(),
              1u);
}

TEST(PdfImport, ManyPathsFromOnePointTakeOneLookEach) {
    constexpr size_t kPaths = 80000;
    std::string content;
    for (size_t i = 1; i <= kPaths; ++i) content += "0 0 m " + std::to_string(i) + " 0 l\n";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Draw(content + "S").size(), kPaths);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Each is a small file, or one of few bytes for each object, point or character that it makes.
TEST(PdfImport, RefusesFilesThatWouldTakeAllMemory) {
    constexpr size_t kPageBytes = size_t{100} << 20;
    const std::string packed = Deflate(std::string(kPageBytes, ' '));
    std::string kids, pages;
    for (int i = 10; i < 14; ++i) {
        kids += Page(792, "/Contents " + std::to_string(i) + " 0 R");
        pages += Stream(i, packed, "/Filter /FlateDecode");
    }
    std::string path = "0 0 m";
    for (size_t i = 0; i < PdfBudget::kMaxPoints; ++i) path += " 1 1 l";
    const std::string spaces = "(" + std::string(PdfBudget::kMaxCharacters, ' ') + ") Tj";
    std::string arrays = "9 0 obj [";
    for (size_t i = 0; i < PdfBudget::kMaxObjects; ++i) arrays += "[]";
    const std::string brackets =
        Document(Page(), Stream(3, "0 0 1 1 re f") + arrays + "] endobj\n");
    for (const std::string& file : {Document(kids, pages), Document(Page(), Stream(3, path)),
                                    TextDocument(spaces), brackets}) {
        OutlineImport import;
        EXPECT_FALSE(Read(import, file));
    }
    EXPECT_EQ(Draw(path.substr(0, path.size() / 2) + " f").at(0).size(), PdfBudget::kMaxPoints / 2);
}

TEST(PdfObjects, ANumberKeepsItsSignAndPointAtTheStartOfASequence) {
    const PdfObjectStore store = ScanObjects("[-10 -20 600 800] -.5 +3 .25");
    std::vector<float> numbers;
    const auto collect = [&](const PdfObject& container) {
        for (const PdfObject* child : container.children) {
            if (const auto* number = child->As<PdfNumber>()) numbers.push_back(number->value);
        }
    };
    ASSERT_FALSE(store.root.children.empty());
    collect(*store.root.children.front());
    collect(store.root);
    EXPECT_EQ(numbers, (std::vector<float>{-10, -20, 600, 800, -0.5f, 3, 0.25f}));
}

TEST(PdfImport, ReportsWhatItPassesOver) {
    const std::string file =
        Document(Page(9, "/Contents [3 0 R] /Resources << /XObject << /X 4 0 R >> >>") +
                     "<< /Type /Pages >>",
                 Stream(3, "0 0 1 1 re f") + Stream(4, "", "/Subtype /Form") +
                     Stream(5, "", "/Type /ObjStm"));
    PdfDocument document;
    EXPECT_TRUE(document.Load(file));
    EXPECT_TRUE(document.GetContours().empty());
    EXPECT_EQ(document.GetNotes().size(), 4u);
}

TEST(PdfImport, BadFilesLeaveTheRecordUntouched) {
    std::vector<std::string> files = {
        "%!PS-Adobe-3.0",
        "%PDF-1.4\n[ >>",
        Document("", ""),
        Document(Page() + Page(9, "/Contents 4 0 R"),
                 Stream(3, "0 0 1 1 re f") + Stream(4, "not deflated", "/Filter /FlateDecode")),
    };
    const std::string whole = TextDocument("<0041> Tj");
    for (size_t size = 0; size < whole.size(); ++size) files.push_back(whole.substr(0, size));
    for (const std::string& file : files) {
        OutlineImport import;
        EXPECT_FALSE(Read(import, file)) << file;
        EXPECT_EQ(import.ToOutlineShape(), OutlineShape());
    }
}

TEST(PdfImport, SurvivesDamagedBytes) {
    const std::string whole =
        TextDocument("[(A\\101) 20 <0042>] TJ 0 0 m 1 1 2 2 3 3 c BI ID x EI h W");
    const std::string_view kBytes = "()<>[]/\\% R0\n\xff";
    std::mt19937 random(1);
    for (int round = 0; round < 2000; ++round) {
        std::string file = whole;
        for (int i = 0; i < 3; ++i) file[random() % file.size()] = kBytes[random() % kBytes.size()];
        OutlineImport import;
        const bool read = Read(import, file);
        EXPECT_EQ(read, !import.ignoreHandles);
    }
}

TEST(PdfFilters, DecodeAscii85) {
    EXPECT_EQ(DecodeAscii85("9jqo^~>ignored"), "Man ");
    EXPECT_EQ(DecodeAscii85("z9j\nqo~>"), "\0\0\0\0Man"s);
    EXPECT_EQ(DecodeAscii85("9"), "");
    for (const char* bad : {"9jz", "<~9j~>", "9v", "9\xff"})
        EXPECT_THROW(DecodeAscii85(bad), PdfError);
    EXPECT_EQ(DecodeFilter("41", "ASCIIHexDecode"), "");
}

TEST(PdfFilters, InflateIsBoundedAndAcceptsAShortStream) {
    const std::string data(100000, 'x');
    const std::string packed = Deflate(data);
    EXPECT_EQ(DecodeFlate(packed, data.size()), data);
    EXPECT_EQ(DecodeFlate(packed.substr(0, packed.size() - 4)), data);
    EXPECT_THROW(DecodeFlate(packed, data.size() - 1), PdfError);
}

TEST(PdfText, DecodesStrings) {
    const struct {
        std::string_view token;
        bool twoByteCodes;
        std::u16string codes;
    } kCases[] = {
        {"(\\101\\n\\))", false, u"An)"},
        {"(\xc3\xa9)", false, u"\u00e9"},
        {"(\xe9t\xe9)", false, u"\u00e9t\u00e9"},
        {"(a\\7)", false, u"a\7"},
        {"(a\\)", false, u"a"},
        {"<4142>", false, u"AB"},
        {"<41 4>", false, u"A@"},
        {"<004141>", true, u"A\u4100"},
        {"(\\000A\\001\\002\\003)", true, u"A\u0102"},
    };
    for (const auto& [token, twoByteCodes, codes] : kCases) {
        EXPECT_EQ(DecodePdfString(token, twoByteCodes), codes) << token;
    }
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
    EXPECT_EQ(document.GetNotes().size(), 1u);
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

}  // namespace
}  // namespace voxtrel::pdfparser
