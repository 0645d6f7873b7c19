// Loading and saving problem files through the window's dialogs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/texts.h"
#include "files/problemfile.h"
#include "support/fixture.h"
#include "support/savemessage.h"
#include "support/scratchdir.h"

namespace {

namespace fs = std::filesystem;
using lines = std::vector<std::string>;

// Shared steps for the tests below: paths inside a scratch directory, a load or save driven
// through queued dialog answers, and a known old state that shows whether a load replaced or kept
// the panes.
class ProblemFile : public KelvatroTest {
protected:
    std::string Path(const char* name) { return (dir / name).string(); }
    // The path is queued first because the dialog takes its answer from this queue during the
    // call; with an empty queue the load counts as cancelled.
    void Load(const std::string& path) {
        window.openanswers.push_back(path);
        LoadProblemFile();
    }
    void Save(const std::string& path) {
        window.saveanswers.push_back(path);
        SaveProblemFile();
    }
    // Fills the eight panes and the state that a load resets.
    void DirtyWindow() {
        for (memo m : {memo::Memo1, memo::Memo2, memo::Memo3, memo::Memo5, memo::Memo6, memo::Memo7, memo::Memo8})
            window.SetLines(m, {"old"});
        // 9 is the condition of no load case and of no round trip here, so a value left over from
        // before the load cannot pass for a loaded one.
        window.SetText(memo::Memo4, "9");
        // Item 1 and the enabled buttons differ from what a successful load leaves, which is item
        // 0 and disabled buttons.
        window.SetRadioItem(radiogroup::RadioGroup1, 1);
        window.SetRadioItem(radiogroup::RadioGroup2, 1);
        window.SetButtonEnabled(button::Button10, true);
        window.SetButtonEnabled(button::Button11, true);
        window.focused = memo::Memo3;
    }
    // Holds only after DirtyWindow, whose values it repeats. It samples the panes and controls
    // rather than checking the whole window; focus, for one, is left to the caller.
    void ExpectWindowUntouched() {
        EXPECT_EQ(window.Lines(memo::Memo1), lines{"old"});
        EXPECT_EQ(window.Lines(memo::Memo3), lines{"old"});
        EXPECT_EQ(window.Text(memo::Memo4), "9");
        EXPECT_EQ(window.RadioItem(radiogroup::RadioGroup1), 1);
        EXPECT_TRUE(window.ButtonEnabled(button::Button10));
    }
    // Must be declared before dir: members are initialised in declaration order, and dir copies
    // its path from scratch.
    scratchdir scratch{"problemfile"};
    const fs::path dir = scratch.path;
};

// Notes, rows with the blanks that shift them, a full-width row and the condition.
const lines notes = {"\x92\x8D\x8E\xDF", "", "# memo"};
const lines rows = {"\x82P\x82Q\x81\x96", "13", "36", "12 ", "156"};
// The notes stand between their two markers, then come the rows, and the condition is last because
// a load stops reading at that line. The blank after 12 has to survive.
const std::string savedbytes =
    "<!--comment\r\n\x92\x8D\x8E\xDF\r\n\r\n# memo\r\ncomment-->\r\n"
    "\x82P\x82Q\x81\x96\r\n13\r\n36\r\n12 \r\n156\r\n<!--JOUKEN!=7\r\n";

TEST_F(ProblemFile, SaveWritesCommentRowsAndCondition) {
    window.SetLines(memo::Memo6, notes);
    window.SetLines(memo::Memo1, rows);
    window.SetText(memo::Memo4, "7");
    Save(Path("p.txt"));
    EXPECT_EQ(ReadBytes(Path("p.txt")), savedbytes);
    EXPECT_TRUE(window.messages.empty());
}

// A part without content leaves no trace in the file: no notes means no marker pair, and an empty
// condition means no condition line. A condition of 0 is content and is written.
TEST_F(ProblemFile, SaveLeavesOutEmptyParts) {
    struct savecase {
        lines notes, rows;
        std::string condition, bytes;
    } cases[] = {
        {{}, {}, "", ""},
        {{}, {"12", "3", "36"}, "", "12\r\n3\r\n36\r\n"},
        {{"n"}, {}, "", "<!--comment\r\nn\r\ncomment-->\r\n"},
        {{}, {}, "0", "<!--JOUKEN!=0\r\n"},
        {{}, {}, "12", "<!--JOUKEN!=12\r\n"},  // written whole
    };
    for (const savecase& c : cases) {
        window.SetLines(memo::Memo6, c.notes);
        window.SetLines(memo::Memo1, c.rows);
        window.SetText(memo::Memo4, c.condition);
        Save(Path("p.txt"));
        EXPECT_EQ(ReadBytes(Path("p.txt")), c.bytes);
    }
}

TEST_F(ProblemFile, SaveReplacesAnExistingFile) {
    // The old 500 bytes are far longer than the 3 bytes saved next, so a save that did not cut the
    // file would leave a visible tail of x.
    WriteBytes(Path("p.txt"), std::string(500, 'x'));
    window.SetLines(memo::Memo1, {"1"});
    Save(Path("p.txt"));
    EXPECT_EQ(ReadBytes(Path("p.txt")), "1\r\n");
}

TEST_F(ProblemFile, RoundTripGivesTheSamePanes) {
    window.SetLines(memo::Memo6, notes);
    window.SetLines(memo::Memo1, rows);
    window.SetText(memo::Memo4, "7");
    Save(Path("p.txt"));
    // Without this the panes would still hold what was saved, and a load that did nothing would
    // pass.
    DirtyWindow();
    Load(Path("p.txt"));
    EXPECT_EQ(window.Lines(memo::Memo6), notes);
    EXPECT_EQ(window.Lines(memo::Memo1), rows);
    EXPECT_EQ(window.Text(memo::Memo4), "7");
    EXPECT_TRUE(window.messages.empty());
}

// Long lines come back whole, also when a double-byte character stands
// across the 127th byte.
TEST_F(ProblemFile, LongLinesComeBackWhole) {
    std::string ascii(200, '*');
    std::string wide = "*";
    // Counting bytes from zero, the single asterisk puts the lead bytes on odd offsets, so offset
    // 127 holds \x82 and 128 its second byte. The line is 1 + 2 * 80 = 161 bytes long.
    for (int i = 0; i < 80; ++i) wide += "\x82O";  // full-width zeros: byte 127 is a lead byte
    std::string exact(127, '1');
    window.SetLines(memo::Memo1, {ascii, wide, exact});
    window.SetLines(memo::Memo6, {std::string(300, 'n')});
    Save(Path("p.txt"));
    DirtyWindow();
    Load(Path("p.txt"));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(window.Lines(memo::Memo1), (lines{ascii, wide, exact}));
    EXPECT_EQ(window.Lines(memo::Memo6), lines{std::string(300, 'n')});
}

// The size limit measures the text without its line ends, on load and on
// save alike: what loads can be saved and loaded again, and what a load
// would refuse is not saved.
TEST_F(ProblemFile, SizeLimitIsTheSameOnLoadAndSave) {
    // 1 << 20 is 1048576. The table uses that number for bytes and for lines: 1048576 newlines
    // load and 1048577 are refused, although empty lines add no text.
    const std::string megabyte(1 << 20, '1');
    struct limitcase {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"a 1 MB line without its line end", megabyte, true},
        {"a 1 MB line with LF", megabyte + "\n", true},
        {"a 1 MB line with CR LF", megabyte + "\r\n", true},
        {"a million empty lines", std::string(1 << 20, '\n'), true},
        {"one byte more", megabyte + "1", false},
        {"one line more", std::string((1 << 20) + 1, '\n'), false},
    };
    for (const limitcase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path("limit.txt"), c.bytes);
        DirtyWindow();
        // Messages pile up in the window across cases; without clearing, the second refused case
        // would find two of them.
        window.messages.clear();
        Load(Path("limit.txt"));
        if (!c.loads) {
            EXPECT_EQ(window.messages, lines{msginputtoolarge});
            ExpectWindowUntouched();
            continue;
        }
        // Stops the test here, since saving the panes of a failed load would prove nothing about
        // the limit.
        ASSERT_TRUE(window.messages.empty());
        // Copies, taken before the panes are dirtied again. Empty lines land in the notes, so the
        // case of a million empty lines is saved with two marker lines on top and must still load.
        const lines problem = window.Lines(memo::Memo1), notes = window.Lines(memo::Memo6);
        Save(Path("saved.txt"));
        EXPECT_TRUE(window.messages.empty());
        DirtyWindow();
        Load(Path("saved.txt"));
        EXPECT_TRUE(window.messages.empty()) << "what was loaded and saved loads again";
        EXPECT_EQ(window.Lines(memo::Memo1), problem);
        EXPECT_EQ(window.Lines(memo::Memo6), notes);
    }
    // Panes past the limit are not saved: the old file stays.
    WriteBytes(Path("saved.txt"), "kept\r\n");
    // This row alone fills the limit exactly; the one-byte note beside it is what takes the panes
    // past it.
    window.SetLines(memo::Memo1, {megabyte});
    window.SetLines(memo::Memo6, {"n"});
    window.messages.clear();
    Save(Path("saved.txt"));
    EXPECT_EQ(window.messages, lines{msgoutputtoolarge + (": " + Path("saved.txt"))});
    EXPECT_EQ(ReadBytes(Path("saved.txt")), "kept\r\n");
}

