#pragma once

#include <functional>

class QWidget;

// Runs `action` once, from the event loop, right after `widget` has been painted for the first time:
// for heavy content that may arrive a frame after its window appears.
void RunAfterFirstPaint(QWidget* widget, std::function<void()> action);
