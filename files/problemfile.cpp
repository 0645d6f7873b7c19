// Problem files: the problem pane, the notes pane and the condition box as a
// small CP932 text file with CR LF line ends.
#include "files/problemfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/appstate.h"
#include "core/safesave.h"
#include "core/texts.h"
#include "files/problemencoding.h"
#include "files/savemessage.h"

namespace {

constexpr char commentopen[] = "<!--comment";
constexpr char commentclose[] = "comment-->";
constexpr char conditionmarker[] = "<!--JOUKEN!=";
constexpr std::size_t conditionbyte = sizeof conditionmarker - 1;  // the byte right after the marker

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
        if (result.bytes.size() > maxproblemfilebytes) {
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
// It is opened without waiting, so that a FIFO without a writer does not
// hold the program: anything but a plain file is refused.
std::FILE* OpenProblemFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status{};
    if (fd < 0 || fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        if (fd >= 0) close(fd);
        app.window->ShowMessage(msgcannotopeninput);
        return nullptr;
    }
    const char* refusal = !S_ISREG(status.st_mode) ? msginputnotregular
                          : static_cast<uint64_t>(status.st_size) > maxproblemfilebytes ? msginputtoolarge
                                                                                        : nullptr;
    std::FILE* file = refusal ? nullptr : fdopen(fd, "rb");
    if (!file) {
        close(fd);
        app.window->ShowMessage(refusal ? refusal : msgcannotopeninput);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file;
}

// The size limit measures what the panes hold: the bytes and the lines of
// the notes, the problem and the condition, without line ends and markers.
// A file then measures the same with LF, with CR LF and once saved, and a
// load never measures more than the panes it was saved from.
bool WithinLimit(const std::vector<std::string>& notes, const std::vector<std::string>& problem,
                 const std::string& condition) {
    std::size_t bytes = condition.size();
    for (const std::string& line : notes) bytes += line.size();
    for (const std::string& line : problem) bytes += line.size();
    const std::size_t lines = notes.size() + problem.size() + (condition.empty() ? 0 : 1);
    return bytes <= maxproblembytes && lines <= maxproblemlines;
}

}  // namespace

void LoadProblemFile(inputencoding encoding) {
    std::string path;
    if (!app.window->AskOpenFile(path)) return;
    filecloser input{OpenProblemFile(path)};
    if (!input.file) return;

    readbytes read = ReadAll(input.file);
    std::fclose(input.file);
    input.file = nullptr;
    LoadProblemBytes(read.bytes, read.failed && !read.toolarge, encoding);
}

void LoadProblemBytes(const std::string& bytes, bool readfailed, inputencoding encoding) {
    windowlayer& window = *app.window;
    if (bytes.size() > maxproblemfilebytes) {
        window.ShowMessage(msginputtoolarge);
        return;
    }
    decodedproblem text = DecodeProblemBytes(bytes, encoding);
    if (text.error && !readfailed) {
        window.ShowMessage(text.error);
        return;
    }

    // A file that could not be read to its end (or to its condition line)
    // changes nothing: the panes keep the user's work.
    loadedproblem loaded = SortLines(SplitLines(text.cp932, !readfailed));
    if (readfailed && !loaded.conditionread) {
        window.ShowMessage(msgcannotreadinput);
        return;
    }
    if (!WithinLimit(loaded.notes, loaded.problem, loaded.condition)) {
        window.ShowMessage(msginputtoolarge);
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

    std::vector<std::string> notes, rows;
    for (int i = 0; i < window.LineCount(memo::Memo6); ++i) notes.push_back(window.Line(memo::Memo6, i));
    for (int i = 0; i < window.LineCount(memo::Memo1); ++i) rows.push_back(window.Line(memo::Memo1, i));
    const std::string condition = window.Text(memo::Memo4);
    // What the load would refuse is not saved: the user learns it now, and
    // the old file stays.
    if (!WithinLimit(notes, rows, condition)) {
        window.ShowMessage(std::string(msgoutputtoolarge) + ": " + PathForMessage(path));
        return;
    }
    const std::string text = ProblemText(notes, rows, condition);

    const saveoutcome outcome = SaveReplacing(path, [&text](saveoutput& out) { out.Write(text); });
    if (!outcome.Done()) window.ShowMessage(SaveFailureMessage(outcome, path));
}

std::string ProblemText(const std::vector<std::string>& notes, const std::vector<std::string>& problem,
                        const std::string& condition) {
    std::string text;
    auto line = [&text](const std::string& l) {
        text += l;
        text += "\r\n";
    };
    if (!notes.empty()) {
        line(commentopen);
        for (const std::string& l : notes) line(l);
        line(commentclose);
    }
    for (const std::string& l : problem) line(l);
    if (!condition.empty()) line(conditionmarker + condition);
    return text;
}

bool WriteProblem(std::FILE* file, const std::vector<std::string>& notes, const std::vector<std::string>& problem,
                  const std::string& condition) {
    const std::string text = ProblemText(notes, problem, condition);
    std::fwrite(text.data(), 1, text.size(), file);
    return !std::ferror(file);
}