struct loadcase {
    const char* name;
    std::string bytes;
    lines problem, notes;
    std::string condition;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of loadcase. It prints
// the case name instead of a dump of the struct.
void PrintTo(const loadcase& c, std::ostream* os) { *os << c.name; }

// ProblemFile already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class ProblemFileLoad : public ProblemFile, public ::testing::WithParamInterface<loadcase> {};

TEST_P(ProblemFileLoad, Panes) {
    const loadcase& c = GetParam();
    WriteBytes(Path("p.txt"), c.bytes);
    DirtyWindow();
    Load(Path("p.txt"));
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.Lines(memo::Memo1), c.problem);
    EXPECT_EQ(window.Lines(memo::Memo6), c.notes);
    EXPECT_EQ(window.Text(memo::Memo4), c.condition);
    // Panes that the file does not fill must be emptied, so that no old result stays beside a new
    // problem. The cast prints the pane's number on failure.
    for (memo m : {memo::Memo2, memo::Memo3, memo::Memo5, memo::Memo7, memo::Memo8})
        EXPECT_EQ(window.LineCount(m), 0) << static_cast<int>(m);
    EXPECT_EQ(window.RadioItem(radiogroup::RadioGroup1), 0);
    EXPECT_EQ(window.RadioItem(radiogroup::RadioGroup2), 0);
    EXPECT_FALSE(window.ButtonEnabled(button::Button10));
    EXPECT_FALSE(window.ButtonEnabled(button::Button11));
    EXPECT_EQ(window.focused, memo::Memo1);
}

