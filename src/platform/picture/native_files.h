// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QFileDevice;

// What the picture files need of the operating system beyond Qt: one small
// interface, one form per system (native_files_posix.cpp on Linux, the BSDs
// and macOS). Paths are Qt's, with '/' separators.
namespace platform::native {

enum class PlaceKind {
    Folder,
    NotAFolder,   // a file stands where the folder should be
    Missing,      // nothing of that name
    PathBlocked,  // a file further up the path stands in the way
    Unreachable,  // no way in (permissions): opening the file will tell
};
PlaceKind kindOf(const QString& path);

// The longest file name a folder's file system takes, in bytes.
qint64 longestName(const QString& folder);

// Every byte written to the open file, those still in Qt's buffer too, is on
// the disk when this returns true (a full disk may show only here).
bool syncToDisk(QFileDevice& file);

// Puts `from` in the place of `to` in one step: a reader sees the old file
// or the new one, never a part of either.
bool replaceFile(const QString& from, const QString& to);

}  // namespace platform::native
