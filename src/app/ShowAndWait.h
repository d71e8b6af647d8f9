#pragma once

#include <QPointer>
#include <QWidget>

// The show-and-wait loop: shows `form` without making it modal, then processes pending events and
// sleeps 10 ms for as long as the form exists. The form ends the wait by destroying itself on close.
void ShowAndWait(QWidget* form);

// The loop alone: waits while `object` still exists.
void WaitWhileAlive(const QPointer<QObject>& object);

// One pass of event processing that also carries out the deletions asked for by closed forms.
void ProcessPendingEvents();