// The condition is the single byte at offset 12, the length of its marker. In 12345<!--JOUKEN!=7
// the marker starts at offset 5, so offset 12 is the K; the row itself is dropped and reading ends
// there. A save writes 12 whole, but a load of it gives 1.
INSTANTIATE_TEST_SUITE_P(
    Files, ProblemFileLoad,
    ::testing::Values(
        loadcase{"NoMarkers", "12\n\n# x\n3\n36\n", {"12", "3", "36"}, {"", "# x"}, ""},
        loadcase{"LfAndCrLfMixed", "12\r\n3\n36\r\n", {"12", "3", "36"}, {}, ""},
        loadcase{"LastLineWithoutEnd", "12\r\n3\r\n36", {"12", "3", "36"}, {}, ""},
        loadcase{"CrInsideALineStays", "1\r2\r\n", {"1\r2"}, {}, ""},
        loadcase{"EmptyAndHashRowsGoToNotes",
                 "<!--comment\r\nn\r\ncomment-->\r\n12\r\n\r\n#c\r\n3\r\n",
                 {"12", "3"},
                 {"n", "", "#c"},
                 ""},
        loadcase{"CloseMarkerInNotesEndsTheBlock",
                 "<!--comment\r\na\r\ncomment-->\r\nb\r\n\r\ncomment-->\r\n12\r\n",
                 {"b", "12"},
                 {"a", ""},
                 ""},
        loadcase{"OpenMarkerInNotesIsDropped", "<!--comment\r\n<!--comment\r\na\r\ncomment-->\r\n", {}, {"a"}, ""},
        loadcase{"ConditionEndsTheReading", "12\r\n<!--JOUKEN!=5\r\n3\r\n", {"12"}, {}, "5"},
        loadcase{"ConditionKeepsOneByte", "<!--JOUKEN!=12\r\n", {}, {}, "1"},
        loadcase{"FullWidthConditionKeepsItsLeadByte", "<!--JOUKEN!=\x82T\r\n", {}, {}, "\x82"},
        loadcase{"EmptyCondition", "12\r\n<!--JOUKEN!=\r\n", {"12"}, {}, ""},
        loadcase{"MarkerInsideARowTakesByteTwelve", "12345<!--JOUKEN!=7\r\n3\r\n", {}, {}, "K"},
        loadcase{"OnlyNotes", "<!--comment\r\nn\r\ncomment-->\r\n", {}, {"n"}, ""},
        loadcase{"EmptyFile", "", {}, {}, ""}));

