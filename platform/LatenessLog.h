#pragma once
// A test switch: with TAFOLO_LATENESS_LOG naming a file, a timer on the game's thread, due every 10 ms, notes how
// late it comes. Anything that holds up the event loop (a disk that does not answer, a long computation) shows
// as lateness. The file gets a line a second, "lateness MAX over TICKS", and "late MS" at once for every tick
// more than 50 ms late. Without the variable nothing runs.

class QObject;

// Starts the log when the variable is set; the timer lives as long as `parent`.
void StartLatenessLog(QObject* parent);
