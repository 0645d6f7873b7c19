// The one table from errno values to the Japanese reasons of file errors.
#include "core/systemreason.h"

#include <cerrno>
#include <cstring>

#include "core/texts.h"

// Looks an errno value up in a switch of fixed texts, where related values such as EACCES and
// EPERM share one. An unlisted value gives null, which SystemReason replaces with the C library's
// text; a direct caller has to test for it.
const char* JapaneseReason(int error) {
    switch (error) {
        case ENOENT: return reasonnoentry;
        case EACCES:
        case EPERM: return reasonnopermission;
        case EISDIR: return reasonisfolder;
        case ENOTDIR: return reasonnotfolder;
        // Also reached without a failing call: WriteAll reports ENOSPC when a write takes 0 bytes.
        case ENOSPC: return reasondiskfull;
        case EDQUOT: return reasonquota;
        case EROFS: return reasonreadonly;
        case EFBIG: return reasonfiletoolarge;
        case ENAMETOOLONG: return reasonnametoolong;
        case ELOOP: return reasontoomanylinks;
        case EMFILE:
        case ENFILE: return reasontoomanyopen;
        case EIO: return reasoniofailure;
        case EBADF: return reasonclosed;
        case ENOMEM: return reasonnomemory;
        case ETXTBSY:
        case EBUSY: return reasonbusy;
        case EPIPE: return reasonpipeclosed;
        case EEXIST: return reasonexists;
        case EXDEV: return reasoncrossdevice;
        case EINTR: return reasoninterrupted;
        default: return nullptr;
    }
}

std::string SystemReason(int error) {
    const char* japanese = JapaneseReason(error);
    // The text is copied into the returned string at once, since a later strerror call may
    // overwrite its buffer.
    return japanese ? japanese : std::strerror(error);
}