TEST_F(ProblemFile, BinaryContentLoadsWithoutHarm) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    bytes += bytes;
    WriteBytes(Path("b.bin"), bytes);
    Load(Path("b.bin"));
    EXPECT_TRUE(window.messages.empty());
    std::size_t total = 0;
    // The extra 1 stands for the line end. Kept whole, the 512 bytes form three lines counting 11
    // + 256 + 246 = 513; a load that stopped at the second zero byte would stay well below 400.
    for (memo m : {memo::Memo1, memo::Memo6})
        for (const std::string& line : window.Lines(m)) total += line.size() + 1;
    EXPECT_GT(total, 400u);
}

TEST_F(ProblemFile, CancelChangesNothing) {
    DirtyWindow();
    LoadProblemFile();  // no answer queued: the dialog is cancelled
    ExpectWindowUntouched();
    SaveProblemFile();
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(ProblemFile, FilesThatCannotBeOpenedLeaveThePanes) {
    // One byte over the limit, the smallest size that is refused.
    WriteBytes(Path("huge.txt"), std::string((1 << 20) + 1, '1'));
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);  // no writer: opening it to read would wait
    struct opencase {
        std::string path;
        const char* message;
    } cases[] = {
        {Path("missing.txt"), msgcannotopeninput},
        {dir.string(), msgcannotopeninput},
        {Path("huge.txt"), msginputtoolarge},
        {Path("fifo"), msginputnotregular},
        {"/dev/zero", msginputnotregular},
    };
    for (const opencase& c : cases) {
        DirtyWindow();
        window.messages.clear();
        Load(c.path);
        EXPECT_EQ(window.messages, lines{c.message}) << c.path;
        ExpectWindowUntouched();
    }
}

TEST_F(ProblemFile, ReadErrorChangesNothing) {
    if (!fs::exists("/proc/self/mem")) GTEST_SKIP() << "needs a file whose reading fails";
    DirtyWindow();
    Load("/proc/self/mem");  // opens, but reading at offset 0 fails
    EXPECT_EQ(window.messages, lines{msgcannotreadinput});
    ExpectWindowUntouched();
    // DirtyWindow put the focus on Memo3 and a successful load moves it to Memo1, so this shows
    // that the failed load stopped before that.
    EXPECT_EQ(window.focused, memo::Memo3);
}

