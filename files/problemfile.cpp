// Problem files: the problem pane, the notes pane and the condition box as a
// small CP932 text file with CR LF line ends.
#include "files/problemfile.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/appstate.h"
#include "core/texts.h"
#include "files/problemencoding.h"

namespace {

constexpr char commentopen[] = "<!--comment";
constexpr char commentclose[] = "comment-->";
constexpr char conditionmarker[] = "<!--JOUKEN!=";
constexpr std::size_t conditionbyte = sizeof conditionmarker - 1;  // the byte right after the marker

// A problem file is a few hundred bytes; anything far larger is not one, and
// loading it would flood the panes.
constexpr long long maxproblemfilebytes = 1 << 20;

constexpr memo loadcleared[] = {memo::Memo1, memo::Memo2, memo::Memo3, memo::Memo4,
                                memo::Memo5, memo::Memo6, memo::Memo7, memo::Memo8};

struct filecloser {
    std::FILE* file;
    ~filecloser() {
        if (file) std::fclose(file);
    }
};

// What a read delivered: the file's bytes, and whether it ended with a read
// error (or ran past the size limit) instead of the file's end.
struct readbytes {
    std::string bytes;
    bool failed = false;
    bool toolarge = false;
};

readbytes ReadAll(std::FILE* file) {
    readbytes result;
    char buffer[4096];
    for (;;) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        result.bytes.append(buffer, n);
        if (static_cast<long long>(result.bytes.size()) > maxproblemfilebytes) {
            result.failed = result.toolarge = true;
            return result;
        }
        if (n < sizeof buffer) break;
    }
    result.failed = std::ferror(file) != 0;
    return result;
}

// Cuts text into whole lines, however long (line ends removed, a CR before
// the LF dropped): cutting a line into pieces could split a double-byte
// character and would not give back a file the program saved. After a read
// error the unfinished last line is left out.
std::vector<std::string> SplitLines(const std::string& text, bool keeplast) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        line.clear();
    }
    if (keeplast && !line.empty()) lines.push_back(std::move(line));  // a last line without its end
    return lines;
}

// What a file puts into the panes, gathered before any pane is touched.
struct loadedproblem {
    std::vector<std::string> problem;  // Memo1
    std::vector<std::string> notes;    // Memo6
    std::string condition;             // Memo4
    bool conditionread = false;        // the condition line ended the reading
};

// Sorts the lines into the panes, up to the condition line.
loadedproblem SortLines(const std::vector<std::string>& lines) {
    loadedproblem loaded;
    bool incomment = false;
    for (const std::string& line : lines) {
        if (line == commentopen) {
            incomment = true;
        } else if (line == commentclose) {
            incomment = false;
        } else if (incomment || line.empty() || line[0] == '#') {
            loaded.notes.push_back(line);
        } else if (line.find(conditionmarker) != std::string::npos) {
            loaded.condition = line.size() > conditionbyte ? line.substr(conditionbyte, 1) : "";
            loaded.conditionread = true;
            break;
        } else {
            loaded.problem.push_back(line);
        }
    }
    return loaded;
}

// Opens a file to load; nothing else happens when it cannot be used at all.
std::FILE* OpenProblemFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        app.window->ShowMessage(msgcannotopeninput);
        return nullptr;
    }
    struct stat status{};
    if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode)) {
        std::fclose(file);
        app.window->ShowMessage(msgcannotopeninput);
        return nullptr;
    }
    if (S_ISREG(status.st_mode) && status.st_size > maxproblemfilebytes) {
        std::fclose(file);
        app.window->ShowMessage(msginputtoolarge);
        return nullptr;
    }
    return file;
}

void WriteLine(std::FILE* file, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputs("\r\n", file);
}

}  // namespace

void LoadProblemFile(inputencoding encoding) {
    windowlayer& window = *app.window;
    std::string path;
    if (!window.AskOpenFile(path)) return;
    filecloser input{OpenProblemFile(path)};
    if (!input.file) return;

    readbytes read = ReadAll(input.file);
    std::fclose(input.file);
    input.file = nullptr;
    if (read.toolarge) {
        window.ShowMessage(msginputtoolarge);
        return;
    }
    decodedproblem text = DecodeProblemBytes(read.bytes, encoding);
    if (text.error && !read.failed) {
        window.ShowMessage(text.error);
        return;
    }

    // A file that could not be read to its end (or to its condition line)
    // changes nothing: the panes keep the user's work.
    loadedproblem loaded = SortLines(SplitLines(text.cp932, !read.failed));
    if (read.failed && !loaded.conditionread) {
        window.ShowMessage(msgcannotreadinput);
        return;
    }

    for (memo m : loadcleared) window.Clear(m);
    for (const std::string& line : loaded.notes) window.AppendLine(memo::Memo6, line);
    for (const std::string& line : loaded.problem) window.AppendLine(memo::Memo1, line);
    if (loaded.conditionread) window.SetText(memo::Memo4, loaded.condition);

    window.SetRadioItem(radiogroup::RadioGroup1, 0);
    window.SetRadioItem(radiogroup::RadioGroup2, 0);
    ScrollToFirstLine(window, memo::Memo1);
    ScrollToFirstLine(window, memo::Memo6);
    window.SetButtonEnabled(reportbutton, false);
    window.SetButtonEnabled(analysebutton, false);
    window.Focus(memo::Memo1);
}

void SaveProblemFile() {
    windowlayer& window = *app.window;
    std::string path;
    if (!window.AskSaveFile(path)) return;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        window.ShowMessage(msgcannotopenoutput);
        return;
    }

    std::vector<std::string> notes, rows;
    for (int i = 0; i < window.LineCount(memo::Memo6); ++i) notes.push_back(window.Line(memo::Memo6, i));
    for (int i = 0; i < window.LineCount(memo::Memo1); ++i) rows.push_back(window.Line(memo::Memo1, i));

    // A full disk shows only here: in the stream's error flag or when the
    // buffer is flushed on closing. Such a save must not pass as done.
    bool written = WriteProblem(file, notes, rows, window.Text(memo::Memo4));
    if (std::fclose(file) != 0) written = false;
    if (!written) window.ShowMessage(msgcannotwriteoutput);
}

bool WriteProblem(std::FILE* file, const std::vector<std::string>& notes, const std::vector<std::string>& problem,
                  const std::string& condition) {
    if (!notes.empty()) {
        WriteLine(file, commentopen);
        for (const std::string& line : notes) WriteLine(file, line);
        WriteLine(file, commentclose);
    }
    for (const std::string& line : problem) WriteLine(file, line);
    if (!condition.empty()) WriteLine(file, conditionmarker + condition);
    return !std::ferror(file);
}
