#include "platform/os/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// A descriptor of its own on the folder: the lock belongs to it, and goes when it is closed.
int OpenForLock(const FolderHandle& AFolder) {
  const int descriptor = openat(AFolder.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0)
    throw EFileError(QStringLiteral("No se puede bloquear la carpeta \"%1\". %2")
                         .arg(AFolder.Path(), QString::fromLocal8Bit(std::strerror(errno))));
  return descriptor;
}

}  // namespace

FolderLock::FolderLock(const FolderHandle& AFolder, const std::function<void()>& AOnWait)
    : FDescriptor(OpenForLock(AFolder)) {
  if (flock(FDescriptor, LOCK_EX | LOCK_NB) == 0) return;
  if (errno == EWOULDBLOCK && AOnWait) AOnWait();
  int result = 0;
  while ((result = flock(FDescriptor, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (result == 0) return;
  const int error = errno;
  close(FDescriptor);
  throw EFileError(QStringLiteral("No se puede bloquear la carpeta \"%1\". %2")
                       .arg(AFolder.Path(), QString::fromLocal8Bit(std::strerror(error))));
}

std::optional<FolderLock> FolderLock::TryLock(const FolderHandle& AFolder) {
  const int descriptor = OpenForLock(AFolder);
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return FolderLock(descriptor);
  close(descriptor);
  return std::nullopt;
}

FolderLock::~FolderLock() {
  if (FDescriptor < 0) return;
  // Released at once, whoever else still holds the descriptor (a child that has not yet closed it on starting).
  flock(FDescriptor, LOCK_UN);
  close(FDescriptor);
}

FolderLock::FolderLock(FolderLock&& AOther) noexcept : FDescriptor(std::exchange(AOther.FDescriptor, -1)) {}