// A file of 100 MB (sparse: it takes no disk) is not a problem file; the
// panes stay as they were.
TEST_F(ProblemFile, HugeFileChangesNothing) {
    const std::string path = Path("huge.bin");
    { std::ofstream(path, std::ios::binary); }
    // Needs the file created just above; growing it leaves a hole that reads as zeros.
    fs::resize_file(path, 100u << 20);
    DirtyWindow();
    Load(path);
    EXPECT_EQ(window.messages, lines{msginputtoolarge});
    ExpectWindowUntouched();
}

// The file chosen in the dialog is gone by the time it is opened.
TEST_F(ProblemFile, FileThatVanishesAfterTheDialog) {
    struct vanishingwindow : headlesswindow {
        bool AskOpenFile(std::string& path) override {
            // The base call has to come first, because it fills in the path that is then removed.
            bool chosen = headlesswindow::AskOpenFile(path);
            fs::remove(path);
            return chosen;
        }
    } vanishing;
    app.window = &vanishing;
    const std::string path = Path("gone.txt");
    WriteBytes(path, "12\r\n3\r\n36\r\n");
    // DirtyWindow and ExpectWindowUntouched work on the fixture's own window, so this one is
    // filled and checked by hand.
    vanishing.SetLines(memo::Memo1, {"old"});
    vanishing.SetText(memo::Memo4, "9");
    vanishing.openanswers.push_back(path);
    LoadProblemFile();
    // The local window dies with this test, so the pointer must be set back first. An ASSERT that
    // returned earlier would leave it dangling.
    app.window = &window;
    EXPECT_EQ(vanishing.messages, lines{msgcannotopeninput});
    EXPECT_EQ(vanishing.Lines(memo::Memo1), lines{"old"});
    EXPECT_EQ(vanishing.Text(memo::Memo4), "9");
}

// A path where a file cannot be created, by whoever runs the tests: a
// read-only file for an ordinary user; for root, who may write any file, a
// new file in /sys, which takes no new files.
std::string ReadOnlyPath(const fs::path& dir) {
    if (geteuid() != 0) {
        const fs::path path = dir / "readonly.txt";
        // The temporary stream is closed at the end of this statement, so the text is on file
        // before the write permission goes.
        std::ofstream(path) << "kept\r\n";
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        return path.string();
    }
    // An empty result tells the caller that there is no such path here and the case is to be
    // skipped.
    return fs::is_directory("/sys") ? "/sys/kelvatro-readonly.txt" : "";
}

TEST_F(ProblemFile, SaveFailures) {
    const lines problem = {"12", "3", "36"};
    struct savecase {
        std::string path;
        const char* message;
    } cases[] = {
        {dir.string(), msgcannotopenoutput},
        {Path("no/such/dir.txt"), msgcannotopenoutput},
        {ReadOnlyPath(dir), msgcannotopenoutput},
        {"/dev/full", msgcannotwriteoutput},  // opens, but every write fails
    };
    for (const savecase& c : cases) {
        // Leaves out the cases this system cannot stage: no read-only path, or no /dev/full.
        if (c.path.empty() || (c.path == "/dev/full" && !fs::exists(c.path))) continue;
        window.SetLines(memo::Memo1, problem);
        window.SetLines(memo::Memo6, {"note"});
        window.SetText(memo::Memo4, "7");
        window.messages.clear();
        Save(c.path);
        EXPECT_TRUE(OneSaveMessage(window.messages, c.message, c.path));
        // The panes are the user's work: a failed save leaves them as they were.
        EXPECT_EQ(window.Lines(memo::Memo1), problem);
        EXPECT_EQ(window.Lines(memo::Memo6), lines{"note"});
        EXPECT_EQ(window.Text(memo::Memo4), "7");
    }
    EXPECT_FALSE(fs::exists("/sys/kelvatro-readonly.txt"));
    if (geteuid() != 0) {
        // The refused save must not have emptied the file either. As root the file was never made,
        // hence the condition.
        EXPECT_EQ(ReadBytes(Path("readonly.txt")), "kept\r\n");
    }
}

}  // namespace
