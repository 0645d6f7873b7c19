// Saving a file so that a failure never costs the old one. A replaced file is
// written beside it under a temporary name, synced and renamed over it only
// when complete; an appended text is first written to a nameless temporary
// file in the same folder and then added to the end in one write. Every
// file-system call goes through app.platform.files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Where a save stopped.
enum class savestep {
    done,     // the file holds the new content
    open,     // the file (or its temporary file) could not be created or opened: nothing written
    write,    // writing, syncing or renaming failed: the old file is as it was
    aborted,  // the progress hook said stop: the old file is as it was
};

struct saveoutcome {
    savestep step = savestep::done;
    int error = 0;               // errno of the call that failed
    bool cutback = false;        // append: the part added before the failure was taken off again
    bool leftinplace = false;    // append: a part stays, since another program added to the file meanwhile
    bool Done() const { return step == savestep::done; }
};

// Asked after every full buffer written (not for a text shorter than one
// buffer): false stops the save.
using saveprogress = std::function<bool()>;

// Buffered output to one descriptor. The first failure (or a stop asked for
// by the progress hook) ends the output; later writes are dropped.
class saveoutput {
public:
    saveoutput(int fd, const saveprogress& progress) : fd_(fd), progress_(progress) { buffer_.reserve(buffersize); }
    saveoutput(const saveoutput&) = delete;
    saveoutput& operator=(const saveoutput&) = delete;

    void Write(const char* data, std::size_t size);
    void Write(const std::string& text) { Write(text.data(), text.size()); }
    // Writes what the buffer holds; false when the output has stopped.
    bool Flush();
    bool Stopped() const { return error_ != 0 || aborted_; }
    bool Aborted() const { return aborted_; }
    int Error() const { return error_; }
    uint64_t Written() const { return written_; }  // bytes that reached the descriptor

    static constexpr std::size_t buffersize = 1 << 16;

private:
    int fd_;
    const saveprogress& progress_;
    std::string buffer_;
    uint64_t written_ = 0;
    int error_ = 0;
    bool aborted_ = false;
};

// Writes the whole content of a file.
using savecontent = std::function<void(saveoutput&)>;

// Replaces the file at `path` (or creates it) with the content. A symbolic
// link is followed, the old file's permissions are kept; a device or a pipe
// is written in place, as there is nothing to rename over it.
saveoutcome SaveReplacing(const std::string& path, const savecontent& content, const saveprogress& progress = {});

// Adds the content to the end of the file at `path` (created when missing).
// On a failure of the final write the file is cut back to its old length
// only while it has exactly the length this save left it with.
saveoutcome SaveAppending(const std::string& path, const savecontent& content, const saveprogress& progress = {});

// Removes the temporary file of a save under way. Safe in a signal handler:
// a process ended by a signal then leaves no temporary file behind.
void RemovePendingSaveFile();

// Installs handlers for the signals that end a program (TERM, HUP, QUIT)
// that remove that temporary file and then end it as the signal would.
void RemovePendingSaveFileOnSignals();
