// Replacing and appending saves that leave the old file as it was on any
// failure: temporary file, fsync, rename; or temporary file, one append,
// fsync, and a cut back that never takes another program's bytes.
#include "core/safesave.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/appstate.h"

namespace {

const fileservices& Files() { return app.platform.files; }

// The name of the temporary file a save is writing, for RemovePendingSaveFile.
char pendingname[PATH_MAX + 1];
volatile sig_atomic_t pendingset = 0;

void SetPending(const std::string& name) {
    pendingset = 0;
    if (name.size() > PATH_MAX) return;
    std::memcpy(pendingname, name.c_str(), name.size() + 1);
    pendingset = 1;
}
void ClearPending() { pendingset = 0; }

// Writes all of the bytes, going on after a short write.
bool WriteAll(int fd, const char* data, std::size_t size, uint64_t& written, int& error) {
    while (size > 0) {
        // One write takes at most about 2 GB on Linux; larger texts go on in the loop.
        const std::size_t piece = size < (std::size_t{1} << 30) ? size : (std::size_t{1} << 30);
        const long n = Files().write(fd, data, piece);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        written += static_cast<uint64_t>(n);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The file a path names: a symbolic link is followed, so that the link stays
// and the file it points to is saved.
std::string TargetOf(const std::string& path) {
    struct stat link{};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file beside `target`, named after it; created exclusively, so that
// no other file is taken over.
int CreateTemporary(const std::string& target, unsigned mode, std::string& name, int& error) {
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "." + base + ".kelvatro-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        SetPending(name);
        const int fd = Files().open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        ClearPending();
        if (errno != EEXIST) break;
    }
    error = errno;
    return -1;
}

// Makes a rename durable: the folder's entry is synced too. A folder that
// cannot be synced (some file systems refuse) does not fail the save.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    Files().sync(fd);
    close(fd);
}

saveoutcome Failed(savestep step, int error) {
    saveoutcome outcome;
    outcome.step = step;
    outcome.error = error;
    return outcome;
}

// Writes the content to an open descriptor and flushes it.
saveoutcome WriteContent(int fd, const savecontent& content, const saveprogress& progress, uint64_t* written = nullptr) {
    saveoutput out(fd, progress);
    content(out);
    out.Flush();
    if (written) *written = out.Written();
    if (out.Aborted()) return Failed(savestep::aborted, 0);
    if (out.Error() != 0) return Failed(savestep::write, out.Error());
    return {};
}

// A device, a pipe or a terminal: written in place, as renaming over it
// would put a plain file where the device was.
saveoutcome SaveInPlace(const std::string& path, int flags, const savecontent& content, const saveprogress& progress) {
    // Opened without waiting (a FIFO without a reader fails at once), then
    // written with waiting, as a pipe that is read slowly needs.
    const int fd = Files().open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return Failed(savestep::open, errno);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    saveoutcome outcome = WriteContent(fd, content, progress);
    if (Files().close(fd) != 0 && outcome.Done()) outcome = Failed(savestep::write, errno);
    return outcome;
}

// Signals that would end the program in the middle of the final append: held
// back until it is complete, so that it adds all or (killed) as little as the
// system allows.
struct heldsignals {
    sigset_t old{};
    heldsignals() {
        sigset_t held;
        sigemptyset(&held);
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaddset(&held, s);
        pthread_sigmask(SIG_BLOCK, &held, &old);
    }
    ~heldsignals() { pthread_sigmask(SIG_SETMASK, &old, nullptr); }
};

// Adds the `size` bytes of the temporary file to the target in one write
// where the address space allows, else in large pieces.
bool AppendFrom(int temporary, uint64_t size, int target, uint64_t& appended, int& error) {
    if (size == 0) return true;
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_SHARED, temporary, 0);
    if (mapped != MAP_FAILED) {
        const bool ok = WriteAll(target, static_cast<const char*>(mapped), size, appended, error);
        munmap(mapped, size);
        return ok;
    }
    std::string piece(std::size_t{1} << 20, '\0');
    for (uint64_t offset = 0; offset < size;) {
        const ssize_t n = pread(temporary, piece.data(), piece.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        if (!WriteAll(target, piece.data(), static_cast<std::size_t>(n), appended, error)) return false;
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

// A nameless file in the folder for the text to append: it takes the disk
// space before the target is touched, and vanishes with the process.
int CreateBuffer(const std::string& folder, const std::string& target, int& error) {
    int fd = Files().open(folder, O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        error = errno;
        return -1;
    }
    // No nameless files here: a named one, removed at once.
    std::string name;
    fd = CreateTemporary(target, 0600, name, error);
    if (fd < 0) return -1;
    Files().close(fd);
    fd = Files().open(name, O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) error = errno;
    Files().remove(name);
    ClearPending();
    return fd;
}

}  // namespace

void saveoutput::Write(const char* data, std::size_t size) {
    if (Stopped()) return;
    buffer_.append(data, size);
    if (buffer_.size() < buffersize) return;
    // A full buffer is a piece of a long text: the hook may look at the
    // window and stop the save. A short text never asks it.
    if (Flush() && progress_ && !progress_()) aborted_ = true;
}

bool saveoutput::Flush() {
    if (Stopped()) return false;
    if (buffer_.empty()) return true;
    const bool ok = WriteAll(fd_, buffer_.data(), buffer_.size(), written_, error_);
    buffer_.clear();
    return ok;
}

saveoutcome SaveReplacing(const std::string& path, const savecontent& content, const saveprogress& progress) {
    const std::string target = TargetOf(path);
    struct stat old{};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return SaveInPlace(target, O_WRONLY | O_TRUNC, content, progress);
    // A file the user may not write stays as it is, though the folder would
    // let a rename replace it.
    if (exists && access(target.c_str(), W_OK) != 0) return Failed(savestep::open, errno);

    std::string name;
    int error = 0;
    const int fd = CreateTemporary(target, exists ? (old.st_mode & 07777) : 0666, name, error);
    if (fd < 0) return Failed(savestep::open, error);
    if (exists) {
        fchmod(fd, old.st_mode & 07777);
        if (fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Only the owner's group or root may hand the file on; the new
            // file is then the saving user's, as a new file would be.
        }
    }

    saveoutcome outcome;
    try {
        outcome = WriteContent(fd, content, progress);
    } catch (...) {
        // Memory ran out while the content was made: the old file stays,
        // the temporary one goes, the failure goes on to the caller.
        Files().close(fd);
        Files().remove(name);
        ClearPending();
        throw;
    }
    if (outcome.Done() && Files().sync(fd) != 0) outcome = Failed(savestep::write, errno);
    if (Files().close(fd) != 0 && outcome.Done()) outcome = Failed(savestep::write, errno);
    if (outcome.Done() && Files().rename(name, target) != 0) outcome = Failed(savestep::write, errno);
    if (!outcome.Done()) Files().remove(name);
    ClearPending();
    if (outcome.Done()) SyncFolder(FolderOf(target));
    return outcome;
}

saveoutcome SaveAppending(const std::string& path, const savecontent& content, const saveprogress& progress) {
    const std::string target = TargetOf(path);
    int fd = Files().open(target, O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0666);
    bool created = false;
    if (fd < 0 && errno == ENOENT) {
        fd = Files().open(target, O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        created = fd >= 0;
    }
    if (fd < 0) return Failed(savestep::open, errno);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    struct stat status{};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        // A device or a pipe takes the text as it comes.
        saveoutcome outcome = WriteContent(fd, content, progress);
        if (Files().close(fd) != 0 && outcome.Done()) outcome = Failed(savestep::write, errno);
        return outcome;
    }

    int error = 0;
    int buffer = CreateBuffer(FolderOf(target), target, error);
    if (buffer < 0 && (error == EACCES || error == EPERM)) {
        // A folder that takes no new file (its file may still be written):
        // the buffer goes to the temporary folder instead.
        const char* tmpdir = std::getenv("TMPDIR");
        const std::string folder = tmpdir && *tmpdir ? tmpdir : "/tmp";
        buffer = CreateBuffer(folder, folder + "/kelvatro-report", error);
    }
    saveoutcome outcome = buffer < 0 ? Failed(savestep::open, error) : saveoutcome{};
    uint64_t size = 0;
    try {
        if (outcome.Done()) outcome = WriteContent(buffer, content, progress, &size);
    } catch (...) {
        // Memory ran out while the report was made: nothing reached the file.
        if (buffer >= 0) Files().close(buffer);
        struct stat now{};
        const bool empty = fstat(fd, &now) == 0 && now.st_size == 0;
        Files().close(fd);
        if (created && empty) Files().remove(target);
        throw;
    }

    if (outcome.Done()) {
        const heldsignals held;
        struct stat before{};
        fstat(fd, &before);
        const uint64_t oldsize = static_cast<uint64_t>(before.st_size);
        uint64_t appended = 0;
        error = 0;
        bool written = AppendFrom(buffer, size, fd, appended, error);
        if (written && appended > 0 && Files().sync(fd) != 0) {
            written = false;
            error = errno;
        }
        if (!written) {
            outcome = Failed(savestep::write, error);
            struct stat after{};
            if (appended > 0 && fstat(fd, &after) == 0 && static_cast<uint64_t>(after.st_size) == oldsize + appended &&
                Files().truncate(fd, oldsize) == 0) {
                Files().sync(fd);
                outcome.cutback = true;
            } else if (appended > 0) {
                outcome.leftinplace = true;
            }
        }
    }
    // Closing can no longer fail the save: the report is synced, or the
    // failure is already known.
    if (buffer >= 0) Files().close(buffer);
    struct stat last{};
    const bool empty = fstat(fd, &last) == 0 && last.st_size == 0;
    Files().close(fd);
    // A file this save created and left empty goes again: nothing was written.
    if (!outcome.Done() && created && empty) Files().remove(target);
    return outcome;
}

void RemovePendingSaveFile() {
    if (pendingset) unlink(pendingname);
}

namespace {

extern "C" void OnEndingSignal(int signal) {
    RemovePendingSaveFile();
    ::signal(signal, SIG_DFL);
    raise(signal);
}

}  // namespace

void RemovePendingSaveFileOnSignals() {
    struct sigaction action{};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction old{};
        // A signal the caller chose to ignore (nohup) stays ignored.
        if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
}
