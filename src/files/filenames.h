// SPDX-License-Identifier: GPL-3.0-or-later
// File names as the file system holds them: bytes, which need not be UTF-8.
// A Thai name written by an older system in TIS-620 is no valid UTF-8; read
// as UTF-8 it would turn into replacement characters and name no file.
#pragma once

namespace vg {

/// Makes the names of files (and the command line) survive the round trip
/// from bytes to text and back where the locale is UTF-8: a byte that is no
/// part of valid UTF-8 becomes one of the characters U+DC80..U+DCFF, which
/// stand for nothing else and turn back into the same byte. Text that is
/// valid UTF-8 is read and written as before. Call once, before the first
/// file name or argument is read.
void useLosslessFileNames();

} // namespace vg
