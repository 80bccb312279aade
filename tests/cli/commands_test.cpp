// zemokar-tool's three commands against the designer itself: export gives the bytes of the
// designer's Export after a Load of the same file, render the designer's frame after that Load,
// and info the file's header and objects, for a file holding every type.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/colour_schemes.h"
#include "platform/display.h"
#include "platform/headless/png.h"
#include "platform/mouse.h"
#include "tests/cli/tool_fixture.h"
#include "tests/support/test_support.h"

namespace {

using tool_testing::read_file;
using tool_testing::run_tool;
using tool_testing::write_file;

// 1997-03-07 09:05:00 UTC; nine hours later in the child's time zone, which must not be used.
constexpr platform::LocalTime kEpochUtc = {7, 3, 1997, 9, 5};
// The child process gets a fixed clock, so its export can match the designer's byte for byte. The
// value is 9,927 days and 32,700 seconds after the epoch, which is 9:05 UTC on 7 March 1997. In
// POSIX form XYZ-9 lies nine hours east of UTC, so a tool that used local time would write 18:5
// instead of 9:5.
const std::map<std::string, std::string> kReproducible = {{"SOURCE_DATE_EPOCH", "857725500"},
                                                          {"TZ", "XYZ-9"}};

// Gives its tests, and the parameterised suites derived from it, a fresh all.obl, which the tool
// and the designer then both read.
class ToolCommandsTest : public tool_testing::ToolFixture {
  protected:
    void SetUp() override {
        ToolFixture::SetUp();
        write_file("all.obl", tool_testing::every_type_file());
    }
    // Runs the designer's main loop until its script is used up.
    void run_designer() { ASSERT_EQ(run(), -1); }
};

// One row describes the same export twice, as tool arguments and as designer input, so the fields
// must agree: a header in tool_args has to be repeated in designer_header.
struct ExportCase {
    const char* name;
    std::vector<std::string> tool_args;  // after "export all.obl"
    // The file the tool is expected to write: the name given in tool_args, or tmp.asm when they
    // give none.
    std::string tool_output;
    std::string designer_header;  // typed into the Export dialog; empty: as offered
};

// gtest finds this by argument-dependent lookup and shows the case's name in its messages instead
// of dumping the struct's bytes.
void PrintTo(const ExportCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolExportTest : public ToolCommandsTest, public testing::WithParamInterface<ExportCase> {};

// The tool runs first, as a process of its own. The load and export input for the designer is then
// queued on the host, and nothing happens there until run_designer() plays it. The designer writes
// to designer.asm, a name no case uses for the tool, so neither result overwrites the other.
TEST_P(ToolExportTest, WritesTheDesignersExportOfTheList) {
    const ExportCase& c = GetParam();
    std::vector<std::string> args = {"export", "all.obl"};
    args.insert(args.end(), c.tool_args.begin(), c.tool_args.end());
    const tool_testing::ToolRun tool = run_tool(args, kReproducible);
    ASSERT_EQ(tool.status, 0) << tool.err;
    EXPECT_EQ(tool.err, "");

    // The designer reads its time from the host, so it is set to the moment that the tool gets
    // through its environment.
    host().set_local_time(kEpochUtc);
    load_through_menu("all.obl");
    open_menu();
    export_through_menu("designer.asm", c.designer_header);
    run_designer();
    ASSERT_EQ(host().error_sounds(), 0);

    const std::vector<uint8_t> from_tool = read_file(c.tool_output);
    const std::vector<uint8_t> from_designer = read_file("designer.asm");
    // Two empty or cut-short exports could also be equal, so a minimum size is required before the
    // comparison.
    ASSERT_GT(from_designer.size(), 2000u);
    // Comparing inside EXPECT_TRUE keeps gtest from printing two byte vectors; a failure shows the
    // tool's export as readable text.
    EXPECT_TRUE(from_tool == from_designer) << std::string(from_tool.begin(), from_tool.end());
    const std::string text(from_tool.begin(), from_tool.end());
    // Day, month, hour and minute are written without leading zeros, so 09:05 appears as 9:5.
    EXPECT_NE(text.find("Date of creation: 7.3.1997.      Time of creation: 9:5\r\n"),
              std::string::npos);
}

const ExportCase kExportCases[] = {
    {"FileHeaderAndDefaultOutput", {}, "tmp.asm", ""},
    {"GivenOutput", {"out.asm"}, "out.asm", ""},
    {"GivenHeader", {"--header", "Panel_7", "h.asm"}, "h.asm", "Panel_7"},
    {"GivenHeaderWithEquals", {"--header=Panel_7"}, "tmp.asm", "Panel_7"},
    {"GivenHeaderOf50Characters",
     {"--header", std::string(50, 'H')},
     "tmp.asm",
     std::string(50, 'H')},
};
INSTANTIATE_TEST_SUITE_P(Cases, ToolExportTest, testing::ValuesIn(kExportCases),
                         testing_support::case_name<ExportCase>);

// The old file has three bytes, so a size above 2,000 proves it was replaced. The folder list is
// compared whole, so a leftover file under another name fails the test.
TEST_F(ToolCommandsTest, ExportReplacesAnOldFileAndLeavesNoTemporaryFile) {
    write_file("tmp.asm", {'o', 'l', 'd'});
    const tool_testing::ToolRun tool = run_tool({"export", "all.obl"}, kReproducible);
    ASSERT_EQ(tool.status, 0) << tool.err;
    EXPECT_GT(read_file("tmp.asm").size(), 2000u);
    EXPECT_EQ(folder_files(), (std::vector<std::string>{"all.obl", "tmp.asm"}));
}

// As with the export cases, options and the scheme and font_box numbers state the same choice for
// the two programs and must be changed together.
struct RenderCase {
    const char* name;
    std::vector<std::string> options;
    int scheme, font_box;  // chosen in the designer after the Load; 0: none chosen
    uint8_t work_area;     // the colour expected behind the objects
};

void PrintTo(const RenderCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolRenderTest : public ToolCommandsTest, public testing::WithParamInterface<RenderCase> {};

TEST_P(ToolRenderTest, DrawsTheDesignersFrameAfterLoad) {
    const RenderCase& c = GetParam();
    std::vector<std::string> args = {"render", "all.obl", "all.png"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const tool_testing::ToolRun tool = run_tool(args);
    ASSERT_EQ(tool.status, 0) << tool.err;

    load_through_menu("all.obl");
    // With neither chosen the dialog stays closed, so that case compares the start-up colours and
    // font.
    if (c.scheme != 0 || c.font_box != 0) {
        // The Miscellaneous dialog: the scheme by its Alt+digit, the font box clicked, then Ok
        // (Enter), after which the designer repaints the whole screen.
        constexpr uint8_t kItemMiscellaneous = 0x32, kDigit[5] = {0, 0x02, 0x03, 0x04, 0x05};
        // Both tables are indexed by the scheme or box number, and entry 0 is a filler that the
        // tests for 0 keep from being used. Font box 3, for example, is clicked at (330, 255).
        constexpr int kFontX = 330, kBoxY[5] = {0, 225, 240, 255, 270};
        open_menu();
        choose(kItemMiscellaneous);
        if (c.scheme != 0) choose(kDigit[c.scheme]);
        if (c.font_box != 0) host().click(kFontX, kBoxY[c.font_box]).wait(50);
        enter();
    }
    host().move(630, 470).wait(50);
    run_designer();
    ASSERT_EQ(lists::object_count(), 11);
    // The frame the designer shows, without its pointer.
    platform::hide_pointer();
    // The frame has to be presented again once the pointer is hidden, because last_frame() would
    // otherwise still be the one with the pointer in it.
    present();
    const platform::headless::Frame& frame = host().last_frame();

    std::vector<uint8_t> pixels, palette;
    int width = 0, height = 0;
    ASSERT_TRUE(platform::headless::read_indexed_png("all.png", pixels, width, height, palette));
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    // Kept in the build folder for a look at what the tool draws.
    const std::string seen = testing_support::write_actual_png(std::string("tool_") + c.name);
    // The pixels are palette indices, so this alone would not notice wrong colours; the palettes
    // are compared separately below.
    EXPECT_TRUE(pixels == frame.pixels) << "the designer's frame: " << seen;
    ASSERT_EQ(palette.size(), 768u);
    // 256 entries of three components. A PNG palette holds eight-bit components, so the frame's
    // values are converted before they are compared.
    for (size_t i = 0; i < 768; ++i) {
        ASSERT_EQ(palette[i], platform::eight_bit_component(frame.palette[i])) << i;
    }
    EXPECT_EQ(pixels[0], c.work_area);
    EXPECT_EQ(pixels[size_t(639 * 480 - 1)], c.work_area);
    // The objects are drawn: over 10,000 pixels are not work area.
    const auto background = std::count(pixels.begin(), pixels.end(), c.work_area);
    // At most 297,199 of the 307,200 pixels may be background. Without this, two equally blank
    // pictures would pass.
    EXPECT_LT(background, 640 * 480 - 10000);
}

// The rows cover both option spellings and both orders of --scheme and --font. The last column is
// the face colour of the scheme, or 10 when none is chosen.
const RenderCase kRenderCases[] = {
    {"StartUpColours", {}, 0, 0, 10},
    {"BlueSchemeFontBox3", {"--scheme", "3", "--font", "3"}, 3, 3, 0xBB},
    {"RedSchemeFontBox4", {"--font=4", "--scheme=2"}, 2, 4, 0x3B},
    {"GreenScheme", {"--scheme", "4"}, 4, 0, 0x79},
};
// The prefix can be the same as for the export cases because gtest joins it with the suite's name.
INSTANTIATE_TEST_SUITE_P(Cases, ToolRenderTest, testing::ValuesIn(kRenderCases),
                         testing_support::case_name<RenderCase>);

TEST_F(ToolCommandsTest, RenderScaleRepeatsEveryPixel) {
    ASSERT_EQ(run_tool({"render", "all.obl", "one.png"}).status, 0);
    ASSERT_EQ(run_tool({"render", "all.obl", "three.png", "--scale", "3"}).status, 0);
    std::vector<uint8_t> one, three, palette_one, palette_three;
    int w1 = 0, h1 = 0, w3 = 0, h3 = 0;
    ASSERT_TRUE(platform::headless::read_indexed_png("one.png", one, w1, h1, palette_one));
    ASSERT_TRUE(platform::headless::read_indexed_png("three.png", three, w3, h3, palette_three));
    ASSERT_EQ(w3, 1920);
    ASSERT_EQ(h3, 1440);
    EXPECT_EQ(palette_three, palette_one);
    // Mismatches are counted and checked once, since an expectation per pixel could report
    // 2,764,800 failures.
    size_t differing = 0;
    for (int y = 0; y < h3; ++y) {
        for (int x = 0; x < w3; ++x) {
            // Integer division maps each 3 by 3 block to one source pixel: x 5, y 7 reads column 1
            // of row 2, index 2 * 640 + 1 = 1281.
            if (three[size_t(y * w3 + x)] != one[size_t((y / 3) * w1 + x / 3)]) ++differing;
        }
    }
    EXPECT_EQ(differing, 0u);
}

// The whole output is compared, so field order and tabs count too. An empty procedure or text
// still keeps its tab, no flags print as 0, bytes such as 0x82 and 0x7F appear as \x escapes, and
// a backslash is doubled.
TEST_F(ToolCommandsTest, InfoListsTheHeaderAndEveryObjectInListOrder) {
    const tool_testing::ToolRun tool = run_tool({"info", "all.obl"});
    ASSERT_EQ(tool.status, 0) << tool.err;
    EXPECT_EQ(tool.err, "");
    // clang-format off
    const std::string expected =
        "header\tScreen\n"
        "0\tNormalButton\tTOk\t(20,20)-(90,36)\tCrniOkvir+Aktivan+Postoji+OneClick\tOk_proc\tAscii_O\t&Ok\n"
        "1\tArrayBox\tTArray\t(20,50)-(120,90)\tCrniOkvir+Aktivan+Postoji\tArray_proc\t255\t\n"
        "2\tPanelBox\tTPanel\t(20,100)-(150,120)\tCrniOkvir+Aktivan+Postoji\t\t255\tCaf\\x82\\x7F \\\\\n"
        "3\tEditBox\tTEdit\t(20,130)-(150,141)\tCrniOkvir+Aktivan+Postoji\tEdit_proc\t255\t\n"
        "4\tSpriteButton\tTSprite\t(200,20)-(230,50)\tCrniOkvir+Aktivan+Postoji\tSprite_proc\t255\t\n"
        "5\tCheckBoxKruzic\tTRound\t(200,60)-(280,70)\tAktivan+Postoji\tRound_proc\tAlt_R\tRound\n"
        "6\tCheckBoxKvadratic\tTSquare\t(200,80)-(280,90)\tAktivan+Postoji\tSquare_proc\t255\tSquare\n"
        "7\tBitmapButton\tTBitmap\t(300,20)-(340,60)\tCrniOkvir+Aktivan+Postoji+NeZaKey\tBitmap_proc\t255\t\n"
        "8\tHorizontalScrollBar\tTHBar\t(20,200)-(220,215)\tCrniOkvir+Aktivan+Postoji+OneClick\tH_proc\t255\t\n"
        "9\tVerticalScrollBar\tTVBar\t(400,20)-(415,220)\t0\tV_proc\t255\t\n"
        "10\tListBox\tTList\t(450,20)-(600,120)\tCrniOkvir+Aktivan+Postoji+NeZaKey\tList_proc\t255\t\n";
    // clang-format on
    EXPECT_EQ(tool.out, expected);
}

}  // namespace

namespace {

// Two buttons saved in slots 0 and 1 with the list order reversed (the references name slot 1
// first), and the same images under a table that names no slot.
std::vector<uint8_t> reordered_file(bool table_names_the_slots) {
    const std::vector<files::SlotImage> slots = {
        designer_testing::slot_image(engine::make_normal_button({{10, 10, 60, 26}, 0x2D}, 0, "A"),
                                     "TFirst", "255", ""),
        designer_testing::slot_image(engine::make_normal_button({{10, 40, 60, 56}, 0x2D}, 0, "B"),
                                     "TSecond", "255", ""),
    };
    // Both tables have one entry per slot. 0x10000164 refers to slot 1 and 0x10000064 to slot 0,
    // so the first table lists TSecond before TFirst.
    const std::vector<uint32_t> refs = table_names_the_slots
                                           ? std::vector<uint32_t>{0x10000164, 0x10000064}
                                           : std::vector<uint32_t>{0, 0};
    return files::build_file_image(std::vector<uint8_t>{'O', 'r'}, refs, slots);
}

// When the table names no slot, the objects are expected in slot order, so the zero table gives
// TFirst and then TSecond.
TEST_F(ToolCommandsTest, InfoShowsTheOrderTheReferenceTableGives) {
    struct Case {
        bool table_names_the_slots;
        const char* first;
        const char* second;
    };
    for (const Case c : {Case{true, "TSecond", "TFirst"}, Case{false, "TFirst", "TSecond"}}) {
        write_file("order.obl", reordered_file(c.table_names_the_slots));
        const tool_testing::ToolRun tool = run_tool({"info", "order.obl"});
        ASSERT_EQ(tool.status, 0) << tool.err;
        const std::string first = std::string("0\tNormalButton\t") + c.first + "\t";
        const std::string second = std::string("1\tNormalButton\t") + c.second + "\t";
        // The leading line feed ties the match to the start of a line, which works for object 0 as
        // well because the header line comes before it. The tab at the end makes the name match in
        // full.
        EXPECT_NE(tool.out.find("\n" + first), std::string::npos) << tool.out;
        EXPECT_NE(tool.out.find("\n" + second), std::string::npos) << tool.out;
    }
}

}  // namespace
