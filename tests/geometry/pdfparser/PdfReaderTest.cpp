/*
 * Checks the PDF reader from single filters up to whole files, by building small PDFs in memory
 * and comparing the contours, notes and log lines that come back. Content passed to Draw is
 * wrapped by Stream, Page and Document, read by Read into an OutlineImport, and judged by its
 * contours. The expected points have y downward, so a PDF y of 2 appears as -2. DeflateInTwo and
 * WithByte make compressed data that breaks at a known place, which the filter test checks on the
 * bare decoder and the import test on a whole page. Tests that compare log lines open a LossScope
 * before they read and take its lines afterwards.
 */
#include <gmock/gmock.h>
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
#include "platform/image/FontFiles.h"
#include "support/TestFiles.h"

namespace voxtrel::pdfparser {
namespace {

using namespace std::string_literals;
using namespace pdftest;

// The import starts with one empty contour and a scale of 3. Loading adds to the contours already
// there, and the shape then compares equal to one built with 1.0f. The rectangle 1 2 3 4 runs from
// (1, 2) to (4, 6) and repeats its first corner at the end, which makes five points.
TEST(PdfImport, AppendsARectangleWithYNegated) {
    const test::TempFolder folder;
    OutlineImport import{.contours = {{}}, .scale = 3};
    ASSERT_TRUE(LoadPdfOutlines(
        import, folder.Write("a.pdf", Document(Page(), Stream(3, "1 2 3 4 re f")))));
    const Contours expected = {{}, {{{1, -2}}, {{4, -2}}, {{4, -6}}, {{1, -6}}, {{1, -2}}}};
    EXPECT_EQ(import.ToOutlineShape(), (OutlineShape{expected, 1.0f, false}));
    // A file that is not there is reported by the return value, not by an exception.
    EXPECT_FALSE(LoadPdfOutlines(import, folder.Path("missing.pdf")));
}

// A point is its anchor, then the handle coming in and the handle going out, both measured from
// the anchor. The first curve leaves (10, 10) toward (11, 12), so its out handle is (1, 2), or (1,
// -2) with y turned. The operator v takes the current point as its first control point and y takes
// the end point as its second, which is why those two handles are zero.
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
    // Three points, left open, with a leading space so that it can follow any operator. A case
    // adds what closes or paints it.
    const std::string triangle = " 0 0 m 100 0 l 100 100 l ";
    const struct {
        std::string content;
        // One entry for each contour kept, in drawing order. An open triangle counts 3, and one
        // closed by h, b* or s counts 4 because the start is repeated. A path painted again is
        // kept once, in its first form: f and then s gives {3}. A triangle led back to its start
        // by a line of its own is no such repeat, hence {3, 4, 3}. Operators inside comments,
        // strings and inline picture data must not be run.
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

// The second point of a line from (0, 0) to (10, 0) shows the matrix in force. A later cm acts on
// the point first: scaling by 2 gives 20, and moving by 100 then gives (120, 100).
TEST(PdfImport, FollowsTheTransformation) {
    std::string saves, restores;
    // Nesting of 5000 levels must neither exhaust the reader nor lose the matrix saved outside it.
    // The last case drops one "Q ", so a save is still open when the line is drawn, and the scale
    // of 2 holds.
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

// A page is moved down by the summed heights of the pages before it: 0, then 792, then 792 + 612 =
// 1404. The content stream belongs to three pages, so it has to be drawn once for each of them.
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
    // Reads the file with `tree` added to the page tree's dictionary, and gives the y of the first
    // point on each page. The rectangle starts at the page's origin, so this is how far down the
    // page was moved.
    const auto tops = [&](const std::string& pages, const std::string& tree) {
        std::string file = Document(pages, Stream(3, "0 0 1 1 re f"));
        // The 12 is the length of "/Type /Pages". The catalog's "/Type /Catalog /Pages" does not
        // match the search, so the entries land in object 2.
        file.replace(file.find("/Type /Pages"), 12, "/Type /Pages " + tree);
        std::vector<float> found;
        for (const auto& contour : ReadContours(file)) found.push_back(contour.at(0).anchor.y);
        return found;
    };
    const std::vector<float> stacked = tops(Page(300) + Page(300) + Page(300), "");
    EXPECT_EQ(stacked, (std::vector<float>{0, 300, 600}));
    EXPECT_EQ(tops(inheriting + inheriting + Page(300), "/MediaBox [0 0 200 300]"), stacked);
    // The middle page carries a second MediaBox whose corners run from top to bottom. Its height
    // must still count as 300, not -300.
    EXPECT_EQ(tops(inheriting + Page(300, "/Contents 3 0 R /MediaBox [0 300 200 0]") + inheriting,
                   "/MediaBox [0 0 612 300]"),
              stacked);
    // With no box on the page or in the tree, the second page starts 792 lower, the height of US
    // Letter.
    EXPECT_EQ(tops(inheriting + inheriting, ""), (std::vector<float>{0, 792}));
}

// A viewer turns a page clockwise by its "Rotate", its own or one that it inherits from the page
// tree, and the turned page keeps its lower left corner.
TEST(PdfImport, TurnsPagesAsAViewerShowsThem) {
    const std::string rectangle = Stream(3, "10 20 1 1 re f");
    // Gives where the corner (10, 20) of the rectangle lands once the page is turned.
    const auto firstPoint = [&](const std::string& page, const std::string& tree) {
        std::string file = Document(page, rectangle);
        file.replace(file.find("/Type /Pages"), 12, "/Type /Pages " + tree);
        return ReadContours(file).at(0).at(0).anchor;
    };
    // On a page 612 by 792, a turn of 90 takes (x, y) to (y, 612 - x), so (10, 20) lands on (20,
    // 602); 180 gives (612 - 10, 792 - 20), and 270 gives (792 - 20, 10). Angles wrap at 360, so
    // -90 equals 270 and 450 equals 90. A value that is not a multiple of 90 turns nothing and is
    // not rounded, as 89.6 and 90.4 show. The page's own Rotate and box win over those of the
    // tree.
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
    // Measured from the box's corner (100, 200), the point (10, 20) is (-90, -180). The turn makes
    // it (-180, 612 + 90 = 702), and adding the corner back gives (-80, 902).
    EXPECT_EQ(firstPoint(away + "/MediaBox [100 200 712 992] >>", ""), (Float2{-80, -902}));
    EXPECT_EQ(firstPoint(away + ">>", "/MediaBox [100 200 712 992]"), (Float2{-80, -902}));
}

TEST(PdfImport, StacksTurnedPagesByTheHeightThatTheyAreShown) {
    // The first page is shown 612 high, since a quarter turn swaps its sides, and its origin goes
    // to the top left, at -612. On the second page the origin goes to the top right, at -792, and
    // the 612 above it brings that to -180. The third starts after 612 + 792.
    const Contours contours = ReadContours(Document(
        Page(792, "/Contents 3 0 R /Rotate 90") + Page(792, "/Contents 3 0 R /Rotate 180") + Page(),
        Stream(3, "0 0 1 1 re f")));
    ASSERT_EQ(contours.size(), 3u);
    EXPECT_EQ(contours[0][0].anchor.y, -612);
    EXPECT_EQ(contours[1][0].anchor.y, -180);
    EXPECT_EQ(contours[2][0].anchor.y, 612 + 792);
}

// Document writes no cross-reference table, so objects have to be found by scanning the text.
TEST(PdfImport, FindsObjectsWithoutTheCrossReferenceTable) {
    const std::string rectangle = Stream(3, "0 0 1 1 re f");
    // These cases put trouble in the way of the scan: an escaped parenthesis in a string, brackets
    // that do not match, and two objects numbered 3, of which the later one counts. In the last,
    // the trailer follows a dictionary that is not closed, and the /XRef stream also names the
    // root.
    const std::string kObjects[] = {
        "9 0 obj << /Title (a \\( b) >> endobj\n" + rectangle,
        "9 0 obj [ >> ] endobj 8 0 obj << ] >> endobj ] >>\n" + rectangle,
        Stream(3, "") + rectangle,
        Stream(9, "", "/Type /XRef /Root 1 0 R") + rectangle + "<< /Unclosed ",
    };
    for (const std::string& objects : kObjects) {
        EXPECT_EQ(ReadContours(Document(Page(), objects)).size(), 1u) << objects;
    }
    // A null entry ahead of /Contents must not hide the entries after it.
    EXPECT_EQ(ReadContours(Document(Page(9, "/Annots null /Contents 3 0 R"), rectangle)).size(),
              1u);
}

// Repeated paths are dropped, so a new path has to be looked up among the earlier ones. Here they
// share their start point, and a lookup that compared those one by one would make about 80000 *
// 80000 / 2 = 3.2 billion comparisons.
TEST(PdfImport, ManyPathsFromOnePointTakeOneLookEach) {
    constexpr size_t kPaths = 80000;
    std::string content;
    for (size_t i = 1; i <= kPaths; ++i) content += "0 0 m " + std::to_string(i) + " 0 l\n";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Draw(content + "S").size(), kPaths);
    // A generous bound: it is there to catch quadratic time, not to measure speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Each is a small file, or one of few bytes for each object, point or character that it makes.
TEST(PdfImport, RefusesFilesThatWouldTakeAllMemory) {
    // Four pages of 100 MiB of spaces decode to 400 MiB, while the file holds only their
    // compressed form.
    constexpr size_t kPageBytes = size_t{100} << 20;
    const std::string packed = Deflate(std::string(kPageBytes, ' '));
    std::string kids, pages;
    for (int i = 10; i < 14; ++i) {
        kids += Page(792, "/Contents " + std::to_string(i) + " 0 R");
        pages += Stream(i, packed, "/Filter /FlateDecode");
    }
    // The move and kMaxPoints lines make one point more than the budget. No operator paints the
    // path, so the points must be counted while it is being built.
    std::string path = "0 0 m";
    for (size_t i = 0; i < PdfBudget::kMaxPoints; ++i) path += " 1 1 l";
    // Spaces leave no outline, so a limit on points would not notice this text.
    const std::string spaces = "(" + std::string(PdfBudget::kMaxCharacters, ' ') + ") Tj";
    std::string arrays = "9 0 obj [";
    for (size_t i = 0; i < PdfBudget::kMaxObjects; ++i) arrays += "[]";
    // The page itself is sound and the arrays are used by nothing, so the number of objects alone
    // must cause the refusal.
    const std::string brackets =
        Document(Page(), Stream(3, "0 0 1 1 re f") + arrays + "] endobj\n");
    for (const std::string& file : {Document(kids, pages), Document(Page(), Stream(3, path)),
                                    TextDocument(spaces), brackets}) {
        OutlineImport import;
        EXPECT_FALSE(Read(import, file));
    }
    // Half of the path still draws. For an even kMaxPoints of n, the text has 5 + 6n characters,
    // and its first 3n + 2 hold the move, n/2 - 1 whole lines and a stray "1": n/2 points.
    EXPECT_EQ(Draw(path.substr(0, path.size() / 2) + " f").at(0).size(), PdfBudget::kMaxPoints / 2);
}

TEST(PdfObjects, ANumberKeepsItsSignAndPointAtTheStartOfASequence) {
    const PdfObjectStore store = ScanObjects("[-10 -20 600 800] -.5 +3 .25");
    std::vector<float> numbers;
    // Looks one level deep and passes over children that are not numbers, so the array inside the
    // root adds nothing when the root itself is collected.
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

// Features that the reader does not draw leave notes, yet the file still counts as read. The
// contents stand in an array here, and the rectangle in object 3 is not drawn.
TEST(PdfImport, ReportsWhatItPassesOver) {
    const std::string file =
        Document(Page(9, "/Contents [3 0 R] /Resources << /XObject << /X 4 0 R /Y 6 0 R >> >>") +
                     "<< /Type /Pages >>",
                 Stream(3, "0 0 1 1 re f") + Stream(4, "", "/Subtype /Form") +
                     Stream(5, "", "/Type /ObjStm") + Stream(6, "", "/Subtype /Image"));
    PdfDocument document;
    EXPECT_TRUE(document.Load(file));
    EXPECT_TRUE(document.GetContours().empty());
    // The losses are a set of strings, so the same note made twice would count once.
    EXPECT_EQ(document.GetNotes().losses.size(), 5u);

    PdfDocument inlinePicture;
    EXPECT_TRUE(inlinePicture.Load(Document(Page(), Stream(3, "BI /W 1 /H 1 ID \1 EI"))));
    EXPECT_EQ(inlinePicture.GetNotes().losses, std::set<std::string>{std::string(kPicturesNote)});
}

TEST(PdfImport, BadFilesLeaveTheRecordUntouched) {
    std::vector<std::string> files = {
        "%!PS-Adobe-3.0",
        "%PDF-1.4\n[ >>",
        Document("", ""),
    };
    const std::string whole = TextDocument("<0041> Tj");
    // Stops one short of the whole, which would be read. Even the longest cut lacks the last ">"
    // of the trailer, and must be refused.
    for (size_t size = 0; size < whole.size(); ++size) files.push_back(whole.substr(0, size));
    for (const std::string& file : files) {
        OutlineImport import;
        EXPECT_FALSE(Read(import, file)) << file;
        // A refused file must leave the import equal to a fresh one, with no contours from the
        // part that was read.
        EXPECT_EQ(import.ToOutlineShape(), OutlineShape());
    }
}

// Nothing is asked of the result except that reading ends without a crash and that the return
// value agrees with the record.
TEST(PdfImport, SurvivesDamagedBytes) {
    const std::string whole =
        TextDocument("[(A\\101) 20 <0042>] TJ 0 0 m 1 1 2 2 3 3 c BI ID x EI h W");
    const std::string_view kBytes = "()<>[]/\\% R0\n\xff";
    // The fixed seed makes the same damaged files on each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 2000; ++round) {
        std::string file = whole;
        // The replacements are mostly characters with a meaning in PDF syntax, which upset the
        // parser more than random bytes would. The same place may be hit twice.
        for (int i = 0; i < 3; ++i) file[random() % file.size()] = kBytes[random() % kBytes.size()];
        OutlineImport import;
        const bool read = Read(import, file);
        // ignoreHandles is cleared by a successful read and stays set after a refused one, so it
        // shows whether the record was touched.
        EXPECT_EQ(read, !import.ignoreHandles);
    }
}

TEST(PdfFilters, DecodeAscii85) {
    // Five characters carry four bytes, and what follows "~>" is not read.
    EXPECT_EQ(DecodeAscii85("9jqo^~>ignored").bytes, "Man ");
    // A "z" stands for four zero bytes, the line break is skipped, and the four characters left at
    // the end give three bytes. The s suffix keeps the zeros in the expected string.
    EXPECT_EQ(DecodeAscii85("z9j\nqo~>").bytes, "\0\0\0\0Man"s);
    // One character is too little for a byte, so it gives nothing.
    EXPECT_EQ(DecodeAscii85("9").bytes, "");
    // What comes before a character that breaks a group is kept.
    for (const char* bad : {"9jqo^9jz", "9jqo^<~9j~>", "9jqo^9v", "9jqo^9\xff"}) {
        // The breaks are a "z" inside a group, a "~" without its ">", a character past "u", and a
        // byte outside ASCII. Each comes after one whole group, "Man ".
        const PdfDecoded decoded = DecodeAscii85(bad);
        EXPECT_EQ(decoded.bytes, "Man ") << bad;
        EXPECT_THAT(decoded.damage, ::testing::HasSubstr("ASCII85Decode")) << bad;
    }
    // DecodeFilter gives no bytes for this filter, though the data is well formed.
    EXPECT_EQ(DecodeFilter("41", "ASCIIHexDecode").bytes, "");
}

/// Deflate data that packs `first` in blocks of its own, so that damage right after them keeps
/// all of it, and then `second`.
struct PackedInTwo {
    std::string bytes;
    size_t secondStart = 0;  ///< Where the blocks of `second` begin.
};

// Z_FULL_FLUSH ends the first part on a byte boundary and forgets its history, so `second` refers
// to nothing before it and total_out is exactly where its blocks begin.
PackedInTwo DeflateInTwo(const std::string& first, const std::string& second) {
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    // deflate is called once for each part, without a loop, so the buffer must hold the entire
    // output from the start. The 64 extra bytes leave room for the flush, which compressBound does
    // not count.
    PackedInTwo packed{std::string(compressBound(first.size() + second.size()) + 64, '\0')};
    stream.next_out = reinterpret_cast<Bytef*>(packed.bytes.data());
    stream.avail_out = static_cast<uInt>(packed.bytes.size());
    for (const auto& [part, flush] : {std::pair{&first, Z_FULL_FLUSH}, {&second, Z_FINISH}}) {
        // zlib may declare next_in without const; deflate only reads through it.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part->data()));
        stream.avail_in = static_cast<uInt>(part->size());
        deflate(&stream, flush);
        if (flush == Z_FULL_FLUSH) packed.secondStart = stream.total_out;
    }
    packed.bytes.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// Works on a copy, so the caller's data stays whole for the next case. A place past the end
// throws.
std::string WithByte(std::string bytes, size_t at, char value) {
    bytes.at(at) = value;
    return bytes;
}

// Viewers draw what decodes: a checksum that does not hold costs nothing, and damage inside the
// data costs only what follows it.
TEST(PdfFilters, InflateKeepsWhatDecodesBeforeTheDamage) {
    std::string first, second;
    for (int i = 0; i < 20000; ++i) first += std::to_string(i * 7919 % 10007) + ' ';
    // The largest product, 19999 * 104729, is about 2.09 billion and just fits a 32-bit int. A
    // count above 20506 would overflow.
    for (int i = 0; i < 20000; ++i) second += std::to_string(i * 104729 % 10009) + ' ';
    const std::string whole = first + second;
    const auto [packed, cut] = DeflateInTwo(first, second);
    // The header byte of a last block of the reserved type.
    constexpr char kBadBlock = 0x07;
    // The last four bytes of zlib data are its checksum, so changing or removing them costs no
    // content. Damage or a cut at `cut` leaves exactly `first`. The two kinds of fault are
    // reported apart: `damage` where content is lost, `checksumFault` where it is not.
    const struct {
        std::string name, packed, bytes, damage, checksumFault;
    } kCases[] = {
        {"whole", packed, whole, "", ""},
        {"another checksum", WithByte(packed, packed.size() - 1, packed.back() ^ 1), whole, "",
         "does not match what it decodes to"},
        {"no checksum", packed.substr(0, packed.size() - 4), whole, "", "is missing"},
        {"damaged", WithByte(packed, cut, kBadBlock), first,
         "its FlateDecode data is damaged (invalid block type)", ""},
        {"cut", packed.substr(0, cut), first, "its FlateDecode data ends early", ""},
        {"no deflate data", "not deflated", "",
         "its FlateDecode data is damaged (incorrect header check)", ""},
    };
    for (const auto& [name, data, bytes, damage, checksumFault] : kCases) {
        const PdfDecoded decoded = DecodeFlate(data);
        EXPECT_EQ(decoded.bytes.size(), bytes.size()) << name;
        // Compared inside EXPECT_TRUE so that a failure does not print both long strings.
        EXPECT_TRUE(decoded.bytes == bytes) << name;
        EXPECT_EQ(decoded.damage, damage) << name;
        EXPECT_EQ(decoded.checksumFault, checksumFault) << name;
    }
    // The limit is inclusive: output of exactly that size passes, and one byte more throws instead
    // of returning a shortened result.
    EXPECT_EQ(DecodeFlate(packed, whole.size()).bytes, whole);
    EXPECT_THROW(DecodeFlate(packed, whole.size() - 1), PdfError);
}

/// The lines that reading `file` leaves, and whether it was read.
std::pair<bool, std::vector<std::string>> ReadLines(const std::string& file) {
    LossScope lines;
    OutlineImport import;
    const bool read = Read(import, file);
    return {read, lines.Take().Lines()};
}

// A page whose content is damaged draws what came before the damage, and a line that names the
// object says what is left out. A checksum that does not hold draws the page whole, with a warning
// at most; so does an embedded font's.
TEST(PdfImport, DrawsWhatADamagedStreamHoldsBeforeTheDamage) {
    // This line has 15 characters with its line break, the number that the expected messages give.
    const std::string first = "0 0 10 10 re f\n";
    const std::string second = "20 0 10 10 re f\n";
    const auto [packed, cut] = DeflateInTwo(first, second);
    const auto page = [](const std::string& data) {
        return Document(Page(), Stream(3, data, "/Filter /FlateDecode"));
    };
    const Contours whole = ReadContours(page(packed));
    ASSERT_EQ(whole.size(), 2u);
    // "test" is the name that Read passes along with the bytes.
    const std::string kLeftOut = "test: the stream of object 3 is incomplete: ";
    const struct {
        std::string name, data;
        size_t contours;
        std::string line;
    } kCases[] = {
        {"another checksum", WithByte(packed, packed.size() - 1, packed.back() ^ 1), 2,
         "warning: test: the checksum of the FlateDecode data of object 3 does not match what it "
         "decodes to; all that it decodes to is read."},
        {"damaged", WithByte(packed, cut, 0x07), 1,
         kLeftOut + "its FlateDecode data is damaged (invalid block type), so what follows the "
                    "first 15 bytes that it decodes to is left out."},
        {"cut", packed.substr(0, cut), 1,
         kLeftOut + "its FlateDecode data ends early, so what follows the first 15 bytes that it "
                    "decodes to is left out."},
        {"no deflate data", "not deflated", 0,
         "test: the stream of object 3 is left out: its FlateDecode data is damaged (incorrect "
         "header check)."},
    };
    for (const auto& [name, data, contours, line] : kCases) {
        OutlineImport import;
        LossScope lines;
        ASSERT_TRUE(Read(import, page(data))) << name;
        // The contours must be the leading ones of the whole page. Data that decodes to nothing
        // leaves none, and the file still counts as read.
        EXPECT_EQ(import.contours, std::vector(whole.begin(), whole.begin() + contours)) << name;
        EXPECT_THAT(lines.Take().Lines(), ::testing::ElementsAre(line)) << name;
    }

    // The streams before and after a damaged one are drawn.
    const Contours pages = ReadContours(
        Document(Page(100) + Page(100, "/Contents 4 0 R") + Page(100, "/Contents 5 0 R"),
                 Stream(3, "0 0 1 1 re f") + Stream(4, "not deflated", "/Filter /FlateDecode") +
                     Stream(5, Deflate("0 0 1 1 re f"), "/Filter /FlateDecode")));
    // The middle page gives nothing, and the pages around it give one rectangle each.
    EXPECT_EQ(pages.size(), 2u);

    const std::string program = test::ReadText(platform::FindFontFile("DejaVu Sans"));
    const std::string font = Deflate(program);
    const auto text = [](const std::string& packedProgram) {
        return Document(Page(100, "/Contents 3 0 R /Resources << /Font << /F1 4 0 R >> >>"),
                        Stream(3, "BT /F1 10 Tf (S) Tj ET") +
                            Stream(5, packedProgram, "/Filter /FlateDecode") +
                            "4 0 obj << /Subtype /TrueType /BaseFont /DejaVuSans /FontDescriptor "
                            "<< /FontFile2 5 0 R >> >>\n");
    };
    const Contours embedded = ReadContours(text(font));
    // Changes a byte of the font's checksum, not of its data, so the glyph must come out the same.
    EXPECT_EQ(ReadContours(text(WithByte(font, font.size() - 2, font[font.size() - 2] ^ 1))),
              embedded);
    const auto [read, lines] = ReadLines(text(font.substr(0, font.size() - 4)));
    EXPECT_TRUE(read);
    EXPECT_THAT(lines, ::testing::ElementsAre(::testing::StartsWith("warning: test: the checksum "
                                                                    "of the FlateDecode data of "
                                                                    "object 5 is missing")));
}

}  // namespace
}  // namespace voxtrel::pdfparser
