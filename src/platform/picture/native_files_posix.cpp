// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileDevice>

#include <cerrno>
#include <cstdio>

#include "native_files.h"

namespace platform::native {

namespace {
// POSIX guarantees at least this much for any file system.
constexpr qint64 kLongestNameWhenUnknown = 255;
}  // namespace

PlaceKind kindOf(const QString& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to a folder counts as Folder and a dangling link as
    // Missing.
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        return S_ISDIR(status.st_mode) ? PlaceKind::Folder : PlaceKind::NotAFolder;
    }
    if (errno == ENOENT) {
        return PlaceKind::Missing;
    }
    // With a plain file at /a/b, asking for /a/b/c/d gives ENOTDIR; any other error, not just a
    // permission one, ends as Unreachable.
    return errno == ENOTDIR ? PlaceKind::PathBlocked : PlaceKind::Unreachable;
}

qint64 longestName(const QString& folder) {
    const long most = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    // pathconf returns -1 both on error and for no fixed limit.
    return most > 0 ? most : kLongestNameWhenUnknown;
}

bool syncToDisk(QFileDevice& file) {
    // Flush comes first, since fsync covers only bytes already handed to the system.
    return file.flush() && ::fsync(file.handle()) == 0;
}

bool replaceFile(const QString& from, const QString& to) {
    // rename fails across file systems, so both paths must share one.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace platform::native
