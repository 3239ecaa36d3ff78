#pragma once

// An exclusive lock between processes on a folder itself.

#include <functional>
#include <optional>

#include "platform/os/FolderHandle.h"

// An exclusive lock on a folder, shared by every process of the machine: an flock on a descriptor of the folder
// itself, so that no link can lead it elsewhere and no file that somebody else put somewhere stands for it. Held from
// construction to destruction; the system releases it when its process ends. A process holds it once: a second
// lock of the same folder in the process that holds it waits for ever.
class FolderLock {
 public:
  // Waits until this object holds the folder's lock, without time limit; AOnWait runs first, once, when somebody
  // else holds it. Raises EFileError when the folder cannot be locked.
  explicit FolderLock(const FolderHandle& AFolder, const std::function<void()>& AOnWait = {});
  // The lock, when nobody holds it now.
  static std::optional<FolderLock> TryLock(const FolderHandle& AFolder);
  ~FolderLock();
  FolderLock(FolderLock&& AOther) noexcept;
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int ADescriptor) : FDescriptor(ADescriptor) {}

  int FDescriptor = -1;
};
