/*
 * Wraps one POSIX file descriptor for writing. OpenFile creates or truncates the file and takes
 * over the handle, WriteBytes and FlushBuffers act on it, and CloseFile releases it. Every failure
 * goes through failed(), which stores the error number in lastError and clears lastResult, so
 * callers check those values after a false return.
 */
#include "raw_file_writer.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "file_io.h"

clsFileIo::~clsFileIo() {
  if (handle_ != -1) ::close(handle_);
}

// Returns false so that a caller can end with `return failed(err)`.
bool clsFileIo::failed(int error) {
  lastError_ = error;
  lastResult_ = false;
  return false;
}

bool clsFileIo::OpenFile(const QString& FileN) {
  const QByteArray path = FileN.toUtf8();
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd == -1) return failed(errno);
  // The old descriptor is closed only after the new open succeeds, so a failed open leaves the
  // previous file open.
  if (handle_ != -1) ::close(handle_);
  handle_ = fd;
  fileName_ = FileN;
  return true;
}

bool clsFileIo::CloseFile() {
  // With nothing open it returns false and leaves lastResult and lastError as they were.
  if (fileName_.isEmpty() || handle_ == -1) return false;
  const int fd = handle_;
  handle_ = -1;
  // The descriptor is gone whatever close answers, so it is never closed
  // twice; a failure to close shows in lastResult.
  if (::close(fd) != 0) failed(errno);
  else lastResult_ = true;
  return true;
}

bool clsFileIo::WriteBytes(const void* Pointer, std::int32_t Size) {
  bytesDone_ = 0;
  if (fileName_.isEmpty() || handle_ == -1) return false;
  // A null pointer is accepted only with a size of zero.
  if (Size < 0 || (!Pointer && Size > 0)) return failed(EINVAL);
  std::size_t done = 0;
  const int error =
      store::writeAll(handle_, {static_cast<const std::uint8_t*>(Pointer), static_cast<std::size_t>(Size)}, done);
  // Set even when the write fails, so a caller can see how much of a partial write got through.
  bytesDone_ = static_cast<std::int32_t>(done);
  if (error) return failed(error);
  lastResult_ = true;
  return true;
}

bool clsFileIo::FlushBuffers() {
  if (::fdatasync(handle_) != 0) return failed(errno);
  lastResult_ = true;
  return true;
}
