// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/ReplacingFile.h"
#include "shell/platform/UserText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mode a new file gets: the target's own when it is there, else what the
// user's umask leaves of read and write for everyone.
mode_t ModeFor(const std::string& target)
{
    struct stat existing;
    // The mask keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops the
    // file type that st_mode also carries.
    if (::stat(target.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    // umask tells the old mask only by setting a new one, so it is put back at once. A mask of 022
    // gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& target) : target_(target)
{
    // The folder keeps its slash: "/tmp/a.sql" gives "/tmp/.a.sql.partial-XXXXXX". Staying in the
    // target's folder lets the rename work, as it cannot cross file systems.
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string pattern = folder + "." + name + ".partial-XXXXXX";
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        error_ = errno;
        return;
    }
    partial_ = pattern;
    // mkstemp creates the file for its owner alone, hence the change of mode.
    if (::fchmod(descriptor, ModeFor(target)) != 0 || !(file_ = ::fdopen(descriptor, "wb"))) {
        // Kept before the close and the unlink, which may change errno.
        error_ = errno;
        ::close(descriptor);
        ::unlink(partial_.c_str());
        partial_.clear();
    }
}

ReplacingFile::~ReplacingFile()
{
    if (file_)
        std::fclose(file_);
    if (!partial_.empty())
        ::unlink(partial_.c_str());
}

bool ReplacingFile::Complete()
{
    if (!file_ || error_ != 0)
        return false;
    std::FILE* file = file_;
    // fclose ends the stream even when it fails, so the destructor must not find it again.
    file_ = nullptr;
    // fflush first hands the stream's buffer to the system; fsync can only put on the disk what
    // the system already has.
    const bool written = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    if (!written)
        error_ = errno;
    // An earlier error is kept, as it is nearer the cause.
    if (std::fclose(file) != 0 && error_ == 0)
        error_ = errno;
    if (error_ != 0)
        return false;
    if (std::rename(partial_.c_str(), target_.c_str()) != 0) {
        error_ = errno;
        return false;
    }
    // The partial name no longer exists, so the destructor has nothing to remove; after a failure
    // it still does.
    partial_.clear();
    return true;
}

std::string ReplacingFile::Failure() const
{
    // Each the end of a sentence that says what could not be written.
    switch (error_) {
    case EACCES:
    case EPERM:
        return UserText::Tr("there is no permission to write in that folder");
    case ENOSPC:
    case EDQUOT:
        return UserText::Tr("there is no room left on the disk");
    case EROFS:
        return UserText::Tr("that folder cannot be written to");
    case ENOENT:
    case ENOTDIR:
        return UserText::Tr("that folder does not exist");
    case EISDIR:
        return UserText::Tr("a folder of that name is there");
    default:
        return UserText::Format(UserText::Tr("the system reported: %1"), {std::strerror(error_)});
    }
}
