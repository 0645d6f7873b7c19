// A small file system of its own for a test: a tmpfs of a few pages mounted
// on a folder (root only; a test without the right skips), filled up on
// request, unmounted again afterwards.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

class smalldisk {
public:
    // Mounts a tmpfs of `bytes` on `folder` (created when missing).
    smalldisk(const std::filesystem::path& folder, std::size_t bytes) : folder_(folder) {
        std::filesystem::create_directories(folder);
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ = mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~smalldisk() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    smalldisk(const smalldisk&) = delete;
    smalldisk& operator=(const smalldisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }

    // Fills the disk with a file of its own until at most `leave` bytes are free.
    void Fill(std::size_t leave) {
        const std::filesystem::path filler = folder_ / "filler";
        std::ofstream out(filler, std::ios::binary | std::ios::app);
        const std::string page(4096, 'f');
        while (std::filesystem::space(folder_).available > leave) {
            const std::size_t free = std::filesystem::space(folder_).available - leave;
            out.write(page.data(), static_cast<std::streamsize>(free < page.size() ? free : page.size()));
            out.flush();
            if (!out) break;
        }
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string error_;
};
