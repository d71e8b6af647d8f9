#pragma once

#include <chrono>
#include <functional>

// Processes events until `condition` holds or `timeout` passes; returns whether it holds.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Processes the events pending now, and carries out the deletions that closed windows asked for.
void ProcessEvents();

// Runs `action` from the event loop as soon as the current call starts waiting (for answering a
// dialog that the code under test is about to show).
void WhenIdle(std::function<void()> action);

// Runs `action` on the user-interface thread and returns when it has run (for code under test that
// calls back from a thread of its own, such as the network search).
void OnUserInterfaceThread(const std::function<void()>& action);
