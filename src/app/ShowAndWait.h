#pragma once

class QObject;
class QWidget;

// The show-and-wait loop: shows `form` without making it modal, then waits, with every window
// responsive, until the form has destroyed itself on closing.
void ShowAndWait(QWidget* form);

// The wait alone: until `object` is gone (at once when there is none).
void WaitWhileAlive(QObject* object);
