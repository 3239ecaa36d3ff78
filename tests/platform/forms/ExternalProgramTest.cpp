#include <gtest/gtest.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/forms/ExternalProgram.h"

namespace {

TEST(ProgramaExterno, AProgramRunsUntilItEnds) {
  TStartedProgram programa;
  ASSERT_TRUE(StartProgram(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}, QString(), false, &programa));
  EXPECT_GT(programa.Pid, 0);
  EXPECT_TRUE(ProgramRunning(programa));

  // The program is not a child of this process: its end is awaited through a descriptor of its own.
  const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(programa.Pid), 0));
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(::kill(static_cast<pid_t>(programa.Pid), SIGKILL), 0);
  pollfd espera{descriptor, POLLIN, 0};
  ASSERT_EQ(::poll(&espera, 1, -1), 1);
  ::close(descriptor);
  // Ended, whether its new parent has reaped it or it is left a zombie.
  EXPECT_FALSE(ProgramRunning(programa));
}

TEST(ProgramaExterno, AnEndedChildIsNotRunningAndIsReaped) {
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) ::_exit(0);
  // Waits for its end and leaves it a zombie.
  siginfo_t informe{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(hijo), &informe, WEXITED | WNOWAIT), 0);
  const TStartedProgram zombi = ProcessOf(hijo);
  ASSERT_EQ(zombi.Pid, hijo);
  EXPECT_FALSE(ProgramRunning(zombi));
  EXPECT_EQ(::waitpid(hijo, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(ProgramaExterno, AnotherProcessWithTheSameIdIsNotTheProgram) {
  const TStartedProgram yo = ProcessOf(::getpid());
  ASSERT_EQ(yo.Pid, ::getpid());
  EXPECT_TRUE(ProgramRunning(yo));
  EXPECT_FALSE(ProgramRunning({yo.Pid, yo.StartTime + 1}));
  EXPECT_FALSE(ProgramRunning({yo.Pid, 0}));
  EXPECT_FALSE(ProgramRunning({}));
  EXPECT_EQ(ProcessOf(0).Pid, 0);
  EXPECT_EQ(ProcessOf(-1).StartTime, 0u);
}

}  // namespace
