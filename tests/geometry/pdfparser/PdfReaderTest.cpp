#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "geometry/pdfparser/OutlineImport.h"
#include "geometry/pdfparser/PdfDocument.h"
#include "geometry/pdfparser/PdfFilters.h"
#include "geometry/pdfparser/PdfInterpreter.h"
#include "geometry/pdfparser/PdfObjectStore.h"
#include "geometry/pdfparser/PdfSyntax.h"
#include "geometry/pdfparser/PdfTestFiles.h"
#include "support/TestFiles.h"

namespace voxtrel::pdfparser {
namespace {

using namespace std::string_literals;
using namespace pdftest;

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

// A path ended by n is painted neither way: no more than a clipping path.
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
        {triangle + "n" + triangle + "f", {3}},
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

// A page's box may stand in the page tree above it, and one that stands nowhere is US Letter.
TEST(PdfImport, StacksPagesByTheBoxesThatTheyInherit) {
    const std::string inheriting = "<< /Type /Page /Parent 2 0 R /Contents 3 0 R >>";
    const auto tops = [&](const std::string& pages, const std::string& tree) {
        std::string file = Document(pages, Stream(3, "0 0 1 1 re f"));
        file.replace(file.find("/Type /Pages"), 12, "/Type /Pages " + tree);
        std::vector<float> found;
        for (const auto& contour : ReadContours(file)) found.push_back(contour.at(0).anchor.y);
        return found;
    };
    const std::vector<float> stacked = tops(Page(300) + Page(300) + Page(300), "");
    EXPECT_EQ(stacked, (std::vector<float>{0, 300, 600}));
    EXPECT_EQ(tops(inheriting + inheriting + Page(300), "/MediaBox [0 0 200 300]"), stacked);
    EXPECT_EQ(tops(inheriting + Page(300, "/Contents 3 0 R /MediaBox [0 300 200 0]") + inheriting,
                   "/MediaBox [0 0 612 300]"),
              stacked);
    EXPECT_EQ(tops(inheriting + inheriting, ""), (std::vector<float>{0, 792}));
}

// A viewer turns a page clockwise by its "Rotate", its own or one that it inherits from the page
// tree, and the turned page keeps its lower left corner.
TEST(PdfImport, TurnsPagesAsAViewerShowsThem) {
    const std::string rectangle = Stream(3, "10 20 1 1 re f");
    const auto firstPoint = [&](const std::string& page, const std::string& tree) {
        std::string file = Document(page, rectangle);
        file.replace(file.find("/Type /Pages"), 12, "/Type /Pages " + tree);
        return ReadContours(file).at(0).at(0).anchor;
    };
    const struct {
        std::string page, tree;
        Float2 expected;  // In the page's space, y upward.
    } kCases[] = {
        {"/Rotate 0", "", {10, 20}},
        {"/Rotate 90", "", {20, 602}},
        {"/Rotate 180", "", {602, 772}},
        {"/Rotate 270", "", {772, 10}},
        {"/Rotate -90", "", {772, 10}},
        {"/Rotate -270", "", {20, 602}},
        {"/Rotate 450", "", {20, 602}},
        {"/Rotate 45", "", {10, 20}},
        {"/Rotate 89.6", "", {10, 20}},
        {"/Rotate 90.4", "", {10, 20}},
        {"/Rotate 90.0", "", {20, 602}},
        {"/Rotate /Ninety", "", {10, 20}},
        {"/Parent 2 0 R", "/Rotate 90", {20, 602}},
        {"/Parent 2 0 R", "/Rotate -90", {772, 10}},
        {"/Parent 2 0 R /Rotate 0", "/Rotate 90", {10, 20}},
        {"/Parent 2 0 R /Rotate 180", "/Rotate 90 /MediaBox [0 0 100 100]", {602, 772}},
    };
    for (const auto& [page, tree, expected] : kCases) {
        EXPECT_EQ(firstPoint(Page(792, "/Contents 3 0 R " + page), tree),
                  (Float2{expected.x, -expected.y}))
            << page << " " << tree;
    }
    // A box away from the origin turns about itself; one inherited from the tree serves too.
    const std::string away = "<< /Type /Page /Contents 3 0 R /Parent 2 0 R /Rotate 90 ";
    EXPECT_EQ(firstPoint(away + "/MediaBox [100 200 712 992] >>", ""), (Float2{-80, -902}));
    EXPECT_EQ(firstPoint(away + ">>", "/MediaBox [100 200 712 992]"), (Float2{-80, -902}));
}

TEST(PdfImport, StacksTurnedPagesByTheHeightThatTheyAreShown) {
    const Contours contours = ReadContours(Document(
        Page(792, "/Contents 3 0 R /Rotate 90") + Page(792, "/Contents 3 0 R /Rotate 180") + Page(),
        Stream(3, "0 0 1 1 re f")));
    ASSERT_EQ(contours.size(), 3u);
    EXPECT_EQ(contours[0][0].anchor.y, -612);
    EXPECT_EQ(contours[1][0].anchor.y, -180);
    EXPECT_EQ(contours[2][0].anchor.y, 612 + 792);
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
        Document(Page(9, "/Contents [3 0 R] /Resources << /XObject << /X 4 0 R /Y 6 0 R >> >>") +
                     "<< /Type /Pages >>",
                 Stream(3, "0 0 1 1 re f") + Stream(4, "", "/Subtype /Form") +
                     Stream(5, "", "/Type /ObjStm") + Stream(6, "", "/Subtype /Image"));
    PdfDocument document;
    EXPECT_TRUE(document.Load(file));
    EXPECT_TRUE(document.GetContours().empty());
    EXPECT_EQ(document.GetNotes().size(), 5u);

    PdfDocument inlinePicture;
    EXPECT_TRUE(inlinePicture.Load(Document(Page(), Stream(3, "BI /W 1 /H 1 ID \1 EI"))));
    EXPECT_EQ(inlinePicture.GetNotes(), PdfNotes{kPicturesNote});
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

}  // namespace
}  // namespace voxtrel::pdfparser
