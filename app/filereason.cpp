// The reasons of the tools' file errors.
#include "app/filereason.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/terminal.h"
#include "core/texts.h"

// Finds out why a file cannot be read by opening it and reading it to its end, and builds an error
// line from a message, the file name and the reason for an error number.
int ProblemFileError(const std::string& path) {
    // O_NONBLOCK keeps the open of a named pipe without a writer from waiting.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return errno;
    int error = 0;
    struct stat status{};
    if (fstat(fd, &status) != 0) {
        error = errno;
    } else if (S_ISDIR(status.st_mode)) {
        error = EISDIR;
    } else if (S_ISREG(status.st_mode)) {
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) {
                error = errno;
                break;
            }
        }
    }
    close(fd);
    return error;
}

// These four texts say only what failed, so FileErrorText adds a reason to them alone.
bool MessageNamesItsReason(const std::string& message) {
    return message != msgcannotopeninput && message != msgcannotreadinput && message != msgcannotopenoutput &&
           message != msgcannotwriteoutput;
}

std::string FileErrorText(const std::string& message, const std::string& file, int error) {
    std::string text = Program(message);
    if (!file.empty()) text += ": " + file;
    if (error != 0 && !MessageNamesItsReason(message)) text += " (" + Reason(error) + ")";
    return text;
}
