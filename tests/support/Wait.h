#pragma once

#include <chrono>
#include <functional>

// Processes events until `condition` holds or `timeout` passes; returns whether it holds.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Runs `action` from the event loop as soon as the current call starts waiting (for answering a
// dialog that the code under test is about to show).
void WhenIdle(std::function<void()> action);
