#include "WinTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The probe takes the lock "Ravendo2", prints "acquired" (then holds it until its input ends,
// exit code 0) or "refused" (exit code 3).
std::wstring Probe()
{
    return wintest::TestFolder() + L"SingleInstanceProbe.exe";
}

TEST(SingleInstance, SecondProcessIsRefusedAndAProcessAfterTheFirstEndedGetsTheLock)
{
    wintest::ChildProcess first(Probe());
    ASSERT_EQ(first.ReadLine(), "acquired");

    const wintest::RunResult second = wintest::Run(Probe());
    EXPECT_EQ(second.output, "refused\n");
    EXPECT_EQ(second.exitCode, 3u);

    first.CloseInput();
    ASSERT_EQ(first.WaitForExit(), 0u);
    const wintest::RunResult third = wintest::Run(Probe());
    EXPECT_EQ(third.output, "acquired\n");
    EXPECT_EQ(third.exitCode, 0u);
}

TEST(SingleInstance, LockIsFreedWhenTheHolderIsTerminated)
{
    {
        wintest::ChildProcess holder(Probe());
        ASSERT_EQ(holder.ReadLine(), "acquired");
        ASSERT_TRUE(TerminateProcess(holder.Handle(), 1));
        ASSERT_TRUE(holder.WaitForExit().has_value());
    }
    EXPECT_EQ(wintest::Run(Probe()).output, "acquired\n");
}

// A copy started with other rights (say "Run as administrator") holds a mutex this process may
// not open: it exists all the same, so this start must be refused.
TEST(SingleInstance, MutexThatCannotBeOpenedCountsAsHeld)
{
    SECURITY_DESCRIPTOR noAccess;
    ASSERT_TRUE(InitializeSecurityDescriptor(&noAccess, SECURITY_DESCRIPTOR_REVISION));
    ACL emptyAcl;
    ASSERT_TRUE(InitializeAcl(&emptyAcl, sizeof emptyAcl, ACL_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&noAccess, TRUE, &emptyAcl, FALSE)); // grants nobody anything
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &noAccess, FALSE};
    HANDLE held = CreateMutexW(&attributes, TRUE, L"Ravendo2");
    ASSERT_NE(held, nullptr);

    const wintest::RunResult other = wintest::Run(Probe());
    CloseHandle(held);
    EXPECT_EQ(other.output, "refused\n");
}

// Another kind of object holds the name: no mutex can be had, and the start says so instead of
// running without the lock.
TEST(SingleInstance, NameTakenByAnotherKindOfObjectIsReportedNotIgnored)
{
    HANDLE squatter = CreateEventW(nullptr, TRUE, FALSE, L"Ravendo2");
    ASSERT_NE(squatter, nullptr);
    const wintest::RunResult result = wintest::Run(Probe());
    CloseHandle(squatter);
    EXPECT_EQ(result.output,
              "unavailable: Tek kopya kilidi alınamadı: Ravendo2 (aynı adda başka türde bir nesne var)\n");
    EXPECT_EQ(result.exitCode, 4u);
}

} // namespace
