#pragma once

#include <QString>
#include <QtGlobal>

class QTimer;

// The two waits of a pairing action for the connector program's reaction. They work on the wizard's
// wait flag WaitState (0 waiting, 1 answered or consumed, 2 timed out) and its one-shot time-out timer
// Timer1, whose handler stops the timer and sets the flag to 2. Both poll every 50 ms on the
// user-interface thread and process pending events in between, so the window stays responsive and
// Timer1 can fire. The check comes after the event processing of the same pass: a reaction found in
// the pass in which Timer1 fired overwrites the 2 and counts as success.
//
// Each pairing action has one time-out budget, Timer1's period (60 s), shared by its two waits: the
// answer wait starts it afresh, also when an earlier action's period is still running, and the
// consumption wait uses what is left of it.

inline constexpr int ConnectorPollIntervalMs = 50;

// Waits until the answer file at `answerPath` is a complete answer (see AnswerReadiness): its first
// line ends with a line break and its size has not changed since the pass before. A file still being
// written, locked, unreadable or not a regular file is looked at again in the next pass. Starts the
// pairing action's budget. Returns the final WaitState: 1 answered or 2 timed out.
quint8 WaitForAnswer(quint8& waitState, QTimer& timer1, const QString& answerPath);

// Waits until the command file at `commandPath` is gone, within the rest of the budget that the
// answer wait of the same pairing action started (when the answer came in the very pass in which the
// budget ran out, one more pass). Returns the final WaitState: 1 consumed or 2 timed out.
quint8 WaitForConsumption(quint8& waitState, QTimer& timer1, const QString& commandPath);
